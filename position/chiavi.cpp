// Position keys: fixed values from a counter-based mixer, so they are the same in every run and
// distinct by construction (the mixer is a bijection of the counter); the precombined tables
// follow from them.
#include <array>

#include "position/elenca_tabella.h"
#include "position/posizione.h"

namespace {

// The increment and both multipliers are odd, so each step can be undone modulo 2^64 and two
// different n give two different keys. Unsigned wrap-around is part of the mix.
constexpr uint64_t Mescola(uint64_t n) {
  uint64_t z = 0x5EED0F0C0A57E11Aull + n * 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

using Tabella = std::array<uint64_t, 64>;

// Keys 0..767 are the piece keys (table t, square s at 64 * t + s), 768..771 the castling
// rights, 772.. the en passant keys.
constexpr Tabella TabellaPezzo(int t) {
  Tabella k{};
  // The counter is 64 * t + s, so table 6, square 8 takes key 392. Renumbering a table changes
  // every hash built from it.
  for (int s = 0; s < 64; ++s) k[s] = Mescola(64 * t + s);
  return k;
}

constexpr Tabella Pw = TabellaPezzo(0), Nw = TabellaPezzo(1), Bw = TabellaPezzo(2),
                  Rw = TabellaPezzo(3), Qw = TabellaPezzo(4), Kw = TabellaPezzo(5);
constexpr Tabella Pb = TabellaPezzo(6), Nb = TabellaPezzo(7), Bb = TabellaPezzo(8),
                  Rb = TabellaPezzo(9), Qb = TabellaPezzo(10), Kb = TabellaPezzo(11);

constexpr Tabella Enpassant() {
  Tabella k{};
  // The index is the square where the pawn landed after its double step: square 24 takes key 772,
  // square 39 key 787. Other entries stay 0 and change nothing when XORed.
  for (int s = 24; s < 40; ++s) k[s] = Mescola(772 + s - 24);
  return k;
}
constexpr Tabella Ep = Enpassant();

constexpr bool NessunaChiaveNulla() {
  // 768 piece keys, 4 rights and 16 en passant keys make 788. Distinct keys could still include
  // one 0, which would leave the hash unchanged, so the build stops on it.
  for (uint64_t n = 0; n < 788; ++n)
    if (Mescola(n) == 0) return false;
  return true;
}
static_assert(NessunaChiaveNulla());

constexpr Tabella SpostaPedoneBianco() {
  Tabella k{};
  // Indexed by arrival square: t = 36 joins the pawn's keys on 44 and 36. Squares 0..7 stay 0,
  // since a promotion changes the piece.
  for (int t = 8; t < 48; ++t) k[t] = Pw[t + 8] ^ Pw[t];
  return k;
}
constexpr Tabella SpostaPedoneNero() {
  Tabella k{};
  for (int t = 16; t < 56; ++t) k[t] = Pb[t - 8] ^ Pb[t];
  return k;
}
constexpr Tabella SpostaPedone2() {
  Tabella k{};
  // White arrives on 32..39 from t + 16, Black on 24..31 from t - 16, so one table serves both
  // colours.
  for (int t = 32; t < 40; ++t) k[t] = Pw[t + 16] ^ Pw[t];
  for (int t = 24; t < 32; ++t) k[t] = Pb[t - 16] ^ Pb[t];
  return k;
}
constexpr Tabella CatturaEnpassant() {
  Tabella k{};
  // Indexed by the taken pawn's square: for c = 28 the black pawn leaves 28 and the white one
  // arrives on 20. The capturer's origin is left out, because two squares are possible.
  for (int c = 24; c < 32; ++c) k[c] = Pb[c] ^ Pw[c - 8];
  for (int c = 32; c < 40; ++c) k[c] = Pw[c] ^ Pb[c + 8];
  return k;
}
constexpr Tabella SpB = SpostaPedoneBianco(), SpN = SpostaPedoneNero(), Sp2 = SpostaPedone2(),
                  Cep = CatturaEnpassant();

}  // namespace

const uint64_t hash_pedone_bianco_in[64] = {E64(Pw)};
const uint64_t hash_cavallo_bianco_in[64] = {E64(Nw)};
const uint64_t hash_alfiere_bianco_in[64] = {E64(Bw)};
const uint64_t hash_torre_bianco_in[64] = {E64(Rw)};
const uint64_t hash_donna_bianco_in[64] = {E64(Qw)};
const uint64_t hash_re_bianco_in[64] = {E64(Kw)};
const uint64_t hash_pedone_nero_in[64] = {E64(Pb)};
const uint64_t hash_cavallo_nero_in[64] = {E64(Nb)};
const uint64_t hash_alfiere_nero_in[64] = {E64(Bb)};
const uint64_t hash_torre_nero_in[64] = {E64(Rb)};
const uint64_t hash_donna_nero_in[64] = {E64(Qb)};
const uint64_t hash_re_nero_in[64] = {E64(Kb)};
const uint64_t HashDirittoArrocco[4] = {Mescola(768), Mescola(769), Mescola(770), Mescola(771)};
const uint64_t HashPermessoEnpassantIn[64] = {E64(Ep)};

const uint64_t HashSpostaPedone_bianco_in[64] = {E64(SpB)};
const uint64_t HashSpostaPedone_nero_in[64] = {E64(SpN)};
const uint64_t HashSpostaPedone2In[64] = {E64(Sp2)};
const uint64_t HashCatturaEnpassantIn[64] = {E64(Cep)};

// King and rook, each with its origin and arrival key: White short takes the king 60 to 62 and the
// rook 63 to 61. The key of the lost right is not included.
const uint64_t HashArrocco[4] = {
    Kw[60] ^ Kw[62] ^ Rw[63] ^ Rw[61],  // White short
    Kw[60] ^ Kw[58] ^ Rw[56] ^ Rw[59],  // White long
    Kb[4] ^ Kb[6] ^ Rb[7] ^ Rb[5],      // Black short
    Kb[4] ^ Kb[2] ^ Rb[0] ^ Rb[3],      // Black long
};
