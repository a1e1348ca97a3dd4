/*
 * Checks the hash key tables: first that the single keys are usable, then that the combined tables
 * equal the XOR of the single keys they stand for. Squares count from a8 = 0 to h1 = 63, so a
 * white pawn advances by subtracting 8 and a black one by adding 8.
 */
#include <gtest/gtest.h>

#include <set>

#include "position/aiuti_posizione.h"

namespace {

const uint64_t *const TabellePezzi[12] = {
    hash_pedone_bianco_in, hash_cavallo_bianco_in, hash_alfiere_bianco_in, hash_torre_bianco_in,
    hash_donna_bianco_in,  hash_re_bianco_in,      hash_pedone_nero_in,    hash_cavallo_nero_in,
    hash_alfiere_nero_in,  hash_torre_nero_in,     hash_donna_nero_in,     hash_re_nero_in};

TEST(Chiavi, TutteNonNulleEDistinte) {
  std::set<uint64_t> viste;
  for (const uint64_t *t : TabellePezzi)
    for (Casa s = 0; s < 64; ++s) {
      EXPECT_NE(t[s], 0u);
      viste.insert(t[s]);
    }
  for (uint64_t k : HashDirittoArrocco) {
    EXPECT_NE(k, 0u);
    viste.insert(k);
  }
  for (Casa s = 0; s < 64; ++s) {
    if (s >= 24 && s < 40) {
      EXPECT_NE(HashPermessoEnpassantIn[s], 0u) << s;
      viste.insert(HashPermessoEnpassantIn[s]);
    } else {
      EXPECT_EQ(HashPermessoEnpassantIn[s], 0u) << s;
    }
  }
  // The set drops duplicates, so two equal keys anywhere would leave fewer than 12 * 64 + 4 + 16
  // entries.
  EXPECT_EQ(viste.size(), 768u + 4u + 16u);
}

TEST(Chiavi, TabellePrecombinateSeguonoDallaChiaviSingole) {
  const uint64_t *Pw = hash_pedone_bianco_in, *Pb = hash_pedone_nero_in;
  for (Casa t = 0; t < 64; ++t) {
    // Indexed by destination: for e4 (36) the white entry is Pw[44] ^ Pw[36], e3 to e4.
    // Destinations on the last rank, or reached from the pawn's own first rank, hold 0.
    EXPECT_EQ(HashSpostaPedone_bianco_in[t], t >= 8 && t < 48 ? Pw[t + 8] ^ Pw[t] : 0) << t;
    EXPECT_EQ(HashSpostaPedone_nero_in[t], t >= 16 && t < 56 ? Pb[t - 8] ^ Pb[t] : 0) << t;
    // One table serves both colours because their double steps land on different ranks, 32-39 for
    // White and 24-31 for Black.
    const uint64_t doppio = t >= 32 && t < 40   ? Pw[t + 16] ^ Pw[t]
                            : t >= 24 && t < 32 ? Pb[t - 16] ^ Pb[t]
                                                : 0;
    EXPECT_EQ(HashSpostaPedone2In[t], doppio) << t;
    // Indexed by the captured pawn's square: t = 28 removes the black pawn on e5 and puts the
    // white one on e6 (20). The capturer's starting square is not included, as it may be on either
    // side.
    const uint64_t ep = t >= 24 && t < 32   ? Pb[t] ^ Pw[t - 8]
                        : t >= 32 && t < 40 ? Pw[t] ^ Pb[t + 8]
                                            : 0;
    EXPECT_EQ(HashCatturaEnpassantIn[t], ep) << t;
  }
  const uint64_t *Kw = hash_re_bianco_in, *Kb = hash_re_nero_in, *Rw = hash_torre_bianco_in,
                 *Rb = hash_torre_nero_in;
  // King and rook, from and to: e1-g1 with h1-f1.
  EXPECT_EQ(HashArrocco[0], Kw[60] ^ Kw[62] ^ Rw[63] ^ Rw[61]);
  EXPECT_EQ(HashArrocco[1], Kw[60] ^ Kw[58] ^ Rw[56] ^ Rw[59]);
  EXPECT_EQ(HashArrocco[2], Kb[4] ^ Kb[6] ^ Rb[7] ^ Rb[5]);
  EXPECT_EQ(HashArrocco[3], Kb[4] ^ Kb[2] ^ Rb[0] ^ Rb[3]);
}

TEST(Chiavi, ChiaveDirittoSceglieIlBitDelDiritto) {
  EXPECT_EQ(ChiaveDiritto(arrocco_corto_bianco), HashDirittoArrocco[0]);
  EXPECT_EQ(ChiaveDiritto(arrocco_lungo_bianco), HashDirittoArrocco[1]);
  EXPECT_EQ(ChiaveDiritto(arrocco_corto_nero), HashDirittoArrocco[2]);
  EXPECT_EQ(ChiaveDiritto(arrocco_lungo_nero), HashDirittoArrocco[3]);
}

}  // namespace
