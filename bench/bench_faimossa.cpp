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

// Generates, makes and takes back every move of colour C, to move, once; answers the moves made.
template <Colore C>
inline int64_t FaiERitiraTutte() {
  Mossa buffer[CapacitaGeneratore];
  Mossa *fine =
      C == Nero ? genera_TutteLeMosse_del_nero(buffer) : genera_TutteLeMosse_del_bianco(buffer);
  SalvaPly();
  int64_t fatte = 0;
  for (Mossa *p = buffer; p != fine; ++p) {
    if (FaiMossa<C>(*p)) {
      RitiraMossa<C>(*p);
      ++fatte;
    }
  }
  return fatte;
}

void FaiRitiraPosizione(benchmark::State &stato) {
  Prepara(Posizioni[stato.range(0)]);
  int64_t fatte = 0;
  for (auto _ : stato) {
    fatte += ContatoreMosse & 1 ? FaiERitiraTutte<Nero>() : FaiERitiraTutte<Bianco>();
    benchmark::ClobberMemory();
  }
  stato.counters["mosse_fatte"] = benchmark::Counter(double(fatte), benchmark::Counter::kIsRate);
}
BENCHMARK(FaiRitiraPosizione)->Name("genera_fai_ritira")->DenseRange(0, 4);

}  // namespace
