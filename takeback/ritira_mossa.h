#pragma once
// Taking the last move back, and the legal-move list of the current position.
//
// A take-back never recomputes a key or the packed state: ChiaveHash, HashPedoni and
// InfoPosizione come back from the per-ply stacks, which whoever makes moves from a position
// fills first; the board (bitboards, codes, lists, material, king squares) is undone from the
// move word alone. One routine per colour and move type, reached through the two tables below.

#include <cstdint>
#include <utility>

#include "makemove/fai_mossa.h"
#include "position/posizione.h"

// ---------------------------------------------------------------------------------------------
// Per-ply stacks and the legal-move list.

// Plies 0..511: the stacks' entries. ElencoMosse has one more, for the trial makes at ply 511.
inline constexpr uint64_t DimensionePile = 512;
// Entry n: the values of the position at ply n, stored before any move was made from it.
// backup_ChiaveHash doubles as the key history that the repetition scan reads.
extern uint64_t backup_ChiaveHash[DimensionePile];
extern uint64_t backup_HashPedoni[DimensionePile];
extern uint64_t backup_InfoPosizione[DimensionePile];

// Stores the three values of the current position at ContatoreMosse (below DimensionePile):
// whoever makes moves from a position does this first.
inline void SalvaPly() {
  const uint64_t n = ContatoreMosse;
  backup_ChiaveHash[n] = ChiaveHash;
  backup_HashPedoni[n] = HashPedoni;
  backup_InfoPosizione[n] = InfoPosizione;
}

inline constexpr int DimensioneBufferMosse = 256;
// The legal moves of the current position, from the start up to FineMosseGenerate.
extern Mossa BufferMosseGenerate[DimensioneBufferMosse];
extern Mossa *FineMosseGenerate;

// Room for everything one call of a generator can write. A side has its king and at most 15
// other pieces; a queen reaches at most 27 squares, a pawn at most 12 moves (three
// destinations, four promotions each), any other piece at most 14, the king 8 plus two
// castlings: 15 * 27 + 10 = 415 words. The legal-move list itself holds at most 218 moves (the
// most that any position has), well within BufferMosseGenerate.
inline constexpr int CapacitaGeneratore = 512;
static_assert(15 * 27 + 10 <= CapacitaGeneratore);

// Builds the list for the side to move and stores the three per-ply values at ContatoreMosse.
// Refused moves are dropped by moving the last untested move into their slot.
void GeneraMosseLegali();

// ---------------------------------------------------------------------------------------------
// The take-back routines. Each takes the last move, ElencoMosse[ContatoreMosse], and expects
// the position that its make left (up to list order) and the stacks filled at the ply below.

using RoutineRitira = void (*)(Mossa);

