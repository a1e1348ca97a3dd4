// The text that Console_Scrivi puts on a console's screen, as the seam describes it, for the
// backends that keep a copy of the screen: the scripted one, the POSIX terminal (which draws
// from it) and the Win32 console (which draws it again after a resize).
#pragma once

#include <cstddef>
#include <cstring>

namespace schermo_console {

// Writes at the cursor (x, y) and moves it on: "\n" to the start of the next row, "\r" to the
// start of the row, "\b" one column back (not past column 0), a character in the last column to
// the next row; past the bottom row the screen scrolls up. With `controlli_in_spazi` the other
// control characters show as blanks.
template <int Righe, int Colonne>
void Scrivi(char (&schermo)[Righe][Colonne], int &x, int &y, const char *testo, size_t lunghezza,
            bool controlli_in_spazi) {
  const auto a_capo = [&] {
    x = 0;
    if (y < Righe - 1) {
      ++y;
      return;
    }
    std::memmove(schermo[0], schermo[1], sizeof schermo[0] * (Righe - 1));
    std::memset(schermo[Righe - 1], ' ', Colonne);
  };
  for (size_t i = 0; i < lunghezza; ++i) {
    const char c = testo[i];
    if (c == '\n') {
      a_capo();
    } else if (c == '\r') {
      x = 0;
    } else if (c == '\b') {
      if (x > 0) --x;
    } else {
      const unsigned char u = static_cast<unsigned char>(c);
      schermo[y][x] = controlli_in_spazi && (u < 0x20 || u == 0x7F) ? ' ' : c;
      if (++x == Colonne) a_capo();
    }
  }
}

}  // namespace schermo_console
