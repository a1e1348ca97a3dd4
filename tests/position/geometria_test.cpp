/*
 * Checks the precomputed board tables, and the lookups built on them, against attack sets worked
 * out by walking the board and against small hand-written cases. The fixture prepares the tables
 * once for the whole suite, and the tests then only read them, so their order does not matter.
 * Sets of squares are 64-bit masks in which bit 0 is a8 and bit 63 is h1, so rows run from rank 8
 * down to rank 1.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "position/aiuti_posizione.h"

using aiuti::C;

namespace {

// Builds a mask from square names; an empty list gives 0. B({"a8", "h1"}) sets bits 0 and 63.
Bitmap B(std::initializer_list<const char *> case_) {
  Bitmap b = 0;
  for (const char *c : case_) b |= 1ull << C(c);
  return b;
}

// Attack set by walking the rays one square at a time, independent of the tables under test.
Bitmap Raggi(Casa s, Bitmap occ, bool torre) {
  // Steps are {row, column}. Row 0 is rank 8, so {-1, 0} goes up the board.
  static const int dir_torre[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  static const int dir_alfiere[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
  Bitmap a = 0;
  for (const auto &d : torre ? dir_torre : dir_alfiere) {
    int r = int(s >> 3) + d[0], c = int(s & 7) + d[1];
    for (; r >= 0 && r < 8 && c >= 0 && c < 8; r += d[0], c += d[1]) {
      // The square is added before the occupancy test, so the first blocker belongs to the set
      // whatever its colour. Leaving out a side's own pieces is up to the caller.
      a |= 1ull << (r * 8 + c);
      if (occ >> (r * 8 + c) & 1) break;
    }
  }
  return a;
}

class Geometria : public ::testing::Test {
 protected:
  // Runs once, before the first test of the suite. Without it the tests would read tables that had
  // not been prepared.
  static void SetUpTestSuite() { aiuti::PreparaTabelle(); }
};

// Every subset of every mask (carry-rippler enumeration), plus the edge squares, which must
// not change the index.
TEST_F(Geometria, OgniSottoinsiemeDelleMaschereDaGliAttacchiDeiRaggi) {
  for (bool torre : {true, false}) {
    for (Casa s = 0; s < 64; ++s) {
      const Bitmap m = torre ? MascheraMobilita_torre_in[s] : MascheraMobilita_alfiere_in[s];
      // All squares outside the mask except the piece's own. Filling them must not change the
      // result: a ray ends at the edge whether or not the edge square is occupied, and the others
      // are not on its lines.
      const Bitmap fuori = ~m & ~(1ull << s);
      uint64_t sottoinsiemi = 0;
      Bitmap b = 0;
      // A do-while, because the first subset is the empty one and the loop also ends when `b`
      // comes back to 0.
      do {
        const Bitmap atteso = Raggi(s, b, torre);
        const Bitmap letto = torre ? MobilitaTorre(s, b) : MobilitaAlfiere(s, b);
        const Bitmap con_bordi =
            torre ? MobilitaTorre(s, b | fuori) : MobilitaAlfiere(s, b | fuori);
        ASSERT_EQ(letto, atteso) << (torre ? "rook " : "bishop ") << s << " occ " << b;
        ASSERT_EQ(con_bordi, atteso) << (torre ? "rook " : "bishop ") << s << " occ " << b;
        ++sottoinsiemi;
        // Subtracting the mask carries through the bits outside it and gives the next subset. With
        // m = 101 in binary, `b` runs 000, 001, 100, 101 and then back to 000.
        b = (b - m) & m;
      } while (b);
      EXPECT_EQ(sottoinsiemi, 1ull << __builtin_popcountll(m));
    }
  }
}

TEST_F(Geometria, MaschereEFetteHannoLeLarghezzeDate) {
  // Rook masks: a1 has 12 squares, its slice 2^11; bishop d4 has 9.
  EXPECT_EQ(__builtin_popcountll(MascheraMobilita_torre_in[C("a1")]), 12);
  // 64 minus the shift is the number of index bits. On a1 it is 11 for a mask of 12 squares, so
  // different occupancies share an entry. That works only if they have the same attack set, which
  // the exhaustive test above checks.
  EXPECT_EQ(64 - ShiftIndiceMobilita_torre_in[C("a1")], 11);
  EXPECT_EQ(64 - ShiftIndiceMobilita_torre_in[C("b1")], 10);
  EXPECT_EQ(64 - ShiftIndiceMobilita_torre_in[C("d1")], 11);
  EXPECT_EQ(64 - ShiftIndiceMobilita_torre_in[C("a8")], 12);
  EXPECT_EQ(64 - ShiftIndiceMobilita_alfiere_in[C("d4")], 9);
  EXPECT_EQ(64 - ShiftIndiceMobilita_alfiere_in[C("c3")], 7);
  EXPECT_EQ(64 - ShiftIndiceMobilita_alfiere_in[C("h1")], 6);
  // Slices start where the previous one ends. Square 0 (a8) uses 12 bits, or 4096 entries, so
  // square 1 starts at 4096; square 2 starts 2048 entries later, at 6144.
  EXPECT_EQ(mobilita_torre_da[1], 4096u);
  EXPECT_EQ(mobilita_torre_da[2], 6144u);
  EXPECT_EQ(mobilita_alfiere_da[0], 96256u);
  EXPECT_EQ(MascheraMobilita_donna_in[C("e4")],
            MascheraMobilita_torre_in[C("e4")] | MascheraMobilita_alfiere_in[C("e4")]);
}

TEST_F(Geometria, TorreInA1SuScacchieraVuotaEPiena) {
  EXPECT_EQ(MobilitaTorre(C("a1"), 0), B({"a2", "a3", "a4", "a5", "a6", "a7", "a8", "b1", "c1",
                                          "d1", "e1", "f1", "g1", "h1"}));
  // The full board includes a1 itself, which must not matter. Each ray stops at its first
  // neighbour.
  EXPECT_EQ(MobilitaTorre(C("a1"), ~0ull), B({"a2", "b1"}));
}

TEST_F(Geometria, BitScan) {
  struct Caso {
    Bitmap b;
    Casa atteso;
  } casi[] = {{B({"h1"}), 63}, {B({"a8", "h1"}), 0}, {B({"e4", "f3"}), C("e4")}, {1ull << 31, 31}};
  for (const auto &c : casi) EXPECT_EQ(BitScan(c.b), c.atteso) << c.b;
  // Bit 63 is set as well, so this shows that the lowest set bit wins; for i = 63 the two bits are
  // the same one.
  for (Casa i = 0; i < 64; ++i) EXPECT_EQ(BitScan(1ull << i | (1ull << 63)), i);
  const int32_t inizio[8] = {63, 0, 58, 1, 59, 47, 53, 2};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(BitScanDatabase[i], inizio[i]);
}

TEST_F(Geometria, DistanzaEInMezzo) {
  // The distance is the larger of the row and column differences, so c2 to f5 is 3. The squares in
  // between leave out both ends, and the set is empty when the two squares share no row, column or
  // diagonal, as with b2 and c5.
  struct Caso {
    const char *da, *a;
    int distanza;
    Bitmap in_mezzo;
  } casi[] = {
      {"e1", "e8", 7, B({"e2", "e3", "e4", "e5", "e6", "e7"})},
      {"e4", "e4", 0, 0},
      {"a1", "h8", 7, B({"b2", "c3", "d4", "e5", "f6", "g7"})},
      {"a8", "h1", 7, B({"b7", "c6", "d5", "e4", "f3", "g2"})},
      {"a1", "b3", 2, 0},  // a knight's jump
      {"a1", "a2", 1, 0},
      {"a1", "h1", 7, B({"b1", "c1", "d1", "e1", "f1", "g1"})},
      {"c2", "f5", 3, B({"d3", "e4"})},
      {"b2", "c5", 3, 0},
      {"h8", "a8", 7, B({"b8", "c8", "d8", "e8", "f8", "g8"})},
      {"g7", "a1", 6, B({"b2", "c3", "d4", "e5", "f6"})},
  };
  for (const auto &c : casi) {
    EXPECT_EQ(Distanza[C(c.da)][C(c.a)], c.distanza) << c.da << c.a;
    EXPECT_EQ(btm_InMezzo[C(c.da)][C(c.a)], c.in_mezzo) << c.da << c.a;
  }
  // The cases above give each pair in one direction only, so symmetry is checked over all 64 * 64
  // pairs.
  for (Casa x = 0; x < 64; ++x)
    for (Casa y = 0; y < 64; ++y) {
      ASSERT_EQ(btm_InMezzo[x][y], btm_InMezzo[y][x]) << x << ' ' << y;
      ASSERT_EQ(Distanza[x][y], Distanza[y][x]) << x << ' ' << y;
    }
}

TEST_F(Geometria, TraiettorieSonoIRaggiSuScacchieraVuota) {
  for (Casa s = 0; s < 64; ++s) {
    // With an occupancy of 0 no ray is stopped early, so the walk gives whole lines up to the
    // edge.
    EXPECT_EQ(BitmapTraiettorieDritteDa[s], Raggi(s, 0, true)) << s;
    EXPECT_EQ(BitmapTraiettorieDiagonaliDa[s], Raggi(s, 0, false)) << s;
    EXPECT_EQ(BitmapTraiettorieDa[s], Raggi(s, 0, true) | Raggi(s, 0, false)) << s;
  }
}

TEST_F(Geometria, InsiemiDiPedoneCavalloERe) {
  struct Caso {
    // Pawn sets hold the capture squares, not the steps forward. They are filled even on ranks
    // where such a pawn cannot stand, as for the white pawn on a1. Edge squares are included to
    // show that nothing wraps round to the opposite file.
    const char *nome;
    const Bitmap *tabella;
    const char *casa;
    Bitmap atteso;
  } casi[] = {
      {"white pawn", MscBersagliPedone_bianco_da, "a1", B({"b2"})},
      {"white pawn", MscBersagliPedone_bianco_da, "e4", B({"d5", "f5"})},
      {"white pawn", MscBersagliPedone_bianco_da, "h2", B({"g3"})},
      {"white pawn", MscBersagliPedone_bianco_da, "c8", 0},
      {"black pawn", MscBersagliPedone_nero_da, "e5", B({"d4", "f4"})},
      {"black pawn", MscBersagliPedone_nero_da, "a7", B({"b6"})},
      {"black pawn", MscBersagliPedone_nero_da, "h8", B({"g7"})},
      {"black pawn", MscBersagliPedone_nero_da, "d1", 0},
      {"knight", MascheraMobilita_cavallo_in, "a8", B({"b6", "c7"})},
      {"knight", MascheraMobilita_cavallo_in, "g2", B({"e1", "e3", "f4", "h4"})},
      {"knight", MascheraMobilita_cavallo_in, "d4",
       B({"c2", "e2", "b3", "f3", "b5", "f5", "c6", "e6"})},
      {"king", MascheraMobilita_re_in, "h1", B({"g1", "g2", "h2"})},
      {"king", MascheraMobilita_re_in, "e8", B({"d8", "f8", "d7", "e7", "f7"})},
      {"king", MascheraMobilita_re_in, "b5", B({"a4", "b4", "c4", "a5", "c5", "a6", "b6", "c6"})},
  };
  for (const auto &c : casi) EXPECT_EQ(c.tabella[C(c.casa)], c.atteso) << c.nome << ' ' << c.casa;
  // Squares 0 to 7 are rank 8 and 56 to 63 are rank 1. A pawn there has no row left in front of
  // it, so its set must be empty.
  for (Casa s = 0; s < 8; ++s) EXPECT_EQ(MscBersagliPedone_bianco_da[s], 0u) << s;
  for (Casa s = 56; s < 64; ++s) EXPECT_EQ(MscBersagliPedone_nero_da[s], 0u) << s;
}

TEST_F(Geometria, VicinoDiOgniDirezione) {
  // Plain arithmetic would wrap at the edges: a4 is 32, and 32 - 1 = 31 is h5. The tables must
  // give NessunaCasa there instead.
  struct Caso {
    const Casa *tabella;
    const char *casa;
    Casa atteso;
  } casi[] = {
      {AOvestDi, "a4", NessunaCasa},     {AOvestDi, "b4", C("a4")},
      {AEstDi, "h4", NessunaCasa},       {ANordDi, "e8", NessunaCasa},
      {ANordDi, "e7", C("e8")},          {ASudDi, "e1", NessunaCasa},
      {ANordovestDi, "a5", NessunaCasa}, {ANordovestDi, "b5", C("a6")},
      {ANordestDi, "g7", C("h8")},       {ASudovestDi, "b2", C("a1")},
      {ASudestDi, "h2", NessunaCasa},    {ASudestDi, "g2", C("h1")},
  };
  for (const auto &c : casi) EXPECT_EQ(c.tabella[C(c.casa)], c.atteso) << c.casa;
}

}  // namespace
