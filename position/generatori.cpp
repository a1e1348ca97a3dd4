// Move generators, written once per colour: every instance is straight-line code with its
// bitboards, lists and shift directions fixed at compile time.
#include "position/posizione.h"

namespace {

// Without these masks a diagonal shift would wrap round the board: a white pawn on 48 (a-file)
// shifted by 9 would land on 39, on the h-file.
constexpr Bitmap NonColonnaA = 0xFEFEFEFEFEFEFEFEull;
constexpr Bitmap NonColonnaH = 0x7F7F7F7F7F7F7F7Full;
constexpr Bitmap Traversa8 = 0x00000000000000FFull;  // squares 0..7
constexpr Bitmap Traversa1 = 0xFF00000000000000ull;  // squares 56..63
constexpr Bitmap Traversa4 = 0x000000FF00000000ull;  // squares 32..39
constexpr Bitmap Traversa5 = 0x00000000FF000000ull;  // squares 24..31

// What differs between the colours: the direction pawns advance, their ranks, castling.
template <Colore C>
struct Lato {
  static constexpr bool B = C == Bianco;
  static constexpr Bitmap Promozione = B ? Traversa8 : Traversa1;
  static constexpr Bitmap ArrivoDoppio = B ? Traversa4 : Traversa5;
  // Offset from a pawn target back to its origin.
  static constexpr int Passo = B ? 8 : -8;
  // Added to a target to find the origin, so the sign is opposite to the capture's: White takes 52
  // to 43 and 43 + 9 = 52; Black takes 12 to 19 and 19 - 7 = 12.
  static constexpr int DaCatturaA = B ? 9 : -7;  // capture towards the a-file
  static constexpr int DaCatturaH = B ? 7 : -9;  // capture towards the h-file
  static constexpr uint64_t DirittoCorto = B ? arrocco_corto_bianco : arrocco_corto_nero;
  static constexpr uint64_t DirittoLungo = B ? arrocco_lungo_bianco : arrocco_lungo_nero;
  static constexpr Mossa Corto = B ? MossaArroccoCortoBianco : MossaArroccoCortoNero;
  static constexpr Mossa Lungo = B ? MossaArroccoLungoBianco : MossaArroccoLungoNero;

