// The checks that the fuzz targets of the command field and of the whole program make after
// every step: the board model, the packed state, and the bounds the program keeps.
#pragma once

#include <cstdint>

#include "clock/campo_comando.h"
#include "clock/notazione.h"
#include "diagnostics/diagnostica.h"
#include "takeback/ritira_mossa.h"
#include "tests/fuzz/stato_posizione.h"

namespace fuzz {

inline bool PartitaCoerente() {
  ControllaPosizione(0);
  return ReportControlloPosizione.LunghezzaReport == 0 && StatoCoerente() &&
         FineMosseGenerate >= BufferMosseGenerate &&
         FineMosseGenerate <= BufferMosseGenerate + DimensioneBufferMosse &&
         ContatoreMosse < uint64_t(PliMassimi) && CharatteriInComando >= 0 &&
         CharatteriInComando <= LunghezzaComando;
}

}  // namespace fuzz
