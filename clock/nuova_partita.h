// A new game from FEN text, and the take-back of the last ply.
#pragma once

extern const char FenIniziale[];
void NuovaPartita(const char *fen);
void comando_RitiraUltimaMossa();
