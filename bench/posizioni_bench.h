// The positions the engine benchmarks share, and loading one of them.
#pragma once

#include "position/posizione.h"

namespace bench {

inline const char *const Posizioni[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
};

// Builds the tables once, then loads `fen` on an emptied board; answers whether it loaded.
inline bool Prepara(const char *fen) {
  static const bool tabelle = [] {
    InizializzaInfoTraiettorie();
    InizializzaDbMobilita();
    return true;
  }();
  (void)tabelle;
  SvuotaScacchiera();
  return CaricaPosizioneDaStringaFen(fen) == 1;
}

}  // namespace bench
