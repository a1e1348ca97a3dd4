// The notice of a console or terminal smaller than the program's screen, shared by the native
// backends so that both say the same.
#pragma once

#include <cstddef>
#include <cstdio>

namespace avviso_dimensione {

// The screen that the program draws: columns and rows.
constexpr int Colonne = 80;
constexpr int Righe = 44;

// "The terminal is W x H, but Quadrivo needs 80 x 44. ..." into testo.
inline void Componi(char *testo, size_t capacita, int colonne, int righe) {
  std::snprintf(testo, capacita,
                "The terminal is %d x %d, but Quadrivo needs %d x %d.\nEnlarge the terminal: "
                "this notice closes and the screen is drawn again once it fits.",
                colonne, righe, Colonne, Righe);
}

}  // namespace avviso_dimensione
