// Leaves per second of the make-and-take-back walk: generator, make and take-back of every
// move, as the speed self-test walks it (one list per ply, the per-ply stacks filled first).

#include <benchmark/benchmark.h>

#include "makemove/fai_mossa.h"
#include "position/posizione.h"
#include "takeback/ritira_mossa.h"

namespace {

Mossa Liste[64][CapacitaGeneratore];

template <Colore C>
uint64_t Foglie(int profondita) {
  const uint64_t n = ContatoreMosse;
  Mossa *const lista = Liste[n & 63];
  Mossa *const fine =
      C == Bianco ? genera_TutteLeMosse_del_bianco(lista) : genera_TutteLeMosse_del_nero(lista);
  backup_ChiaveHash[n] = ChiaveHash;
  backup_HashPedoni[n] = HashPedoni;
  backup_InfoPosizione[n] = InfoPosizione;
  const auto &fai = C == Bianco ? fai_mossa_del_bianco : fai_mossa_del_nero;
  const auto &ritira = C == Bianco ? ritira_mossa_del_bianco : ritira_mossa_del_nero;
  uint64_t foglie = 0;
  for (Mossa *p = lista; p < fine; ++p) {
    const Mossa m = *p;
    if (!fai[m >> 12](m)) continue;
    foglie += profondita == 1 ? 1 : Foglie<Avversario(C)>(profondita - 1);
    const Mossa u = ElencoMosse[ContatoreMosse];
    ritira[u >> 12](u);
  }
  return foglie;
}

void Perft(benchmark::State &state, const char *fen, int profondita) {
  static const bool tabelle = [] {
    InizializzaInfoTraiettorie();
    InizializzaDbMobilita();
    return true;
  }();
  benchmark::DoNotOptimize(tabelle);
  SvuotaScacchiera();
  if (!CaricaPosizioneDaStringaFen(fen)) {
    state.SkipWithError("FEN rejected");
    return;
  }
  uint64_t foglie = 0;
  for (auto _ : state) {
    const uint64_t n = ContatoreMosse & 1 ? Foglie<Nero>(profondita) : Foglie<Bianco>(profondita);
    benchmark::DoNotOptimize(n);
    foglie += n;
  }
  state.counters["leaves/s"] = benchmark::Counter(double(foglie), benchmark::Counter::kIsRate);
}

void BM_PerftPosizioneIniziale(benchmark::State &state) {
  Perft(state, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 5);
}
void BM_PerftKiwipete(benchmark::State &state) {
  Perft(state, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 4);
}

}  // namespace

BENCHMARK(BM_PerftPosizioneIniziale)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerftKiwipete)->Unit(benchmark::kMillisecond);