  static Bitmap Avanti(Bitmap b) { return B ? b >> 8 : b << 8; }
  static Bitmap CattureA(Bitmap p) { return B ? (p & NonColonnaA) >> 9 : (p & NonColonnaA) << 7; }
  static Bitmap CattureH(Bitmap p) { return B ? (p & NonColonnaH) >> 7 : (p & NonColonnaH) << 9; }
  // Own pawns that attack square x.
  static Bitmap PedoniCheAttaccano(Casa x) {
    // Pawn attacks mirror each other: the origins from which a white pawn hits x are the squares a
    // black pawn on x would hit, hence the other colour's table.
    return (B ? MscBersagliPedone_nero_da[x] : MscBersagliPedone_bianco_da[x]) &
           BtmPezzi<C, Pedone>();
  }
  // The square the enemy pawn passed with its double step (the last move).
  static Casa CasaEnpassant() {
    // Valid only while the en passant permission is set, because the last entry of the move list
    // must then be the double step. For a black pawn gone from 12 to 28 the answer is 20. The FEN
    // loader writes such an entry for this reason.
    const Casa da = casa_partenza(ElencoMosse[ContatoreMosse]);
    return B ? da + 8 : da - 8;
  }
};

inline uint64_t Catturato(Casa t) {
  // The shift drops the colour bit and the low four bits: 0x60 and 0x70, the white and the black
  // rook, both give 3. A pawn gives 0, which cannot be confused with the 0 of a plain promotion
  // step, since no pawn stands on the last rank.
  return PezzoIn[t] >> 5;
}

// Writes one move at p; answers the next slot.
inline Mossa *Scrivi(Mossa *p, Casa da, Casa a, uint64_t tipo) {
  *p = CreaMossa(da, a, tipo);
  return p + 1;
}

// A promotion group: queen, rook, bishop, knight; v the captured kind, 0 for a step.
inline Mossa *Promozioni(Mossa *p, Casa da, Casa a, uint64_t v) {
  p[0] = CreaMossa(da, a, TipoPromozione(Donna, v));
  p[1] = CreaMossa(da, a, TipoPromozione(Torre, v));
  p[2] = CreaMossa(da, a, TipoPromozione(Alfiere, v));
  p[3] = CreaMossa(da, a, TipoPromozione(Cavallo, v));
  return p + 4;
}

// Pawn targets t in `bersagli`, each from t + da; promotion-rank targets as groups first.
template <Colore C, bool Cattura>
inline Mossa *MossePedone(Mossa *p, Bitmap bersagli, int da) {
  // b &= b - 1 clears the lowest set bit, so this loop and those like it rely on BitScan answering
  // that same bit.
  for (Bitmap b = bersagli & Lato<C>::Promozione; b; b &= b - 1) {
    const Casa t = BitScan(b);
    p = Promozioni(p, t + da, t, Cattura ? Catturato(t) : 0);
  }
  for (Bitmap b = bersagli & ~Lato<C>::Promozione; b; b &= b - 1) {
    const Casa t = BitScan(b);
    p = Scrivi(p, t + da, t, Cattura ? TipoCattura(Pedone, Catturato(t)) : TipoSposta(Pedone));
  }
  return p;
}

// Promotion steps only, or quiet steps only.
template <Colore C>
inline Mossa *PassiPromozione(Mossa *p, Bitmap bersagli) {
  // This mask and its complement in PassiSemplici split the single steps between the tactical and
  // the quiet generator, so that no step is written twice or lost.
  for (Bitmap b = bersagli & Lato<C>::Promozione; b; b &= b - 1) {
    const Casa t = BitScan(b);
    p = Promozioni(p, t + Lato<C>::Passo, t, 0);
  }
  return p;
}
template <Colore C>
inline Mossa *PassiSemplici(Mossa *p, Bitmap bersagli) {
  for (Bitmap b = bersagli & ~Lato<C>::Promozione; b; b &= b - 1) {
    const Casa t = BitScan(b);
    p = Scrivi(p, t + Lato<C>::Passo, t, TipoSposta(Pedone));
  }
  return p;
}

template <Colore C>
inline Mossa *PassiDoppi(Mossa *p, Bitmap bersagli) {
  // The caller passes pawns moved two ranks on; the arrival rank tells which of them started from
  // their initial rank. White's 52 reaches 36 and is kept, while 44 would reach 28 and is masked
  // out.
  for (Bitmap b = bersagli & Lato<C>::ArrivoDoppio; b; b &= b - 1) {
    const Casa t = BitScan(b);
    p = Scrivi(p, t + 2 * Lato<C>::Passo, t, TipoPedoneAvanza2);
  }
  return p;
}

template <Colore C>
inline Mossa *Enpassant(Mossa *p) {
  const Casa e = Lato<C>::CasaEnpassant();
  // Up to two pawns, one on each side of the pawn to be taken, can make the capture. Whether it
  // uncovers their own king is not tested here.
  for (Bitmap b = Lato<C>::PedoniCheAttaccano(e); b; b &= b - 1)
    p = Scrivi(p, BitScan(b), e, TipoCatturaEnpassant);
  return p;
}

// Pawn captures of the checker c.
template <Colore C>
inline Mossa *PedoniCatturano(Mossa *p, Casa c, uint64_t v) {
  // All captures land on c, so one test decides for every capturer whether it writes a single move
  // or a group of four.
  const bool promuove = (Lato<C>::Promozione >> c) & 1;
  for (Bitmap b = Lato<C>::PedoniCheAttaccano(c); b; b &= b - 1) {
    const Casa s = BitScan(b);
    p = promuove ? Promozioni(p, s, c, v) : Scrivi(p, s, c, TipoCattura(Pedone, v));
  }
  return p;
}

template <TipoPezzo K>
inline Bitmap Attacchi(Casa s, Bitmap occ) {
  // A knight ignores occupancy; the sliders stop at the first piece in occ. The last branch, the
  // queen's, joins the rook and bishop sets.
  if constexpr (K == Cavallo)
    return MascheraMobilita_cavallo_in[s];
  else if constexpr (K == Alfiere)
    return MobilitaAlfiere(s, occ);
  else if constexpr (K == Torre)
    return MobilitaTorre(s, occ);
  else
    return MobilitaTorre(s, occ) | MobilitaAlfiere(s, occ);
}

// The piece of kind K on s, attacking the set a: its captures of `nemici`, then its moves onto
// `vuote`.
template <TipoPezzo K, bool Catture, bool Quiete>
inline Mossa *MosseDa(Mossa *p, Casa s, Bitmap a, Bitmap nemici, Bitmap vuote) {
  // Squares held by own pieces are in neither `nemici` nor `vuote`, so attacks on them drop out
  // without a test of their own. Pins are not looked at: a move that exposes the king is written
  // too.
  if constexpr (Catture)
    for (Bitmap b = a & nemici; b; b &= b - 1) {
      const Casa t = BitScan(b);
      p = Scrivi(p, s, t, TipoCattura(K, Catturato(t)));
    }
  if constexpr (Quiete)
    for (Bitmap b = a & vuote; b; b &= b - 1) p = Scrivi(p, s, BitScan(b), TipoSposta(K));
  return p;
}

// Each piece of kind K in list order: its captures of `nemici`, then its moves onto `vuote`.
template <Colore C, TipoPezzo K, bool Catture, bool Quiete>
inline Mossa *MossePezzi(Mossa *p, Bitmap nemici, Bitmap vuote, Bitmap occ) {
  const Casa *lista = ListaPezzi<C, K>();
  const uint64_t n = ContaPezzi(MaterialeDi<C>(), K);
  for (uint64_t i = 0; i < n; ++i)
    p = MosseDa<K, Catture, Quiete>(p, lista[i], Attacchi<K>(lista[i], occ), nemici, vuote);
  return p;
}

// Pieces of kind K that attack the checker c, found from c.
template <Colore C, TipoPezzo K>
inline Mossa *PezziCatturano(Mossa *p, Casa c, uint64_t v, Bitmap occ) {
  // Attacks are symmetric for one occupancy: a rook on s reaches c exactly when a rook on c
  // reaches s. One lookup from c thus replaces a walk through the piece list.
  for (Bitmap b = Attacchi<K>(c, occ) & BtmPezzi<C, K>(); b; b &= b - 1)
    p = Scrivi(p, BitScan(b), c, TipoCattura(K, v));
  return p;
}

template <Colore C>
inline Mossa *CatturanoScacco(Mossa *p, Casa c, uint64_t v, Bitmap occ) {
  // Capturers come from the least to the most valuable kind, and that is the order in which the
  // moves reach the caller.
  p = PedoniCatturano<C>(p, c, v);
  p = PezziCatturano<C, Cavallo>(p, c, v, occ);
  p = PezziCatturano<C, Alfiere>(p, c, v, occ);
  p = PezziCatturano<C, Torre>(p, c, v, occ);
  return PezziCatturano<C, Donna>(p, c, v, occ);
}

// A piece of kind K (list order): the capture of c if it attacks it, then its moves onto I.
template <Colore C, TipoPezzo K>
inline Mossa *PezziRispondono(Mossa *p, Casa c, uint64_t v, Bitmap in_mezzo, Bitmap occ) {
  const Casa *lista = ListaPezzi<C, K>();
  const uint64_t n = ContaPezzi(MaterialeDi<C>(), K);
  for (uint64_t i = 0; i < n; ++i) {
    const Casa s = lista[i];
    const Bitmap a = Attacchi<K>(s, occ);
    if ((a >> c) & 1) p = Scrivi(p, s, c, TipoCattura(K, v));
    // The squares between king and checker are empty, or there would be no check, so these moves
    // need no captured kind.
    for (Bitmap b = a & in_mezzo; b; b &= b - 1) p = Scrivi(p, s, BitScan(b), TipoSposta(K));
  }
  return p;
}

template <Colore C, bool Quiete>
inline Mossa *PezziSuLinea(Mossa *p, Bitmap in_mezzo, Bitmap occ) {
  p = MossePezzi<C, Cavallo, false, Quiete>(p, 0, in_mezzo, occ);
  p = MossePezzi<C, Alfiere, false, Quiete>(p, 0, in_mezzo, occ);
  p = MossePezzi<C, Torre, false, Quiete>(p, 0, in_mezzo, occ);
  return MossePezzi<C, Donna, false, Quiete>(p, 0, in_mezzo, occ);
}

template <Colore C, bool Catture, bool Quiete>
inline Mossa *MosseRe(Mossa *p, Bitmap nemici, Bitmap vuote) {
  const Casa k = CasaRe<C>();
  // Squares attacked by the enemy are not excluded, so the king's moves are candidates like the
  // others.
  return MosseDa<Re, Catture, Quiete>(p, k, MascheraMobilita_re_in[k], nemici, vuote);
}

// The check cases read from the whole state word.
enum Caso { NonInScacco, ScaccoSingolo, ScaccoDoppio };

inline Caso Classifica(uint64_t info, Casa &c) {
  // The checkers' squares lie at the top of the word, the second highest, so plain comparisons can
  // read them. The tests depend on their order: each relies on the earlier ones having failed. The
  // second square is taken without a mask, so nothing may be stored above it. c is set for a
  // single check alone.
  if (info >= NessunoScacco) return NonInScacco;
  if (info >= (NessunaCasa << ShiftCasaScacco2)) {
    c = (info >> ShiftCasaScacco1) & 0x7f;
    return ScaccoSingolo;
  }
  if (info & (1ull << 18)) {
    c = info >> ShiftCasaScacco2;
    return ScaccoSingolo;
  }
  return ScaccoDoppio;
}

// En passant may answer a contact check only when the checker is the pawn that just advanced.
inline bool EnpassantCatturaScacco(uint64_t info) {
  // The capture removes the pawn on the last move's destination, not a piece on the target square.
  // If a black pawn goes 12 to 28 and checks a king on 35, a white pawn on 27 or 29 removes the
  // checker by moving to 20.
  return (info & permesso_enpassant) &&
         casa_destinazione(ElencoMosse[ContatoreMosse]) == casa_scacco1(info);
}

template <Colore C>
Mossa *GeneraTutte(Mossa *p) {
  using L = Lato<C>;
  const Bitmap occ = btm_occupazione, vuote = ~occ;
  const Bitmap nemici = BtmColore<Avversario(C)>();
  const Bitmap pedoni = BtmPezzi<C, Pedone>();
  // Kept apart because double steps are built from it: advancing these targets once more demands
  // that both the passed square and the arrival square are empty.
  const Bitmap spinte = L::Avanti(pedoni) & vuote;
  const uint64_t info = InfoPosizione;
  Casa c = NessunaCasa;
  switch (Classifica(info, c)) {
    case NonInScacco:
      p = MossePedone<C, false>(p, spinte, L::Passo);
      p = PassiDoppi<C>(p, L::Avanti(spinte) & vuote);
      if (info & permesso_enpassant) p = Enpassant<C>(p);
      p = MossePedone<C, true>(p, L::CattureA(pedoni) & nemici, L::DaCatturaA);
      p = MossePedone<C, true>(p, L::CattureH(pedoni) & nemici, L::DaCatturaH);
      p = MossePezzi<C, Cavallo, true, true>(p, nemici, vuote, occ);
      p = MossePezzi<C, Alfiere, true, true>(p, nemici, vuote, occ);
      p = MossePezzi<C, Torre, true, true>(p, nemici, vuote, occ);
      p = MossePezzi<C, Donna, true, true>(p, nemici, vuote, occ);
      // Castling is written on the strength of the right alone; the squares between king and rook
      // are not examined here.
      if (info & L::DirittoCorto) *p++ = L::Corto;
      if (info & L::DirittoLungo) *p++ = L::Lungo;
      break;
    case ScaccoSingolo: {
      const uint64_t v = Catturato(c);
      // An empty set means that nothing can be interposed, as with a knight or an adjacent
      // checker. What remains is to take the checker or to move the king.
      const Bitmap in_mezzo = btm_InMezzo[CasaRe<C>()][c];
      if (!in_mezzo) {
        if (EnpassantCatturaScacco(info)) p = Enpassant<C>(p);
        p = CatturanoScacco<C>(p, c, v, occ);
      } else {
        // `spinte` already requires the passed square to be empty, so only the arrival has to lie
        // on the checking line.
        p = PassiDoppi<C>(p, L::Avanti(spinte) & in_mezzo);
        p = MossePedone<C, false>(p, spinte & in_mezzo, L::Passo);
        p = PedoniCatturano<C>(p, c, v);
        p = PezziRispondono<C, Cavallo>(p, c, v, in_mezzo, occ);
        p = PezziRispondono<C, Alfiere>(p, c, v, in_mezzo, occ);
        p = PezziRispondono<C, Torre>(p, c, v, in_mezzo, occ);
        p = PezziRispondono<C, Donna>(p, c, v, in_mezzo, occ);
      }
      break;
    }
    case ScaccoDoppio:
      break;
  }
  // Reached in every case, and the sole source of moves in double check, where one capture or
  // block cannot answer both checkers. The king's own capture of a checker also comes from here.
  return MosseRe<C, true, true>(p, nemici, vuote);
}

// Captures and promotions, with promotion steps counted as tactical. Together with GeneraQuiete it
// yields the same moves as GeneraTutte in another order, so a change to one of the three must be
// matched in the others.
template <Colore C>
Mossa *GeneraTattiche(Mossa *p) {
  using L = Lato<C>;
  const Bitmap occ = btm_occupazione, vuote = ~occ;
  const Bitmap nemici = BtmColore<Avversario(C)>();
  const Bitmap pedoni = BtmPezzi<C, Pedone>();
  const uint64_t info = InfoPosizione;
  Casa c = NessunaCasa;
  switch (Classifica(info, c)) {
    case NonInScacco:
      p = PassiPromozione<C>(p, L::Avanti(pedoni) & vuote);
      if (info & permesso_enpassant) p = Enpassant<C>(p);
      p = MossePedone<C, true>(p, L::CattureA(pedoni) & nemici, L::DaCatturaA);
      p = MossePedone<C, true>(p, L::CattureH(pedoni) & nemici, L::DaCatturaH);
      p = MossePezzi<C, Cavallo, true, false>(p, nemici, 0, occ);
      p = MossePezzi<C, Alfiere, true, false>(p, nemici, 0, occ);
      p = MossePezzi<C, Torre, true, false>(p, nemici, 0, occ);
      p = MossePezzi<C, Donna, true, false>(p, nemici, 0, occ);
      break;
    case ScaccoSingolo: {
      const uint64_t v = Catturato(c);
      const Bitmap in_mezzo = btm_InMezzo[CasaRe<C>()][c];
      if (!in_mezzo) {
        if (EnpassantCatturaScacco(info)) p = Enpassant<C>(p);
      } else {
        // A step to the last rank that blocks the check belongs here, since GeneraQuiete leaves
        // promotions out.
        p = PassiPromozione<C>(p, L::Avanti(pedoni) & vuote & in_mezzo);
      }
      // Taking the checker answers both a contact check and one from a distance, so this stands
      // outside the test on `in_mezzo`.
      p = CatturanoScacco<C>(p, c, v, occ);
      break;
    }
    case ScaccoDoppio:
      break;
  }
  return MosseRe<C, true, false>(p, nemici, 0);
}

template <Colore C>
Mossa *GeneraQuiete(Mossa *p) {
  using L = Lato<C>;
  const Bitmap occ = btm_occupazione, vuote = ~occ;
  const Bitmap spinte = L::Avanti(BtmPezzi<C, Pedone>()) & vuote;
  const uint64_t info = InfoPosizione;
  Casa c = NessunaCasa;
  switch (Classifica(info, c)) {
    case NonInScacco:
      p = PassiSemplici<C>(p, spinte);
      p = PassiDoppi<C>(p, L::Avanti(spinte) & vuote);
      p = PezziSuLinea<C, true>(p, vuote, occ);
      if (info & L::DirittoCorto) *p++ = L::Corto;
      if (info & L::DirittoLungo) *p++ = L::Lungo;
      break;
    case ScaccoSingolo: {
      const Bitmap in_mezzo = btm_InMezzo[CasaRe<C>()][c];
      // Against a contact check no quiet move but the king's can help, so nothing is written
      // before the last line.
      if (in_mezzo) {
        p = PassiDoppi<C>(p, L::Avanti(spinte) & in_mezzo);
        p = PassiSemplici<C>(p, spinte & in_mezzo);
        p = PezziSuLinea<C, true>(p, in_mezzo, occ);
      }
      break;
    }
    case ScaccoDoppio:
      break;
  }
  return MosseRe<C, false, true>(p, 0, vuote);
}

}  // namespace

// For this and the five below: moves are written from p onwards and the slot after the last is
// returned, so the difference is the count. No end mark is written and no room is checked. The
// colour must be the side to move, because the check squares and the last move are read as seen
// from it.
Mossa *genera_TutteLeMosse_del_bianco(Mossa *p) {
  return GeneraTutte<Bianco>(p);
}
Mossa *genera_TutteLeMosse_del_nero(Mossa *p) {
  return GeneraTutte<Nero>(p);
}
Mossa *genera_MosseTattiche_del_bianco(Mossa *p) {
  return GeneraTattiche<Bianco>(p);
}
Mossa *genera_MosseTattiche_del_nero(Mossa *p) {
  return GeneraTattiche<Nero>(p);
}
Mossa *genera_noncatture_del_bianco(Mossa *p) {
  return GeneraQuiete<Bianco>(p);
}
Mossa *genera_noncatture_del_nero(Mossa *p) {
  return GeneraQuiete<Nero>(p);
}
