// Cost of the hot path of the legal-move list and of perft: generate every move of a position,
// make each through the make table and take each made move back through the take-back table.
#include <benchmark/benchmark.h>

#include "makemove/fai_mossa.h"
#include "bench/posizioni_bench.h"
#include "position/posizione.h"
#include "takeback/ritira_mossa.h"

namespace {

using bench::Posizioni;
using bench::Prepara;

// The per-ply values of the current position, as every caller stores them before making.
inline void SalvaPly() {
  const uint64_t n = ContatoreMosse;
  backup_ChiaveHash[n] = ChiaveHash;
  backup_HashPedoni[n] = HashPedoni;
  backup_InfoPosizione[n] = InfoPosizione;
}

// Generates, makes and takes back every move of the position once; answers the moves made.
inline int64_t FaiERitiraTutte() {
  Mossa buffer[CapacitaGeneratore];
  const bool nero = ContatoreMosse & 1;
  Mossa *fine =
      nero ? genera_TutteLeMosse_del_nero(buffer) : genera_TutteLeMosse_del_bianco(buffer);
  const RoutineFaiMossa *fai = nero ? fai_mossa_del_nero : fai_mossa_del_bianco;
  const RoutineRitira *ritira = nero ? ritira_mossa_del_nero : ritira_mossa_del_bianco;
  SalvaPly();
  int64_t fatte = 0;
  for (Mossa *p = buffer; p != fine; ++p) {
    const auto tipo = static_cast<uint32_t>(*p >> 12);
    if (fai[tipo](*p)) {
      ritira[tipo](*p);
      ++fatte;
    }
  }
  return fatte;
}

void FaiRitiraPosizione(benchmark::State &stato) {
  Prepara(Posizioni[stato.range(0)]);
  int64_t fatte = 0;
  for (auto _ : stato) {
    fatte += FaiERitiraTutte();
    benchmark::ClobberMemory();
  }
  stato.counters["mosse_fatte"] = benchmark::Counter(double(fatte), benchmark::Counter::kIsRate);
}
BENCHMARK(FaiRitiraPosizione)->Name("genera_fai_ritira")->DenseRange(0, 4);

}  // namespace
