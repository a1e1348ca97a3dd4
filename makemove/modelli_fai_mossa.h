#pragma once
// The make routines, written once per family as templates over colour, moving kind, captured
// kind and promoted kind. Every instance is straight-line code over fixed globals; the names
// that callers use are the aliases in fai_mossa.h.
//
// Shape of every routine: decode, legality decision on the occupancy after the move, commit,
// keys, state word, store. The decision reads the position and writes nothing, so a refusal
// leaves everything as it was; the leaf-counting walk asks the same decisions without making
// the move (ProvaMossa* below, the tables in fai_mossa.h).

#include "position/posizione.h"

// Captured kind of a routine that captures nothing.
inline constexpr int SenzaCattura = -1;

namespace fai_mossa_interno {

inline constexpr uint64_t MascheraCaseScacco = MascheraCasaScacco1 | MascheraCasaScacco2;

// Which lines through the vacated square a moving kind can uncover.
enum class LineeScoperte { Entrambe, SoloDritte, SoloDiagonali, Nessuna };

template <TipoPezzo K>
inline constexpr LineeScoperte LineeDi = K == Alfiere ? LineeScoperte::SoloDritte
                                         : K == Torre ? LineeScoperte::SoloDiagonali
                                         : K == Donna ? LineeScoperte::Nessuna
                                                      : LineeScoperte::Entrambe;

inline Casa PrimaCasa(Bitmap b) {
  return b ? BitScan(b) : NessunaCasa;
}

// Occupancy once the mover has left bf for bt; a capture (V not SenzaCattura) leaves bt
// occupied.
template <int V>
inline Bitmap OccupazioneDopo(Bitmap bf, Bitmap bt) {
  return V != SenzaCattura ? btm_occupazione ^ bf : btm_occupazione ^ (bf | bt);
}

// The enemy board of kind K, without the piece captured on bt when K is the captured kind V: a
// captured slider no longer pins.
template <Colore O, TipoPezzo K, int V>
inline Bitmap SenzaCatturato(Bitmap bt) {
  if constexpr (V == int(K))
    return BtmPezzi<O, K>() & ~bt;
  else
    return BtmPezzi<O, K>();
}

// Pin test from the own king: true when leaving `bf` opens a line to an enemy slider, on the
// occupancy `occ` after the move and with a piece of kind V captured on bt off its board. A
// square at the far end of a line is outside the mask: nothing can stand beyond it.
template <Colore C, int V>
[[gnu::always_inline]] inline bool Inchiodato(Bitmap bf, Bitmap bt, Bitmap occ) {
  constexpr Colore O = Avversario(C);
  const Casa k = CasaRe<C>();
  if (!(MascheraMobilita_donna_in[k] & bf)) return false;
  const Bitmap donne = SenzaCatturato<O, Donna, V>(bt);
  // The slider lookup only when an enemy slider of that line type stands on some such line
  // through the king: what it sees lies on those lines.
  if (MascheraMobilita_alfiere_in[k] & bf) {
    const Bitmap diagonali = SenzaCatturato<O, Alfiere, V>(bt) | donne;
    if (!(BitmapTraiettorieDiagonaliDa[k] & diagonali)) return false;
    return (MobilitaAlfiere(k, occ) & diagonali) != 0;
  }
  const Bitmap dritti = SenzaCatturato<O, Torre, V>(bt) | donne;
  if (!(BitmapTraiettorieDritteDa[k] & dritti)) return false;
  return (MobilitaTorre(k, occ) & dritti) != 0;
}

// The squares outside which Inchiodato answers false at its first tests, whatever the move: those
// on a line through the own king that holds an enemy slider moving along that line type (taking
// a captured slider off only shrinks the sliders). A walk that asks about every move of one
// position computes this once and asks the full decision only for moves from these squares.
template <Colore C>
inline Bitmap CaseForseInchiodate() {
  constexpr Colore O = Avversario(C);
  const Casa k = CasaRe<C>();
  const Bitmap donne = BtmPezzi<O, Donna>();
  Bitmap sospette = 0;
  if (BitmapTraiettorieDiagonaliDa[k] & (BtmPezzi<O, Alfiere>() | donne))
    sospette |= MascheraMobilita_alfiere_in[k];
  // Inchiodato takes a square of the union mask that is on no diagonal as a straight line.
  if (BitmapTraiettorieDritteDa[k] & (BtmPezzi<O, Torre>() | donne))
    sospette |= MascheraMobilita_donna_in[k] & ~MascheraMobilita_alfiere_in[k];
  return sospette;
}

// ---------------------------------------------------------------------------------------------
// The legality decisions, one per family of routines. Each reads the position and changes
// nothing; the make routines and the probes below call the same ones.

// A move from bf to bt by any piece but the king (pawn steps, double steps and promotions
// included), capturing kind V on bt unless V is SenzaCattura: the pin test.
template <Colore C, int V>
[[gnu::always_inline]] inline bool SpostamentoLegale(Bitmap bf, Bitmap bt) {
  return !Inchiodato<C, V>(bf, bt, OccupazioneDopo<V>(bf, bt));
}

// En passant: the pin test sees f and the taken pawn's square bc empty and t occupied, so a rank
// on which both pawns stood between the king and an enemy rook or queen refuses it.
template <Colore C>
[[gnu::always_inline]] inline bool EnpassantLegale(Bitmap bf, Bitmap bt, Bitmap bc) {
  return !Inchiodato<C, SenzaCattura>(bf, 0, btm_occupazione ^ (bf | bt | bc));
}

// King step or capture: the destination t must not be attacked with the king already off bf. A
// piece captured on t attacks nothing from there, so its board needs no change for the test.
template <Colore C, int V>
[[gnu::always_inline]] inline bool ReLegale(Casa t, Bitmap bf, Bitmap bt) {
  return !AttaccanoPezziCon<Avversario(C)>(t, OccupazioneDopo<V>(bf, bt));
}

// Takes the captured piece on `s` off its list: the last entry fills its index.
template <Colore O, TipoPezzo V>
inline void TogliDallaLista(Casa s) {
  const CodicePezzo cap = PezzoIn[s];
  const uint64_t i = cap & 15;
  Materiale &mat = MaterialeDi<O>();
  mat -= IncrementoMateriale[V];
  const uint64_t n = ContaPezzi(mat, V);
  if (n > i) {
    Casa *lista = ListaPezzi<O, V>();
    const Casa ultima = lista[n];
    lista[i] = ultima;
    PezzoIn[ultima] = cap;
  }
}

// Direct check by a piece of kind K of colour C standing on t (occupancy after the move).
template <Colore C, TipoPezzo K>
inline Casa ScaccoDiretto(Casa t, Bitmap bt) {
  const Casa e = CasaRe<Avversario(C)>();
  if constexpr (K == Pedone) {
    const Bitmap da = C == Bianco ? MscBersagliPedone_nero_da[e] : MscBersagliPedone_bianco_da[e];
    return (da & bt) ? t : NessunaCasa;
  } else if constexpr (K == Cavallo) {
    return (MascheraMobilita_cavallo_in[e] & bt) ? t : NessunaCasa;
  } else if constexpr (K == Re) {
    return NessunaCasa;
  } else {
    const Bitmap linee = K == Alfiere ? BitmapTraiettorieDiagonaliDa[e]
                         : K == Torre ? BitmapTraiettorieDritteDa[e]
                                      : BitmapTraiettorieDa[e];
    return ((linee & bt) && !(btm_InMezzo[t][e] & btm_occupazione)) ? t : NessunaCasa;
  }
}

// Own sliders that see the enemy king through the vacated square bf (occupancy after the move).
// Forced inline: as a call it costs the make routines their saved registers on every move.
template <Colore C, LineeScoperte L>
[[gnu::always_inline]] inline Bitmap ScopertiDa(Bitmap bf) {
  if constexpr (L == LineeScoperte::Nessuna) {
    return 0;
  } else {
    // The slider boards are read only once a line through bf is known: read up front, they
    // hold registers across the whole routine for a test that mostly ends at the first mask.
    const Casa e = CasaRe<Avversario(C)>();
    const auto dritti = [] { return BtmPezzi<C, Torre>() | BtmPezzi<C, Donna>(); };
    const auto diagonali = [] { return BtmPezzi<C, Alfiere>() | BtmPezzi<C, Donna>(); };
    if constexpr (L == LineeScoperte::Entrambe) {
      if (!(MascheraMobilita_donna_in[e] & bf)) return 0;
      if (MascheraMobilita_torre_in[e] & bf) return MobilitaTorre(e, btm_occupazione) & dritti();
      return MobilitaAlfiere(e, btm_occupazione) & diagonali();
    } else if constexpr (L == LineeScoperte::SoloDritte) {
      if (!(MascheraMobilita_torre_in[e] & bf)) return 0;
      return MobilitaTorre(e, btm_occupazione) & dritti();
    } else {
      if (!(MascheraMobilita_alfiere_in[e] & bf)) return 0;
      return MobilitaAlfiere(e, btm_occupazione) & diagonali();
    }
  }
}

// The last move's en passant permission ends, with its key.
inline void ChiudiEnpassant(uint64_t &w, uint64_t &d) {
  if (w & permesso_enpassant) {
    d ^= HashPermessoEnpassantIn[casa_destinazione(ElencoMosse[ContatoreMosse])];
    w ^= permesso_enpassant;
  }
}

// A right goes, with its key, only when it is held.
template <uint64_t Diritto>
inline void TogliDiritto(uint64_t &w, uint64_t &d) {
  if (w & Diritto) {
    w ^= Diritto;
    d ^= ChiaveDiritto(Diritto);
  }
}

// The rights that belong to colour C's corner s (h-file corner first).
template <Colore C>
inline void DirittoDellAngolo(Casa s, uint64_t &w, uint64_t &d) {
  constexpr Casa corto = C == Bianco ? 63 : 7;
  constexpr Casa lungo = C == Bianco ? 56 : 0;
  if (s == corto)
    TogliDiritto<ArroccoCortoDi(C)>(w, d);
  else if (s == lungo)
    TogliDiritto<ArroccoLungoDi(C)>(w, d);
}

template <Colore C>
inline void TogliDirittiDi(uint64_t &w, uint64_t &d) {
  TogliDiritto<ArroccoCortoDi(C)>(w, d);
  TogliDiritto<ArroccoLungoDi(C)>(w, d);
}

// Half-move clock modulo 128; no other bit changes.
inline uint64_t AvanzaSemimosse(uint64_t w) {
  return (w & ~MascheraSemimosse) | ((w + 1) & MascheraSemimosse);
}
inline uint64_t AzzeraSemimosse(uint64_t w) {
  return w & ~MascheraSemimosse;
}

inline uint64_t ConScacchi(uint64_t w, Casa scacco1, Casa scacco2) {
  return (w & ~MascheraCaseScacco) | (scacco1 << ShiftCasaScacco1) | (scacco2 << ShiftCasaScacco2);
}

inline int Registra(Mossa m, uint64_t w, uint64_t d) {
  InfoPosizione = w;
  ChiaveHash ^= d;
  ContatoreMosse += 1;
  ElencoMosse[ContatoreMosse] = m;
  return 1;
}

// Castling geometry of one colour and side.
template <Colore C, bool Lungo>
struct Arrocco {
  static constexpr Casa base = C == Bianco ? 56 : 0;  // a-file square of the back rank
  static constexpr Casa casa_re = base + 4;
  static constexpr Casa re_arriva = Lungo ? base + 2 : base + 6;
  static constexpr Casa torre_parte = Lungo ? base : base + 7;
  static constexpr Casa torre_arriva = Lungo ? base + 3 : base + 5;
  static constexpr Casa attraversata = torre_arriva;  // the square the king crosses
  static constexpr Bitmap vuote = Lungo ? Bitmap(0x0E) << base : Bitmap(0x60) << base;
  static constexpr Bitmap quattro = Lungo ? Bitmap(0x1D) << base : Bitmap(0xF0) << base;
  static constexpr Bitmap torre = Lungo ? Bitmap(0x09) << base : Bitmap(0xA0) << base;
  static constexpr int indice_chiave = 2 * C + Lungo;
  static constexpr uint64_t diritto = Lungo ? ArroccoLungoDi(C) : ArroccoCortoDi(C);
  static constexpr uint64_t altro_diritto = Lungo ? ArroccoCortoDi(C) : ArroccoLungoDi(C);
};
static_assert(Arrocco<Bianco, false>::vuote == 0x6000000000000000ull);
static_assert(Arrocco<Bianco, true>::vuote == 0x0E00000000000000ull);
static_assert(Arrocco<Bianco, false>::quattro == 0xF000000000000000ull);
static_assert(Arrocco<Bianco, true>::quattro == 0x1D00000000000000ull);
static_assert(Arrocco<Bianco, false>::torre == 0xA000000000000000ull);
static_assert(Arrocco<Bianco, true>::torre == 0x0900000000000000ull);
static_assert(Arrocco<Nero, true>::attraversata == 3 && Arrocco<Nero, false>::re_arriva == 6);

// Castling: the squares between king and rook empty, the crossed square and the destination not
// attacked, all on the position before castling.
template <Colore C, bool Lungo>
[[gnu::always_inline]] inline bool ArroccoLegale() {
  using A = Arrocco<C, Lungo>;
  constexpr Colore O = Avversario(C);
  if (btm_occupazione & A::vuote) return false;
  if (AttaccanoPezzi<O>(A::attraversata)) return false;
  return !AttaccanoPezzi<O>(A::re_arriva);
}

// One addition turns a pawn into a piece of kind N: the low bytes of 0xff carry the borrow from
// n_pedoni up to the new kind's count.
template <TipoPezzo N>
inline constexpr Materiale DaPedoneA = IncrementoMateriale[N] - IncrementoMateriale[Pedone];
static_assert(DaPedoneA<Cavallo> == 0x03000100000000ffull);
static_assert(DaPedoneA<Alfiere> == 0x030001000000ffffull);
static_assert(DaPedoneA<Torre> == 0x0501000000ffffffull);
static_assert(DaPedoneA<Donna> == 0x09020000ffffffffull);

// The board part of a move from f to t by a piece of kind K (capturing kind V on t, unless V is
// SenzaCattura): answers false with nothing changed when the move would leave the king attacked
// along a line through f, else moves the piece on the bitboards, in PezzoIn and in its list.
template <Colore C, TipoPezzo K, int V>
[[gnu::always_inline]] inline bool SpostaSeLegale(Casa f, Casa t, Bitmap bf, Bitmap bt) {
  constexpr Colore O = Avversario(C);
  constexpr bool cattura = V != SenzaCattura;
  constexpr TipoPezzo VK = cattura ? TipoPezzo(V) : Pedone;
  if (!SpostamentoLegale<C, V>(bf, bt)) return false;

  btm_occupazione = OccupazioneDopo<V>(bf, bt);
  BtmColore<C>() ^= bf | bt;
  BtmPezzi<C, K>() ^= bf | bt;
  if constexpr (cattura) {
    BtmPezzi<O, VK>() ^= bt;
    BtmColore<O>() ^= bt;
    TogliDallaLista<O, VK>(t);
  }

  const CodicePezzo codice = PezzoIn[f];
  PezzoIn[f] = CasaVuota;
  PezzoIn[t] = codice;
  ListaPezzi<C, K>()[codice & 15] = t;
  return true;
}

}  // namespace fai_mossa_interno

