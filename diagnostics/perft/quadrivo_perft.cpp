// quadrivo-perft [--check] [--divide] [--positions] "<FEN>" <depth>
//
// Counts the positions at exactly that depth below a FEN position in one walk of the engine's
// leaf-counting routine (its own make and take-back routines down to the last ply, whose moves
// it counts by the make routines' legality decisions) and reports, on standard output:
//   with --divide, one line per legal root move, written as soon as that move's count is done:
//                  <from><to>[promotion letter] <leaves>;
//   leaves <n>     the positions at exactly that depth;
//   ms <n>         the milliseconds of that walk;
//   positions <n>  with --positions only: PosizioniValutate after one more walk of that depth,
//                  the speed-test walk that makes and takes back every move.
// With --check the checked walk (the consistency check after every make and take-back) runs
// first; a finding prints its report and ends the run with exit code 1. A text that is not a
// usable position, or a bad argument, gets a message on standard error and exit code 2.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "diagnostics/diagnostica.h"
#include "makemove/fai_mossa.h"
#include "platform/scripted/copione.h"
#include "position/posizione.h"
#include "takeback/ritira_mossa.h"

namespace {

void Uso() {
  std::fprintf(stderr,
               "usage: quadrivo-perft [--check] [--divide] [--positions] \"<FEN>\" <depth>\n");
}

bool LeggiProfondita(const char *testo, long &profondita) {
  char *fine = nullptr;
  profondita = std::strtol(testo, &fine, 10);
  return *testo && *fine == '\0' && profondita >= 0 && profondita <= 511;
}

std::string Coordinate(Mossa m) {
  std::string s;
  for (const Casa q : {casa_partenza(m), casa_destinazione(m)}) {
    s += char('a' + (q & 7));
    s += char('8' - (q >> 3));
  }
  const int32_t promozione = TipoPromozioneMossa[tipo_mossa(m)];
  if (promozione != 255) s += "pnbrqk"[promozione];
  return s;
}

// The consistency check's console report: everything written up to the end of the line that
// names the ply and the move (the redrawn screen that follows is left out).
void StampaReport() {
  const std::string &scritto = copione::Scritto();
  size_t fine = scritto.size();
  for (const char *segno : {"DopoFaiLaMossa", "DopoRitiraMossa"}) {
    const size_t dove = scritto.find(segno);
    if (dove != std::string::npos) {
      const size_t a_capo = scritto.find('\n', dove);
      fine = a_capo == std::string::npos ? scritto.size() : a_capo + 1;
      break;
    }
  }
  std::fwrite(scritto.data(), 1, fine, stdout);
}

}  // namespace

int main(int argc, char **argv) {
  bool controlla = false, dividi = false, posizioni = false;
  const char *argomenti[2] = {};
  int posizionali = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--check") == 0)
      controlla = true;
    else if (std::strcmp(argv[i], "--divide") == 0)
      dividi = true;
    else if (std::strcmp(argv[i], "--positions") == 0)
      posizioni = true;
    else if (posizionali < 2)
      argomenti[posizionali++] = argv[i];
    else
      posizionali = 3;
  }
  long profondita = 0;
  if (posizionali != 2) {
    Uso();
    return 2;
  }
  const char *fen = argomenti[0];
  if (!LeggiProfondita(argomenti[1], profondita)) {
    std::fprintf(stderr, "quadrivo-perft: the depth must be a whole number from 0 to 511: %s\n",
                 argomenti[1]);
    return 2;
  }
  InizializzaInfoTraiettorie();
  InizializzaDbMobilita();
  SvuotaScacchiera();
  if (!CaricaPosizioneDaStringaFen(fen)) {
    std::fprintf(stderr, "quadrivo-perft: FEN rejected by the loader: %s\n", fen);
    return 2;
  }
  // The walk's deepest level stores at ply ContatoreMosse + depth - 1 and its makes one beyond.
  if (ContatoreMosse + uint64_t(profondita) > 511) {
    std::fprintf(stderr, "quadrivo-perft: a game holds 511 plies: depth %ld is too deep\n",
                 profondita);
    return 2;
  }
  const int32_t d = int32_t(profondita);
  const bool nero = ContatoreMosse & 1;

  if (controlla) {
    copione::SvuotaScritto();
    (nero ? test_del_nero : test_del_bianco)(d);
    if (ReportControlloPosizione.LunghezzaReport) {
      StampaReport();
      return 1;
    }
  }

  uint64_t foglie = 0;
  const auto inizio = std::chrono::steady_clock::now();
  if (dividi && d > 0) {
    GeneraMosseLegali();
    for (const Mossa *p = BufferMosseGenerate; p < FineMosseGenerate; ++p) {
      FaiMossa(*p);
      const uint64_t n = ContaFoglie(d - 1);
      RitiraUltimaMossa();
      foglie += n;
      // Each line as soon as it is known: an interrupted run keeps the moves it finished.
      std::printf("%s %llu\n", Coordinate(*p).c_str(), static_cast<unsigned long long>(n));
      std::fflush(stdout);
    }
  } else {
    foglie = ContaFoglie(d);
  }
  const auto durata = std::chrono::steady_clock::now() - inizio;
  std::printf("leaves %llu\n", static_cast<unsigned long long>(foglie));
  std::printf("ms %lld\n",
              static_cast<long long>(
                  std::chrono::duration_cast<std::chrono::milliseconds>(durata).count()));

  if (posizioni) {
    PosizioniValutate = 0;
    (nero ? TestVelocita_del_nero : TestVelocita_del_bianco)(d);
    std::printf("positions %llu\n", static_cast<unsigned long long>(PosizioniValutate));
  }
  return 0;
}
