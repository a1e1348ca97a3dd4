// Finds the tones in a capture of a sound server's output (raw signed 16-bit little-endian mono
// samples) and compares them with the tones that a test expects.
//
//   analisi_toni CAPTURE RATE count            how many groups of tones have ended
//   analisi_toni CAPTURE RATE check GROUP...   every group measured; exit 1 unless they match
//
// A group is what one step of the test sounds, the tones back to back: "Hz/ms,Hz/ms,...". Groups
// are told apart by a silence of at least 50 ms; a group has ended once such a silence follows it.
// A frequency outside 37 to 20000 Hz cannot be played and must arrive as silence of its length;
// at the start or the end of a group that silence cannot be told from the pause around the group,
// so only the silences between tones are measured. Tolerances: 2 % on frequency, 5 % on length.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int Soglia = 8;                // a sample at least this loud belongs to a tone
constexpr double PonteMs = 0.25;         // quieter stretches this short are a zero crossing
constexpr double SeparaGruppiMs = 50.0;  // a silence this long ends a group
constexpr double TolleranzaHz = 0.02;
constexpr double TolleranzaMs = 0.05;
constexpr uint32_t HzMinimo = 37, HzMassimo = 20000;

struct Tratto {  // a tone, or (hz 0) a silence between two tones
  double hz;
  double ms;
};

struct Gruppo {
  double inizio_ms;
  std::vector<Tratto> tratti;
};

std::vector<int16_t> Leggi(const char *nome) {
  std::vector<int16_t> campioni;
  FILE *f = std::fopen(nome, "rb");
  if (f == nullptr) {
    std::fprintf(stderr, "analisi_toni: cannot open %s\n", nome);
    std::exit(2);
  }
  unsigned char coppia[2];
  while (std::fread(coppia, 1, 2, f) == 2)
    campioni.push_back(static_cast<int16_t>(coppia[0] | (coppia[1] << 8)));
  std::fclose(f);
  return campioni;
}

// Frequency from the upward zero crossings, each placed between its two samples.
double Frequenza(const std::vector<int16_t> &x, size_t da, size_t a, double rate) {
  double primo = 0, ultimo = 0;
  int n = 0;
  for (size_t i = da + 1; i < a; ++i) {
    if (x[i - 1] < 0 && x[i] >= 0) {
      const double t = static_cast<double>(i - 1) +
                       static_cast<double>(-x[i - 1]) / static_cast<double>(x[i] - x[i - 1]);
      if (n == 0) primo = t;
      ultimo = t;
      ++n;
    }
  }
  return n < 2 ? 0.0 : (n - 1) * rate / (ultimo - primo);
}

// The groups that have ended: tones and the silences between them.
std::vector<Gruppo> Gruppi(const std::vector<int16_t> &x, double rate) {
  const size_t ponte = static_cast<size_t>(PonteMs * rate / 1000.0);
  const size_t separa = static_cast<size_t>(SeparaGruppiMs * rate / 1000.0);
  const auto ms = [rate](size_t campioni) { return static_cast<double>(campioni) * 1000.0 / rate; };
  std::vector<Gruppo> gruppi;
  Gruppo corrente;
  bool aperto = false;
  size_t fine_ultimo = 0;
  size_t i = 0;
  while (i < x.size()) {
    if (std::abs(x[i]) < Soglia) {
      ++i;
      continue;
    }
    // A tone: from this sample to the last loud one before a quiet stretch longer than `ponte`.
    const size_t inizio = i;
    size_t ultimo_forte = i;
    for (; i < x.size() && i - ultimo_forte <= ponte; ++i)
      if (std::abs(x[i]) >= Soglia) ultimo_forte = i;
    const size_t fine = ultimo_forte + 1;
    if (aperto && inizio - fine_ultimo >= separa) {
      gruppi.push_back(corrente);
      aperto = false;
    }
    if (!aperto) {
      corrente = Gruppo{ms(inizio), {}};
      aperto = true;
    } else {
      corrente.tratti.push_back({0.0, ms(inizio - fine_ultimo)});
    }
    corrente.tratti.push_back({Frequenza(x, inizio, fine, rate), ms(fine - inizio)});
    fine_ultimo = fine;
  }
  if (aperto && x.size() - fine_ultimo >= separa) gruppi.push_back(corrente);
  return gruppi;
}

