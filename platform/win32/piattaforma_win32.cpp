// The Win32 backend: the platform seam on a Windows console.
#include <windows.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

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
  DWORD modo = 0;
  if (!GetConsoleMode(hStdin, &modo)) return 0;
  return modo;
}

void Console_ImpostaModoInput(uint32_t modo) {
  SetConsoleMode(hStdin, modo);
}

void Console_PosizionaCursore(int16_t x, int16_t y) {
  COORD posizione;
  posizione.X = x;
  posizione.Y = y;
  SetConsoleCursorPosition(GetStdHandle(STD_OUTPUT_HANDLE), posizione);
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
}

uint32_t Console_EventiInAttesa() {
  // A wait of zero milliseconds never blocks; a console host that reads a terminal (wine's)
  // takes in the typed keys only when the input handle is waited on or read. With nothing
  // waiting, the loop then waits up to 10 ms for input, so that an idle program leaves the
  // processor alone and the running clock is still redrawn within its second. The handle is
  // signalled while input waits: the events are counted only then (counting costs wine's
  // console host as much as a wait).
  if (WaitForSingleObject(hStdin, 0) != WAIT_OBJECT_0 &&
      WaitForSingleObject(hStdin, AttesaInputMs) != WAIT_OBJECT_0)
    return 0;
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
  const int scelta = MessageBoxA(static_cast<HWND>(proprietario), testo, titolo, stile);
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

namespace {
void (*routine_all_uscita)() = nullptr;
}  // namespace

// Not yet called: the ways out are wired to it separately.
void Processo_AllUscitaImposta(void (*salva)()) { routine_all_uscita = salva; }

void TerminaProcesso(uint32_t codice) {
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
