#pragma once
// The one chess position of the program: board model, keys, geometry and slider-attack tables,
// piece placement, the FEN loader, the attack test and the move generators.
//
// Everything here is static global state alive for the whole run; nothing is allocated.

#include <cstdint>

// ---------------------------------------------------------------------------------------------
// Basic types.

// A square 0..63 in FEN reading order: 0 = a8, 7 = h8, 56 = a1, 63 = h1.
using Casa = uint64_t;
// A set of squares, bit n = square n.
using Bitmap = uint64_t;
// The value held for each square in PezzoIn: bits 5-7 kind, bit 4 colour, bits 0-3 list index.
using CodicePezzo = uint64_t;
// Material word of one colour, see the byte layout below.
using Materiale = uint64_t;
// A move: bits 0-5 from, bits 6-11 to, bits 12-17 move type; higher bits zero.
using Mossa = uint64_t;

enum TipoPezzo : uint8_t { Pedone = 0, Cavallo = 1, Alfiere = 2, Torre = 3, Donna = 4, Re = 5 };
enum Colore : uint8_t { Bianco = 0, Nero = 1 };

inline constexpr Colore Avversario(Colore c) {
  return c == Bianco ? Nero : Bianco;
}

inline constexpr Casa NessunaCasa = 64;
inline constexpr CodicePezzo CasaVuota = 0xff;

inline constexpr Casa ColonnaDi(Casa s) {
  return s & 7;
}  // 0 = file a
inline constexpr Casa RigaDi(Casa s) {
  return s >> 3;
}  // 0 = rank 8
// The set of square s alone.
inline constexpr Bitmap Bit(Casa s) {
  return Bitmap(1) << s;
}

// Piece codes: (kind << 5) | (colour << 4) | index.
inline constexpr CodicePezzo CodiceDi(TipoPezzo k, Colore c) {
  return (CodicePezzo(k) << 5) | (CodicePezzo(c) << 4);
}
inline constexpr CodicePezzo CodiceReBianco = 0xa0;
inline constexpr CodicePezzo CodiceReNero = 0xb0;

// ---------------------------------------------------------------------------------------------
// Material word: one byte each, from the least significant. The byte index of a count equals
// the kind (n_pedoni is byte Pedone, ..., n_donne is byte Donna).

enum ByteMateriale : unsigned {
  n_pedoni = 0,
  n_cavalli = 1,
  n_alfieri = 2,
  n_torri = 3,
  n_donne = 4,
  n_pezzi_leggeri = 5,
  peso_pezzi_pesanti = 6,
  punti_materiale = 7,
};

inline constexpr uint64_t CampoMateriale(Materiale m, ByteMateriale b) {
  return (m >> (8 * b)) & 0xff;
}
// Count of pieces of kind k (Pedone .. Donna) in a material word: the byte of that index.
inline constexpr uint64_t ContaPezzi(Materiale m, TipoPezzo k) {
  return CampoMateriale(m, ByteMateriale(k));
}
static_assert(unsigned(n_pedoni) == Pedone && unsigned(n_cavalli) == Cavallo &&
              unsigned(n_alfieri) == Alfiere && unsigned(n_torri) == Torre &&
              unsigned(n_donne) == Donna);

// Added per piece placed, subtracted per piece captured; indexed by kind (no king entry).
inline constexpr Materiale IncrementoMateriale[5] = {
    0x0000000000000001,  // pawn
    0x0300010000000100,  // knight
    0x0300010000010000,  // bishop
    0x0501000001000000,  // rook
    0x0902000100000000,  // queen
};

// Capacities of the square lists.
inline constexpr unsigned CapacitaLista[5] = {8, 10, 10, 10, 9};

// ---------------------------------------------------------------------------------------------
// InfoPosizione: the packed state of the side to move.

