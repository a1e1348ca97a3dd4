// What the files of the Win32 backend share: the console's handles and the steps that more than
// one of them takes. Each is defined in the file named above it.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace win32 {

// console.cpp
// The standard handles, taken once at start-up. The cursor alone is placed through the handle
// that GetStdHandle gives at each placement.
extern HANDLE hStdin;
extern HANDLE hStdout;

// uscite.cpp: the console as found, given back on every way out; the ways out that come from
// outside.
extern bool ingresso_console, uscita_console;
void PrendiConsole();
void UscitaChiesta();
bool AttendiIngresso(DWORD ms);
UINT_PTR ApriVeglia();
void ChiudiVeglia(UINT_PTR veglia);

// dimensione_console.cpp: a console window smaller than the screen.
void CopiaScrittura(const char *testo, size_t lunghezza);
void CopiaCursore(int16_t x, int16_t y);
void VerificaDimensioneConsole();

}  // namespace win32
