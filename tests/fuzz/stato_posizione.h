// A check of the packed position state that the consistency check leaves out: the checking
// pieces recorded for the side to move (a discovered check alone sits in the second field) are
// exactly the pieces that attack its king, the side that has just moved is not in check, every
// castling right has its king and rook at home, en passant follows a double step, and the
// unused high bits are clear.
#pragma once

#include "position/posizione.h"

namespace fuzz {

// The pieces of colour A that attack the square k.
template <Colore A>
Bitmap Attaccanti(Casa k) {
  const Bitmap pedoni_da =
      A == Nero ? MscBersagliPedone_bianco_da[k] : MscBersagliPedone_nero_da[k];
  const Bitmap donne = BtmPezzi<A, Donna>();
  Bitmap re = 0;
  const Casa re_a = A == Bianco ? casa_re_bianco : casa_re_nero;
  if (MascheraMobilita_re_in[k] & (Bitmap(1) << re_a)) re = Bitmap(1) << re_a;
  return (pedoni_da & BtmPezzi<A, Pedone>()) |
         (MascheraMobilita_cavallo_in[k] & BtmPezzi<A, Cavallo>()) |
         (MobilitaAlfiere(k, btm_occupazione) & (BtmPezzi<A, Alfiere>() | donne)) |
         (MobilitaTorre(k, btm_occupazione) & (BtmPezzi<A, Torre>() | donne)) | re;
}

inline bool StatoCoerente() {
  const bool nero = (ContatoreMosse & 1) != 0;
  const Bitmap scacchi = nero ? Attaccanti<Bianco>(casa_re_nero) : Attaccanti<Nero>(casa_re_bianco);
  const Bitmap scacchi_al_mosso =
      nero ? Attaccanti<Nero>(casa_re_bianco) : Attaccanti<Bianco>(casa_re_nero);
  if (scacchi_al_mosso != 0) return false;

  const Casa s1 = casa_scacco1(InfoPosizione), s2 = casa_scacco2(InfoPosizione);
  if (s1 > NessunaCasa || s2 > NessunaCasa) return false;
  if (s1 != NessunaCasa && s1 == s2) return false;
  Bitmap dichiarati = 0;
  if (s1 != NessunaCasa) dichiarati |= Bitmap(1) << s1;
  if (s2 != NessunaCasa) dichiarati |= Bitmap(1) << s2;
  if (dichiarati != scacchi) return false;

  if ((InfoPosizione & (arrocco_corto_bianco | arrocco_lungo_bianco)) && casa_re_bianco != 60)
    return false;
  if ((InfoPosizione & (arrocco_corto_nero | arrocco_lungo_nero)) && casa_re_nero != 4)
    return false;
  if ((InfoPosizione & arrocco_corto_bianco) && (PezzoIn[63] & 0xf0) != 0x60) return false;
  if ((InfoPosizione & arrocco_lungo_bianco) && (PezzoIn[56] & 0xf0) != 0x60) return false;
  if ((InfoPosizione & arrocco_corto_nero) && (PezzoIn[7] & 0xf0) != 0x70) return false;
  if ((InfoPosizione & arrocco_lungo_nero) && (PezzoIn[0] & 0xf0) != 0x70) return false;
  // En passant: the last move was a double step of the side that has just moved.
  if (InfoPosizione & permesso_enpassant) {
    const Mossa ultima = ElencoMosse[ContatoreMosse];
    const uint8_t pedone = nero ? 0x00 : 0x10;  // kind and colour bits of that side's pawn
    if (tipo_mossa(ultima) != TipoPedoneAvanza2 ||
        (PezzoIn[casa_destinazione(ultima)] & 0xf0) != pedone)
      return false;
  }
  return (InfoPosizione >> 26) == 0;
}

}  // namespace fuzz
