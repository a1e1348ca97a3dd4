// Tones through the sound server (PulseAudio's simple API, which PipeWire serves too), else ALSA.
// Both libraries are opened at run time: the program starts where neither exists. The seam's Suona
// falls back on the terminal's bell.
#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/piattaforma.h"
#include "platform/posix/stato_terminale.h"
#include "platform/posix/terminale.h"

namespace suono {
namespace {

constexpr uint32_t Frequenza = 48000;  // samples per second
constexpr size_t Blocco = 960;         // samples per write: 20 ms
constexpr double Ampiezza = 0.3 * 32767.0;
constexpr uint32_t RampaCampioni = Frequenza / 1000 * 2;  // 2 ms fade in and out: no clicks

// ---- the part of PulseAudio's simple API that is used
struct pa_simple;
struct pa_sample_spec {
  int format;
  uint32_t rate;
  uint8_t channels;
};
struct pa_buffer_attr {
  uint32_t maxlength, tlength, prebuf, minreq, fragsize;
};
constexpr int PA_SAMPLE_S16LE = 3;
constexpr int PA_STREAM_PLAYBACK = 1;
using pa_simple_new_t = pa_simple *(*)(const char *, const char *, int, const char *, const char *,
                                       const pa_sample_spec *, const void *, const pa_buffer_attr *,
                                       int *);
using pa_simple_write_t = int (*)(pa_simple *, const void *, size_t, int *);
using pa_simple_free_t = void (*)(pa_simple *);

// ---- the part of ALSA that is used
struct snd_pcm_t;
constexpr int SND_PCM_STREAM_PLAYBACK = 0;
constexpr int SND_PCM_FORMAT_S16_LE = 2;
constexpr int SND_PCM_ACCESS_RW_INTERLEAVED = 3;
using snd_pcm_open_t = int (*)(snd_pcm_t **, const char *, int, int);
using snd_pcm_set_params_t = int (*)(snd_pcm_t *, int, int, unsigned, unsigned, int, unsigned);
using snd_pcm_writei_t = long (*)(snd_pcm_t *, const void *, unsigned long);
using snd_pcm_recover_t = int (*)(snd_pcm_t *, int, int);
using snd_pcm_start_t = int (*)(snd_pcm_t *);
using snd_pcm_close_t = int (*)(snd_pcm_t *);
using snd_lib_error_handler_t = void (*)(const char *, int, const char *, int, const char *, ...);
using snd_lib_error_set_handler_t = int (*)(snd_lib_error_handler_t);

enum class Uscita : uint8_t { DaAprire, Pulse, Alsa, Nessuna };

struct Stato {
  Uscita uscita = Uscita::DaAprire;
  pa_simple *pulse = nullptr;
  pa_simple_write_t pa_write = nullptr;
  pa_simple_free_t pa_free = nullptr;
  snd_pcm_t *alsa = nullptr;
  snd_pcm_writei_t alsa_writei = nullptr;
  snd_pcm_recover_t alsa_recover = nullptr;
  snd_pcm_start_t alsa_start = nullptr;
  snd_pcm_close_t alsa_close = nullptr;
  int16_t campioni[Blocco];
};

Stato stato;

void SilenzioAlsa(const char *, int, const char *, int, const char *, ...) {}

// Runs `apri` with standard error on /dev/null: the libraries write their complaints there, and
// standard error is the terminal that shows the program's screen.
template <typename F>
auto SenzaStderr(F apri) {
  const int salvato = dup(STDERR_FILENO);
  const int nulla = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (nulla >= 0) {
    dup2(nulla, STDERR_FILENO);
    close(nulla);
  }
  auto esito = apri();
  if (salvato >= 0) {
    dup2(salvato, STDERR_FILENO);
    close(salvato);
  }
  return esito;
}

template <typename T>
T Simbolo(void *libreria, const char *nome) {
  return reinterpret_cast<T>(dlsym(libreria, nome));
}

bool ApriPulse() {
  void *lib = dlopen("libpulse-simple.so.0", RTLD_NOW | RTLD_LOCAL);
  if (lib == nullptr) return false;
  auto nuovo = Simbolo<pa_simple_new_t>(lib, "pa_simple_new");
  stato.pa_write = Simbolo<pa_simple_write_t>(lib, "pa_simple_write");
  stato.pa_free = Simbolo<pa_simple_free_t>(lib, "pa_simple_free");
  if (nuovo == nullptr || stato.pa_write == nullptr || stato.pa_free == nullptr) return false;
  const pa_sample_spec formato{PA_SAMPLE_S16LE, Frequenza, 1};
  // A short buffer that starts playing with its first sample: a tone sounds when it is given,
  // and after the silence between tones the stream starts again with the next one.
  const uint32_t cento_ms = Frequenza / 10 * sizeof(int16_t);
  const pa_buffer_attr buffer{UINT32_MAX, cento_ms, sizeof(int16_t), UINT32_MAX, UINT32_MAX};
  int errore = 0;
  stato.pulse = SenzaStderr([&] {
    return nuovo(nullptr, "Quadrivo", PA_STREAM_PLAYBACK, nullptr, "beep", &formato, nullptr,
                 &buffer, &errore);
  });
  return stato.pulse != nullptr;
}

bool ApriAlsa() {
  void *lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (lib == nullptr) return false;
  auto gestore = Simbolo<snd_lib_error_set_handler_t>(lib, "snd_lib_error_set_handler");
  auto apri = Simbolo<snd_pcm_open_t>(lib, "snd_pcm_open");
  auto parametri = Simbolo<snd_pcm_set_params_t>(lib, "snd_pcm_set_params");
  stato.alsa_writei = Simbolo<snd_pcm_writei_t>(lib, "snd_pcm_writei");
  stato.alsa_recover = Simbolo<snd_pcm_recover_t>(lib, "snd_pcm_recover");
  stato.alsa_start = Simbolo<snd_pcm_start_t>(lib, "snd_pcm_start");
  stato.alsa_close = Simbolo<snd_pcm_close_t>(lib, "snd_pcm_close");
  if (apri == nullptr || parametri == nullptr || stato.alsa_writei == nullptr ||
      stato.alsa_recover == nullptr || stato.alsa_start == nullptr || stato.alsa_close == nullptr)
    return false;
  if (gestore != nullptr) gestore(SilenzioAlsa);
  const bool aperto = SenzaStderr([&] {
    if (apri(&stato.alsa, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0) return false;
    if (parametri(stato.alsa, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 1, Frequenza, 1,
                  100000) < 0) {
      stato.alsa_close(stato.alsa);
      stato.alsa = nullptr;
      return false;
    }
    return true;
  });
  return aperto;
}

void Apri() {
  if (ApriPulse()) {
    stato.uscita = Uscita::Pulse;
  } else if (ApriAlsa()) {
    stato.uscita = Uscita::Alsa;
  } else {
    stato.uscita = Uscita::Nessuna;
  }
}

void Chiudi() {
  if (stato.uscita == Uscita::Pulse && stato.pulse != nullptr) stato.pa_free(stato.pulse);
  if (stato.uscita == Uscita::Alsa && stato.alsa != nullptr) stato.alsa_close(stato.alsa);
  stato.pulse = nullptr;
  stato.alsa = nullptr;
  stato.uscita = Uscita::Nessuna;
}

bool Scrivi(const int16_t *campioni, size_t n) {
  if (stato.uscita == Uscita::Pulse) {
    int errore = 0;
    return stato.pa_write(stato.pulse, campioni, n * sizeof(int16_t), &errore) == 0;
  }
  while (n > 0) {
    long scritti = stato.alsa_writei(stato.alsa, campioni, n);
    if (scritti < 0) {
      if (stato.alsa_recover(stato.alsa, static_cast<int>(scritti), 1) < 0) return false;
      continue;
    }
    campioni += scritti;
    n -= static_cast<size_t>(scritti);
  }
  stato.alsa_start(stato.alsa);  // a stream below its start threshold would wait for more
  return true;
}

}  // namespace

void Riapri() {
  Chiudi();
  stato.uscita = Uscita::DaAprire;
}

bool Suona(uint32_t frequenza, uint32_t durata) {
  if (stato.uscita == Uscita::DaAprire) Apri();
  if (stato.uscita == Uscita::Nessuna) return false;
  const bool udibile = frequenza >= FrequenzaMinima && frequenza <= FrequenzaMassima;
  const uint64_t totale = static_cast<uint64_t>(durata) * Frequenza / 1000;
  const uint64_t rampa = totale / 4 < RampaCampioni ? totale / 4 : RampaCampioni;
  const double passo = 2.0 * M_PI * frequenza / Frequenza;
  for (uint64_t fatto = 0; fatto < totale;) {
    const size_t n = totale - fatto < Blocco ? static_cast<size_t>(totale - fatto) : Blocco;
    for (size_t i = 0; i < n; ++i) {
      const uint64_t k = fatto + i;
      double v = 0.0;
      if (udibile) {
        double inviluppo = 1.0;
        if (k < rampa) inviluppo = static_cast<double>(k) / static_cast<double>(rampa);
        if (totale - k < rampa)
          inviluppo = static_cast<double>(totale - k) / static_cast<double>(rampa);
        v = Ampiezza * inviluppo * std::sin(passo * static_cast<double>(k));
      }
      stato.campioni[i] = static_cast<int16_t>(v);
    }
    if (!Scrivi(stato.campioni, n)) {
      // The device went away: the rest of the run goes without sound.
      Chiudi();
      return false;
    }
    fatto += n;
  }
  return true;
}

}  // namespace suono

void Suona(uint32_t frequenza, uint32_t durata) {
  // The screen first: the key that caused the tone shows before it sounds.
  terminale::Svuota();
  if (suono::Suona(frequenza, durata)) return;
  // No sound at all: the terminal's bell for a tone, and the pause that the caller counts on.
  if (frequenza >= suono::FrequenzaMinima && frequenza <= suono::FrequenzaMassima &&
      terminale::stato.terminale_uscita) {
    terminale::ScriviTutto(terminale::stato.uscita, "\x07", 1);
  }
  timespec t{static_cast<time_t>(durata / 1000), static_cast<long>(durata % 1000) * 1000000L};
  while (nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}
