#pragma once
// Test helpers for make and take-back: the test positions, and a comparison of positions that
// allows the reordering of square lists a take-back may leave.

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "makemove/fai_mossa.h"
#include "position/aiuti_posizione.h"
#include "takeback/ritira_mossa.h"

namespace aiuti {

inline constexpr const char *FenIniziale =
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
inline constexpr const char *FenKiwipete =
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";

// The position up to the order of the square lists: the lists are kept as sorted sets.
struct Stato {
  CodicePezzo tipo_in[64];  // kind and colour of each square's code, index bits dropped
  Bitmap btm[13];
  std::vector<Casa> liste[10];
  Casa re[2];
  Materiale materiale[2];
  uint64_t info, contatore, chiave, hash_pedoni;
  bool operator==(const Stato &) const = default;
};

inline Casa *const *Liste() {
  static Casa *const liste[10] = {casa_pedone_bianco, casa_cavallo_bianco, casa_alfiere_bianco,
                                  casa_torre_bianco,  casa_donna_bianco,   casa_pedone_nero,
                                  casa_cavallo_nero,  casa_alfiere_nero,   casa_torre_nero,
                                  casa_donna_nero};
  return liste;
}

inline uint64_t Conta(int lista) {
  return ContaPezzi(lista < 5 ? materiale_del_bianco : materiale_del_nero, TipoPezzo(lista % 5));
}

inline Stato Leggi() {
  Stato s{};
  for (Casa q = 0; q < 64; ++q)
    s.tipo_in[q] = PezzoIn[q] == CasaVuota ? CasaVuota : PezzoIn[q] & 0xf0;
  const Bitmap btm[13] = {
      btm_pedone_bianco, btm_cavallo_bianco, btm_alfiere_bianco, btm_torre_bianco, btm_donna_bianco,
      btm_pedone_nero,   btm_cavallo_nero,   btm_alfiere_nero,   btm_torre_nero,   btm_donna_nero,
      btm_bianco,        btm_nero,           btm_occupazione};
  std::copy(btm, btm + 13, s.btm);
  for (int i = 0; i < 10; ++i) {
    s.liste[i].assign(Liste()[i], Liste()[i] + Conta(i));
    std::sort(s.liste[i].begin(), s.liste[i].end());
  }
  s.re[0] = casa_re_bianco;
  s.re[1] = casa_re_nero;
  s.materiale[0] = materiale_del_bianco;
  s.materiale[1] = materiale_del_nero;
  s.info = InfoPosizione;
  s.contatore = ContatoreMosse;
  s.chiave = ChiaveHash;
  s.hash_pedoni = HashPedoni;
  return s;
}

// Empty when every listed piece's code carries its place in its list and every square with a
// code holds a listed piece or a king; otherwise what disagrees.
inline std::string IndiciIncoerenti() {
  std::ostringstream o;
  Bitmap elencati = Bitmap(1) << casa_re_bianco | Bitmap(1) << casa_re_nero;
  for (int l = 0; l < 10; ++l)
    for (uint64_t i = 0; i < Conta(l); ++i) {
      const Casa q = Liste()[l][i];
      const CodicePezzo atteso = (CodicePezzo(l % 5) << 5) | (l < 5 ? 0 : 0x10) | i;
      if (PezzoIn[q] != atteso) o << "list " << l << " entry " << i << "; ";
      elencati |= Bitmap(1) << q;
    }
  for (Casa q = 0; q < 64; ++q)
    if ((PezzoIn[q] != CasaVuota) != bool(elencati >> q & 1)) o << "square " << q << "; ";
  return o.str();
}

inline std::string Nome(Mossa m) {
  std::ostringstream o;
  o << char('a' + (casa_partenza(m) & 7)) << char('8' - (casa_partenza(m) >> 3))
    << char('a' + (casa_destinazione(m) & 7)) << char('8' - (casa_destinazione(m) >> 3)) << " type "
    << tipo_mossa(m);
  return o.str();
}

}  // namespace aiuti
