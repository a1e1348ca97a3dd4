// The Win32 backend against the real Windows services. The console cases need a real console
// (wine in a terminal, or a Windows console window); in a pipe they are skipped.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/piattaforma.h"

namespace {

TEST(Win32Orologio, MillisecondiMonotoniInMillisecondi) {
  const uint32_t inizio = Orologio_Millisecondi();
  uint32_t precedente = inizio;
  Sleep(60);
  for (int i = 0; i < 1000; ++i) {
    const uint32_t ora = Orologio_Millisecondi();
    ASSERT_LE(static_cast<uint32_t>(ora - precedente), 1000u) << "the clock went back";
    precedente = ora;
  }
  const uint32_t trascorsi = precedente - inizio;
  // Two readings truncated to the millisecond may be one short of the time slept.
  EXPECT_GE(trascorsi, 59u);
  EXPECT_LT(trascorsi, 10000u) << "not milliseconds";
}

TEST(Win32Orologio, SecondiUtcDellEpocaUnix) {
  const int64_t prima = static_cast<int64_t>(std::time(nullptr));
  const int64_t secondi = Orologio_SecondiUtc();
  const int64_t dopo = static_cast<int64_t>(std::time(nullptr));
  EXPECT_GE(secondi, prima - 1);
  EXPECT_LE(secondi, dopo + 1);
}

TEST(Win32Suono, FrequenzaNonSuonabileDaSilenzioDellaDurata) {
  // Beep plays 37 to 32767 Hz only; the program's 50000 Hz marks still take their time.
  for (uint32_t frequenza : {50000u, 20u}) {
    const uint32_t inizio = Orologio_Millisecondi();
    Suona(frequenza, 40);
    EXPECT_GE(static_cast<uint32_t>(Orologio_Millisecondi() - inizio), 39u) << frequenza << " Hz";
  }
}

// ---- message boxes, answered by keys posted to them from a timer of their own thread

struct TastoPosticipato {
  DWORD dopo_ms;   // after the box opened
  UINT messaggio;  // posted to the box, or NellaConsole
  WPARAM tasto;
};

constexpr const char *TitoloProva = "Quadrivo box test";
constexpr UINT Sonda = WM_APP + 1;
// The character `tasto` typed into the console instead, as where the console keeps the keyboard
// while the box shows: its press and release go into the console's input.
constexpr UINT NellaConsole = WM_APP + 2;
struct Prova {
  const TastoPosticipato *tasti;
  size_t n, prossimo;
  DWORD inizio;
  bool vista;   // the box showed
  bool pronta;  // the box's own loop has taken a message posted to it
  DWORD ultimo_ms;
  DWORD pausa_ms;  // the longest time the box's thread went without a timer tick
  HHOOK gancio;
  DWORD nella_console;  // the records written into the console's input
};
Prova prova{};

// Sees what the box's loop takes, after the backend's own filter.
LRESULT CALLBACK OsservaBox(int codice, WPARAM w, LPARAM l) {
  const MSG *m = reinterpret_cast<const MSG *>(l);
  if (codice == MSGF_DIALOGBOX && m->message == Sonda) prova.pronta = true;
  return CallNextHookEx(prova.gancio, codice, w, l);
}

// A message posted before the box's loop runs can be taken by another loop (wine's, while it
// maps the window): the keys go only once a probe has reached the box's loop.
void CALLBACK Posticipa(HWND, UINT, UINT_PTR, DWORD) {
  HWND box = FindWindowA(nullptr, TitoloProva);
  if (box == nullptr) return;
  prova.vista = true;
  const DWORD passati = GetTickCount() - prova.inizio;
  if (passati - prova.ultimo_ms > prova.pausa_ms) prova.pausa_ms = passati - prova.ultimo_ms;
  prova.ultimo_ms = passati;
  // A box that no key closed ends the test instead of holding it up.
  if (passati > 5000) EndDialog(box, IDABORT);
  if (!prova.pronta) {
    PostMessageA(box, Sonda, 0, 0);
    return;
  }
  if (prova.prossimo == prova.n || passati < prova.tasti[prova.prossimo].dopo_ms) return;
  HWND fuoco = GetFocus();
  HWND destinazione = fuoco != nullptr && IsChild(box, fuoco) ? fuoco : box;
  const TastoPosticipato &t = prova.tasti[prova.prossimo++];
  if (t.messaggio == NellaConsole) {
    const char c = static_cast<char>(t.tasto);
    INPUT_RECORD tasto[2] = {};
    for (int i = 0; i < 2; ++i) {
      KEY_EVENT_RECORD &k = tasto[i].Event.KeyEvent;
      tasto[i].EventType = KEY_EVENT;
      k.bKeyDown = i == 0;
      k.wRepeatCount = 1;
      k.wVirtualKeyCode = c == '\r' ? VK_RETURN : VkLettera(c);
      k.uChar.AsciiChar = c;
    }
    DWORD scritti = 0;
    if (WriteConsoleInputA(GetStdHandle(STD_INPUT_HANDLE), tasto, 2, &scritti))
      prova.nella_console += scritti;
    return;
  }
  PostMessageA(destinazione, t.messaggio, t.tasto, 1);
}

// A question answered by the keys given, each posted at its time.
RispostaFinestra DomandaConTasti(std::initializer_list<TastoPosticipato> tasti, uint32_t ignora) {
  prova = Prova{tasti.begin(), tasti.size(), 0, GetTickCount(), false, false, 0, 0, nullptr, 0};
  prova.gancio = SetWindowsHookExA(WH_MSGFILTER, OsservaBox, nullptr, GetCurrentThreadId());
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, Posticipa);
  if (ignora > 0) Finestra_IgnoraTastiPer(ignora);
  const RispostaFinestra risposta =
      Finestra_Mostra(TipoFinestra::Domanda, nullptr, TitoloProva, "Yes or No?");
  KillTimer(nullptr, timer);
  UnhookWindowsHookEx(prova.gancio);
  return risposta;
}