namespace ritira {

// ContatoreMosse back by one; keys and state from the stacks. The pawn key only where a pawn
// moved or was captured: no other make changes it.
template <bool ConPedoni>
inline void Prologo() {
  const uint64_t n = --ContatoreMosse;
  ChiaveHash = backup_ChiaveHash[n];
  if constexpr (ConPedoni) HashPedoni = backup_HashPedoni[n];
  InfoPosizione = backup_InfoPosizione[n];
}

// A captured piece of kind V and colour O comes back on q as the last entry of its list.
template <Colore O, TipoPezzo V>
inline void RimettiCatturato(Casa q) {
  Materiale &materiale = MaterialeDi<O>();
  const uint64_t k = ContaPezzi(materiale, V);
  PezzoIn[q] = CodiceDi(V, O) | k;
  ListaPezzi<O, V>()[k] = q;
  materiale += IncrementoMateriale[V];
}

// The mover's code goes back from t to f, keeping its list index.
template <Colore S, TipoPezzo M>
inline void RiportaPezzo(Casa f, Casa t) {
  const CodicePezzo codice = PezzoIn[t];
  PezzoIn[f] = codice;
  ListaPezzi<S, M>()[codice & 15] = f;
}

// Types 3 to 8: quiet pawn, knight, bishop, rook and queen moves, and the pawn double step.
template <Colore S, TipoPezzo M>
void Sposta(Mossa m) {
  Prologo<M == Pedone>();
  const Casa f = casa_partenza(m), t = casa_destinazione(m);
  const Bitmap ft = Bit(f) | Bit(t);
  btm_occupazione ^= ft;
  BtmColore<S>() ^= ft;
  BtmPezzi<S, M>() ^= ft;
  RiportaPezzo<S, M>(f, t);
  PezzoIn[t] = CasaVuota;
}

// Type 9: a quiet king move.
template <Colore S>
void MossaRe(Mossa m) {
  Prologo<false>();
  const Casa f = casa_partenza(m), t = casa_destinazione(m);
  const Bitmap ft = Bit(f) | Bit(t);
  btm_occupazione ^= ft;
  BtmColore<S>() ^= ft;
  PezzoIn[f] = CodiceDi(Re, S);
  CasaRe<S>() = f;
  PezzoIn[t] = CasaVuota;
}

// Types 10 to 34: kind M of colour S captured kind V.
template <Colore S, TipoPezzo M, TipoPezzo V>
void Cattura(Mossa m) {
  constexpr Colore O = Avversario(S);
  Prologo<M == Pedone || V == Pedone>();
  const Casa f = casa_partenza(m), t = casa_destinazione(m);
  const Bitmap F = Bit(f), T = Bit(t);
  btm_occupazione ^= F;
  BtmPezzi<O, V>() ^= T;
  BtmColore<S>() ^= F | T;
  BtmPezzi<S, M>() ^= F | T;
  BtmColore<O>() ^= T;
  RiportaPezzo<S, M>(f, t);
  RimettiCatturato<O, V>(t);
}

// Types 35 to 39: the king captured kind V.
template <Colore S, TipoPezzo V>
void ReCattura(Mossa m) {
  constexpr Colore O = Avversario(S);
  Prologo<V == Pedone>();
  const Casa f = casa_partenza(m), t = casa_destinazione(m);
  const Bitmap F = Bit(f), T = Bit(t);
  btm_occupazione ^= F;
  BtmPezzi<O, V>() ^= T;
  BtmColore<S>() ^= F | T;
  BtmColore<O>() ^= T;
  PezzoIn[f] = CodiceDi(Re, S);
  CasaRe<S>() = f;
  RimettiCatturato<O, V>(t);
}

// Type 40: the taken pawn stood beside f, one row behind t as the mover sees it.
template <Colore S>
void Enpassant(Mossa m) {
  constexpr Colore O = Avversario(S);
  Prologo<true>();
  const Casa f = casa_partenza(m), t = casa_destinazione(m);
  const Casa e = S == Bianco ? t + 8 : t - 8;
  const Bitmap ft = Bit(f) | Bit(t), E = Bit(e);
  btm_occupazione ^= ft | E;
  BtmPezzi<O, Pedone>() ^= E;
  BtmColore<S>() ^= ft;
  BtmPezzi<S, Pedone>() ^= ft;
  BtmColore<O>() ^= E;
  RiportaPezzo<S, Pedone>(f, t);
  RimettiCatturato<O, Pedone>(e);
  PezzoIn[t] = CasaVuota;
}

// Steps shared by every promotion take-back once the bitboards are toggled: the pawn comes back
// on f, one addition turns the piece back into the pawn, and the promoted piece leaves its list
// by swap-removal. Its index comes from its code, not from the list's end: pairs of makes and
// take-backs in between may have moved it away from the last place.
template <Colore S, TipoPezzo K>
inline void RitiraPromosso(Casa f, Casa t) {
  Materiale &materiale = MaterialeDi<S>();
  const uint64_t k = ContaPezzi(materiale, Pedone);
  PezzoIn[f] = CodiceDi(Pedone, S) | k;
  ListaPezzi<S, Pedone>()[k] = f;
  materiale += IncrementoMateriale[Pedone] - IncrementoMateriale[K];
  const CodicePezzo codice = PezzoIn[t];
  const uint64_t i = codice & 15;
  const uint64_t n = ContaPezzi(materiale, K);
  if (n > i) {
    Casa *lista = ListaPezzi<S, K>();
    const Casa x = lista[n];
    lista[i] = x;
    PezzoIn[x] = codice;
  }
}

// Types 41, 46, 51, 56: promotion to kind K without capture.
template <Colore S, TipoPezzo K>
void Promozione(Mossa m) {
  Prologo<true>();
  const Casa f = casa_partenza(m), t = casa_destinazione(m);
  const Bitmap F = Bit(f), T = Bit(t);
  btm_occupazione ^= F | T;
  BtmColore<S>() ^= F | T;
  BtmPezzi<S, Pedone>() ^= F;
  BtmPezzi<S, K>() ^= T;
  RitiraPromosso<S, K>(f, t);
  PezzoIn[t] = CasaVuota;
}

// Types 42-45, 47-50, 52-55, 57-60: promotion to kind K capturing kind V.
template <Colore S, TipoPezzo K, TipoPezzo V>
void PromozioneCattura(Mossa m) {
  constexpr Colore O = Avversario(S);
  Prologo<true>();
  const Casa f = casa_partenza(m), t = casa_destinazione(m);
  const Bitmap F = Bit(f), T = Bit(t);
  btm_occupazione ^= F;
  BtmPezzi<O, V>() ^= T;
  BtmColore<S>() ^= F | T;
  BtmPezzi<S, Pedone>() ^= F;
  BtmPezzi<S, K>() ^= T;
  BtmColore<O>() ^= T;
  RitiraPromosso<S, K>(f, t);
  RimettiCatturato<O, V>(t);
}

// Types 1 and 2: the squares are fixed, the word is not read.
template <Colore S, bool Corto>
void Arrocco(Mossa) {
  Prologo<false>();
  constexpr Casa base = S == Bianco ? 56 : 0;  // a1 or a8
  constexpr Casa re_da = base + 4, re_a = Corto ? base + 6 : base + 2;
  constexpr Casa torre_da = Corto ? base + 7 : base, torre_a = Corto ? base + 5 : base + 3;
  constexpr Bitmap maschera = Bit(re_da) | Bit(re_a) | Bit(torre_da) | Bit(torre_a);
  constexpr Bitmap maschera_torre = Bit(torre_da) | Bit(torre_a);
  static_assert(S != Bianco || maschera == (Corto ? 0xF000000000000000 : 0x1D00000000000000));
  static_assert(S != Nero || maschera == (Corto ? 0xF0 : 0x1D));
  btm_occupazione ^= maschera;
  BtmColore<S>() ^= maschera;
  BtmPezzi<S, Torre>() ^= maschera_torre;
  PezzoIn[re_a] = CasaVuota;
  PezzoIn[re_da] = CodiceDi(Re, S);
  CasaRe<S>() = re_da;
  const CodicePezzo codice = PezzoIn[torre_a];
  PezzoIn[torre_a] = CasaVuota;
  PezzoIn[torre_da] = codice;
  ListaPezzi<S, Torre>()[codice & 15] = torre_da;
}

// The instance that serves move type T for colour S, by the numbering of the types.
template <Colore S, uint32_t T>
consteval RoutineRitira IstanzaPerTipo() {
  if constexpr (T == ArroccoCorto)
    return &Arrocco<S, true>;
  else if constexpr (T == ArroccoLungo)
    return &Arrocco<S, false>;
  else if constexpr (T == PedoneAvanza2)
    return &Sposta<S, Pedone>;
  else if constexpr (T >= SpostaPedone && T < SpostaRe)
    return &Sposta<S, TipoPezzo(T - SpostaPedone)>;
  else if constexpr (T == SpostaRe)
    return &MossaRe<S>;
  else if constexpr (T >= PedoneCatturaPedone && T < ReCatturaPedone)
    return &Cattura<S, TipoPezzo((T - 10) / 5), TipoPezzo((T - 10) % 5)>;
  else if constexpr (T >= ReCatturaPedone && T <= ReCatturaDonna)
    return &ReCattura<S, TipoPezzo(T - ReCatturaPedone)>;
  else if constexpr (T == CatturaEnpassant)
    return &Enpassant<S>;
  else if constexpr (T >= PromozioneACavallo && T <= PromozioneADonnaCatturaDonna) {
    constexpr TipoPezzo nuovo = TipoPezzo(1 + (T - 41) / 5);
    constexpr uint32_t catturato = (T - 41) % 5;
    if constexpr (catturato == 0)
      return &Promozione<S, nuovo>;
    else
      return &PromozioneCattura<S, nuovo, TipoPezzo(catturato)>;
  } else
    return nullptr;
}

}  // namespace ritira

