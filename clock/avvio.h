// Start-up, the main loop and the key table, leaving and the new-game command.
#pragma once

#include <cstdint>

#include "platform/piattaforma.h"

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