// Knight, bishop, rook and queen: move to an empty square (V = SenzaCattura) or capture of
// kind V.
template <Colore C, TipoPezzo K, int V>
int FaiMossaPezzo(Mossa m) {
  using namespace fai_mossa_interno;
  static_assert(K >= Cavallo && K <= Donna && V >= SenzaCattura && V <= Donna);
  constexpr Colore O = Avversario(C);
  constexpr bool cattura = V != SenzaCattura;
  constexpr TipoPezzo VK = cattura ? TipoPezzo(V) : Pedone;
  const Casa f = casa_partenza(m), t = casa_destinazione(m);
  const Bitmap bf = Bit(f), bt = Bit(t);

  if (!SpostaSeLegale<C, K, V>(f, t, bf, bt)) return 0;

  uint64_t d = HashPezzo<C, K>()[f] ^ HashPezzo<C, K>()[t];
  if constexpr (cattura) {
    d ^= HashPezzo<O, VK>()[t];
    if constexpr (VK == Pedone) HashPedoni ^= HashPezzo<O, Pedone>()[t];
  }
  uint64_t w = InfoPosizione;
  ChiudiEnpassant(w, d);
  if constexpr (K == Torre) DirittoDellAngolo<C>(f, w, d);
  if constexpr (cattura && VK == Torre) DirittoDellAngolo<O>(t, w, d);
  w = cattura ? AzzeraSemimosse(w) : AvanzaSemimosse(w);
  w = ConScacchi(w, ScaccoDiretto<C, K>(t, bt), PrimaCasa(ScopertiDa<C, LineeDi<K>>(bf)));
  return Registra(m, w, d);
}