// "Hz/ms,Hz/ms,..." as the capture should show it.
bool Atteso(const char *testo, std::vector<Tratto> &tratti) {
  std::string resto = testo;
  while (!resto.empty()) {
    const size_t virgola = resto.find(',');
    const std::string voce = resto.substr(0, virgola);
    resto = virgola == std::string::npos ? "" : resto.substr(virgola + 1);
    unsigned hz = 0, ms = 0;
    char coda = 0;
    if (std::sscanf(voce.c_str(), "%u/%u%c", &hz, &ms, &coda) != 2) return false;
    const bool udibile = hz >= HzMinimo && hz <= HzMassimo;
    const Tratto t{udibile ? static_cast<double>(hz) : 0.0, static_cast<double>(ms)};
    if (!tratti.empty() && tratti.back().hz == t.hz)
      tratti.back().ms += t.ms;  // back to back, the same tone or silence goes on
    else
      tratti.push_back(t);
  }
  while (!tratti.empty() && tratti.front().hz == 0) tratti.erase(tratti.begin());
  while (!tratti.empty() && tratti.back().hz == 0) tratti.pop_back();
  return !tratti.empty();
}

std::string Descrivi(const std::vector<Tratto> &tratti) {
  std::string s;
  char voce[64];
  for (const Tratto &t : tratti) {
    if (t.hz == 0)
      std::snprintf(voce, sizeof voce, "%ssilence %.2f ms", s.empty() ? "" : ", ", t.ms);
    else
      std::snprintf(voce, sizeof voce, "%s%.1f Hz %.2f ms", s.empty() ? "" : ", ", t.hz, t.ms);
    s += voce;
  }
  return s;
}

bool Vicino(double misura, double atteso, double tolleranza) {
  return std::fabs(misura - atteso) <= tolleranza * atteso;
}

bool Uguale(const std::vector<Tratto> &misura, const std::vector<Tratto> &atteso) {
  if (misura.size() != atteso.size()) return false;
  for (size_t i = 0; i < misura.size(); ++i) {
    if ((misura[i].hz == 0) != (atteso[i].hz == 0)) return false;
    if (atteso[i].hz != 0 && !Vicino(misura[i].hz, atteso[i].hz, TolleranzaHz)) return false;
    if (!Vicino(misura[i].ms, atteso[i].ms, TolleranzaMs)) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 4 || (std::strcmp(argv[3], "count") != 0 && std::strcmp(argv[3], "check") != 0)) {
    std::fprintf(stderr, "usage: %s CAPTURE RATE count | check GROUP...\n", argv[0]);
    return 2;
  }
  const double rate = std::atof(argv[2]);
  if (rate < 8000) {
    std::fprintf(stderr, "analisi_toni: bad rate %s\n", argv[2]);
    return 2;
  }
  const std::vector<Gruppo> gruppi = Gruppi(Leggi(argv[1]), rate);
  if (std::strcmp(argv[3], "count") == 0) {
    std::printf("%zu\n", gruppi.size());
    return 0;
  }

  const size_t attesi = static_cast<size_t>(argc - 4);
  bool bene = gruppi.size() == attesi;
  for (size_t g = 0; g < attesi || g < gruppi.size(); ++g) {
    std::vector<Tratto> atteso;
    if (g < attesi && !Atteso(argv[4 + g], atteso)) {
      std::fprintf(stderr, "analisi_toni: bad group '%s'\n", argv[4 + g]);
      return 2;
    }
    const bool ok = g < attesi && g < gruppi.size() && Uguale(gruppi[g].tratti, atteso);
    bene = bene && ok;
    std::printf("%s group %zu", ok ? "ok  " : "FAIL", g + 1);
    if (g < gruppi.size())
      std::printf(" at %.3f s: %s\n", gruppi[g].inizio_ms / 1000.0,
                  Descrivi(gruppi[g].tratti).c_str());
    else
      std::printf(": nothing arrived\n");
    if (!ok && g < attesi) std::printf("     expected %s\n", Descrivi(atteso).c_str());
    if (g >= attesi) std::printf("     not expected\n");
  }
  return bene ? 0 : 1;
}