TEST(Win32Finestra, IgnoraITastiDelTempoChiestoSoloQuellaVolta) {
  // N at once, then Y after the time ignored.
  const std::initializer_list<TastoPosticipato> tasti = {{0, WM_CHAR, 'n'}, {1700, WM_CHAR, 'y'}};
  // Wine can hold a new window's thread up for seconds while it maps it: a box so held is shown
  // again, since its keys came late.
  RispostaFinestra ignorando = RispostaFinestra::Nessuna;
  for (int volte = 0; volte < 3; ++volte) {
    ignorando = DomandaConTasti(tasti, 1500);
    if (!prova.vista) GTEST_SKIP() << "no message box can show here (wine without a display)";
    if (prova.pausa_ms < 500) break;
  }
  ASSERT_LT(prova.pausa_ms, 500u) << "every box was held up";
  EXPECT_EQ(ignorando, RispostaFinestra::Si) << "N within the time ignored answered the box";
  const uint32_t aperte = Finestra_Aperte();
  EXPECT_EQ(DomandaConTasti(tasti, 0), RispostaFinestra::No) << "the next box ignored N too";
  EXPECT_EQ(Finestra_Aperte(), aperte + 1);
}

// ---- with a real console

bool ConsoleVera() {
  DWORD modo;
  return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &modo) &&
         GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &modo);
}

class Win32Console : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ConsoleVera()) GTEST_SKIP() << "no console (standard handles are not a console)";
    ingresso_ = GetStdHandle(STD_INPUT_HANDLE);
    FlushConsoleInputBuffer(ingresso_);
  }
  void TearDown() override {
    if (ingresso_ != nullptr) FlushConsoleInputBuffer(ingresso_);
  }
  HANDLE ingresso_ = nullptr;
};

TEST_F(Win32Console, ModoInputLettoEImpostato) {
  const uint32_t salvato = Console_LeggiModoInput();
  Console_ImpostaModoInput(ModoInputFinestra | ModoInputMouse);
  // The program's mode, with QuickEdit turned off through the extended flags.
  const uint32_t modo = Console_LeggiModoInput();
  EXPECT_EQ(modo & 0x1Fu, ModoInputFinestra | ModoInputMouse);
  EXPECT_EQ(modo & (ENABLE_EXTENDED_FLAGS | ENABLE_QUICK_EDIT_MODE), ENABLE_EXTENDED_FLAGS);
  Console_ImpostaModoInput(salvato);
  EXPECT_EQ(Console_LeggiModoInput(), salvato);
}

TEST_F(Win32Console, RecordLettiInLottiSenzaAttendere) {
  // 200 waiting records: key presses and releases with their fields, and a mouse event.
  INPUT_RECORD scritti[200] = {};
  for (int i = 0; i < 200; ++i) {
    INPUT_RECORD &r = scritti[i];
    if (i == 7) {
      r.EventType = MOUSE_EVENT;
      continue;
    }
    r.EventType = KEY_EVENT;
    r.Event.KeyEvent.bKeyDown = i % 2 == 0;
    r.Event.KeyEvent.wRepeatCount = 1;
    r.Event.KeyEvent.wVirtualKeyCode = static_cast<WORD>(VkLettera('A') + i % 26);
    r.Event.KeyEvent.uChar.AsciiChar = static_cast<CHAR>(i % 3 == 0 ? 0xE8 : 'a' + i % 26);
    r.Event.KeyEvent.dwControlKeyState = static_cast<DWORD>(i % 32);
  }
  DWORD n = 0;
  ASSERT_TRUE(WriteConsoleInputA(ingresso_, scritti, 200, &n));
  ASSERT_EQ(n, 200u);
  ASSERT_EQ(Console_EventiInAttesa(), 200u);

  RecordInput letti[200];
  ASSERT_EQ(Console_LeggiInput(letti, 128), 128u);
  ASSERT_EQ(Console_LeggiInput(letti + 128, 128), 72u);
  for (int i = 0; i < 200; ++i) {
    SCOPED_TRACE(i);
    const INPUT_RECORD &s = scritti[i];
    EXPECT_EQ(letti[i].tipo_evento, s.EventType);
    if (s.EventType != KEY_EVENT) continue;
    EXPECT_EQ(letti[i].tasto_premuto != 0, s.Event.KeyEvent.bKeyDown != 0);
    EXPECT_EQ(letti[i].codice_virtuale, s.Event.KeyEvent.wVirtualKeyCode);
    EXPECT_EQ(letti[i].carattere, s.Event.KeyEvent.uChar.AsciiChar);
    EXPECT_EQ(letti[i].stato_controllo, s.Event.KeyEvent.dwControlKeyState);
  }
  // An empty queue: both calls answer 0 at once (ReadConsoleInputA itself would wait).
  EXPECT_EQ(Console_EventiInAttesa(), 0u);
  EXPECT_EQ(Console_LeggiInput(letti, 128), 0u);
}

