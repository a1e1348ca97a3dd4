#pragma once
// Test helpers for the position: table set-up, keys recomputed from scratch, a full snapshot of
// the position globals, loading a FEN onto an emptied board.

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "position/posizione.h"

namespace aiuti {

// Builds the geometry and slider tables once per test process.
inline void PreparaTabelle() {
  static const bool fatto = [] {
    InizializzaInfoTraiettorie();
    InizializzaDbMobilita();
    return true;
  }();
  (void)fatto;
}

// SvuotaScacchiera, then the loader; the tables are built first.
inline int CaricaFen(const char *fen) {
  PreparaTabelle();
  SvuotaScacchiera();
  return CaricaPosizioneDaStringaFen(fen);
}

inline const uint64_t *TabellaChiavi(CodicePezzo codice) {
  static const uint64_t *const tabelle[12] = {
      hash_pedone_bianco_in,  hash_pedone_nero_in,  hash_cavallo_bianco_in, hash_cavallo_nero_in,
      hash_alfiere_bianco_in, hash_alfiere_nero_in, hash_torre_bianco_in,   hash_torre_nero_in,
      hash_donna_bianco_in,   hash_donna_nero_in,   hash_re_bianco_in,      hash_re_nero_in};
  return tabelle[2 * (codice >> 5) + ((codice >> 4) & 1)];
}

// ChiaveHash as defined: pieces (kings included), rights held, en passant key of the last
// move's destination while permesso_enpassant is set.
inline uint64_t ChiaveDaZero() {
  uint64_t k = 0;
  for (Casa s = 0; s < 64; ++s)
    if (PezzoIn[s] != CasaVuota) k ^= TabellaChiavi(PezzoIn[s])[s];
  for (int i = 0; i < 4; ++i)
    if (InfoPosizione & (1ull << (7 + i))) k ^= HashDirittoArrocco[i];
  if (InfoPosizione & permesso_enpassant)
    k ^= HashPermessoEnpassantIn[casa_destinazione(ElencoMosse[ContatoreMosse])];
  return k;
}

inline uint64_t HashPedoniDaZero() {
  uint64_t k = 0;
  for (Casa s = 0; s < 64; ++s)
    if (PezzoIn[s] != CasaVuota && (PezzoIn[s] >> 5) == Pedone) k ^= TabellaChiavi(PezzoIn[s])[s];
  return k;
}

// Every position global, bit for bit.
struct Istantanea {
  CodicePezzo pezzo_in[65];
  Bitmap btm[13];
  Casa liste[10][10];
  Casa re[2];
  Materiale materiale[2];
  uint64_t info, contatore;
  Mossa elenco[513];
  int32_t turno;
  uint64_t chiave, hash_pedoni;

  bool operator==(const Istantanea &) const = default;
};

inline Istantanea Fotografa() {
  Istantanea f{};
  std::memcpy(f.pezzo_in, PezzoIn, sizeof PezzoIn);
  const Bitmap btm[13] = {
      btm_pedone_bianco, btm_cavallo_bianco, btm_alfiere_bianco, btm_torre_bianco, btm_donna_bianco,
      btm_pedone_nero,   btm_cavallo_nero,   btm_alfiere_nero,   btm_torre_nero,   btm_donna_nero,
      btm_bianco,        btm_nero,           btm_occupazione};
  std::memcpy(f.btm, btm, sizeof btm);
  const Casa *liste[10] = {casa_pedone_bianco, casa_cavallo_bianco, casa_alfiere_bianco,
                           casa_torre_bianco,  casa_donna_bianco,   casa_pedone_nero,
                           casa_cavallo_nero,  casa_alfiere_nero,   casa_torre_nero,
                           casa_donna_nero};
  for (int i = 0; i < 10; ++i) std::copy(liste[i], liste[i] + CapacitaLista[i % 5], f.liste[i]);
  f.re[0] = casa_re_bianco;
  f.re[1] = casa_re_nero;
  f.materiale[0] = materiale_del_bianco;
  f.materiale[1] = materiale_del_nero;
  f.info = InfoPosizione;
  f.contatore = ContatoreMosse;
  std::memcpy(f.elenco, ElencoMosse, sizeof ElencoMosse);
  f.turno = TurnoIniziale;
  f.chiave = ChiaveHash;
  f.hash_pedoni = HashPedoni;
  return f;
}

// Names what differs between two snapshots, for a failure message.
inline std::string Differenze(const Istantanea &a, const Istantanea &b) {
  std::ostringstream o;
  for (int s = 0; s < 65; ++s)
    if (a.pezzo_in[s] != b.pezzo_in[s]) o << "PezzoIn[" << s << "] ";
  for (int i = 0; i < 13; ++i)
    if (a.btm[i] != b.btm[i]) o << "bitboard " << i << ' ';
  for (int i = 0; i < 10; ++i)
    if (!std::equal(a.liste[i], a.liste[i] + 10, b.liste[i])) o << "list " << i << ' ';
  if (a.re[0] != b.re[0] || a.re[1] != b.re[1]) o << "king squares ";
  if (a.materiale[0] != b.materiale[0] || a.materiale[1] != b.materiale[1]) o << "material ";
  if (a.info != b.info) o << "InfoPosizione ";
  if (a.contatore != b.contatore) o << "ContatoreMosse ";
  if (!std::equal(a.elenco, a.elenco + 513, b.elenco)) o << "ElencoMosse ";
  if (a.turno != b.turno) o << "TurnoIniziale ";
  if (a.chiave != b.chiave) o << "ChiaveHash ";
  if (a.hash_pedoni != b.hash_pedoni) o << "HashPedoni ";
  return o.str();
}

// The words a generator writes for the current position.
inline std::vector<Mossa> Genera(Mossa *(*generatore)(Mossa *)) {
  Mossa buffer[512];
  Mossa *fine = generatore(buffer);
  return std::vector<Mossa>(buffer, fine);
}

// The generator of the side to move.
inline std::vector<Mossa> GeneraTutte() {
  return Genera(ContatoreMosse & 1 ? genera_TutteLeMosse_del_nero : genera_TutteLeMosse_del_bianco);
}

// Square from algebraic text ("e4").
constexpr Casa C(const char *nome) {
  return Casa(nome[0] - 'a') + 8 * Casa('8' - nome[1]);
}

}  // namespace aiuti
