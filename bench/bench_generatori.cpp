// Cost of generating all moves of a few positions.
#include <benchmark/benchmark.h>

#include "bench/posizioni_bench.h"
#include "position/posizione.h"

namespace {

using bench::Posizioni;
using bench::Prepara;

// Both generators are template arguments, so one body times three kinds of generation; the side to
// move is read once, before the timed loop.
template <Mossa *(*Bianco)(Mossa *), Mossa *(*Nero)(Mossa *)>
void Genera(benchmark::State &stato) {
  Prepara(Posizioni[stato.range(0)]);
  Mossa buffer[256];
  const auto generatore = ContatoreMosse & 1 ? Nero : Bianco;
  int64_t mosse = 0;
  for (auto _ : stato) {
    Mossa *fine = generatore(buffer);
    // The end pointer and the clobbered memory count as used, so the compiler can't drop the moves
    // written to the buffer.
    benchmark::DoNotOptimize(fine);
    benchmark::ClobberMemory();
    mosse += fine - buffer;
  }
  stato.counters["mosse"] = benchmark::Counter(double(mosse), benchmark::Counter::kIsRate);
}

// DenseRange includes both ends: 0 to 4 runs the five entries of Posizioni.
BENCHMARK(Genera<genera_TutteLeMosse_del_bianco, genera_TutteLeMosse_del_nero>)
    ->Name("genera_TutteLeMosse")
    ->DenseRange(0, 4);
BENCHMARK(Genera<genera_MosseTattiche_del_bianco, genera_MosseTattiche_del_nero>)
    ->Name("genera_MosseTattiche")
    ->DenseRange(0, 4);
BENCHMARK(Genera<genera_noncatture_del_bianco, genera_noncatture_del_nero>)
    ->Name("genera_noncatture")
    ->DenseRange(0, 4);

}  // namespace