TEST_F(Win32Console, UnaFinestraScartaITastiInAttesa) {
  INPUT_RECORD tasto = {};
  tasto.EventType = KEY_EVENT;
  tasto.Event.KeyEvent.bKeyDown = TRUE;
  tasto.Event.KeyEvent.wRepeatCount = 1;
  tasto.Event.KeyEvent.wVirtualKeyCode = 'E';
  tasto.Event.KeyEvent.uChar.AsciiChar = 'e';
  DWORD n = 0;
  ASSERT_TRUE(WriteConsoleInputA(ingresso_, &tasto, 1, &n));
  ASSERT_EQ(Console_EventiInAttesa(), 1u);
  const RispostaFinestra risposta = DomandaConTasti({{0, WM_CHAR, 'y'}}, 0);
  if (!prova.vista) GTEST_SKIP() << "no message box can show here (wine without a display)";
  EXPECT_EQ(risposta, RispostaFinestra::Si);
  EXPECT_EQ(Console_EventiInAttesa(), 0u) << "the key typed before the box runs after it";
}

// Where the console keeps the keyboard while the box shows (wine's console, Windows Terminal),
// keys typed there wait in its input and would run once the box is answered.
TEST_F(Win32Console, UnaFinestraScartaITastiBattutiNellaConsoleMentreEAperta) {
  const RispostaFinestra risposta = DomandaConTasti(
      {{0, NellaConsole, 'e'}, {0, NellaConsole, '5'}, {0, NellaConsole, '\r'}, {0, WM_CHAR, 'y'}},
      0);
  if (!prova.vista) GTEST_SKIP() << "no message box can show here (wine without a display)";
  EXPECT_EQ(risposta, RispostaFinestra::Si);
  ASSERT_EQ(prova.nella_console, 6u) << "the keys did not go into the console";
  EXPECT_EQ(Console_EventiInAttesa(), 0u) << "the keys typed while the box was up run after it";
}

TEST_F(Win32Console, CursorePostoSullUscitaStandardDelMomento) {
  HANDLE originale = GetStdHandle(STD_OUTPUT_HANDLE);
  HANDLE altro =
      CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (altro == INVALID_HANDLE_VALUE) GTEST_SKIP() << "this console makes no second buffer";
  SetStdHandle(STD_OUTPUT_HANDLE, altro);
  Console_PosizionaCursore(12, 7);
  SetStdHandle(STD_OUTPUT_HANDLE, originale);
  CONSOLE_SCREEN_BUFFER_INFO info;
  ASSERT_TRUE(GetConsoleScreenBufferInfo(altro, &info));
  CloseHandle(altro);
  EXPECT_EQ(info.dwCursorPosition.X, 12);
  EXPECT_EQ(info.dwCursorPosition.Y, 7);
}

TEST_F(Win32Console, ScritturaAlCursoreEACapoRiga) {
  HANDLE uscita = GetStdHandle(STD_OUTPUT_HANDLE);
  Console_PosizionaCursore(5, 2);
  Console_ScriviTesto("ab\ncd");
  CONSOLE_SCREEN_BUFFER_INFO info;
  ASSERT_TRUE(GetConsoleScreenBufferInfo(uscita, &info));
  EXPECT_EQ(info.dwCursorPosition.X, 2);
  EXPECT_EQ(info.dwCursorPosition.Y, 3);
  char riga2[2], riga3[2];
  DWORD n = 0;
  ASSERT_TRUE(ReadConsoleOutputCharacterA(uscita, riga2, 2, COORD{5, 2}, &n));
  ASSERT_TRUE(ReadConsoleOutputCharacterA(uscita, riga3, 2, COORD{0, 3}, &n));
  EXPECT_EQ(std::string(riga2, 2), "ab");
  EXPECT_EQ(std::string(riga3, 2), "cd");
}

}  // namespace
