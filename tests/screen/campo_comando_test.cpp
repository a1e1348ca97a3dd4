// The command field: what is accepted, echoed and heard, the ninth character, Backspace, Enter
// and the erase sequence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/screen/banco_schermo.h"

namespace {

const copione::Bip Eco{1500, 4};
const char *const AvvisoTroppoLungo = "The command can'nt be longer than 8 characters.";

// SetUp starts each test from a new game with an empty field, focus 0 and no recorded output. The
// tests then drive the command functions directly and check both the stored text and the scripted
// screen.
class CampoComando : public ::testing::Test {
 protected:
  void SetUp() override { banco::NuovoInizio(); }
  static void Digita(const std::string &testo) {
    for (char c : testo) comando_digitazione(c);
  }
  // Takes columns 44 to 52, one cell more than the eight characters the field holds, so an echo
  // past its end would show up in the comparison.
  static std::string Campo() { return copione::Riga(y_comando).substr(44, 9); }
};

TEST_F(CampoComando, AcceptedCharactersAreEchoedWithABeep) {
  Digita("aZ09+-:=");
  EXPECT_EQ(CharatteriInComando, 8);
  EXPECT_EQ(std::string(comando, 8), "aZ09+-:=");
  EXPECT_EQ(Campo(), "aZ09+-:= ");
  // Comparing with eight copies of Eco demands one beep per accepted character. The cursor ends at
  // 44 + 8 = 52.
  EXPECT_EQ(copione::Bips(), std::vector<copione::Bip>(8, Eco));
  EXPECT_EQ(copione::CursoreX(), 52);
  EXPECT_EQ(copione::CursoreY(), 40);
}

TEST_F(CampoComando, OtherCharactersAreDroppedSilently) {
  fuoco = 5;
  // Row 19 is the line of focus 5, so a dropped character that moved the focus or the cursor would
  // be noticed.
  Console_PosizionaCursore(0, 19);
  // Several of these sit right beside an accepted range in ASCII: '/' before '0', '@' before 'A',
  // '[' after 'Z', '`' before 'a' and '{' after 'z'. The last three values are no printable ASCII;
  // -61 is what the byte 0xC3 becomes in a signed char.
  for (int32_t c :
       std::initializer_list<int32_t>{' ', '.', '/', '#', '*', '@', '[', '`', '{', 0, -61, 200})
    comando_digitazione(c);
  EXPECT_EQ(CharatteriInComando, 0);
  EXPECT_EQ(fuoco, 5);
  EXPECT_TRUE(copione::Scritto().empty());
  EXPECT_TRUE(copione::Bips().empty());
  EXPECT_TRUE(copione::Finestre().empty());
  EXPECT_EQ(copione::CursoreY(), 19);
}

TEST_F(CampoComando, TypingOnAStatusLineBringsTheFocusBack) {
  fuoco = 5;
  Console_PosizionaCursore(0, 19);
  comando_digitazione('e');
  EXPECT_EQ(fuoco, 0);
  EXPECT_EQ(Campo().substr(0, 1), "e");
  EXPECT_EQ(copione::CursoreX(), 45);
  EXPECT_EQ(copione::CursoreY(), 40);
}

TEST_F(CampoComando, NinthCharacterGivesTheNoticeAndEnterHandsAllEight) {
  Digita("abcdefgh");
  fuoco = 3;
  // Drops the eight echo beeps, so the later check for silence concerns the ninth character alone.
  copione::SvuotaBips();
  comando_digitazione('i');
  ASSERT_EQ(copione::Finestre().size(), 1u);
  EXPECT_EQ(copione::Finestre()[0].tipo, TipoFinestra::Avviso);
  EXPECT_EQ(copione::Finestre()[0].testo, AvvisoTroppoLungo);
  EXPECT_EQ(CharatteriInComando, 8);
  // The refusal comes without the move to focus 0 that an accepted character causes.
  EXPECT_EQ(fuoco, 3);
  EXPECT_TRUE(copione::Bips().empty());
  EXPECT_EQ(Campo(), "abcdefgh ");

  // Removes the length notice; otherwise it would be the first window examined after Enter.
  copione::SvuotaFinestre();
  comando_invio();
  // Built without a length, the string runs up to a null, so Enter has to leave one at index 8,
  // after the eighth character.
  EXPECT_EQ(std::string(comando), "abcdefgh");
  EXPECT_EQ(CharatteriInComando, 0);
  EXPECT_EQ(fuoco, 0);
  EXPECT_EQ(Campo(), std::string(9, ' '));
  // The interpreter got the text: its notice names it.
  ASSERT_FALSE(copione::Finestre().empty());
  EXPECT_NE(copione::Finestre()[0].testo.find("'abcdefgh'"), std::string::npos);
}

TEST_F(CampoComando, BackspaceAfterEightMakesRoomAtColumn51) {
  Digita("abcdefgh");
  fuoco = 6;
  comando_backspace();
  EXPECT_EQ(fuoco, 0);
  EXPECT_EQ(CharatteriInComando, 7);
  EXPECT_EQ(Campo(), "abcdefg  ");
  EXPECT_EQ(copione::CursoreX(), 51);
  EXPECT_EQ(copione::Bips().size(), 8u);  // Backspace is silent
  // The count is 7 again, so this character goes to index 7 and column 44 + 7 = 51.
  comando_digitazione('x');
  EXPECT_EQ(copione::Cella(51, 40), 'x');
  EXPECT_EQ(std::string(comando, 8), "abcdefgx");
  EXPECT_TRUE(copione::Finestre().empty());
}

// With a count of 0 both keys leave even the focus alone, so the cursor stays on the status line.
TEST_F(CampoComando, BackspaceAndEnterOnAnEmptyFieldDoNothing) {
  fuoco = 4;
  Console_PosizionaCursore(0, 20);
  comando_backspace();
  comando_invio();
  EXPECT_EQ(fuoco, 4);
  EXPECT_EQ(CharatteriInComando, 0);
  EXPECT_TRUE(copione::Scritto().empty());
  EXPECT_TRUE(copione::Bips().empty());
  EXPECT_TRUE(copione::Finestre().empty());
  EXPECT_EQ(copione::CursoreX(), 0);
  EXPECT_EQ(copione::CursoreY(), 20);
}

TEST_F(CampoComando, EraseLeavesTheCursorAtColumn44AndTheTextStored) {
  Digita("e2e4");
  Console_PosizionaCursore(0, 17);
  CancellaComando();
  EXPECT_EQ(CharatteriInComando, 0);
  EXPECT_EQ(Campo(), std::string(9, ' '));
  EXPECT_EQ(copione::CursoreX(), 44);
  EXPECT_EQ(copione::CursoreY(), 40);
  // Erasing resets the count and blanks the cells, while the characters remain in the buffer. Code
  // that reads comando therefore has to go by the count.
  EXPECT_EQ(std::string(comando, 4), "e2e4");
  // An empty field: only the cursor goes to the field.
  copione::SvuotaScritto();
  CancellaComando();
  EXPECT_TRUE(copione::Scritto().empty());
  EXPECT_EQ(copione::CursoreX(), 44);
}

}  // namespace
