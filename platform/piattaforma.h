// The platform seam: every service that the program takes from the operating system.
//
// The program never calls a system interface directly. Each backend (scripted for tests, POSIX
// terminal, Win32 console) defines these functions; the backend is chosen at link time.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

// ---------------------------------------------------------------------------------------------
// Console input records, as a Windows console delivers them.

// Event kinds (the values of the Windows console).
constexpr uint16_t EventoTastiera = 0x0001;
constexpr uint16_t EventoMouse = 0x0002;
constexpr uint16_t EventoDimensioniFinestra = 0x0004;
constexpr uint16_t EventoMenu = 0x0008;
constexpr uint16_t EventoFuoco = 0x0010;

// Control-key state bits.
constexpr uint32_t AltDestro = 0x01;
constexpr uint32_t AltSinistro = 0x02;
constexpr uint32_t CtrlDestro = 0x04;
constexpr uint32_t CtrlSinistro = 0x08;
constexpr uint32_t TastoShift = 0x10;
constexpr uint32_t TastiCtrl = CtrlDestro | CtrlSinistro;
constexpr uint32_t TastiAlt = AltDestro | AltSinistro;

// Virtual-key codes (the Windows values): the names that the key table, the backends and the
// tests share. The OEM keys are named after their characters on a US layout.
constexpr uint16_t VkInterruzione = 0x03;  // Break
constexpr uint16_t VkBackspace = 0x08;
constexpr uint16_t VkTab = 0x09;
constexpr uint16_t VkClear = 0x0C;
constexpr uint16_t VkInvio = 0x0D;
constexpr uint16_t VkPausa = 0x13;
constexpr uint16_t VkEscape = 0x1B;
constexpr uint16_t VkSpazio = 0x20;
constexpr uint16_t VkPaginaSu = 0x21;
constexpr uint16_t VkPaginaGiu = 0x22;
constexpr uint16_t VkFine = 0x23;
constexpr uint16_t VkInizio = 0x24;
constexpr uint16_t VkSinistra = 0x25;
constexpr uint16_t VkSu = 0x26;
constexpr uint16_t VkDestra = 0x27;
constexpr uint16_t VkGiu = 0x28;
constexpr uint16_t VkStampa = 0x2C;
constexpr uint16_t VkInserisci = 0x2D;
constexpr uint16_t VkCancella = 0x2E;
constexpr uint16_t VkMenu = 0x5D;
constexpr uint16_t VkTastierino0 = 0x60;  // numeric pad 0; 1 to 9 follow
constexpr uint16_t VkMoltiplica = 0x6A;
constexpr uint16_t VkAggiungi = 0x6B;  // numeric pad +
constexpr uint16_t VkSeparatore = 0x6C;
constexpr uint16_t VkSottrai = 0x6D;  // numeric pad -
constexpr uint16_t VkDecimale = 0x6E;
constexpr uint16_t VkDividi = 0x6F;
constexpr uint16_t VkF1 = 0x70;               // F2 to F24 follow
constexpr uint16_t VkPuntoEVirgola = 0xBA;    // ; and :
constexpr uint16_t VkPiu = 0xBB;              // = and +
constexpr uint16_t VkVirgola = 0xBC;          // , and <
constexpr uint16_t VkMeno = 0xBD;             // - and _
constexpr uint16_t VkPunto = 0xBE;            // . and >
constexpr uint16_t VkBarra = 0xBF;            // / and ?
constexpr uint16_t VkAccentoGrave = 0xC0;     // ` and ~
constexpr uint16_t VkParentesiAperta = 0xDB;  // [ and {
constexpr uint16_t VkBarraRovescia = 0xDC;    // \ and |
constexpr uint16_t VkParentesiChiusa = 0xDD;  // ] and }
constexpr uint16_t VkApostrofo = 0xDE;        // ' and "

// The key of a letter ('A' to 'Z', either case), of a digit (0 to 9) on the main block or on the
// numeric pad, and the function key Fn (1 to 24).
constexpr uint16_t VkLettera(char lettera) {
  return static_cast<uint16_t>(lettera >= 'a' && lettera <= 'z' ? lettera - 'a' + 'A' : lettera);
}
constexpr uint16_t VkCifra(int cifra) {
  return static_cast<uint16_t>('0' + cifra);
}
constexpr uint16_t VkTastierino(int cifra) {
  return static_cast<uint16_t>(VkTastierino0 + cifra);
}
constexpr uint16_t VkF(int n) {
  return static_cast<uint16_t>(VkF1 + n - 1);
}

