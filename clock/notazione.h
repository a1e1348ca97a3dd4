// The notation of a move just made, the new legal-move list and the detection of game ends.
#pragma once

#include <cstdint>

// Plies a game can hold: the per-ply stacks and the notation list have this many entries.
constexpr int32_t PliMassimi = 512;

extern char ElencoStringaMossa[PliMassimi][8];
extern int32_t Ripetizioni;
extern int32_t PosizioneRipetuta[2];
// Plies since the last capture or pawn move, per ply of the game. Unlike the 7-bit half-move
// clock it does not wrap, so the 150-ply adjudication and the repetition scan see the whole run.
extern int32_t PliReversibili[PliMassimi];

void AnnotaMossa(uint64_t mossa);
// Looks for earlier occurrences of the current position; fills Ripetizioni/PosizioneRipetuta.
void CercaRipetizioni();