// Every named routine is its group's instance for its colour and kinds.
#define QUADRIVO_RITIRA(nome, ...) inline constexpr auto &nome = ritira::__VA_ARGS__;
// clang-format off
QUADRIVO_RITIRA(ritira_o_o_del_bianco, Arrocco<Bianco, true>)
QUADRIVO_RITIRA(ritira_o_o_o_del_bianco, Arrocco<Bianco, false>)
QUADRIVO_RITIRA(ritira_sposta2pedone_bianco, Sposta<Bianco, Pedone>)
QUADRIVO_RITIRA(ritira_sposta_pedone_bianco, Sposta<Bianco, Pedone>)
QUADRIVO_RITIRA(ritira_sposta_cavallo_bianco, Sposta<Bianco, Cavallo>)
QUADRIVO_RITIRA(ritira_sposta_alfiere_bianco, Sposta<Bianco, Alfiere>)
QUADRIVO_RITIRA(ritira_sposta_torre_bianco, Sposta<Bianco, Torre>)
QUADRIVO_RITIRA(ritira_sposta_donna_bianco, Sposta<Bianco, Donna>)
QUADRIVO_RITIRA(ritira_sposta_re_bianco, MossaRe<Bianco>)
QUADRIVO_RITIRA(ritira_pedone_bianco_cattura_pedone, Cattura<Bianco, Pedone, Pedone>)
QUADRIVO_RITIRA(ritira_pedone_bianco_cattura_cavallo, Cattura<Bianco, Pedone, Cavallo>)
QUADRIVO_RITIRA(ritira_pedone_bianco_cattura_alfiere, Cattura<Bianco, Pedone, Alfiere>)
QUADRIVO_RITIRA(ritira_pedone_bianco_cattura_torre, Cattura<Bianco, Pedone, Torre>)
QUADRIVO_RITIRA(ritira_pedone_bianco_cattura_donna, Cattura<Bianco, Pedone, Donna>)
QUADRIVO_RITIRA(ritira_cavallo_bianco_cattura_pedone, Cattura<Bianco, Cavallo, Pedone>)
QUADRIVO_RITIRA(ritira_cavallo_bianco_cattura_cavallo, Cattura<Bianco, Cavallo, Cavallo>)
QUADRIVO_RITIRA(ritira_cavallo_bianco_cattura_alfiere, Cattura<Bianco, Cavallo, Alfiere>)
QUADRIVO_RITIRA(ritira_cavallo_bianco_cattura_torre, Cattura<Bianco, Cavallo, Torre>)
QUADRIVO_RITIRA(ritira_cavallo_bianco_cattura_donna, Cattura<Bianco, Cavallo, Donna>)
QUADRIVO_RITIRA(ritira_alfiere_bianco_cattura_pedone, Cattura<Bianco, Alfiere, Pedone>)
QUADRIVO_RITIRA(ritira_alfiere_bianco_cattura_cavallo, Cattura<Bianco, Alfiere, Cavallo>)
QUADRIVO_RITIRA(ritira_alfiere_bianco_cattura_alfiere, Cattura<Bianco, Alfiere, Alfiere>)
QUADRIVO_RITIRA(ritira_alfiere_bianco_cattura_torre, Cattura<Bianco, Alfiere, Torre>)
QUADRIVO_RITIRA(ritira_alfiere_bianco_cattura_donna, Cattura<Bianco, Alfiere, Donna>)
QUADRIVO_RITIRA(ritira_torre_bianco_cattura_pedone, Cattura<Bianco, Torre, Pedone>)
QUADRIVO_RITIRA(ritira_torre_bianco_cattura_cavallo, Cattura<Bianco, Torre, Cavallo>)
QUADRIVO_RITIRA(ritira_torre_bianco_cattura_alfiere, Cattura<Bianco, Torre, Alfiere>)
QUADRIVO_RITIRA(ritira_torre_bianco_cattura_torre, Cattura<Bianco, Torre, Torre>)
QUADRIVO_RITIRA(ritira_torre_bianco_cattura_donna, Cattura<Bianco, Torre, Donna>)
QUADRIVO_RITIRA(ritira_donna_bianco_cattura_pedone, Cattura<Bianco, Donna, Pedone>)
QUADRIVO_RITIRA(ritira_donna_bianco_cattura_cavallo, Cattura<Bianco, Donna, Cavallo>)
QUADRIVO_RITIRA(ritira_donna_bianco_cattura_alfiere, Cattura<Bianco, Donna, Alfiere>)
QUADRIVO_RITIRA(ritira_donna_bianco_cattura_torre, Cattura<Bianco, Donna, Torre>)
QUADRIVO_RITIRA(ritira_donna_bianco_cattura_donna, Cattura<Bianco, Donna, Donna>)
QUADRIVO_RITIRA(ritira_re_bianco_cattura_pedone, ReCattura<Bianco, Pedone>)
QUADRIVO_RITIRA(ritira_re_bianco_cattura_cavallo, ReCattura<Bianco, Cavallo>)
QUADRIVO_RITIRA(ritira_re_bianco_cattura_alfiere, ReCattura<Bianco, Alfiere>)
QUADRIVO_RITIRA(ritira_re_bianco_cattura_torre, ReCattura<Bianco, Torre>)
QUADRIVO_RITIRA(ritira_re_bianco_cattura_donna, ReCattura<Bianco, Donna>)
QUADRIVO_RITIRA(ritira_enpassant_del_bianco, Enpassant<Bianco>)
QUADRIVO_RITIRA(ritira_bianco_promuove_cavallo, Promozione<Bianco, Cavallo>)
QUADRIVO_RITIRA(ritira_bianco_promuove_cavallo_cattura_cavallo, PromozioneCattura<Bianco, Cavallo, Cavallo>)
QUADRIVO_RITIRA(ritira_bianco_promuove_cavallo_cattura_alfiere, PromozioneCattura<Bianco, Cavallo, Alfiere>)
QUADRIVO_RITIRA(ritira_bianco_promuove_cavallo_cattura_torre, PromozioneCattura<Bianco, Cavallo, Torre>)
QUADRIVO_RITIRA(ritira_bianco_promuove_cavallo_cattura_donna, PromozioneCattura<Bianco, Cavallo, Donna>)
QUADRIVO_RITIRA(ritira_bianco_promuove_alfiere, Promozione<Bianco, Alfiere>)
QUADRIVO_RITIRA(ritira_bianco_promuove_alfiere_cattura_cavallo, PromozioneCattura<Bianco, Alfiere, Cavallo>)
QUADRIVO_RITIRA(ritira_bianco_promuove_alfiere_cattura_alfiere, PromozioneCattura<Bianco, Alfiere, Alfiere>)
QUADRIVO_RITIRA(ritira_bianco_promuove_alfiere_cattura_torre, PromozioneCattura<Bianco, Alfiere, Torre>)
QUADRIVO_RITIRA(ritira_bianco_promuove_alfiere_cattura_donna, PromozioneCattura<Bianco, Alfiere, Donna>)
QUADRIVO_RITIRA(ritira_bianco_promuove_torre, Promozione<Bianco, Torre>)
QUADRIVO_RITIRA(ritira_bianco_promuove_torre_cattura_cavallo, PromozioneCattura<Bianco, Torre, Cavallo>)
QUADRIVO_RITIRA(ritira_bianco_promuove_torre_cattura_alfiere, PromozioneCattura<Bianco, Torre, Alfiere>)
QUADRIVO_RITIRA(ritira_bianco_promuove_torre_cattura_torre, PromozioneCattura<Bianco, Torre, Torre>)
QUADRIVO_RITIRA(ritira_bianco_promuove_torre_cattura_donna, PromozioneCattura<Bianco, Torre, Donna>)
QUADRIVO_RITIRA(ritira_bianco_promuove_donna, Promozione<Bianco, Donna>)
QUADRIVO_RITIRA(ritira_bianco_promuove_donna_cattura_cavallo, PromozioneCattura<Bianco, Donna, Cavallo>)
QUADRIVO_RITIRA(ritira_bianco_promuove_donna_cattura_alfiere, PromozioneCattura<Bianco, Donna, Alfiere>)
QUADRIVO_RITIRA(ritira_bianco_promuove_donna_cattura_torre, PromozioneCattura<Bianco, Donna, Torre>)
QUADRIVO_RITIRA(ritira_bianco_promuove_donna_cattura_donna, PromozioneCattura<Bianco, Donna, Donna>)

