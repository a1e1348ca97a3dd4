// The game file "game.pgn", the move list "MoveList.txt" and the guide "readme.html".
#pragma once

#include <cstddef>
#include <cstdint>

struct VoceComando {
  const char *tasti;
  const char *funzione;
};
constexpr int32_t NumeroComandi = 21;
constexpr int32_t NumeroNote = 9;
extern const VoceComando Comandi[NumeroComandi];
extern const char *const Nota[NumeroNote];

// The game has changed since the last successful save, or since the new game: a move, a
// take-back, an adjudication or its revocation.
extern bool PartitaNonSalvata;
// Whether the game holds anything to keep: a move or a result. One that holds neither (a game
// whose every move was taken back included) is neither offered for saving nor kept at a way out.
bool PartitaDaTenere();

// Answers whether "game.pgn" was written; on failure the user has had a notice naming it.
bool SalvaPartita();
// Registered at start-up for the ways out that offer no save (the terminal closed, the process
// told to end): when the game has changed since its last save and is worth keeping
// (PartitaDaTenere), writes it, with SalvaPartita's text, to a file of its own beside game.pgn,
// "game-YYYYMMDD-HHMMSS.pgn" (UTC; "-2" and on before the extension when the name is taken), never
// over game.pgn or any other file. Shows no box.
void SalvaPartitaDiEmergenza();
// Whether the first `lunghezza` characters of `nome` name a game that SalvaPartitaDiEmergenza
// writes: "game-" and ".pgn" around digits and dashes (game-20270101-120000.pgn,
// game-20270101-120000-2.pgn), or game-unsaved.pgn.
bool NomePartitaTenuta(const char *nome, size_t lunghezza);
void comandoSalvaPartita();
// Answers whether "MoveList.txt" was written, as SalvaPartita does.
bool ScriviElencoMosse();
void ScriviElencoComandi();
