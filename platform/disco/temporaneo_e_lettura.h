// What the file systems' code shares: the temporary file's name, and reading into a bounded
// room. No system call here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/piattaforma.h"

namespace disco {

constexpr size_t ByteCasuali = 12;

// Bytes from the clock, the process and a counter, where the system's generator failed: the
// exclusive creation keeps even a guessed name safe, it only costs a retry.
inline void CasoDiRiserva(uint64_t seme, unsigned char (&caso)[ByteCasuali]) {
  static unsigned contatore = 0;
  uint64_t x = seme ^ ++contatore;
  for (unsigned char &c : caso) {
    x = x * 6364136223846793005ULL + 1442695040888963407ULL;
    c = static_cast<unsigned char>(x >> 56);
  }
}

// The characters of a temporary file's name.
constexpr char CifreTemporaneo[] = "abcdefghijklmnopqrstuvwxyz0123456789";

// "<nome>.<twelve letters and digits from caso>.tmp" into file.temporaneo; false when it does
// not fit.
inline bool ComponiTemporaneo(FileNuovo &file, const char *nome,
                              const unsigned char (&caso)[ByteCasuali]) {
  char testo[ByteCasuali + 1];
  for (size_t i = 0; i < ByteCasuali; ++i) testo[i] = CifreTemporaneo[caso[i] % 36];
  testo[ByteCasuali] = '\0';
  const int n = std::snprintf(file.temporaneo, sizeof file.temporaneo, "%s.%s.tmp", nome, testo);
  return n >= 0 && static_cast<size_t>(n) < sizeof file.temporaneo;
}

// Reads with `leggi` (bytes into a room, answering how many, 0 at the end, -1 on an error) up to
// `capacita` bytes, and one more to find a file longer than that.
template <typename Leggi>
EsitoLettura LeggiTutto(Leggi leggi, char *destinazione, size_t capacita, size_t &letti) {
  for (;;) {
    char oltre;
    char *dove = letti < capacita ? destinazione + letti : &oltre;
    const size_t spazio = letti < capacita ? capacita - letti : 1;
    const long n = leggi(dove, spazio);
    if (n < 0) return EsitoLettura::ErroreLettura;
    if (n == 0) return EsitoLettura::Letto;
    if (letti >= capacita) return EsitoLettura::TroppoGrande;
    letti += static_cast<size_t>(n);
  }
}

// The length of <nome> when `file` is named as ComponiTemporaneo names a temporary file of
// <nome>, 0 when it is not.
inline size_t BaseDelTemporaneo(const char *file) {
  const size_t lunghezza = std::strlen(file);
  constexpr size_t Coda = 1 + ByteCasuali + 4;  // ".<twelve>.tmp"
  if (lunghezza <= Coda) return 0;
  const size_t base = lunghezza - Coda;
  if (file[base] != '.' || std::strcmp(file + base + 1 + ByteCasuali, ".tmp") != 0) return 0;
  for (size_t i = base + 1; i < base + 1 + ByteCasuali; ++i)
    if (std::strchr(CifreTemporaneo, file[i]) == nullptr) return 0;
  return base;
}

}  // namespace disco