// Pawn single step (V = SenzaCattura) or capture of kind V, never onto the last rank.
template <Colore C, int V>
int FaiMossaPedone(Mossa m) {
  using namespace fai_mossa_interno;
  static_assert(V >= SenzaCattura && V <= Donna);
  constexpr Colore O = Avversario(C);
  constexpr bool cattura = V != SenzaCattura;
  constexpr TipoPezzo VK = cattura ? TipoPezzo(V) : Pedone;
  const Casa f = casa_partenza(m), t = casa_destinazione(m);
  const Bitmap bf = Bit(f), bt = Bit(t);

  if (!SpostaSeLegale<C, Pedone, V>(f, t, bf, bt)) return 0;

  uint64_t d;
  if constexpr (cattura) {
    const uint64_t passo = HashPezzo<C, Pedone>()[f] ^ HashPezzo<C, Pedone>()[t];
    d = passo ^ HashPezzo<O, VK>()[t];
    HashPedoni ^= VK == Pedone ? d : passo;
  } else {
    d = C == Bianco ? HashSpostaPedone_bianco_in[t] : HashSpostaPedone_nero_in[t];
    HashPedoni ^= d;
  }
  uint64_t w = InfoPosizione;
  ChiudiEnpassant(w, d);
  w = ConScacchi(AzzeraSemimosse(w), ScaccoDiretto<C, Pedone>(t, bt),
                 PrimaCasa(ScopertiDa<C, LineeScoperte::Entrambe>(bf)));
  return Registra(m, w, d);
}

