// What the files of the POSIX terminal backend share beyond terminale.h: the terminal's state and
// the steps that more than one of them takes. Each is defined in the file named above it.
#pragma once

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include "platform/piattaforma.h"
#include "platform/posix/tastiera.h"
#include "platform/posix/terminale.h"

namespace terminale {

constexpr size_t CapacitaCoda = 1024;
constexpr size_t CapacitaUscita = 16384;

struct Stato {
  int ingresso = STDIN_FILENO;
  int uscita = STDOUT_FILENO;
  bool avviato = false;
  bool terminale_ingresso = false;
  bool terminale_uscita = false;
  termios originale{};
  termios grezzo{};
  uint32_t modo = 0;
  // The terminal's size as found, and whether the program asked for another.
  int righe_originali = 0, colonne_originali = 0;
  bool dimensione_chiesta = false;
  int righe_terminale = Righe, colonne_terminale = Colonne;
  // Whether the terminal's size is to be checked against the screen's once the resize request
  // or a resize has settled (at the reading verifica_ms), and whether that notice is open.
  bool verifica_dovuta = false;
  uint32_t verifica_ms = 0;
  bool avviso_dimensione_aperto = false;

  // The screen as the program wrote it, and as the terminal shows it.
  char schermo[Righe][Colonne];
  char mostrato[Righe][Colonne];
  int x = 0, y = 0;                    // the program's cursor
  int cursore_x = -1, cursore_y = -1;  // the terminal's cursor (-1: not known)

  char uscita_dati[CapacitaUscita];
  size_t uscita_n = 0;

  tastiera::Decodificatore decodificatore;
  RecordInput coda[CapacitaCoda];
  size_t coda_testa = 0, coda_n = 0;
  uint32_t ultimo_byte_ms = 0;
  bool fine_input = false;

  uint32_t finestre_aperte = 0;
  uint32_t ignora_ms = 0;  // for the next box
};

// segnali.cpp: the terminal taken over and given back, the signals, the ways out.
extern Stato stato;
extern volatile sig_atomic_t ridimensionato;
extern volatile sig_atomic_t routine_presente;
extern volatile sig_atomic_t fine_chiesta;
extern int sveglia[2];  // the pipe that wakes the wait for input when an end is asked for
void Avvia();
void PreparaRipristino();
[[noreturn]] void ConcludiSuRichiesta();

// schermo_terminale.cpp: the screen and the bytes sent to the terminal.
extern char segnaposto_finestra;
void ScriviTutto(int fd, const char *dati, size_t n);
void Flush();
void Emetti(const char *dati, size_t n);
void Emetti(const char *testo);
__attribute__((format(printf, 1, 2))) void EmettiFormato(const char *formato, ...);

// ingresso.cpp: the keys read, decoded and queued.
void Raccogli(int attesa_ms);
bool Scaduto();

// dimensione_terminale.cpp: the terminal's size and the notice of one too small.
extern char testo_dimensione[256];
void LeggiDimensione(int &righe, int &colonne);
bool TroppoPiccolo();
void AggiornaDimensione();
void ComponiAvvisoDimensione();
void VerificaDimensione();

// orologio.cpp
uint32_t AdessoMs();

}  // namespace terminale
