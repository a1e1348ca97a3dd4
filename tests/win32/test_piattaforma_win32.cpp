// The Win32 backend against the real Windows services. The console cases need a real console
// (wine in a terminal, or a Windows console window); in a pipe they are skipped.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/piattaforma.h"

namespace {

// Each reading is compared with the one before as an unsigned difference, so a counter that wraps
// past its 32-bit end still gives a small step, while one that goes back by 1 gives 4294967295 and
// fails the 1000 limit.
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
  // The two bounds pin the unit: a clock in seconds would fall short of 59, and one in
  // microseconds would show about 60000 for the sleep alone.
  EXPECT_LT(trascorsi, 10000u) << "not milliseconds";
}

// The reading is bracketed by two calls of the C library's clock; the second of slack on either
// side allows for clocks that round differently.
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
    // Both frequencies lie outside the playable range, one above and one below; 39 is the 40 ms
    // asked less one for truncated readings.
    EXPECT_GE(static_cast<uint32_t>(Orologio_Millisecondi() - inizio), 39u) << frequenza << " Hz";
  }
}

// ---- with a real console

bool ConsoleVera() {
  // Only the success of the calls counts: GetConsoleMode fails on a file or a pipe, and the mode
  // it stores is not used.
  DWORD modo;
  return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &modo) &&
         GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &modo);
}

class Win32Console : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ConsoleVera()) GTEST_SKIP() << "no console (standard handles are not a console)";
    ingresso_ = GetStdHandle(STD_INPUT_HANDLE);
    // Input left over from before would spoil the exact record counts the tests expect.
    FlushConsoleInputBuffer(ingresso_);
  }
  void TearDown() override {
    // TearDown runs even when SetUp skipped the test, and the handle is then still null.
    if (ingresso_ != nullptr) FlushConsoleInputBuffer(ingresso_);
  }
  HANDLE ingresso_ = nullptr;
};

TEST_F(Win32Console, ModoInputLettoEImpostato) {
  const uint32_t salvato = Console_LeggiModoInput();
  Console_ImpostaModoInput(ModoInputFinestra | ModoInputMouse);
  // The program's mode, with QuickEdit turned off through the extended flags.
  const uint32_t modo = Console_LeggiModoInput();
  // The low five bits must hold these two flags and nothing else, so processed, line or echo input
  // left on fails here.
  EXPECT_EQ(modo & 0x1Fu, ModoInputFinestra | ModoInputMouse);
  EXPECT_EQ(modo & (ENABLE_EXTENDED_FLAGS | ENABLE_QUICK_EDIT_MODE), ENABLE_EXTENDED_FLAGS);
  // The mode belongs to the console and outlasts the test; the checks above are EXPECTs so that a
  // failure still reaches this restore.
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
    // 0xE8 lies beyond ASCII and is negative in a signed CHAR, so the later comparison also covers
    // characters with the top bit set.
    r.Event.KeyEvent.uChar.AsciiChar = static_cast<CHAR>(i % 3 == 0 ? 0xE8 : 'a' + i % 26);
    r.Event.KeyEvent.dwControlKeyState = static_cast<DWORD>(i % 32);
  }
  DWORD n = 0;
  ASSERT_TRUE(WriteConsoleInputA(ingresso_, scritti, 200, &n));
  ASSERT_EQ(n, 200u);
  ASSERT_EQ(Console_EventiInAttesa(), 200u);

  RecordInput letti[200];
  ASSERT_EQ(Console_LeggiInput(letti, 128), 128u);
  // The second call asks for more than is left and must come back short, with 200 - 128 = 72,
  // instead of waiting for more.
  ASSERT_EQ(Console_LeggiInput(letti + 128, 128), 72u);
  for (int i = 0; i < 200; ++i) {
    SCOPED_TRACE(i);
    const INPUT_RECORD &s = scritti[i];
    EXPECT_EQ(letti[i].tipo_evento, s.EventType);
    // The mouse record has no key fields to compare, only its type.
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

TEST_F(Win32Console, CursorePostoSullUscitaStandardDelMomento) {
  HANDLE originale = GetStdHandle(STD_OUTPUT_HANDLE);
  HANDLE altro =
      CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (altro == INVALID_HANDLE_VALUE) GTEST_SKIP() << "this console makes no second buffer";
  SetStdHandle(STD_OUTPUT_HANDLE, altro);
  Console_PosizionaCursore(12, 7);
  // The standard output is put back before any ASSERT can leave the test, or later tests would
  // write to the other buffer.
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
  // From column 5 of row 2, "ab" fills columns 5 and 6, the newline moves to column 0 of row 3,
  // and "cd" leaves the cursor at column 2.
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