// Pawn double step; grants en passant when an enemy pawn stands beside the destination.
template <Colore C>
int FaiMossaPedone2(Mossa m) {
  using namespace fai_mossa_interno;
  constexpr Colore O = Avversario(C);
  const Casa f = casa_partenza(m), t = casa_destinazione(m);
  const Bitmap bf = Bit(f), bt = Bit(t);

  if (!SpostaSeLegale<C, Pedone, SenzaCattura>(f, t, bf, bt)) return 0;

  uint64_t d = HashSpostaPedone2In[t];
  HashPedoni ^= d;
  uint64_t w = InfoPosizione;
  ChiudiEnpassant(w, d);
  // The squares that attack the passed-over square are those beside t on t's rank.
  const Casa passata = C == Bianco ? f - 8 : f + 8;
  const Bitmap accanto =
      C == Bianco ? MscBersagliPedone_bianco_da[passata] : MscBersagliPedone_nero_da[passata];
  if (accanto & BtmPezzi<O, Pedone>()) {
    d ^= HashPermessoEnpassantIn[t];
    w |= permesso_enpassant;
  }
  w = ConScacchi(AzzeraSemimosse(w), ScaccoDiretto<C, Pedone>(t, bt),
                 PrimaCasa(ScopertiDa<C, LineeScoperte::Entrambe>(bf)));
  return Registra(m, w, d);
}

