// Leaves per second of the library's leaf-counting walk (generator, make and take-back above the
// last ply, the legality probes at it) and positions per second of the speed-test walk, which
// makes and takes back every move.

#include <benchmark/benchmark.h>

#include "bench/posizioni_bench.h"
#include "diagnostics/diagnostica.h"

namespace {

// Times `cammino` (which answers what it counted) from the position, as a rate named `unita`.
template <typename Cammino>
void Misura(benchmark::State &state, const char *fen, const char *unita, Cammino cammino) {
  if (!bench::Prepara(fen)) {
    state.SkipWithError("FEN rejected");
    return;
  }
  uint64_t contati = 0;
  for (auto _ : state) {
    const uint64_t n = cammino();
    benchmark::DoNotOptimize(n);
    contati += n;
  }
  state.counters[unita] = benchmark::Counter(double(contati), benchmark::Counter::kIsRate);
}

// The library's own leaf-counting walk, the one the perft tool times.
void Perft(benchmark::State &state, const char *fen, int profondita) {
  Misura(state, fen, "leaves/s", [profondita] { return ContaFoglie(profondita); });
}

// The speed-test walk: every leaf made and taken back.
void Velocita(benchmark::State &state, const char *fen, int profondita) {
  Misura(state, fen, "positions/s", [profondita] {
    PosizioniValutate = 0;
    (ContatoreMosse & 1 ? TestVelocita_del_nero : TestVelocita_del_bianco)(profondita);
    return uint64_t(PosizioniValutate);
  });
}

void BM_PerftPosizioneIniziale(benchmark::State &state) {
  Perft(state, bench::Posizioni[0], 5);
}
void BM_PerftKiwipete(benchmark::State &state) {
  Perft(state, bench::Posizioni[1], 4);
}

void BM_VelocitaPosizioneIniziale(benchmark::State &state) {
  Velocita(state, bench::Posizioni[0], 5);
}
void BM_VelocitaKiwipete(benchmark::State &state) {
  Velocita(state, bench::Posizioni[1], 4);
}

}  // namespace

BENCHMARK(BM_PerftPosizioneIniziale)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerftKiwipete)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VelocitaPosizioneIniziale)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VelocitaKiwipete)->Unit(benchmark::kMillisecond);