// Console input modes.
constexpr uint32_t ModoInputFinestra = 0x08;
constexpr uint32_t ModoInputMouse = 0x10;

struct RecordInput {
  uint16_t tipo_evento;      // EventoTastiera, EventoMouse, ...
  int32_t tasto_premuto;     // key events: nonzero on key-down, 0 on release
  uint16_t codice_virtuale;  // key events: the virtual-key code
  char carattere;            // key events: the character in the console code page, or 0
  uint32_t stato_controllo;  // key events: the control-key state bits above
};

// Opaque handle of the console window, owner of every message box.
using ManigliaFinestra = void *;

// ---------------------------------------------------------------------------------------------
// Console.

ManigliaFinestra Console_Finestra();
void Console_ImpostaTitolo(const char *titolo);
// Asks for a window of the given columns and rows.
void Console_ImpostaDimensioni(int32_t colonne, int32_t righe);
uint32_t Console_LeggiModoInput();
void Console_ImpostaModoInput(uint32_t modo);
// Places the cursor at column x, row y (0-based, 16-bit coordinates on the console).
void Console_PosizionaCursore(int16_t x, int16_t y);
// Writes at the cursor and moves it on as a console does: "\n" goes to the start of the next
// row, "\r" to the start of the row, "\b" one column back (not past column 0); a character in
// the last column moves the cursor to the next row.
void Console_Scrivi(const char *testo, size_t lunghezza);
// How many input events wait; a backend may wait a few milliseconds for one before saying 0.
uint32_t Console_EventiInAttesa();
// Reads up to `massimo` waiting records into `destinazione`; answers how many were read.
uint32_t Console_LeggiInput(RecordInput *destinazione, uint32_t massimo);

// Formatted writing at the cursor, bounded: a text longer than 1023 characters is cut.
// Inline, so that the seam stays a header that each backend alone implements.
__attribute__((format(printf, 1, 2))) inline void Console_Stampa(const char *formato, ...) {
  char testo[1024];
  va_list argomenti;
  va_start(argomenti, formato);
  int n = std::vsnprintf(testo, sizeof testo, formato, argomenti);
  va_end(argomenti);
  if (n < 0) return;
  Console_Scrivi(testo,
                 static_cast<size_t>(n) < sizeof testo ? static_cast<size_t>(n) : sizeof testo - 1);
}
// Writes a NUL-terminated text at the cursor.
inline void Console_ScriviTesto(const char *testo) {
  Console_Scrivi(testo, std::strlen(testo));
}

// ---------------------------------------------------------------------------------------------
// Message boxes: modal; the program waits for the answer.

enum class TipoFinestra : uint8_t {
  Avviso,             // OK button, information icon
  Domanda,            // Yes and No, no icon
  OffertaSalvataggio  // Yes, No and Cancel, no icon
};

enum class RispostaFinestra : uint8_t {
  Nessuna,  // the box could not be shown
  Ok,
  Si,
  No,
  Annulla
};

// A box is answered only by keys pressed after it appeared: the keys already waiting when it
// opens (typed ahead, or pasted) are dropped, so that they neither answer it nor run after it;
// nor do the keys typed while it shows run after it.
RispostaFinestra Finestra_Mostra(TipoFinestra tipo, ManigliaFinestra proprietario,
                                 const char *titolo, const char *testo);

// How many boxes have opened so far, the backend's own (the terminal-size notice) included. The
// main loop compares two readings to know that a key's command opened one: the keys read with it
// were typed before that box, and are dropped as the box dropped the rest.
uint32_t Finestra_Aperte();

// The next box to open also ignores the keys pressed in its first `millisecondi`: for a question
// that no key asked for, which a player typing at that moment must not answer by accident.
void Finestra_IgnoraTastiPer(uint32_t millisecondi);

// ---------------------------------------------------------------------------------------------
// Sound, process, time, files.

// A tone of `frequenza` hertz for `durata` milliseconds; returns when it has been given (or
// handed to the sound system). Frequencies that cannot be played give silence of that length.
void Suona(uint32_t frequenza, uint32_t durata);

// Ends the process with the exit code. The scripted backend throws UscitaProcesso instead.
[[noreturn]] void TerminaProcesso(uint32_t codice);

// Registers the routine that keeps the game when the process is told to end from outside (the
// terminal closed, a termination signal; on Windows the console's close, Ctrl+Break, log-off and
// shut-down events): the backend runs it once, within the time the system gives, then restores
// the console and ends the process. Null clears it.
// The routine reads the game that the program's commands change, so it runs while the program's
// thread waits for input or for a box's answer: on that thread (the POSIX backend), or, where the
// system calls from a thread of its own (the Windows console's events), while it waits there.
// It shows no box, reads no input and writes nothing on the console: the console may be gone.
// It writes at most one new file and never replaces one; it returns once that file is on the
// disk, or has failed.
void Processo_AllUscitaImposta(void (*salva)());

