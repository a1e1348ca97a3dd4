// The hidden "cs" command: the light and dark square masks, as defines and as pictures.
#include "clock/chiaroscuro.h"

#include <cstdio>

#include "clock/scrittura.h"

char *str_esadecimale(uint64_t valore) {
  static char testo[64];
  static const char cifre[] = "0123456789abcdef";
  // The highest four bits come first: i = 0 shifts by 60, i = 15 by 0.
  for (int i = 0; i < 16; ++i) testo[i] = cifre[(valore >> ((15 - i) * 4)) & 15];
  testo[16] = '\0';
  return testo;
}

char *StringaBitmap(uint64_t bitmap) {
  static char testo[1024];
  size_t n = 0;
  auto aggiungi = [&n](const char *pezzo) {
    int scritti = std::snprintf(testo + n, sizeof testo - n, "%s", pezzo);
    // snprintf answers the length it wanted, not what it wrote; the clamp keeps n at most 1023, so
    // the space left never reaches 0.
    if (scritti > 0)
      n += static_cast<size_t>(scritti) < sizeof testo - n ? scritti : sizeof testo - n - 1;
  };
  char riga[8];
  for (int r = 0; r < 8; ++r) {
    std::snprintf(riga, sizeof riga, "\n%d\t", 8 - r);
    aggiungi(riga);
    // Bit 0 is a8 and bit 63 is h1, so row 0 is printed as rank 8.
    for (int c = 0; c < 8; ++c) aggiungi((bitmap >> (r * 8 + c)) & 1 ? "\to" : "\t-");
  }
  aggiungi("\n\n\t\tA\tB\tC\tD\tE\tF\tG\tH\n\n");
  return testo;
}

void StampaChiaroScuro() {
  uint64_t chiare = 0;
  uint64_t scure = 0;
  for (int n = 0; n < 64; ++n) {
    // Parity of row plus column: n = 0 (a8) is light, n = 1 and n = 8 are dark, which makes the
    // lowest two bytes of chiare 55 and then aa.
    if ((((n >> 3) ^ n) & 1) == 0)
      chiare |= 1ULL << n;
    else
      scure |= 1ULL << n;
  }
  FileInScrittura f;
  if (!ApriInScrittura(f, "ChiaroScuro.txt")) return;
  ScriviInFile(f, "\n    #define BtmCaseChiare %s\n", str_esadecimale(chiare));
  ScriviInFile(f, "%s\n", StringaBitmap(chiare));
  ScriviInFile(f, "\n    #define BtmCaseScure %s\n", str_esadecimale(scure));
  ScriviInFile(f, "%s\n", StringaBitmap(scure));
  ChiudiScrittura(f);
}
