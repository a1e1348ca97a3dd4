// The game file "game.pgn", the move list "MoveList.txt" and the guide "readme.html".
#pragma once

#include <cstdint>

struct VoceComando {
  const char *tasti;
  const char *funzione;
};
constexpr int32_t NumeroComandi = 21;
constexpr int32_t NumeroNote = 9;
extern const VoceComando Comandi[NumeroComandi];
extern const char *const Nota[NumeroNote];

// Answers whether "game.pgn" was written; on failure the user has had a notice naming it.
bool SalvaPartita();
void comandoSalvaPartita();
// Answers whether "MoveList.txt" was written, as SalvaPartita does.
bool ScriviElencoMosse();
void ScriviElencoComandi();