// Milliseconds of a monotonic clock, wrapping modulo 2^32. Never moved by the wall clock.
uint32_t Orologio_Millisecondi();
// The wall clock's calendar time: seconds since 1970-01-01 00:00:00 UTC.
int64_t Orologio_SecondiUtc();

// Opens a written file in the application associated with it. `comando` is the command text
// composed for the Windows command interpreter ("start <file>"); `nome_file` is the file alone.
// Each backend uses the one that fits it.
void ApriFileAssociato(const char *comando, const char *nome_file);

// ---------------------------------------------------------------------------------------------
// Files in the working folder.
//
// A file is replaced whole or not at all: its text goes to a new temporary file of its own in
// the same folder, created exclusively under a name that no one can guess (so never through a
// link, never into a FIFO or a device), and only File_Sostituisci, once the text is on the disk,
// renames it over the file. A link at the file's name is replaced, its target never touched.

struct FileNuovo {
  intptr_t maniglia;     // the backend's descriptor or handle; -1 while none is open
  char temporaneo[320];  // the temporary file's name
};

// Where a temporary file is to go once written.
enum class DestinoFile : uint8_t {
  Sostituisce,  // over the file at the name, with File_Sostituisci: a read-only file there is
                // refused at once, and on POSIX the new file takes the old one's permissions
  NomeProprio   // to a name that nothing has, with File_Nomina: whatever stands at the name,
                // a read-only file included, only sends it to another name
};
// Creates the temporary file for `nome`, to go where `destino` says. `privato` gives it to the
// user alone (on POSIX), for a copy of a text that may have come from a private file. False when
// it cannot be created; nothing is left.
bool File_Crea(FileNuovo &file, const char *nome, DestinoFile destino = DestinoFile::Sostituisce,
               bool privato = false);
// Writes all the bytes; false on any failure (the file is then to be given up).
bool File_Scrivi(FileNuovo &file, const char *dati, size_t lunghezza);
// Flushes and syncs the temporary file, closes it, renames it over `nome` and syncs the folder.
// On any failure before the rename the temporary file is removed and `nome` is left as it was;
// after it (the folder's sync) the new file stays in place.
bool File_Sostituisci(FileNuovo &file, const char *nome);
// What File_Nomina did.
enum class EsitoNomina : uint8_t {
  Fatto,     // the file is at the name (its folder synced where the system can)
  Occupato,  // something has that name: the temporary file is kept, closed, for another name
  Fallito    // it could not be put there, and the temporary file is removed; or the folder's
             // sync failed after the naming, and the file stays at the name
};
// As File_Sostituisci, but only at a name that nothing has yet: a file, a link or a folder there
// is never replaced, not even by another program in the same moment. Call it again with another
// name after Occupato, or give the file up with File_Scarta.
EsitoNomina File_Nomina(FileNuovo &file, const char *nome);
// Closes and removes the temporary file: the old file stays as it was.
void File_Scarta(FileNuovo &file);

enum class EsitoLettura : uint8_t {
  Letto,         // read whole
  Assente,       // no file of that name
  NonRegolare,   // a folder, a FIFO, a device or a link to one: not opened, or not read
  TroppoGrande,  // longer than the room given
  Negato,        // no permission to read it
  InUso,         // another program holds it
  NonApribile,   // it exists and cannot be opened, for another reason
  ErroreLettura  // opened, but reading failed
};

// Reads the regular file `nome` whole into `destinazione`, at most `capacita` bytes, and sets
// `letti`. Never blocks on a FIFO or a device, and never reads one.
EsitoLettura File_Leggi(const char *nome, char *destinazione, size_t capacita, size_t &letti);

// Whether `nome` (its first `lunghezza` characters) names a file that the program writes.
using NomeDelProgramma = bool (*)(const char *nome, size_t lunghezza);
// Removes from the working folder the temporary files that a killed process left: the regular
// files (never a link or a folder) named `<name>.<12 letters or digits>.tmp`, as File_Crea names
// them, whose name `proprio` accepts and that were last written more than `secondi` seconds ago
// (a fresh one may be another running program's). Answers how many were removed.
uint32_t File_RimuoviTemporaneiVecchi(NomeDelProgramma proprio, uint32_t secondi);
