// Cost of generating all moves of a few positions.
#include <benchmark/benchmark.h>

#include "position/posizione.h"

namespace {

const char *const Posizioni[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
};

void Prepara(const char *fen) {
  static const bool tabelle = [] {
    InizializzaInfoTraiettorie();
    InizializzaDbMobilita();
    return true;
  }();
  (void)tabelle;
  SvuotaScacchiera();
  CaricaPosizioneDaStringaFen(fen);
}

template <Mossa *(*Bianco)(Mossa *), Mossa *(*Nero)(Mossa *)>
void Genera(benchmark::State &stato) {
  Prepara(Posizioni[stato.range(0)]);
  Mossa buffer[256];
  const auto generatore = ContatoreMosse & 1 ? Nero : Bianco;
  int64_t mosse = 0;
  for (auto _ : stato) {
    Mossa *fine = generatore(buffer);
    benchmark::DoNotOptimize(fine);
    benchmark::ClobberMemory();
    mosse += fine - buffer;
  }
  stato.counters["mosse"] = benchmark::Counter(double(mosse), benchmark::Counter::kIsRate);
}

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
