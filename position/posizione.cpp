// The position globals, emptying the board and placing pieces.
#include "position/posizione.h"

CodicePezzo PezzoIn[65];

Bitmap btm_pedone_bianco, btm_cavallo_bianco, btm_alfiere_bianco, btm_torre_bianco,
    btm_donna_bianco;
Bitmap btm_pedone_nero, btm_cavallo_nero, btm_alfiere_nero, btm_torre_nero, btm_donna_nero;
Bitmap btm_bianco, btm_nero, btm_occupazione;

Casa casa_pedone_bianco[8], casa_pedone_nero[8];
Casa casa_cavallo_bianco[10], casa_cavallo_nero[10];
Casa casa_alfiere_bianco[10], casa_alfiere_nero[10];
Casa casa_torre_bianco[10], casa_torre_nero[10];
Casa casa_donna_bianco[9], casa_donna_nero[9];
Casa casa_re_bianco, casa_re_nero;

Materiale materiale_del_bianco, materiale_del_nero;

uint64_t InfoPosizione;
uint64_t ContatoreMosse;
Mossa ElencoMosse[513];
int32_t TurnoIniziale;
uint64_t ChiaveHash;
uint64_t HashPedoni;

void SvuotaScacchiera() {
  // Covers entry 64 too, so looking up NessunaCasa reads as empty. Zero would not do as a filler:
  // it is the code of the first white pawn.
  for (auto &codice : PezzoIn) codice = CasaVuota;
  HashPedoni = ChiaveHash = 0;
  // The material bytes are also the list lengths, so zeroing them empties the square lists; old
  // entries stay behind but lie past the count.
  materiale_del_nero = materiale_del_bianco = 0;
  btm_occupazione = btm_nero = btm_bianco = 0;
  btm_pedone_bianco = btm_cavallo_bianco = btm_alfiere_bianco = btm_torre_bianco =
      btm_donna_bianco = 0;
  btm_pedone_nero = btm_cavallo_nero = btm_alfiere_nero = btm_torre_nero = btm_donna_nero = 0;
  // Zero is not the "no check" state: both checker fields then read 0, which is a8. NessunoScacco
  // is the value for that.
  InfoPosizione = 0;
  ContatoreMosse = 0;
  ElencoMosse[0] = 0;
}

namespace {

template <Colore C, TipoPezzo K>
inline void Inserisci(Casa s) {
  const Bitmap bit = Bit(s);
  // A king has no bitboard, list or material count; it enters only the colour set, the occupancy
  // and the key.
  if constexpr (K == Re) {
    PezzoIn[s] = CodiceDi(Re, C);
    CasaRe<C>() = s;
  } else {
    BtmPezzi<C, K>() ^= bit;
    // The count before the increment is the next free list slot. A third white knight gets n = 2
    // and code 0x22.
    const uint64_t n = ContaPezzi(MaterialeDi<C>(), K);
    PezzoIn[s] = CodiceDi(K, C) | n;
    ListaPezzi<C, K>()[n] = s;
    MaterialeDi<C>() += IncrementoMateriale[K];
    if constexpr (K == Pedone) HashPedoni ^= HashPezzo<C, K>()[s];
  }
  // XOR places a piece only on an empty square; on an occupied one it would clear the bit.
  BtmColore<C>() ^= bit;
  btm_occupazione ^= bit;
  ChiaveHash ^= HashPezzo<C, K>()[s];
}

}  // namespace

void inserisci_pedone_bianco(Casa s) {
  Inserisci<Bianco, Pedone>(s);
}
void inserisci_cavallo_bianco(Casa s) {
  Inserisci<Bianco, Cavallo>(s);
}
void inserisci_alfiere_bianco(Casa s) {
  Inserisci<Bianco, Alfiere>(s);
}
void inserisci_torre_bianco(Casa s) {
  Inserisci<Bianco, Torre>(s);
}
void inserisci_donna_bianco(Casa s) {
  Inserisci<Bianco, Donna>(s);
}
void inserisci_re_bianco(Casa s) {
  Inserisci<Bianco, Re>(s);
}
void inserisci_pedone_nero(Casa s) {
  Inserisci<Nero, Pedone>(s);
}
void inserisci_cavallo_nero(Casa s) {
  Inserisci<Nero, Cavallo>(s);
}
void inserisci_alfiere_nero(Casa s) {
  Inserisci<Nero, Alfiere>(s);
}
void inserisci_torre_nero(Casa s) {
  Inserisci<Nero, Torre>(s);
}
void inserisci_donna_nero(Casa s) {
  Inserisci<Nero, Donna>(s);
}
void inserisci_re_nero(Casa s) {
  Inserisci<Nero, Re>(s);
}