QUADRIVO_RITIRA(ritira_o_o_del_nero, Arrocco<Nero, true>)
QUADRIVO_RITIRA(ritira_o_o_o_del_nero, Arrocco<Nero, false>)
QUADRIVO_RITIRA(ritira_sposta2pedone_nero, Sposta<Nero, Pedone>)
QUADRIVO_RITIRA(ritira_sposta_pedone_nero, Sposta<Nero, Pedone>)
QUADRIVO_RITIRA(ritira_sposta_cavallo_nero, Sposta<Nero, Cavallo>)
QUADRIVO_RITIRA(ritira_sposta_alfiere_nero, Sposta<Nero, Alfiere>)
QUADRIVO_RITIRA(ritira_sposta_torre_nero, Sposta<Nero, Torre>)
QUADRIVO_RITIRA(ritira_sposta_donna_nero, Sposta<Nero, Donna>)
QUADRIVO_RITIRA(ritira_sposta_re_nero, MossaRe<Nero>)
QUADRIVO_RITIRA(ritira_pedone_nero_cattura_pedone, Cattura<Nero, Pedone, Pedone>)
QUADRIVO_RITIRA(ritira_pedone_nero_cattura_cavallo, Cattura<Nero, Pedone, Cavallo>)
QUADRIVO_RITIRA(ritira_pedone_nero_cattura_alfiere, Cattura<Nero, Pedone, Alfiere>)
QUADRIVO_RITIRA(ritira_pedone_nero_cattura_torre, Cattura<Nero, Pedone, Torre>)
QUADRIVO_RITIRA(ritira_pedone_nero_cattura_donna, Cattura<Nero, Pedone, Donna>)
QUADRIVO_RITIRA(ritira_cavallo_nero_cattura_pedone, Cattura<Nero, Cavallo, Pedone>)
QUADRIVO_RITIRA(ritira_cavallo_nero_cattura_cavallo, Cattura<Nero, Cavallo, Cavallo>)
QUADRIVO_RITIRA(ritira_cavallo_nero_cattura_alfiere, Cattura<Nero, Cavallo, Alfiere>)
QUADRIVO_RITIRA(ritira_cavallo_nero_cattura_torre, Cattura<Nero, Cavallo, Torre>)
QUADRIVO_RITIRA(ritira_cavallo_nero_cattura_donna, Cattura<Nero, Cavallo, Donna>)
QUADRIVO_RITIRA(ritira_alfiere_nero_cattura_pedone, Cattura<Nero, Alfiere, Pedone>)
QUADRIVO_RITIRA(ritira_alfiere_nero_cattura_cavallo, Cattura<Nero, Alfiere, Cavallo>)
QUADRIVO_RITIRA(ritira_alfiere_nero_cattura_alfiere, Cattura<Nero, Alfiere, Alfiere>)
QUADRIVO_RITIRA(ritira_alfiere_nero_cattura_torre, Cattura<Nero, Alfiere, Torre>)
QUADRIVO_RITIRA(ritira_alfiere_nero_cattura_donna, Cattura<Nero, Alfiere, Donna>)
QUADRIVO_RITIRA(ritira_torre_nero_cattura_pedone, Cattura<Nero, Torre, Pedone>)
QUADRIVO_RITIRA(ritira_torre_nero_cattura_cavallo, Cattura<Nero, Torre, Cavallo>)
QUADRIVO_RITIRA(ritira_torre_nero_cattura_alfiere, Cattura<Nero, Torre, Alfiere>)
QUADRIVO_RITIRA(ritira_torre_nero_cattura_torre, Cattura<Nero, Torre, Torre>)
QUADRIVO_RITIRA(ritira_torre_nero_cattura_donna, Cattura<Nero, Torre, Donna>)
QUADRIVO_RITIRA(ritira_donna_nero_cattura_pedone, Cattura<Nero, Donna, Pedone>)
QUADRIVO_RITIRA(ritira_donna_nero_cattura_cavallo, Cattura<Nero, Donna, Cavallo>)
QUADRIVO_RITIRA(ritira_donna_nero_cattura_alfiere, Cattura<Nero, Donna, Alfiere>)
QUADRIVO_RITIRA(ritira_donna_nero_cattura_torre, Cattura<Nero, Donna, Torre>)
QUADRIVO_RITIRA(ritira_donna_nero_cattura_donna, Cattura<Nero, Donna, Donna>)
QUADRIVO_RITIRA(ritira_re_nero_cattura_pedone, ReCattura<Nero, Pedone>)
QUADRIVO_RITIRA(ritira_re_nero_cattura_cavallo, ReCattura<Nero, Cavallo>)
QUADRIVO_RITIRA(ritira_re_nero_cattura_alfiere, ReCattura<Nero, Alfiere>)
QUADRIVO_RITIRA(ritira_re_nero_cattura_torre, ReCattura<Nero, Torre>)
QUADRIVO_RITIRA(ritira_re_nero_cattura_donna, ReCattura<Nero, Donna>)
QUADRIVO_RITIRA(ritira_enpassant_del_nero, Enpassant<Nero>)
QUADRIVO_RITIRA(ritira_nero_promuove_cavallo, Promozione<Nero, Cavallo>)
QUADRIVO_RITIRA(ritira_nero_promuove_cavallo_cattura_cavallo, PromozioneCattura<Nero, Cavallo, Cavallo>)
QUADRIVO_RITIRA(ritira_nero_promuove_cavallo_cattura_alfiere, PromozioneCattura<Nero, Cavallo, Alfiere>)
QUADRIVO_RITIRA(ritira_nero_promuove_cavallo_cattura_torre, PromozioneCattura<Nero, Cavallo, Torre>)
QUADRIVO_RITIRA(ritira_nero_promuove_cavallo_cattura_donna, PromozioneCattura<Nero, Cavallo, Donna>)
QUADRIVO_RITIRA(ritira_nero_promuove_alfiere, Promozione<Nero, Alfiere>)
QUADRIVO_RITIRA(ritira_nero_promuove_alfiere_cattura_cavallo, PromozioneCattura<Nero, Alfiere, Cavallo>)
QUADRIVO_RITIRA(ritira_nero_promuove_alfiere_cattura_alfiere, PromozioneCattura<Nero, Alfiere, Alfiere>)
QUADRIVO_RITIRA(ritira_nero_promuove_alfiere_cattura_torre, PromozioneCattura<Nero, Alfiere, Torre>)
QUADRIVO_RITIRA(ritira_nero_promuove_alfiere_cattura_donna, PromozioneCattura<Nero, Alfiere, Donna>)
QUADRIVO_RITIRA(ritira_nero_promuove_torre, Promozione<Nero, Torre>)
QUADRIVO_RITIRA(ritira_nero_promuove_torre_cattura_cavallo, PromozioneCattura<Nero, Torre, Cavallo>)
QUADRIVO_RITIRA(ritira_nero_promuove_torre_cattura_alfiere, PromozioneCattura<Nero, Torre, Alfiere>)
QUADRIVO_RITIRA(ritira_nero_promuove_torre_cattura_torre, PromozioneCattura<Nero, Torre, Torre>)
QUADRIVO_RITIRA(ritira_nero_promuove_torre_cattura_donna, PromozioneCattura<Nero, Torre, Donna>)
QUADRIVO_RITIRA(ritira_nero_promuove_donna, Promozione<Nero, Donna>)
QUADRIVO_RITIRA(ritira_nero_promuove_donna_cattura_cavallo, PromozioneCattura<Nero, Donna, Cavallo>)
QUADRIVO_RITIRA(ritira_nero_promuove_donna_cattura_alfiere, PromozioneCattura<Nero, Donna, Alfiere>)
QUADRIVO_RITIRA(ritira_nero_promuove_donna_cattura_torre, PromozioneCattura<Nero, Donna, Torre>)
QUADRIVO_RITIRA(ritira_nero_promuove_donna_cattura_donna, PromozioneCattura<Nero, Donna, Donna>)
// clang-format on
#undef QUADRIVO_RITIRA

