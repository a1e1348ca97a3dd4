// The POSIX terminal backend of the platform seam: what tests and the other files of the backend
// reach beyond the seam itself.
#pragma once

#include <cstdint>

#include "platform/avviso_dimensione.h"

namespace terminale {

constexpr int Colonne = avviso_dimensione::Colonne;
constexpr int Righe = avviso_dimensione::Righe;

// A lone ESC is the Escape key once no byte has followed it for this long.
constexpr uint32_t AttesaEscMs = 50;
// Console_EventiInAttesa waits at most this long for input before answering 0.
constexpr int AttesaInputMs = 10;

// Puts the terminal back as it was found (if the backend had taken it over), then makes the
// backend use these descriptors as its terminal on the next call. The program itself uses
// standard input and output; tests hand over a pseudo-terminal.
void UsaDescrittori(int ingresso, int uscita);

// Writes what changed on the screen since the last time, then places the cursor where the
// program left it.
void Svuota();

// Puts the terminal back exactly as it was found: its modes, the main screen, the title, the
// window size, key reporting. Safe to call more than once; also runs at exit.
void Ripristina();

}  // namespace terminale

namespace suono {

// Plays a tone through the sound server or ALSA, or queues silence for a frequency that cannot
// be played. Answers false when there is no sound at all.
bool Suona(uint32_t frequenza, uint32_t durata);

// Closes the sound output; the next tone chooses one again (for tests that change the system's
// sound configuration).
void Riapri();

// The frequencies that a tone is made for; anything else is silence of the same length.
constexpr uint32_t FrequenzaMinima = 37;
constexpr uint32_t FrequenzaMassima = 20000;

}  // namespace suono
