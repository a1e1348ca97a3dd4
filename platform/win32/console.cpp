// The console of the Win32 backend: its window, its modes, the text written and the keys read.
#include <windows.h>

#include <climits>
#include <cstdint>

#include "platform/piattaforma.h"
#include "platform/win32/stato_console.h"

namespace win32 {
namespace {

// ReadConsoleInputA is asked for at most this many records at a time.
constexpr DWORD LottoInput = 128;
// Console_EventiInAttesa waits at most this long for input before answering 0.
constexpr DWORD AttesaInputMs = 10;

// Console input modes beyond those of the seam.
constexpr DWORD ModoInserimento = 0x0020;    // ENABLE_INSERT_MODE
constexpr DWORD ModoQuickEdit = 0x0040;      // ENABLE_QUICK_EDIT_MODE
constexpr DWORD ModiEstesi = 0x0080;         // ENABLE_EXTENDED_FLAGS
constexpr DWORD ModoPosizioneAuto = 0x0100;  // ENABLE_AUTO_POSITION

void ScriviTutto(const char *dati, DWORD lunghezza) {
  while (lunghezza > 0) {
    DWORD scritti = 0;
    if (!WriteFile(hStdout, dati, lunghezza, &scritti, nullptr) || scritti == 0) return;
    dati += scritti;
    lunghezza -= scritti;
  }
}

}  // namespace

HANDLE hStdin = GetStdHandle(STD_INPUT_HANDLE);
HANDLE hStdout = GetStdHandle(STD_OUTPUT_HANDLE);

}  // namespace win32

using namespace win32;

ManigliaFinestra Console_Finestra() {
  return GetConsoleWindow();
}

void Console_ImpostaTitolo(const char *titolo) {
  SetConsoleTitleA(titolo);
}

void Console_ImpostaDimensioni(int32_t colonne, int32_t righe) {
  if (colonne <= 0 || righe <= 0 || colonne > SHRT_MAX || righe > SHRT_MAX) return;
  // Only the window is set: the screen buffer keeps its size (a buffer smaller than the window
  // refuses it, and the console stays as it was).
  SMALL_RECT finestra;
  finestra.Left = 0;
  finestra.Top = 0;
  finestra.Right = static_cast<SHORT>(colonne - 1);
  finestra.Bottom = static_cast<SHORT>(righe - 1);
  SetConsoleWindowInfo(hStdout, TRUE, &finestra);
}

uint32_t Console_LeggiModoInput() {
  PrendiConsole();
  DWORD modo = 0;
  if (!GetConsoleMode(hStdin, &modo)) return 0;
  return modo;
}

void Console_ImpostaModoInput(uint32_t modo) {
  PrendiConsole();
  // A mode that names no extended flags turns QuickEdit off (a stray click, or a screen
  // reader's mouse routing, would select text and freeze the screen); insert and automatic
  // positioning stay as they are. A mode read from the console (the one found) is set as read.
  if (!(modo & ModiEstesi)) {
    DWORD attuale = 0;
    GetConsoleMode(hStdin, &attuale);
    modo = (modo | ModiEstesi | (attuale & (ModoInserimento | ModoPosizioneAuto))) & ~ModoQuickEdit;
  }
  SetConsoleMode(hStdin, modo);
}

void Console_PosizionaCursore(int16_t x, int16_t y) {
  COORD posizione;
  posizione.X = x;
  posizione.Y = y;
  SetConsoleCursorPosition(GetStdHandle(STD_OUTPUT_HANDLE), posizione);
  CopiaCursore(x, y);
}

void Console_Scrivi(const char *testo, size_t lunghezza) {
  // Written straight to the handle, unbuffered, so that the text shows before the cursor moves
  // again. A line end is written as CR LF: the console then starts the next row at column 0
  // whatever its output mode, and a redirected output reads as a Windows text file.
  char blocco[512];
  DWORD n = 0;
  for (size_t i = 0; i < lunghezza; ++i) {
    if (n + 2 > sizeof blocco) {
      ScriviTutto(blocco, n);
      n = 0;
    }
    if (testo[i] == '\n') blocco[n++] = '\r';
    blocco[n++] = testo[i];
  }
  ScriviTutto(blocco, n);
  CopiaScrittura(testo, lunghezza);
}

uint32_t Console_EventiInAttesa() {
  // A wait of zero milliseconds never blocks; a console host that reads a terminal (wine's)
  // takes in the typed keys only when the input handle is waited on or read. With nothing
  // waiting, the loop then waits up to 10 ms for input, so that an idle program leaves the
  // processor alone and the running clock is still redrawn within its second. The handle is
  // signalled while input waits: the events are counted only then (counting costs wine's
  // console host as much as a wait).
  PrendiConsole();
  VerificaDimensioneConsole();
  UscitaChiesta();
  if (!ingresso_console) {
    AttendiIngresso(AttesaInputMs);
    return 0;
  }
  if (WaitForSingleObject(hStdin, 0) != WAIT_OBJECT_0 && !AttendiIngresso(AttesaInputMs)) return 0;
  DWORD n = 0;
  if (!GetNumberOfConsoleInputEvents(hStdin, &n)) return 0;
  return n;
}

uint32_t Console_LeggiInput(RecordInput *destinazione, uint32_t massimo) {
  INPUT_RECORD lotto[LottoInput];
  uint32_t letti = 0;
  while (letti < massimo) {
    // ReadConsoleInputA waits when the queue is empty: read only what already waits.
    DWORD in_attesa = 0;
    if (!GetNumberOfConsoleInputEvents(hStdin, &in_attesa) || in_attesa == 0) break;
    DWORD richiesti = massimo - letti;
    if (richiesti > LottoInput) richiesti = LottoInput;
    if (richiesti > in_attesa) richiesti = in_attesa;
    DWORD n = 0;
    if (!ReadConsoleInputA(hStdin, lotto, richiesti, &n) || n == 0) break;
    for (DWORD i = 0; i < n; ++i) {
      RecordInput &r = destinazione[letti + i];
      r = RecordInput{};
      r.tipo_evento = lotto[i].EventType;
      if (lotto[i].EventType == KEY_EVENT) {
        const KEY_EVENT_RECORD &tasto = lotto[i].Event.KeyEvent;
        r.tasto_premuto = tasto.bKeyDown;
        r.codice_virtuale = tasto.wVirtualKeyCode;
        r.carattere = tasto.uChar.AsciiChar;
        r.stato_controllo = tasto.dwControlKeyState;
      }
    }
    letti += n;
  }
  return letti;
}
