// The Win32 backend on the ways that could lose what the user wrote or played: a read-only file,
// a standard input that is no console, the console's control events and a window too small.
// The cases that end a process run in a child process of this program (the same executable,
// told which case by its environment): the poll's wait here, the control events from the
// smoke test (tests/e2e-win32/smoke.sh), which presses Ctrl+C on wine's console, and the size
// notice there, on a console of 80 x 30.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/piattaforma.h"

namespace {

constexpr const char *VariabileFiglio = "QUADRIVO_FIGLIO_WIN32";

std::string LeggiTutto(const char *nome) {
  std::string testo;
  if (FILE *f = std::fopen(nome, "rb")) {
    char blocco[256];
    size_t n;
    while ((n = std::fread(blocco, 1, sizeof blocco, f)) > 0) testo.append(blocco, n);
    std::fclose(f);
  }
  return testo;
}

void ScriviFile(const char *nome, const char *testo) {
  FILE *f = std::fopen(nome, "wb");
  ASSERT_NE(f, nullptr) << nome;
  std::fputs(testo, f);
  std::fclose(f);
}

// ---- the child's side

DWORD thread_principale = 0;

void RoutineDelFiglio() {
  FILE *f = std::fopen("uscita.txt", "ab");
  if (f == nullptr) return;
  std::fputs(GetCurrentThreadId() == thread_principale ? "kept on the main thread\n"
                                                       : "kept on another thread\n",
             f);
  std::fclose(f);
}

// The main loop's poll for a second; the exit code is the processor time it took, in ms.
[[noreturn]] void FiglioAttesa() {
  FILETIME creato, finito, kernel0, utente0, kernel1, utente1;
  GetProcessTimes(GetCurrentProcess(), &creato, &finito, &kernel0, &utente0);
  const DWORD inizio = GetTickCount();
  while (GetTickCount() - inizio < 1000) Console_EventiInAttesa();
  GetProcessTimes(GetCurrentProcess(), &creato, &finito, &kernel1, &utente1);
  auto centinaia_ns = [](const FILETIME &t) {
    return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  const uint64_t usato =
      centinaia_ns(kernel1) - centinaia_ns(kernel0) + centinaia_ns(utente1) - centinaia_ns(utente0);
  ExitProcess(static_cast<UINT>(usato / 10000));
}

// Takes the console as the program does, but with processed input on (Ctrl+C then asks the
// process to end, as the console's close does), registers its routine, says it is ready and
// waits in the main loop's poll or in an open box for ever. The routine writes which thread
// ran it into uscita.txt.
[[noreturn]] void FiglioUscita(bool in_finestra) {
  thread_principale = GetCurrentThreadId();
  Processo_AllUscitaImposta(RoutineDelFiglio);
  Console_LeggiModoInput();
  Console_ImpostaModoInput(ModoInputFinestra | ModoInputMouse | ENABLE_PROCESSED_INPUT);
  ScriviFile("pronto.txt", "ready");
  for (;;) {
    if (in_finestra)
      Finestra_Mostra(TipoFinestra::Avviso, Console_Finestra(), "Attention!", "Waiting.");
    else
      Console_EventiInAttesa();
  }
}

// The text of the message box open on the main thread, or "" when none is open.
struct TestoFinestra {
  DWORD thread;
  char testo[512];
};

BOOL CALLBACK CercaTesto(HWND finestra, LPARAM dati) {
  char classe[16];
  if (!GetClassNameA(finestra, classe, sizeof classe) || std::strcmp(classe, "#32770") != 0 ||
      !IsWindowVisible(finestra))
    return TRUE;
  TestoFinestra &t = *reinterpret_cast<TestoFinestra *>(dati);
  for (HWND figlia = GetWindow(finestra, GW_CHILD); figlia != nullptr;
       figlia = GetWindow(figlia, GW_HWNDNEXT)) {
    char testo[512];
    if (GetClassNameA(figlia, classe, sizeof classe) && std::strcmp(classe, "Static") == 0 &&
        GetWindowTextA(figlia, testo, sizeof testo) > 0)
      std::snprintf(t.testo, sizeof t.testo, "%s", testo);
  }
  return FALSE;
}

std::string TestoAperto(DWORD thread) {
  TestoFinestra t{thread, {}};
  EnumThreadWindows(thread, CercaTesto, reinterpret_cast<LPARAM>(&t));
  return t.testo;
}

// Waits up to `ms` for the box on `thread` to show a text holding `atteso` ("" for no box).
bool AttendiTesto(DWORD thread, const char *atteso, DWORD ms) {
  for (DWORD t = 0; t < ms; t += 50) {
    const std::string testo = TestoAperto(thread);
    if (*atteso == '\0' ? testo.empty() : testo.find(atteso) != std::string::npos) return true;
    Sleep(50);
  }
  return false;
}

void Ridimensiona(SHORT colonne, SHORT righe) {
  HANDLE uscita = GetStdHandle(STD_OUTPUT_HANDLE);
  SetConsoleScreenBufferSize(uscita, COORD{80, 44});
  SMALL_RECT finestra{0, 0, static_cast<SHORT>(colonne - 1), static_cast<SHORT>(righe - 1)};
  SetConsoleWindowInfo(uscita, TRUE, &finestra);
}

// On a console of 80 x 30: the main loop's poll shows the size notice; a thread of its own
// reads the box, shrinks the window (the notice must follow), then makes it fit (the notice
// must close by itself). What it saw goes to avviso.txt; the exit code is 0 when all held.
[[noreturn]] void FiglioDimensione() {
  const DWORD principale = GetCurrentThreadId();
  std::thread([principale] {
    FILE *f = std::fopen("avviso.txt", "wb");
    bool ok =
        AttendiTesto(principale, "The terminal is 80 x 30, but Quadrivo needs 80 x 44.", 20000);
    std::fprintf(f, "first: %s\n", TestoAperto(principale).c_str());
    Ridimensiona(70, 25);
    ok = ok &&
         AttendiTesto(principale, "The terminal is 70 x 25, but Quadrivo needs 80 x 44.", 5000);
    std::fprintf(f, "after 70 x 25: %s\n", TestoAperto(principale).c_str());
    Ridimensiona(80, 44);
    ok = ok && AttendiTesto(principale, "", 5000);
    Sleep(1000);  // and it does not open again
    ok = ok && TestoAperto(principale).empty();
    std::fprintf(f, "after 80 x 44: %s\n", TestoAperto(principale).c_str());
    std::fclose(f);
    ExitProcess(ok ? 0 : 1);
  }).detach();
  for (;;) Console_EventiInAttesa();
}

const bool figlio = [] {
  const char *caso = std::getenv(VariabileFiglio);
  if (caso == nullptr) return false;
  if (std::strcmp(caso, "attesa") == 0) FiglioAttesa();
  if (std::strcmp(caso, "ciclo") == 0) FiglioUscita(false);
  if (std::strcmp(caso, "finestra") == 0) FiglioUscita(true);
  if (std::strcmp(caso, "dimensione") == 0) FiglioDimensione();
  ExitProcess(200);
}();

// ---- the parent's side

// A folder of its own, made the working folder for the test.
class CartellaPropria : public ::testing::Test {
 protected:
  void SetUp() override {
    char base[MAX_PATH];
    ASSERT_GT(GetTempPathA(sizeof base, base), 0u);
    std::snprintf(cartella_, sizeof cartella_, "%squadrivo-win32-%lu-%lu", base,
                  GetCurrentProcessId(), GetTickCount());
    ASSERT_TRUE(CreateDirectoryA(cartella_, nullptr)) << cartella_;
    ASSERT_GT(GetCurrentDirectoryA(sizeof precedente_, precedente_), 0u);
    ASSERT_TRUE(SetCurrentDirectoryA(cartella_));
  }
  void TearDown() override {
    SetCurrentDirectoryA(precedente_);
    char schema[MAX_PATH + 4];
    std::snprintf(schema, sizeof schema, "%s\\*", cartella_);
    WIN32_FIND_DATAA dati;
    HANDLE ricerca = FindFirstFileA(schema, &dati);
    if (ricerca != INVALID_HANDLE_VALUE) {
      do {
        char nome[2 * MAX_PATH];
        std::snprintf(nome, sizeof nome, "%s\\%s", cartella_, dati.cFileName);
        SetFileAttributesA(nome, FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(nome);
      } while (FindNextFileA(ricerca, &dati));
      FindClose(ricerca);
    }
    RemoveDirectoryA(cartella_);
  }
  // How many files of the folder match the pattern.
  static int Conta(const char *schema) {
    WIN32_FIND_DATAA dati;
    HANDLE ricerca = FindFirstFileA(schema, &dati);
    if (ricerca == INVALID_HANDLE_VALUE) return 0;
    int n = 0;
    do ++n;
    while (FindNextFileA(ricerca, &dati));
    FindClose(ricerca);
    return n;
  }
  char cartella_[MAX_PATH] = {};
  char precedente_[MAX_PATH] = {};
};

using Win32FileSolaLettura = CartellaPropria;

TEST_F(Win32FileSolaLettura, RifiutatoETenutoSenzaTemporanei) {
  ScriviFile("game.pgn", "[Event \"kept\"]\n");
  ASSERT_TRUE(SetFileAttributesA("game.pgn", FILE_ATTRIBUTE_READONLY));
  FileNuovo file;
  const char testo[] = "[Event \"new\"]\n";
  const bool scritto = File_Crea(file, "game.pgn") && File_Scrivi(file, testo, sizeof testo - 1) &&
                       File_Sostituisci(file, "game.pgn");
  if (!scritto && file.maniglia != -1) File_Scarta(file);
  EXPECT_FALSE(scritto) << "a read-only game.pgn was replaced";
  EXPECT_EQ(LeggiTutto("game.pgn"), "[Event \"kept\"]\n");
  EXPECT_NE(GetFileAttributesA("game.pgn") & FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_EQ(Conta("game.pgn.*.tmp"), 0) << "a temporary file was left";
}

// Starts this program as a child for `caso`; `ingresso_nullo`
// gives it NUL as its standard input.
PROCESS_INFORMATION AvviaFiglio(const char *caso, bool ingresso_nullo) {
  char programma[MAX_PATH];
  GetModuleFileNameA(nullptr, programma, sizeof programma);
  SetEnvironmentVariableA(VariabileFiglio, caso);
  STARTUPINFOA avvio{};
  avvio.cb = sizeof avvio;
  SECURITY_ATTRIBUTES ereditabile{sizeof ereditabile, nullptr, TRUE};
  HANDLE nullo = INVALID_HANDLE_VALUE;
  if (ingresso_nullo) {
    nullo = CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &ereditabile,
                        OPEN_EXISTING, 0, nullptr);
    avvio.dwFlags = STARTF_USESTDHANDLES;
    avvio.hStdInput = nullo;
    avvio.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    avvio.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  }
  PROCESS_INFORMATION processo{};
  char riga[] = "figlio";
  const BOOL avviato =
      CreateProcessA(programma, riga, nullptr, nullptr, TRUE, CREATE_NEW_PROCESS_GROUP, nullptr,
                     nullptr, &avvio, &processo);
  SetEnvironmentVariableA(VariabileFiglio, nullptr);
  if (nullo != INVALID_HANDLE_VALUE) CloseHandle(nullo);
  if (!avviato) processo.hProcess = nullptr;
  return processo;
}

DWORD AttendiFine(PROCESS_INFORMATION &processo, DWORD ms) {
  DWORD codice = STILL_ACTIVE;
  if (WaitForSingleObject(processo.hProcess, ms) != WAIT_OBJECT_0) {
    TerminateProcess(processo.hProcess, 99);
    WaitForSingleObject(processo.hProcess, 5000);
  } else {
    GetExitCodeProcess(processo.hProcess, &codice);
  }
  CloseHandle(processo.hProcess);
  CloseHandle(processo.hThread);
  return codice;
}

TEST(Win32IngressoNonConsole, IlCicloAttendeSenzaOccupareIlProcessore) {
  PROCESS_INFORMATION figlio = AvviaFiglio("attesa", true);
  ASSERT_NE(figlio.hProcess, nullptr);
  const DWORD ms_processore = AttendiFine(figlio, 20000);
  ASSERT_NE(ms_processore, STILL_ACTIVE) << "the child did not end";
  // A second of polls; a loop that spins takes all of it.
  EXPECT_LT(ms_processore, 100u) << "the poll spins when standard input is not a console";
}

}  // namespace