inline constexpr uint64_t MascheraSemimosse = 0x7f;  // bits 0-6
inline constexpr uint64_t arrocco_corto_bianco = 1ull << 7;
inline constexpr uint64_t arrocco_lungo_bianco = 1ull << 8;
inline constexpr uint64_t arrocco_corto_nero = 1ull << 9;
inline constexpr uint64_t arrocco_lungo_nero = 1ull << 10;
inline constexpr uint64_t MascheraArrocchi = 0xfull << 7;
inline constexpr uint64_t permesso_enpassant = 1ull << 11;
inline constexpr unsigned ShiftCasaScacco1 = 12;  // bits 12-18
inline constexpr unsigned ShiftCasaScacco2 = 19;  // bits 19-25
inline constexpr uint64_t MascheraCasaScacco1 = 0x7full << ShiftCasaScacco1;
inline constexpr uint64_t MascheraCasaScacco2 = 0x7full << ShiftCasaScacco2;
// Both checker fields 64: the value of a word without check, rights and clock zero.
inline constexpr uint64_t NessunoScacco =
    (NessunaCasa << ShiftCasaScacco1) | (NessunaCasa << ShiftCasaScacco2);  // 0x2040000

inline constexpr uint64_t semimosse(uint64_t info) {
  return info & MascheraSemimosse;
}
inline constexpr Casa casa_scacco1(uint64_t info) {
  return (info >> ShiftCasaScacco1) & 0x7f;
}
inline constexpr Casa casa_scacco2(uint64_t info) {
  return (info >> ShiftCasaScacco2) & 0x7f;
}

// The castling rights of a colour: short, long.
inline constexpr uint64_t ArroccoCortoDi(Colore c) {
  return c == Bianco ? arrocco_corto_bianco : arrocco_corto_nero;
}
inline constexpr uint64_t ArroccoLungoDi(Colore c) {
  return c == Bianco ? arrocco_lungo_bianco : arrocco_lungo_nero;
}

// ---------------------------------------------------------------------------------------------
// Move words. The TipoMossa enumeration lives with the make routines; the generators need only
// the numbering.

inline constexpr Mossa CreaMossa(Casa da, Casa a, uint64_t tipo) {
  return da | (a << 6) | (tipo << 12);
}
inline constexpr Casa casa_partenza(Mossa m) {
  return m & 63;
}
inline constexpr Casa casa_destinazione(Mossa m) {
  return (m >> 6) & 63;
}
// The bits above the type are zero in every move word (CreaMossa writes the three fields
// alone), so no mask: the make and take-back dispatch reads the type of every move it walks.
inline constexpr uint64_t tipo_mossa(Mossa m) {
  return m >> 12;
}

inline constexpr uint64_t TipoArroccoCorto = 1;
inline constexpr uint64_t TipoArroccoLungo = 2;
inline constexpr uint64_t TipoPedoneAvanza2 = 3;
inline constexpr uint64_t TipoCatturaEnpassant = 40;
// Quiet move of kind k: 4 + k (SpostaPedone .. SpostaRe).
inline constexpr uint64_t TipoSposta(TipoPezzo k) {
  return 4 + uint64_t(k);
}
// Capture by kind `mosso` of kind `catturato` (Pedone .. Donna): 10 + 5 * mover + captured.
inline constexpr uint64_t TipoCattura(TipoPezzo mosso, uint64_t catturato) {
  return 10 + 5 * uint64_t(mosso) + catturato;
}
// Promotion to `nuovo` (Cavallo .. Donna), capturing `catturato` (0 = no capture).
inline constexpr uint64_t TipoPromozione(TipoPezzo nuovo, uint64_t catturato) {
  return 41 + 5 * (uint64_t(nuovo) - 1) + catturato;
}

// The castling words: the king's move.
inline constexpr Mossa MossaArroccoCortoBianco = 0x1FBC;  // e1-g1
inline constexpr Mossa MossaArroccoLungoBianco = 0x2EBC;  // e1-c1
inline constexpr Mossa MossaArroccoCortoNero = 0x1184;    // e8-g8
inline constexpr Mossa MossaArroccoLungoNero = 0x2084;    // e8-c8
static_assert(MossaArroccoCortoBianco == CreaMossa(60, 62, TipoArroccoCorto));
static_assert(MossaArroccoLungoBianco == CreaMossa(60, 58, TipoArroccoLungo));
static_assert(MossaArroccoCortoNero == CreaMossa(4, 6, TipoArroccoCorto));
static_assert(MossaArroccoLungoNero == CreaMossa(4, 2, TipoArroccoLungo));

// ---------------------------------------------------------------------------------------------
// The position.