// The take-back tables, indexed by TipoMossa; slot 0 (MossaNulla) is empty. The white table
// undoes White's moves (ContatoreMosse odd), the black one Black's.
inline constexpr RoutineRitira ritira_mossa_del_bianco[NumeroTipiMossa] = {
    nullptr,
    ritira_o_o_del_bianco,
    ritira_o_o_o_del_bianco,
    ritira_sposta2pedone_bianco,
    ritira_sposta_pedone_bianco,
    ritira_sposta_cavallo_bianco,
    ritira_sposta_alfiere_bianco,
    ritira_sposta_torre_bianco,
    ritira_sposta_donna_bianco,
    ritira_sposta_re_bianco,
    ritira_pedone_bianco_cattura_pedone,
    ritira_pedone_bianco_cattura_cavallo,
    ritira_pedone_bianco_cattura_alfiere,
    ritira_pedone_bianco_cattura_torre,
    ritira_pedone_bianco_cattura_donna,
    ritira_cavallo_bianco_cattura_pedone,
    ritira_cavallo_bianco_cattura_cavallo,
    ritira_cavallo_bianco_cattura_alfiere,
    ritira_cavallo_bianco_cattura_torre,
    ritira_cavallo_bianco_cattura_donna,
    ritira_alfiere_bianco_cattura_pedone,
    ritira_alfiere_bianco_cattura_cavallo,
    ritira_alfiere_bianco_cattura_alfiere,
    ritira_alfiere_bianco_cattura_torre,
    ritira_alfiere_bianco_cattura_donna,
    ritira_torre_bianco_cattura_pedone,
    ritira_torre_bianco_cattura_cavallo,
    ritira_torre_bianco_cattura_alfiere,
    ritira_torre_bianco_cattura_torre,
    ritira_torre_bianco_cattura_donna,
    ritira_donna_bianco_cattura_pedone,
    ritira_donna_bianco_cattura_cavallo,
    ritira_donna_bianco_cattura_alfiere,
    ritira_donna_bianco_cattura_torre,
    ritira_donna_bianco_cattura_donna,
    ritira_re_bianco_cattura_pedone,
    ritira_re_bianco_cattura_cavallo,
    ritira_re_bianco_cattura_alfiere,
    ritira_re_bianco_cattura_torre,
    ritira_re_bianco_cattura_donna,
    ritira_enpassant_del_bianco,
    ritira_bianco_promuove_cavallo,
    ritira_bianco_promuove_cavallo_cattura_cavallo,
    ritira_bianco_promuove_cavallo_cattura_alfiere,
    ritira_bianco_promuove_cavallo_cattura_torre,
    ritira_bianco_promuove_cavallo_cattura_donna,
    ritira_bianco_promuove_alfiere,
    ritira_bianco_promuove_alfiere_cattura_cavallo,
    ritira_bianco_promuove_alfiere_cattura_alfiere,
    ritira_bianco_promuove_alfiere_cattura_torre,
    ritira_bianco_promuove_alfiere_cattura_donna,
    ritira_bianco_promuove_torre,
    ritira_bianco_promuove_torre_cattura_cavallo,
    ritira_bianco_promuove_torre_cattura_alfiere,
    ritira_bianco_promuove_torre_cattura_torre,
    ritira_bianco_promuove_torre_cattura_donna,
    ritira_bianco_promuove_donna,
    ritira_bianco_promuove_donna_cattura_cavallo,
    ritira_bianco_promuove_donna_cattura_alfiere,
    ritira_bianco_promuove_donna_cattura_torre,
    ritira_bianco_promuove_donna_cattura_donna,
};

