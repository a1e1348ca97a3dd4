// The legal-move list and the per-ply stacks.

#include "takeback/ritira_mossa.h"

uint64_t backup_ChiaveHash[DimensionePile];
uint64_t backup_HashPedoni[DimensionePile];
uint64_t backup_InfoPosizione[DimensionePile];

Mossa BufferMosseGenerate[DimensioneBufferMosse];
Mossa *FineMosseGenerate = BufferMosseGenerate;

namespace {
// The generator writes here, with room for its longest output; the legal moves are then copied
// into BufferMosseGenerate, in the order that the filter leaves them.
Mossa MosseGenerate[CapacitaGeneratore];
}  // namespace

void GeneraMosseLegali() {
  const uint64_t n = ContatoreMosse;
  FineMosseGenerate = BufferMosseGenerate;
  // The stacks have no entry past ply 511: such a position gets no list.
  if (n >= DimensionePile) return;
  const bool nero = (n & 1) != 0;
  Mossa *fine = nero ? genera_TutteLeMosse_del_nero(MosseGenerate)
                     : genera_TutteLeMosse_del_bianco(MosseGenerate);
  SalvaPly();

  Mossa *p = MosseGenerate;
  while (p < fine) {
    const Mossa m = *p;
    if (FaiMossa(m)) {
      // Undone exactly as the take-back command does it.
      RitiraUltimaMossa();
      ++p;
    } else {
      // The last untested move takes the refused one's slot and is tried next.
      --fine;
      *p = *fine;
    }
  }

  Mossa *q = BufferMosseGenerate;
  for (const Mossa *r = MosseGenerate; r < fine && q < BufferMosseGenerate + DimensioneBufferMosse;
       ++r)
    *q++ = *r;
  FineMosseGenerate = q;
}
