// Leaves per second of the make-and-take-back walk: generator, make and take-back of every
// move, through the library's own walk.

#include <benchmark/benchmark.h>

#include "bench/posizioni_bench.h"
#include "diagnostics/diagnostica.h"

namespace {

// The library's own leaf-counting walk, the one the perft tool times.
void Perft(benchmark::State &state, const char *fen, int profondita) {
  if (!bench::Prepara(fen)) {
    state.SkipWithError("FEN rejected");
    return;
  }
  uint64_t foglie = 0;
  for (auto _ : state) {
    const uint64_t n = ContaFoglie(profondita);
    benchmark::DoNotOptimize(n);
    foglie += n;
  }
  state.counters["leaves/s"] = benchmark::Counter(double(foglie), benchmark::Counter::kIsRate);
}

void BM_PerftPosizioneIniziale(benchmark::State &state) {
  Perft(state, bench::Posizioni[0], 5);
}
void BM_PerftKiwipete(benchmark::State &state) {
  Perft(state, bench::Posizioni[1], 4);
}

}  // namespace

BENCHMARK(BM_PerftPosizioneIniziale)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerftKiwipete)->Unit(benchmark::kMillisecond);