inline constexpr RoutineRitira ritira_mossa_del_nero[NumeroTipiMossa] = {
    nullptr,
    ritira_o_o_del_nero,
    ritira_o_o_o_del_nero,
    ritira_sposta2pedone_nero,
    ritira_sposta_pedone_nero,
    ritira_sposta_cavallo_nero,
    ritira_sposta_alfiere_nero,
    ritira_sposta_torre_nero,
    ritira_sposta_donna_nero,
    ritira_sposta_re_nero,
    ritira_pedone_nero_cattura_pedone,
    ritira_pedone_nero_cattura_cavallo,
    ritira_pedone_nero_cattura_alfiere,
    ritira_pedone_nero_cattura_torre,
    ritira_pedone_nero_cattura_donna,
    ritira_cavallo_nero_cattura_pedone,
    ritira_cavallo_nero_cattura_cavallo,
    ritira_cavallo_nero_cattura_alfiere,
    ritira_cavallo_nero_cattura_torre,
    ritira_cavallo_nero_cattura_donna,
    ritira_alfiere_nero_cattura_pedone,
    ritira_alfiere_nero_cattura_cavallo,
    ritira_alfiere_nero_cattura_alfiere,
    ritira_alfiere_nero_cattura_torre,
    ritira_alfiere_nero_cattura_donna,
    ritira_torre_nero_cattura_pedone,
    ritira_torre_nero_cattura_cavallo,
    ritira_torre_nero_cattura_alfiere,
    ritira_torre_nero_cattura_torre,
    ritira_torre_nero_cattura_donna,
    ritira_donna_nero_cattura_pedone,
    ritira_donna_nero_cattura_cavallo,
    ritira_donna_nero_cattura_alfiere,
    ritira_donna_nero_cattura_torre,
    ritira_donna_nero_cattura_donna,
    ritira_re_nero_cattura_pedone,
    ritira_re_nero_cattura_cavallo,
    ritira_re_nero_cattura_alfiere,
    ritira_re_nero_cattura_torre,
    ritira_re_nero_cattura_donna,
    ritira_enpassant_del_nero,
    ritira_nero_promuove_cavallo,
    ritira_nero_promuove_cavallo_cattura_cavallo,
    ritira_nero_promuove_cavallo_cattura_alfiere,
    ritira_nero_promuove_cavallo_cattura_torre,
    ritira_nero_promuove_cavallo_cattura_donna,
    ritira_nero_promuove_alfiere,
    ritira_nero_promuove_alfiere_cattura_cavallo,
    ritira_nero_promuove_alfiere_cattura_alfiere,
    ritira_nero_promuove_alfiere_cattura_torre,
    ritira_nero_promuove_alfiere_cattura_donna,
    ritira_nero_promuove_torre,
    ritira_nero_promuove_torre_cattura_cavallo,
    ritira_nero_promuove_torre_cattura_alfiere,
    ritira_nero_promuove_torre_cattura_torre,
    ritira_nero_promuove_torre_cattura_donna,
    ritira_nero_promuove_donna,
    ritira_nero_promuove_donna_cattura_cavallo,
    ritira_nero_promuove_donna_cattura_alfiere,
    ritira_nero_promuove_donna_cattura_torre,
    ritira_nero_promuove_donna_cattura_donna,
};