extern CodicePezzo PezzoIn[65];  // entry 64 always CasaVuota

extern Bitmap btm_pedone_bianco, btm_cavallo_bianco, btm_alfiere_bianco, btm_torre_bianco,
    btm_donna_bianco;
extern Bitmap btm_pedone_nero, btm_cavallo_nero, btm_alfiere_nero, btm_torre_nero, btm_donna_nero;
extern Bitmap btm_bianco, btm_nero, btm_occupazione;

extern Casa casa_pedone_bianco[8], casa_pedone_nero[8];
extern Casa casa_cavallo_bianco[10], casa_cavallo_nero[10];
extern Casa casa_alfiere_bianco[10], casa_alfiere_nero[10];
extern Casa casa_torre_bianco[10], casa_torre_nero[10];
extern Casa casa_donna_bianco[9], casa_donna_nero[9];
extern Casa casa_re_bianco, casa_re_nero;

extern Materiale materiale_del_bianco, materiale_del_nero;

extern uint64_t InfoPosizione;
extern uint64_t ContatoreMosse;  // plies played; even: White to move
extern Mossa ElencoMosse[513];   // entry ContatoreMosse is the last move
extern int32_t TurnoIniziale;    // side to move read from the FEN
extern uint64_t ChiaveHash;
extern uint64_t HashPedoni;

// Compile-time selection of a colour's (and kind's) variables, for code written once per colour.
template <Colore C, TipoPezzo K>
inline Bitmap &BtmPezzi() {
  static_assert(K != Re, "there is no king bitboard");
  if constexpr (C == Bianco) {
    if constexpr (K == Pedone)
      return btm_pedone_bianco;
    else if constexpr (K == Cavallo)
      return btm_cavallo_bianco;
    else if constexpr (K == Alfiere)
      return btm_alfiere_bianco;
    else if constexpr (K == Torre)
      return btm_torre_bianco;
    else
      return btm_donna_bianco;
  } else {
    if constexpr (K == Pedone)
      return btm_pedone_nero;
    else if constexpr (K == Cavallo)
      return btm_cavallo_nero;
    else if constexpr (K == Alfiere)
      return btm_alfiere_nero;
    else if constexpr (K == Torre)
      return btm_torre_nero;
    else
      return btm_donna_nero;
  }
}
template <Colore C>
inline Bitmap &BtmColore() {
  if constexpr (C == Bianco)
    return btm_bianco;
  else
    return btm_nero;
}
template <Colore C, TipoPezzo K>
inline Casa *ListaPezzi() {
  static_assert(K != Re, "there is no king list");
  if constexpr (C == Bianco) {
    if constexpr (K == Pedone)
      return casa_pedone_bianco;
    else if constexpr (K == Cavallo)
      return casa_cavallo_bianco;
    else if constexpr (K == Alfiere)
      return casa_alfiere_bianco;
    else if constexpr (K == Torre)
      return casa_torre_bianco;
    else
      return casa_donna_bianco;
  } else {
    if constexpr (K == Pedone)
      return casa_pedone_nero;
    else if constexpr (K == Cavallo)
      return casa_cavallo_nero;
    else if constexpr (K == Alfiere)
      return casa_alfiere_nero;
    else if constexpr (K == Torre)
      return casa_torre_nero;
    else
      return casa_donna_nero;
  }
}
template <Colore C>
inline Casa &CasaRe() {
  if constexpr (C == Bianco)
    return casa_re_bianco;
  else
    return casa_re_nero;
}
template <Colore C>
inline Materiale &MaterialeDi() {
  if constexpr (C == Bianco)
    return materiale_del_bianco;
  else
    return materiale_del_nero;
}

// ---------------------------------------------------------------------------------------------
// Keys. Fixed values, internal to a run, never stored.

extern const uint64_t hash_pedone_bianco_in[64], hash_cavallo_bianco_in[64],
    hash_alfiere_bianco_in[64], hash_torre_bianco_in[64], hash_donna_bianco_in[64],
    hash_re_bianco_in[64];
extern const uint64_t hash_pedone_nero_in[64], hash_cavallo_nero_in[64], hash_alfiere_nero_in[64],
    hash_torre_nero_in[64], hash_donna_nero_in[64], hash_re_nero_in[64];