// En passant: the taken pawn stands behind the destination, on the last move's destination.
template <Colore C>
int FaiMossaEnpassant(Mossa m) {
  using namespace fai_mossa_interno;
  constexpr Colore O = Avversario(C);
  const Casa f = casa_partenza(m), t = casa_destinazione(m);
  const Casa c = C == Bianco ? t + 8 : t - 8;
  const Bitmap bf = Bit(f), bt = Bit(t), bc = Bit(c);

  if (!EnpassantLegale<C>(bf, bt, bc)) return 0;
  btm_occupazione ^= bf | bt | bc;
  BtmPezzi<O, Pedone>() ^= bc;
  BtmColore<C>() ^= bf | bt;
  BtmPezzi<C, Pedone>() ^= bf | bt;
  BtmColore<O>() ^= bc;
  TogliDallaLista<O, Pedone>(c);
  PezzoIn[c] = CasaVuota;

  const CodicePezzo codice = PezzoIn[f];
  PezzoIn[f] = CasaVuota;
  PezzoIn[t] = codice;
  ListaPezzi<C, Pedone>()[codice & 15] = t;

  uint64_t d = HashPezzo<C, Pedone>()[f] ^ HashCatturaEnpassantIn[c];
  HashPedoni ^= d;
  // The permission is held by precondition: its key goes without a test.
  d ^= HashPermessoEnpassantIn[casa_destinazione(ElencoMosse[ContatoreMosse])];
  uint64_t w = AzzeraSemimosse(InfoPosizione & ~permesso_enpassant);

  const Casa e = CasaRe<O>();
  Casa scacco1 = ScaccoDiretto<C, Pedone>(t, bt);
  if (scacco1 == NessunaCasa && (MascheraMobilita_alfiere_in[e] & bc))
    scacco1 = PrimaCasa(MobilitaAlfiere(e, btm_occupazione) &
                        (BtmPezzi<C, Alfiere>() | BtmPezzi<C, Donna>()));
  w = ConScacchi(w, scacco1, PrimaCasa(ScopertiDa<C, LineeScoperte::Entrambe>(bf)));
  return Registra(m, w, d);
}

