// The program around the clock: start-up, the main loop and the key table, the typed-move
// interpreter, the notation of moves and the detection of game ends, the new game and the
// take-back, the game file, the move list, the guide and the light/dark-square dump.
#pragma once

#include <cstdint>

#include "platform/piattaforma.h"

// ---------------------------------------------------------------------------------------------
// Start-up, main loop and key table.

extern ManigliaFinestra hWindow;  // owner of every message box
extern uint32_t fdwSaveOldMode;   // console input mode found at start-up, restored at exit

constexpr int32_t DimensioneComandoVisualizza = 32;
extern char ComandoVisualizzaListaMosse[DimensioneComandoVisualizza];
extern char ComandoVisualizzaListaComandi[DimensioneComandoVisualizza];
extern char ComandoVisualizzaPartitaPgn[DimensioneComandoVisualizza];

// Records read from the console in one pass of the loop, at most.
constexpr uint32_t RecordPerPasso = 128;

void inizializza();
[[noreturn]] void ChiudiIlProgramma();
void comando_esci();
void comando_NuovaPartita();
// One key-down record through the key table.
void EseguiTasto(const RecordInput &record);
// One pass of the main loop: the running time, then up to RecordPerPasso waiting records.
void PassoCicloPrincipale();
// The whole program: start-up, the first game, then the loop for ever.
[[noreturn]] void EseguiProgramma();

// ---------------------------------------------------------------------------------------------
// Typed moves.

constexpr int8_t ValoreSconosciuto = 8;

struct StrutturaDettagliMossa {
  int8_t tipo_pezzo;
  int8_t tipo_promozione;
  int8_t colonna_partenza;
  int8_t riga_partenza;
  int8_t colonna_destinazione;
  int8_t riga_destinazione;
};
extern StrutturaDettagliMossa DettagliMossa;

extern const char CaratteriUtili[];      // "12345678abcdefghNBRQK0"
extern const char ColonnaInMaiuscolo[];  // "ACDEFGH"
extern const char PezzoInMinuscolo[];    // "nrqk"
extern const char Oo[];                  // "Oo"

void InterpretaComando();
int32_t LeggiDettagliMossaDaComando();
uint64_t TrovaMossaCompatibile();
uint64_t FaiMossaInComando();

// Plies a game can hold: the per-ply stacks and the notation list have this many entries.
constexpr int32_t PliMassimi = 512;

// ---------------------------------------------------------------------------------------------
// New game and take-back.

extern const char FenIniziale[];
void NuovaPartita(const char *fen);
void comando_RitiraUltimaMossa();

// ---------------------------------------------------------------------------------------------
// Notation and game end.

extern char ElencoStringaMossa[PliMassimi][8];
extern int32_t Ripetizioni;
extern int32_t PosizioneRipetuta[2];
// Plies since the last capture or pawn move, per ply of the game. Unlike the 7-bit half-move
// clock it does not wrap, so the 150-ply adjudication and the repetition scan see the whole run.
extern int32_t PliReversibili[PliMassimi];

void AnnotaMossa(uint64_t mossa);
// Looks for earlier occurrences of the current position; fills Ripetizioni/PosizioneRipetuta.
void CercaRipetizioni();

// ---------------------------------------------------------------------------------------------
// Game file, move list and guide.

struct VoceComando {
  const char *tasti;
  const char *funzione;
};
constexpr int32_t NumeroComandi = 21;
constexpr int32_t NumeroNote = 9;
extern const VoceComando Comandi[NumeroComandi];
extern const char *const Nota[NumeroNote];

// The game holds a move or a take-back that no save has written: one made since the last
// successful save, or since the new game.
extern bool PartitaNonSalvata;

// Answers whether "game.pgn" was written; on failure the user has had a notice naming it.
bool SalvaPartita();
// Registered at start-up for the ways out that offer no save (the terminal closed, the process
// told to end): when the game holds unsaved moves, writes it, with SalvaPartita's text, to a
// file of its own beside game.pgn, "game-YYYYMMDD-HHMMSS.pgn" (UTC; "-2" and on before the
// extension when the name is taken), never over game.pgn or any other file. Shows no box.
void SalvaPartitaDiEmergenza();
void comandoSalvaPartita();
// Answers whether "MoveList.txt" was written, as SalvaPartita does.
bool ScriviElencoMosse();
void ScriviElencoComandi();

// ---------------------------------------------------------------------------------------------
// Light and dark square dump.

void StampaChiaroScuro();
// 16 lower-case hexadecimal digits; the static buffer is overwritten by the next call.
char *str_esadecimale(uint64_t valore);
// The 8 x 8 picture of a bitmap; the static buffer is overwritten by the next call.
char *StringaBitmap(uint64_t bitmap);
