// The console as found, given back on every way out; the ways out that come from outside.
#include <windows.h>

#include <atomic>
#include <cstdio>

#include "platform/piattaforma.h"
#include "platform/win32/stato_console.h"

namespace win32 {
namespace {

// Console input modes beyond those of the seam.
constexpr DWORD ModoElaborato = 0x0001;  // ENABLE_PROCESSED_INPUT

// The console's close gives a process 5 s: the program's thread is given most of them to keep
// the game before the handler's thread keeps it itself.
constexpr DWORD AttesaProgrammaMs = 4000;
// How often an open message box looks for a request to end.
constexpr UINT VegliaFinestraMs = 100;
// What the system's own handler ends a process with.
constexpr UINT CodiceUscitaEsterna = 0xC000013AU;  // STATUS_CONTROL_C_EXIT

bool console_presa = false;
DWORD modo_ingresso_trovato = 0, modo_uscita_trovato = 0;
// Set by the control handler; the program's thread notices it in its waits and open boxes
// (the flag costs no call to the console host, the event wakes a wait).
HANDLE evento_uscita = nullptr;
std::atomic<bool> uscita_chiesta{false};
std::atomic<bool> uscita_presa{false};
std::atomic<DWORD> thread_uscita{0};
void (*routine_all_uscita)() = nullptr;

void RestituisciConsole() {
  if (ingresso_console) SetConsoleMode(hStdin, modo_ingresso_trovato);
  if (uscita_console) SetConsoleMode(hStdout, modo_uscita_trovato);
}

// Keeps the game once, gives the console back and ends the process. Whichever thread comes
// second waits for the first to end it.
[[noreturn]] void UsciDaFuori() {
  if (uscita_presa.exchange(true)) {
    for (;;) Sleep(INFINITE);
  }
  thread_uscita = GetCurrentThreadId();
  if (routine_all_uscita != nullptr) routine_all_uscita();
  RestituisciConsole();
  std::fflush(nullptr);
  ExitProcess(CodiceUscitaEsterna);
}

// Runs on a thread of the system's. The program's own thread keeps the game: it notices the
// request within 10 ms in the main loop's wait, and within 100 ms in an open box (a modal box
// still dispatches the thread's timers), and runs the routine between two commands or while a
// box stands still, never beside a command. Only if it does not end the process in time (a
// started shell command holds it) is the game kept from here.
BOOL WINAPI GestoreControllo(DWORD evento) {
  if (evento == CTRL_C_EVENT) {
    // With processed input off Ctrl+C is an ordinary key (wine signals it all the same).
    DWORD modo = 0;
    if (ingresso_console && GetConsoleMode(hStdin, &modo) && !(modo & ModoElaborato)) return TRUE;
  } else if (evento != CTRL_BREAK_EVENT && evento != CTRL_CLOSE_EVENT &&
             evento != CTRL_LOGOFF_EVENT && evento != CTRL_SHUTDOWN_EVENT) {
    return FALSE;
  }
  uscita_chiesta = true;
  if (evento_uscita != nullptr) SetEvent(evento_uscita);
  Sleep(AttesaProgrammaMs);
  UsciDaFuori();
}

// A program that uses the window functions (its boxes) is told of log-off and shut-down as a
// window is, not through the control handler: a hidden window of its own thread hears it.
LRESULT CALLBACK ProceduraSessione(HWND finestra, UINT messaggio, WPARAM w, LPARAM l) {
  if (messaggio == WM_ENDSESSION && w) GestoreControllo(CTRL_LOGOFF_EVENT);
  return DefWindowProcA(finestra, messaggio, w, l);
}

DWORD WINAPI AscoltaSessione(void *) {
  WNDCLASSA classe{};
  classe.lpfnWndProc = ProceduraSessione;
  classe.hInstance = GetModuleHandleA(nullptr);
  classe.lpszClassName = "QuadrivoSessione";
  if (!RegisterClassA(&classe) ||
      CreateWindowExA(0, classe.lpszClassName, "", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr,
                      classe.hInstance, nullptr) == nullptr)
    return 0;
  MSG messaggio;
  while (GetMessageA(&messaggio, nullptr, 0, 0) > 0) DispatchMessageA(&messaggio);
  return 0;
}

void CALLBACK VegliaUscita(HWND, UINT, UINT_PTR, DWORD) {
  UscitaChiesta();
}

}  // namespace

bool ingresso_console = false, uscita_console = false;

// On the program's thread: ends the process if the end was asked for (never from inside the
// routine that keeps the game).
void UscitaChiesta() {
  if (!uscita_chiesta) return;
  if (uscita_presa && thread_uscita == GetCurrentThreadId()) return;
  UsciDaFuori();
}

// Takes the console once: the modes as found, and the handler of its control events.
void PrendiConsole() {
  if (console_presa) return;
  console_presa = true;
  ingresso_console = GetConsoleMode(hStdin, &modo_ingresso_trovato) != 0;
  uscita_console = GetConsoleMode(hStdout, &modo_uscita_trovato) != 0;
  evento_uscita = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  SetConsoleCtrlHandler(GestoreControllo, TRUE);
  if (HANDLE ascolto = CreateThread(nullptr, 0, AscoltaSessione, nullptr, 0, nullptr))
    CloseHandle(ascolto);
}

// Waits up to `ms` for input on a console, or for the request to end; true when input waits.
bool AttendiIngresso(DWORD ms) {
  if (!ingresso_console) {
    // A file or a pipe is always signalled: a wait on it would spin.
    if (evento_uscita == nullptr) {
      Sleep(ms);
    } else if (WaitForSingleObject(evento_uscita, ms) == WAIT_OBJECT_0) {
      UscitaChiesta();
    }
    return false;
  }
  const HANDLE attese[2] = {hStdin, evento_uscita};
  const DWORD esito = WaitForMultipleObjects(evento_uscita != nullptr ? 2 : 1, attese, FALSE, ms);
  if (esito == WAIT_OBJECT_0 + 1) UscitaChiesta();
  return esito == WAIT_OBJECT_0;
}

// Around a message box: a request to end that comes while it is open is served from it.
UINT_PTR ApriVeglia() {
  PrendiConsole();
  UscitaChiesta();
  return SetTimer(nullptr, 0, VegliaFinestraMs, VegliaUscita);
}

void ChiudiVeglia(UINT_PTR veglia) {
  if (veglia != 0) KillTimer(nullptr, veglia);
  UscitaChiesta();
}

}  // namespace win32

using namespace win32;

// Run on the console's close, Ctrl+Break, log-off and shut-down events, and on Ctrl+C while
// processed input is on.
void Processo_AllUscitaImposta(void (*salva)()) {
  PrendiConsole();
  routine_all_uscita = salva;
}

void TerminaProcesso(uint32_t codice) {
  if (console_presa) RestituisciConsole();
  std::fflush(nullptr);
  ExitProcess(codice);
}