// King step (V = SenzaCattura) or capture of kind V: refused when the destination is attacked
// with the king already off its square.
template <Colore C, int V>
int FaiMossaRe(Mossa m) {
  using namespace fai_mossa_interno;
  static_assert(V >= SenzaCattura && V <= Donna);
  constexpr Colore O = Avversario(C);
  constexpr bool cattura = V != SenzaCattura;
  constexpr TipoPezzo VK = cattura ? TipoPezzo(V) : Pedone;
  const Casa f = casa_partenza(m), t = casa_destinazione(m);
  const Bitmap bf = Bit(f), bt = Bit(t);

  if (!ReLegale<C, V>(t, bf, bt)) return 0;

  btm_occupazione = OccupazioneDopo<V>(bf, bt);
  BtmColore<C>() ^= bf | bt;
  if constexpr (cattura) {
    BtmPezzi<O, VK>() ^= bt;
    BtmColore<O>() ^= bt;
    TogliDallaLista<O, VK>(t);
  }
  PezzoIn[f] = CasaVuota;
  PezzoIn[t] = C == Bianco ? CodiceReBianco : CodiceReNero;

  uint64_t d = HashPezzo<C, Re>()[f] ^ HashPezzo<C, Re>()[t];
  if constexpr (cattura) {
    d ^= HashPezzo<O, VK>()[t];
    if constexpr (VK == Pedone) HashPedoni ^= HashPezzo<O, Pedone>()[t];
  }
  uint64_t w = InfoPosizione;
  ChiudiEnpassant(w, d);
  TogliDirittiDi<C>(w, d);
  if constexpr (cattura && VK == Torre) DirittoDellAngolo<O>(t, w, d);
  w = cattura ? AzzeraSemimosse(w) : AvanzaSemimosse(w);
  w = ConScacchi(w, NessunaCasa, PrimaCasa(ScopertiDa<C, LineeScoperte::Entrambe>(bf)));
  CasaRe<C>() = t;
  return Registra(m, w, d);
}

// Castling: the move word is only stored. The crossed square and the destination are tested
// on the position before castling; nothing is changed before both tests pass.
template <Colore C, bool Lungo>
int FaiArrocco(Mossa m) {
  using namespace fai_mossa_interno;
  using A = Arrocco<C, Lungo>;
  constexpr Colore O = Avversario(C);

  if (!ArroccoLegale<C, Lungo>()) return 0;

  btm_occupazione ^= A::quattro;
  BtmColore<C>() ^= A::quattro;
  BtmPezzi<C, Torre>() ^= A::torre;
  PezzoIn[A::casa_re] = CasaVuota;
  PezzoIn[A::re_arriva] = C == Bianco ? CodiceReBianco : CodiceReNero;
  CasaRe<C>() = A::re_arriva;
  const CodicePezzo codice = PezzoIn[A::torre_parte];
  PezzoIn[A::torre_parte] = CasaVuota;
  PezzoIn[A::torre_arriva] = codice;
  ListaPezzi<C, Torre>()[codice & 15] = A::torre_arriva;

  uint64_t w = InfoPosizione;
  uint64_t d = HashArrocco[A::indice_chiave] ^ ChiaveDiritto(A::diritto);
  if (w & A::altro_diritto) d ^= ChiaveDiritto(A::altro_diritto);
  ChiudiEnpassant(w, d);
  w = AvanzaSemimosse(w & ~(A::diritto | A::altro_diritto));

  const Casa e = CasaRe<O>();
  const bool scacco_di_torre = (BitmapTraiettorieDritteDa[e] & Bit(A::torre_arriva)) &&
                               !(btm_InMezzo[A::torre_arriva][e] & btm_occupazione);
  w = ConScacchi(w, NessunaCasa, scacco_di_torre ? A::torre_arriva : NessunaCasa);
  return Registra(m, w, d);
}

