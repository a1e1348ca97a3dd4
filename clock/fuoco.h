// The focus: the line where the cursor rests for the screen reader, and its navigation keys.
#pragma once

#include <cstdint>

// The focus line, from the command field (0) up to the blank row under the header (8).
extern int32_t fuoco;

constexpr int32_t FuocoComando = 0;      // the command field
constexpr int32_t FuocoTempoNero = 1;    // black's time
constexpr int32_t FuocoTempoBianco = 2;  // white's time
constexpr int32_t FuocoMassimo = 8;      // the top: the blank row under the header
// The time line of each side, indexed by colour.
constexpr int32_t FuocoTempo[2] = {FuocoTempoBianco, FuocoTempoNero};

void gotoxy(int32_t x, int32_t y);
// Puts the cursor on the focus line: in the command field after the typed characters.
void ImpostaFocus();
void comando_home();
void comando_end();
void comando_FrecciaSu();
void comando_FrecciaGiu();