// One key per castling right, index 0..3 = InfoPosizione bits 7..10 (K, Q, k, q).
extern const uint64_t HashDirittoArrocco[4];
// Indexed by the square of the pawn that just advanced two squares; non-zero only on 24..39.
extern const uint64_t HashPermessoEnpassantIn[64];

// Precombined: see the relations in chiavi.cpp.
extern const uint64_t HashSpostaPedone_bianco_in[64];  // by destination, 8..47
extern const uint64_t HashSpostaPedone_nero_in[64];    // by destination, 16..55
extern const uint64_t HashSpostaPedone2In[64];         // by destination, 24..39
extern const uint64_t HashCatturaEnpassantIn[64];      // by the captured pawn's square, 24..39
// King and rook keys before and after castling: White short, White long, Black short, Black long.
extern const uint64_t HashArrocco[4];

// The castling-right key of one right bit (arrocco_corto_bianco .. arrocco_lungo_nero).
inline uint64_t ChiaveDiritto(uint64_t bit_diritto) {
  return HashDirittoArrocco[__builtin_ctzll(bit_diritto) - 7];
}

template <Colore C, TipoPezzo K>
inline const uint64_t *HashPezzo() {
  if constexpr (C == Bianco) {
    if constexpr (K == Pedone)
      return hash_pedone_bianco_in;
    else if constexpr (K == Cavallo)
      return hash_cavallo_bianco_in;
    else if constexpr (K == Alfiere)
      return hash_alfiere_bianco_in;
    else if constexpr (K == Torre)
      return hash_torre_bianco_in;
    else if constexpr (K == Donna)
      return hash_donna_bianco_in;
    else
      return hash_re_bianco_in;
  } else {
    if constexpr (K == Pedone)
      return hash_pedone_nero_in;
    else if constexpr (K == Cavallo)
      return hash_cavallo_nero_in;
    else if constexpr (K == Alfiere)
      return hash_alfiere_nero_in;
    else if constexpr (K == Torre)
      return hash_torre_nero_in;
    else if constexpr (K == Donna)
      return hash_donna_nero_in;
    else
      return hash_re_nero_in;
  }
}

// ---------------------------------------------------------------------------------------------
// Geometry tables (constant).

extern const Casa AOvestDi[64], AEstDi[64], ANordDi[64], ASudDi[64];
extern const Casa ANordovestDi[64], ANordestDi[64], ASudovestDi[64], ASudestDi[64];
extern const Bitmap MscBersagliPedone_bianco_da[64];
extern const Bitmap MscBersagliPedone_nero_da[64];
extern const Bitmap MascheraMobilita_cavallo_in[64];
extern const Bitmap MascheraMobilita_re_in[64];
extern const Bitmap MascheraMobilita_torre_in[64];
extern const Bitmap MascheraMobilita_alfiere_in[64];
extern const Bitmap MascheraMobilita_donna_in[64];
extern const uint64_t FattoreMagicoMobilita_torre_in[64];
extern const uint64_t FattoreMagicoMobilita_alfiere_in[64];
extern const int32_t ShiftIndiceMobilita_torre_in[64];
extern const int32_t ShiftIndiceMobilita_alfiere_in[64];
// Start of each square's slice in DbMobilita.
extern const uint32_t mobilita_torre_da[64];
extern const uint32_t mobilita_alfiere_da[64];
extern const int32_t BitScanDatabase[64];

// Built at start-up by InizializzaInfoTraiettorie.
extern uint8_t Distanza[64][64];
extern Bitmap btm_InMezzo[64][64];
extern Bitmap BitmapTraiettorieDritteDa[64];
extern Bitmap BitmapTraiettorieDiagonaliDa[64];
extern Bitmap BitmapTraiettorieDa[64];

// Built at start-up by InizializzaDbMobilita: rook slices (96256 entries), then bishop slices.
inline constexpr uint32_t DimensioneDbMobilita = 101504;
extern Bitmap DbMobilita[DimensioneDbMobilita];

void InizializzaInfoTraiettorie();
void InizializzaDbMobilita();

