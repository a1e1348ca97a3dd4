// The focus keys: where the cursor goes and what the user hears.
#include <gtest/gtest.h>

#include <vector>

#include "tests/screen/banco_schermo.h"

namespace {

using Bips = std::vector<copione::Bip>;
// Cima sounds on reaching focus 8 or pressing up or Home there, Fondo likewise for focus 0. Breve
// sounds twice when the arrows land on the time line of the side whose clock is running.
const copione::Bip Cima{50000, 3};
const copione::Bip Fondo{700, 9};
const copione::Bip Breve{1500, 4};

enum class Tasto { Su, Giu, Home, End };

void Premi(Tasto t) {
  switch (t) {
    case Tasto::Su:
      comando_FrecciaSu();
      break;
    case Tasto::Giu:
      comando_FrecciaGiu();
      break;
    case Tasto::Home:
      comando_home();
      break;
    case Tasto::End:
      comando_end();
      break;
  }
}

TEST(Fuoco, NavigationKeysMoveTheCursorAndBeep) {
  // No screen column or row is -1, so the marker cannot be mistaken for a real target.
  constexpr int Fermo = -1;  // the cursor must not move
  struct Caso {
    const char *nome;
    // The focus before the key is pressed; the field a below is the focus expected after it.
    int32_t da;
    Tasto tasto;
    int32_t in_moto;
    uint64_t mosse;  // its parity is the side to move
    int32_t a;
    int x, y;
    // Compared as a whole list, so order and number count, and an empty list demands silence.
    Bips bips;
  };
  // Focus 1 is black's time on row 38 and focus 2 white's on row 37. The double beep needs a
  // running clock and the matching side to move: with in_moto 1 and mosse 1, black is to move, so
  // focus 1 beeps and focus 2 does not. Home and End jump past these lines and give only their own
  // beep.
  const Caso casi[] = {
      {"up from 7 reaches the top", 7, Tasto::Su, 0, 0, 8, 0, 15, {Cima}},
      {"up at the top stays", 8, Tasto::Su, 0, 0, 8, Fermo, Fermo, {Cima}},
      {"up from 3 to the plies line", 3, Tasto::Su, 0, 0, 4, 0, 20, {}},
      {"down from 1 to the field", 1, Tasto::Giu, 0, 0, 0, 47, 40, {Fondo}},
      {"down at the bottom stays", 0, Tasto::Giu, 0, 0, 0, Fermo, Fermo, {Fondo}},
      {"up to black's running time", 0, Tasto::Su, 1, 1, 1, 0, 38, {Breve, Breve}},
      {"up to black's time, white's runs", 0, Tasto::Su, 1, 0, 1, 0, 38, {}},
      {"up to black's time, clock stopped", 0, Tasto::Su, 0, 1, 1, 0, 38, {}},
      {"up to white's running time", 1, Tasto::Su, 1, 0, 2, 0, 37, {Breve, Breve}},
      {"down to white's running time", 3, Tasto::Giu, 1, 2, 2, 0, 37, {Breve, Breve}},
      {"down to white's time, black's runs", 3, Tasto::Giu, 1, 1, 2, 0, 37, {}},
      {"down to black's running time", 2, Tasto::Giu, 1, 1, 1, 0, 38, {Breve, Breve}},
      {"down from the top to time control", 8, Tasto::Giu, 1, 0, 7, 0, 17, {}},
      {"home at the top only beeps", 8, Tasto::Home, 0, 0, 8, Fermo, Fermo, {Cima}},
      {"home from the field", 0, Tasto::Home, 1, 1, 8, 0, 15, {Cima}},
      {"home from a time line", 2, Tasto::Home, 0, 0, 8, 0, 15, {Cima}},
      {"home from the time-control line", 7, Tasto::Home, 0, 0, 8, 0, 15, {Cima}},
      {"end at the field only beeps", 0, Tasto::End, 0, 0, 0, Fermo, Fermo, {Fondo}},
      {"end from the top", 8, Tasto::End, 1, 0, 0, 47, 40, {Fondo}},
  };
  for (const Caso &caso : casi) {
    // Has to precede the assignments below, since it sets the focus, the clock flag and both
    // counts back to 0. It also clears the beeps of the previous case.
    banco::NuovoInizio();
    // Three characters in the field put its cursor at 44 + 3 = 47, the column expected in the rows
    // that end at focus 0.
    CharatteriInComando = 3;
    fuoco = caso.da;
    InMoto = caso.in_moto;
    ContatoreMosse = caso.mosse;
    // No focus position uses this cell, so a cursor still at (70, 5) proves that the key did not
    // move it.
    Console_PosizionaCursore(70, 5);
    Premi(caso.tasto);
    EXPECT_EQ(fuoco, caso.a) << caso.nome;
    EXPECT_EQ(copione::CursoreX(), caso.x == Fermo ? 70 : caso.x) << caso.nome;
    EXPECT_EQ(copione::CursoreY(), caso.y == Fermo ? 5 : caso.y) << caso.nome;
    EXPECT_EQ(copione::Bips(), caso.bips) << caso.nome;
    EXPECT_TRUE(copione::Finestre().empty()) << caso.nome;
    EXPECT_TRUE(copione::Scritto().empty()) << caso.nome;
  }
}

TEST(Fuoco, EveryPositionHasItsLine) {
  banco::NuovoInizio();
  // Indexed by the focus value. The rows fall as the focus rises, but not evenly: 22 to 36 and 16
  // are skipped, so the row cannot be computed from the focus by a fixed step.
  const int righe[9] = {40, 38, 37, 21, 20, 19, 18, 17, 15};
  for (int32_t f = 0; f <= 8; ++f) {
    fuoco = f;
    ImpostaFocus();
    // Column 44 holds for an empty field; typed characters would shift it to the right.
    EXPECT_EQ(copione::CursoreX(), f == 0 ? 44 : 0) << f;
    EXPECT_EQ(copione::CursoreY(), righe[f]) << f;
  }
}

TEST(Fuoco, OutOfRangeGivesTheNoticeAndLeavesTheCursor) {
  // The nearest values on either side of the valid range 0 to 8.
  for (int32_t f : {-1, 9}) {
    // Without a reset in each pass, the notice for -1 would still be recorded and the pass for 9
    // would count two windows.
    banco::NuovoInizio();
    Console_PosizionaCursore(12, 3);
    fuoco = f;
    ImpostaFocus();
    // ASSERT rather than EXPECT, because the lines below index the first window and must not run
    // on an empty list.
    ASSERT_EQ(copione::Finestre().size(), 1u) << f;
    EXPECT_EQ(copione::Finestre()[0].tipo, TipoFinestra::Avviso);
    EXPECT_EQ(copione::Finestre()[0].testo, "Errore in InpostaFocus!");
    EXPECT_EQ(copione::CursoreX(), 12);
    EXPECT_EQ(copione::CursoreY(), 3);
  }
}

}  // namespace
