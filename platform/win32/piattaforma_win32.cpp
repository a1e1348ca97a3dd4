// The Win32 backend: the platform seam on a Windows console.
#include <windows.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/avviso_dimensione.h"
#include "platform/piattaforma.h"

namespace {

// The standard handles, taken once at start-up. The cursor alone is placed through the handle
// that GetStdHandle gives at each placement.
HANDLE hStdin = GetStdHandle(STD_INPUT_HANDLE);
HANDLE hStdout = GetStdHandle(STD_OUTPUT_HANDLE);

// ReadConsoleInputA is asked for at most this many records at a time.
constexpr DWORD LottoInput = 128;
// Console_EventiInAttesa waits at most this long for input before answering 0.
constexpr DWORD AttesaInputMs = 10;

// Beep plays only this range; anything else is silence of the same length.
constexpr uint32_t FrequenzaMinima = 37;
constexpr uint32_t FrequenzaMassima = 32767;

// 100-ns intervals from 1601-01-01 (FILETIME's epoch) to 1970-01-01.
constexpr uint64_t InizioEpocaUnix = 116444736000000000ULL;

void ScriviTutto(const char *dati, DWORD lunghezza) {
  while (lunghezza > 0) {
    DWORD scritti = 0;
    if (!WriteFile(hStdout, dati, lunghezza, &scritti, nullptr) || scritti == 0) return;
    dati += scritti;
    lunghezza -= scritti;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The console as found, given back on every way out; the ways out that come from outside.

namespace {

// Console input modes beyond those of the seam.
constexpr DWORD ModoElaborato = 0x0001;      // ENABLE_PROCESSED_INPUT
constexpr DWORD ModoInserimento = 0x0020;    // ENABLE_INSERT_MODE
constexpr DWORD ModoQuickEdit = 0x0040;      // ENABLE_QUICK_EDIT_MODE
constexpr DWORD ModiEstesi = 0x0080;         // ENABLE_EXTENDED_FLAGS
constexpr DWORD ModoPosizioneAuto = 0x0100;  // ENABLE_AUTO_POSITION

// The console's close gives a process 5 s: the program's thread is given most of them to keep
// the game before the handler's thread keeps it itself.
constexpr DWORD AttesaProgrammaMs = 4000;
// How often an open message box looks for a request to end.
constexpr UINT VegliaFinestraMs = 100;
// What the system's own handler ends a process with.
constexpr UINT CodiceUscitaEsterna = 0xC000013AU;  // STATUS_CONTROL_C_EXIT

bool console_presa = false;
bool ingresso_console = false, uscita_console = false;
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

// On the program's thread: ends the process if the end was asked for (never from inside the
// routine that keeps the game).
void UscitaChiesta() {
  if (!uscita_chiesta) return;
  if (uscita_presa && thread_uscita == GetCurrentThreadId()) return;
  UsciDaFuori();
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

void CALLBACK VegliaUscita(HWND, UINT, UINT_PTR, DWORD) {
  UscitaChiesta();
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

}  // namespace

// ---------------------------------------------------------------------------------------------
// A console window smaller than the screen: the notice, and the screen drawn again.

namespace {

constexpr int Colonne = avviso_dimensione::Colonne;
constexpr int Righe = avviso_dimensione::Righe;
// The window's size is looked at this often (a window resized alone sends no event).
constexpr UINT IntervalloDimensioneMs = 250;

// The screen as the program wrote it, to draw it again after a resize.
char copia[Righe][Colonne];
bool copia_pronta = false;
int copia_x = 0, copia_y = 0;

DWORD ultima_verifica = 0;
int colonne_viste = 0, righe_viste = 0;  // the window's size when last looked at
bool avviso_aperto = false, riapri_avviso = false;
char testo_avviso[256];

void PreparaCopia() {
  if (copia_pronta) return;
  copia_pronta = true;
  std::memset(copia, ' ', sizeof copia);
}

void AvanzaRigaCopia() {
  copia_x = 0;
  if (copia_y < Righe - 1) {
    ++copia_y;
    return;
  }
  std::memmove(copia[0], copia[1], sizeof copia[0] * (Righe - 1));
  std::memset(copia[Righe - 1], ' ', Colonne);
}

// Follows a write at the cursor as the console does.
void CopiaScrittura(const char *testo, size_t lunghezza) {
  PreparaCopia();
  for (size_t i = 0; i < lunghezza; ++i) {
    const char c = testo[i];
    if (c == '\n') {
      AvanzaRigaCopia();
    } else if (c == '\r') {
      copia_x = 0;
    } else if (c == '\b') {
      if (copia_x > 0) --copia_x;
    } else {
      copia[copia_y][copia_x] = c;
      if (++copia_x == Colonne) AvanzaRigaCopia();
    }
  }
}

void CopiaCursore(int16_t x, int16_t y) {
  if (x < 0 || x >= Colonne || y < 0 || y >= Righe) return;
  copia_x = x;
  copia_y = y;
}

void RidisegnaSchermo() {
  PreparaCopia();
  for (int y = 0; y < Righe; ++y) {
    DWORD scritti = 0;
    WriteConsoleOutputCharacterA(hStdout, copia[y], Colonne, COORD{0, static_cast<SHORT>(y)},
                                 &scritti);
  }
  SetConsoleCursorPosition(GetStdHandle(STD_OUTPUT_HANDLE),
                           COORD{static_cast<SHORT>(copia_x), static_cast<SHORT>(copia_y)});
}

bool LeggiFinestraConsole(int &colonne, int &righe) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(hStdout, &info)) return false;
  colonne = info.srWindow.Right - info.srWindow.Left + 1;
  righe = info.srWindow.Bottom - info.srWindow.Top + 1;
  return colonne > 0 && righe > 0;
}

bool Entra(int colonne, int righe) {
  return colonne >= Colonne && righe >= Righe;
}

BOOL CALLBACK CercaFinestra(HWND finestra, LPARAM trovata) {
  char classe[16];
  if (!GetClassNameA(finestra, classe, sizeof classe) || std::strcmp(classe, "#32770") != 0)
    return TRUE;
  *reinterpret_cast<HWND *>(trovata) = finestra;
  return FALSE;
}

// The message box open on this thread, or null.
HWND FinestraAperta() {
  HWND trovata = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), CercaFinestra, reinterpret_cast<LPARAM>(&trovata));
  return trovata;
}

// While the notice is open: a window that fits closes it; another size too small opens it anew
// with that size, read from its start as a new box.
void CALLBACK VegliaDimensione(HWND, UINT, UINT_PTR, DWORD) {
  int colonne, righe;
  if (!LeggiFinestraConsole(colonne, righe)) return;
  if (colonne == colonne_viste && righe == righe_viste) return;
  const HWND finestra = FinestraAperta();
  if (finestra == nullptr) return;
  colonne_viste = colonne;
  righe_viste = righe;
  riapri_avviso = !Entra(colonne, righe);
  EndDialog(finestra, IDOK);
}

void MostraAvvisoDimensione() {
  avviso_aperto = true;
  const UINT_PTR veglia = SetTimer(nullptr, 0, IntervalloDimensioneMs, VegliaDimensione);
  do {
    riapri_avviso = false;
    avviso_dimensione::Componi(testo_avviso, sizeof testo_avviso, colonne_viste, righe_viste);
    Finestra_Mostra(TipoFinestra::Avviso, GetConsoleWindow(), "Attention!", testo_avviso);
  } while (riapri_avviso);
  if (veglia != 0) KillTimer(nullptr, veglia);
  avviso_aperto = false;
  if (Entra(colonne_viste, righe_viste)) RidisegnaSchermo();
}

// At the main loop's poll: a window whose size changed is drawn again, and told so in a notice
// while it is smaller than the screen (once for each size: answered, it stays closed).
void VerificaDimensioneConsole() {
  if (!uscita_console || avviso_aperto) return;
  const DWORD ora = GetTickCount();
  if (colonne_viste != 0 && ora - ultima_verifica < IntervalloDimensioneMs) return;
  ultima_verifica = ora;
  int colonne, righe;
  if (!LeggiFinestraConsole(colonne, righe)) return;
  if (colonne == colonne_viste && righe == righe_viste) return;
  const bool primo_sguardo = colonne_viste == 0;
  colonne_viste = colonne;
  righe_viste = righe;
  // A resize may have moved or reflowed the text.
  if (!primo_sguardo) RidisegnaSchermo();
  if (!Entra(colonne, righe)) MostraAvvisoDimensione();
}

}  // namespace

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

namespace {

uint32_t finestre_aperte = 0;
DWORD ignora_ms = 0;  // for the next box

// The open box's first moment and the keys it ignores: its own message loop hands each message
// to this filter first, and a key stamped before the box appeared, or within the time ignored,
// is swallowed. The box stays a plain message box that screen readers read as any other.
struct FiltroFinestra {
  HHOOK gancio;
  DWORD aperta;
  DWORD ignora;
};
FiltroFinestra filtro{};

LRESULT CALLBACK FiltraTasti(int codice, WPARAM w, LPARAM l) {
  const MSG *messaggio = reinterpret_cast<const MSG *>(l);
  if (codice == MSGF_DIALOGBOX && messaggio != nullptr && messaggio->message >= WM_KEYFIRST &&
      messaggio->message <= WM_KEYLAST &&
      static_cast<LONG>(messaggio->time - filtro.aperta) < static_cast<LONG>(filtro.ignora))
    return 1;
  return CallNextHookEx(filtro.gancio, codice, w, l);
}

}  // namespace

RispostaFinestra Finestra_Mostra(TipoFinestra tipo, ManigliaFinestra proprietario,
                                 const char *titolo, const char *testo) {
  UINT stile = MB_OK | MB_ICONINFORMATION;
  if (tipo == TipoFinestra::Domanda) stile = MB_YESNO;
  if (tipo == TipoFinestra::OffertaSalvataggio) stile = MB_YESNOCANCEL;
  ++finestre_aperte;
  // The keys typed before the box would run once it is answered: they go now.
  FlushConsoleInputBuffer(hStdin);
  filtro.aperta = GetTickCount();
  filtro.ignora = ignora_ms;
  ignora_ms = 0;
  filtro.gancio = SetWindowsHookExA(WH_MSGFILTER, FiltraTasti, nullptr, GetCurrentThreadId());
  const UINT_PTR veglia = ApriVeglia();
  const int scelta = MessageBoxA(static_cast<HWND>(proprietario), testo, titolo, stile);
  ChiudiVeglia(veglia);
  if (filtro.gancio != nullptr) UnhookWindowsHookEx(filtro.gancio);
  filtro.gancio = nullptr;
  switch (scelta) {
    case IDOK:
      return RispostaFinestra::Ok;
    case IDYES:
      return RispostaFinestra::Si;
    case IDNO:
      return RispostaFinestra::No;
    case IDCANCEL:
      return RispostaFinestra::Annulla;
    default:
      return RispostaFinestra::Nessuna;
  }
}

uint32_t Finestra_Aperte() {
  return finestre_aperte;
}

void Finestra_IgnoraTastiPer(uint32_t millisecondi) {
  ignora_ms = millisecondi;
}

void Suona(uint32_t frequenza, uint32_t durata) {
  // Beep is asked with every frequency as given; where it cannot play one it returns at once,
  // and the caller still gets the pause it counts on.
  if (!Beep(frequenza, durata) || frequenza < FrequenzaMinima || frequenza > FrequenzaMassima)
    Sleep(durata);
}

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

// The performance counter, and GetTickCount where it fails: both count the time that the
// machine spends in sleep or hibernation, so a running clock goes on across a suspend.
uint32_t Orologio_Millisecondi() {
  static const LONGLONG frequenza = [] {
    LARGE_INTEGER f;
    return QueryPerformanceFrequency(&f) ? f.QuadPart : 0;
  }();
  LARGE_INTEGER contatore;
  if (frequenza <= 0 || !QueryPerformanceCounter(&contatore)) return GetTickCount();
  // Split so that the product cannot overflow however long the machine has run.
  const uint64_t c = static_cast<uint64_t>(contatore.QuadPart);
  const uint64_t f = static_cast<uint64_t>(frequenza);
  return static_cast<uint32_t>(c / f * 1000 + c % f * 1000 / f);
}

int64_t Orologio_SecondiUtc() {
  FILETIME ora;
  GetSystemTimeAsFileTime(&ora);
  const uint64_t intervalli = (static_cast<uint64_t>(ora.dwHighDateTime) << 32) | ora.dwLowDateTime;
  return static_cast<int64_t>((intervalli - InizioEpocaUnix) / 10000000ULL);
}

void ApriFileAssociato(const char *comando, const char *nome_file) {
  (void)nome_file;
  if (comando == nullptr || *comando == '\0') return;
  // The command is composed by the program from a constant file name; its outcome is not looked
  // at and the program goes on when the interpreter returns.
  std::system(comando);
}
