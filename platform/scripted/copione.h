// The scripted backend: the platform seam in memory, for tests.
//
// A test pushes key records and message-box answers, sets the clock, runs the program's code,
// and then reads what a user would have seen (the screen cells and the cursor), heard (the
// beeps) and been asked (every message box, with its kind, caption and text).
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/disco/disco.h"
#include "platform/piattaforma.h"

namespace copione {

constexpr int Colonne = 80;
constexpr int Righe = 44;

// Thrown by TerminaProcesso, so that a test sees the exit without ending the test process.
struct UscitaProcesso {
  uint32_t codice;
};

struct Finestra {
  TipoFinestra tipo;
  ManigliaFinestra proprietario;
  std::string titolo;
  std::string testo;
  RispostaFinestra risposta;  // what the box answered
  uint32_t ignora_ms;         // the keys of its first milliseconds that it ignored
  size_t risposte_ignorate;   // the scripted answers that came within that time
  size_t record_scartati;     // the input records waiting when it opened, dropped
};

struct Bip {
  uint32_t frequenza;
  uint32_t durata;
  bool operator==(const Bip &) const = default;
};

struct Apertura {
  std::string comando;
  std::string nome_file;
};

// The handle that Console_Finestra answers.
ManigliaFinestra FinestraConsole();

// Back to a blank screen (all blanks, cursor at 0,0), empty queues and records, clock at 0.
void Azzera();

// ---- screen
char Cella(int x, int y);
std::string Riga(int y);            // the 80 cells of a row
std::string RigaSenzaSpazi(int y);  // the row without its trailing blanks
std::string Schermo();              // 44 rows, each without trailing blanks, joined by "\n"
int CursoreX();
int CursoreY();
// Everything written through Console_Scrivi since the last Azzera or SvuotaScritto.
const std::string &Scritto();
void SvuotaScritto();
const std::string &Titolo();
int DimensioneColonne();
int DimensioneRighe();
uint32_t ModoInput();
void ImpostaModoInput(uint32_t modo);  // the mode that the console "had" at start

// ---- input
void AggiungiRecord(const RecordInput &record);
// A key-down record, followed by its release unless `con_rilascio` is false.
void PremiTasto(uint16_t codice_virtuale, char carattere, uint32_t stato = 0,
                bool con_rilascio = true);
// One key press per character of the text, with the virtual-key code a US keyboard gives it.
void Digita(const std::string &testo);
size_t RecordInAttesa();

// ---- message boxes
// Answers given in order to the questions and save offers that open; with none queued such a
// box answers Nessuna and counts as unexpected. A notice always answers Ok and takes none.
// Such an answer comes as soon as the box takes keys, and no time passes while the box is open.
// Every box drops the input records waiting when it opens.
void Rispondi(RispostaFinestra risposta);
// An answer whose key is pressed `dopo_ms` after its box opened: the clock moves on by that much
// while the box is open. A box that ignores its first keys (Finestra_IgnoraTastiPer) passes over
// the answers pressed within that time and takes the next one.
void Rispondi(RispostaFinestra risposta, uint32_t dopo_ms);
void Rispondi(std::initializer_list<RispostaFinestra> risposte);
size_t RisposteInAttesa();
const std::vector<Finestra> &Finestre();
size_t FinestreInattese();
void SvuotaFinestre();

// ---- sound
const std::vector<Bip> &Bips();
void SvuotaBips();

// ---- time
void ImpostaMillisecondi(uint32_t ms);
void AvanzaMillisecondi(uint32_t ms);
uint32_t Millisecondi();
void ImpostaSecondiUtc(int64_t secondi);
// Milliseconds that the clock advances on every Orologio_Millisecondi reading (0 by default).
void ImpostaPassoAutomatico(uint32_t ms);

// ---- files and exit
// The files are those of the real file system; every step of their writing is recorded, and a
// step can be made to fail as the system's would, each time it comes, until RiparaDisco.
const std::vector<disco::Passo> &PassiDisco();
void SvuotaPassiDisco();
void GuastaPasso(disco::Passo passo);
void RiparaDisco();
const std::vector<Apertura> &Aperture();
bool Terminato();
// Runs the routine registered with Processo_AllUscitaImposta, as a closed terminal would.
// False when none is registered.
bool ChiusuraEsterna();
uint32_t CodiceUscita();

}  // namespace copione