namespace ritira {
// Each named slot holds the instance that the numbering of its type calls for.
template <Colore S, uint32_t... T>
consteval bool TabellaCoerente(const RoutineRitira (&tabella)[NumeroTipiMossa],
                               std::integer_sequence<uint32_t, T...>) {
  return ((tabella[T] == IstanzaPerTipo<S, T>()) && ...);
}
}  // namespace ritira
static_assert(ritira_mossa_del_bianco[MossaNulla] == nullptr);
static_assert(ritira_mossa_del_nero[MossaNulla] == nullptr);
static_assert(ritira::TabellaCoerente<Bianco>(ritira_mossa_del_bianco,
                                              std::make_integer_sequence<uint32_t, 61>{}));
static_assert(ritira::TabellaCoerente<Nero>(ritira_mossa_del_nero,
                                            std::make_integer_sequence<uint32_t, 61>{}));

// Takes back m, the last move, made by colour C. The walks pass the word they just made, which
// spares reloading it from ElencoMosse.
template <Colore C>
inline void RitiraMossa(Mossa m) {
  (C == Bianco ? ritira_mossa_del_bianco : ritira_mossa_del_nero)[tipo_mossa(m)](m);
}
// Takes back the last move, ElencoMosse[ContatoreMosse], by the side that made it (odd
// ContatoreMosse: White).
inline void RitiraUltimaMossa() {
  const Mossa m = ElencoMosse[ContatoreMosse];
  if (ContatoreMosse & 1)
    RitiraMossa<Bianco>(m);
  else
    RitiraMossa<Nero>(m);
}