// Promotion to kind N, on a step (V = SenzaCattura) or capturing kind V.
template <Colore C, TipoPezzo N, int V>
int FaiPromozione(Mossa m) {
  using namespace fai_mossa_interno;
  static_assert(N >= Cavallo && N <= Donna && (V == SenzaCattura || (V >= Cavallo && V <= Donna)));
  constexpr Colore O = Avversario(C);
  constexpr bool cattura = V != SenzaCattura;
  constexpr TipoPezzo VK = cattura ? TipoPezzo(V) : Pedone;
  const Casa f = casa_partenza(m), t = casa_destinazione(m);
  const Bitmap bf = Bit(f), bt = Bit(t);

  if (!SpostamentoLegale<C, V>(bf, bt)) return 0;

  btm_occupazione = OccupazioneDopo<V>(bf, bt);
  BtmColore<C>() ^= bf | bt;
  BtmPezzi<C, Pedone>() ^= bf;
  BtmPezzi<C, N>() ^= bt;
  if constexpr (cattura) {
    BtmPezzi<O, VK>() ^= bt;
    BtmColore<O>() ^= bt;
    TogliDallaLista<O, VK>(t);
  }

  // The new piece is appended to its list; the last pawn fills the promoted pawn's index.
  const CodicePezzo pedone = PezzoIn[f];
  PezzoIn[f] = CasaVuota;
  const uint64_t j = pedone & 15;
  Materiale &mat = MaterialeDi<C>();
  const uint64_t k = ContaPezzi(mat, N);
  PezzoIn[t] = CodiceDi(N, C) | k;
  ListaPezzi<C, N>()[k] = t;
  mat += DaPedoneA<N>;
  const uint64_t q = ContaPezzi(mat, Pedone);
  if (q > j) {
    Casa *pedoni = ListaPezzi<C, Pedone>();
    const Casa ultimo = pedoni[q];
    pedoni[j] = ultimo;
    PezzoIn[ultimo] = pedone;
  }

  HashPedoni ^= HashPezzo<C, Pedone>()[f];
  uint64_t d = HashPezzo<C, Pedone>()[f] ^ HashPezzo<C, N>()[t];
  if constexpr (cattura) d ^= HashPezzo<O, VK>()[t];
  uint64_t w = InfoPosizione;
  ChiudiEnpassant(w, d);
  if constexpr (VK == Torre) DirittoDellAngolo<O>(t, w, d);
  // The new piece already stands in the slider boards: it is never its own discovered checker.
  w = ConScacchi(AzzeraSemimosse(w), ScaccoDiretto<C, N>(t, bt),
                 PrimaCasa(ScopertiDa<C, LineeScoperte::Entrambe>(bf) & ~bt));
  return Registra(m, w, d);
}

// ---------------------------------------------------------------------------------------------
// Probes: the legality decision of the make routine of a move, without making it. Each answers 1
// exactly when that make routine would answer 1, and changes nothing.

template <Colore C, int V>
int ProvaMossaSpostamento(Mossa m) {
  using namespace fai_mossa_interno;
  return SpostamentoLegale<C, V>(Bit(casa_partenza(m)), Bit(casa_destinazione(m)));
}

template <Colore C>
int ProvaMossaEnpassant(Mossa m) {
  using namespace fai_mossa_interno;
  const Casa t = casa_destinazione(m);
  return EnpassantLegale<C>(Bit(casa_partenza(m)), Bit(t), Bit(C == Bianco ? t + 8 : t - 8));
}

template <Colore C, int V>
int ProvaMossaRe(Mossa m) {
  using namespace fai_mossa_interno;
  const Casa t = casa_destinazione(m);
  return ReLegale<C, V>(t, Bit(casa_partenza(m)), Bit(t));
}

template <Colore C, bool Lungo>
int ProvaArrocco(Mossa) {
  return fai_mossa_interno::ArroccoLegale<C, Lungo>();
}