inline Bitmap MobilitaTorre(Casa s, Bitmap occ) {
  return DbMobilita[mobilita_torre_da[s] +
                    (((occ & MascheraMobilita_torre_in[s]) * FattoreMagicoMobilita_torre_in[s]) >>
                     ShiftIndiceMobilita_torre_in[s])];
}
inline Bitmap MobilitaAlfiere(Casa s, Bitmap occ) {
  return DbMobilita[mobilita_alfiere_da[s] + (((occ & MascheraMobilita_alfiere_in[s]) *
                                               FattoreMagicoMobilita_alfiere_in[s]) >>
                                              ShiftIndiceMobilita_alfiere_in[s])];
}
// Lowest square of a non-empty set.
inline Casa BitScan(Bitmap b) {
  return Casa(BitScanDatabase[((b & (0 - b)) * 0x07EDD5E59A4E28C2ull) >> 58]);
}

// ---------------------------------------------------------------------------------------------
// Emptying the board and placing pieces. The caller guarantees distinct empty squares 0..63 and
// at most the list capacities.

void SvuotaScacchiera();

void inserisci_pedone_bianco(Casa s);
void inserisci_cavallo_bianco(Casa s);
void inserisci_alfiere_bianco(Casa s);
void inserisci_torre_bianco(Casa s);
void inserisci_donna_bianco(Casa s);
void inserisci_re_bianco(Casa s);
void inserisci_pedone_nero(Casa s);
void inserisci_cavallo_nero(Casa s);
void inserisci_alfiere_nero(Casa s);
void inserisci_torre_nero(Casa s);
void inserisci_donna_nero(Casa s);
void inserisci_re_nero(Casa s);

// ---------------------------------------------------------------------------------------------
// FEN loader: 1 when the text was accepted, 0 when rejected (the board is then half built).
// Needs SvuotaScacchiera just before and the geometry tables built.

int CaricaPosizioneDaStringaFen(const char *testo);

// ---------------------------------------------------------------------------------------------
// Attack test: 1 when colour C attacks s in the current position, else 0. What stands on s does
// not matter.

// The same test through the occupancy `occ` in place of btm_occupazione: a king's make routine
// asks it about its destination with an occupancy that has the king off its square, leaving
// btm_occupazione as it is.
template <Colore C>
inline int AttaccanoPezziCon(Casa s, Bitmap occ) {
  constexpr Colore A = C;  // the attacking colour
  // Pawns of colour A that attack s stand where a pawn of the other colour on s would attack.
  const Bitmap da_pedoni =
      A == Bianco ? MscBersagliPedone_nero_da[s] : MscBersagliPedone_bianco_da[s];
  if (da_pedoni & BtmPezzi<A, Pedone>()) return 1;
  if (Distanza[CasaRe<A>()][s] == 1) return 1;
  if (MascheraMobilita_cavallo_in[s] & BtmPezzi<A, Cavallo>()) return 1;
  const Bitmap donne = BtmPezzi<A, Donna>();
  if (MobilitaAlfiere(s, occ) & (BtmPezzi<A, Alfiere>() | donne)) return 1;
  if (MobilitaTorre(s, occ) & (BtmPezzi<A, Torre>() | donne)) return 1;
  return 0;
}
template <Colore C>
inline int AttaccanoPezzi(Casa s) {
  return AttaccanoPezziCon<C>(s, btm_occupazione);
}
inline int attaccano_pezzi_del_bianco(Casa s) {
  return AttaccanoPezzi<Bianco>(s);
}
inline int attaccano_pezzi_del_nero(Casa s) {
  return AttaccanoPezzi<Nero>(s);
}

// ---------------------------------------------------------------------------------------------
// Move generators. Each writes from p on and returns one past the last word written; no
// capacity check. In check only moves that may answer it are written; legality of the rest is
// decided by the make routines.

Mossa *genera_TutteLeMosse_del_bianco(Mossa *p);
Mossa *genera_TutteLeMosse_del_nero(Mossa *p);
// Captures, en passant and promotions.
Mossa *genera_MosseTattiche_del_bianco(Mossa *p);
Mossa *genera_MosseTattiche_del_nero(Mossa *p);
// Everything else (quiet steps, double steps, quiet piece and king moves, castling).
Mossa *genera_noncatture_del_bianco(Mossa *p);
Mossa *genera_noncatture_del_nero(Mossa *p);
