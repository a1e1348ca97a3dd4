/*
 * Drives the console, message boxes, clock, sound and process exit through the platform calls,
 * then reads the effects back through copione, which also supplies the input and the replies. That
 * state is shared by all the tests, so the fixture clears it before each one. Within a test the
 * steps build on each other: cursor position, unread records and unused replies carry over to the
 * next call.
 */
#include <gtest/gtest.h>

#include "platform/scripted/copione.h"

namespace {

class Copione : public ::testing::Test {
 protected:
  void SetUp() override { copione::Azzera(); }
};

TEST_F(Copione, ScritturaComeUnaConsole) {
  Console_PosizionaCursore(78, 3);
  Console_ScriviTesto("abc");
  EXPECT_EQ(copione::Cella(78, 3), 'a');
  EXPECT_EQ(copione::Cella(79, 3), 'b');
  EXPECT_EQ(copione::Cella(0, 4), 'c');  // the last column wraps to the next row
  EXPECT_EQ(copione::CursoreX(), 1);
  EXPECT_EQ(copione::CursoreY(), 4);

  Console_PosizionaCursore(10, 40);
  // A backspace only moves the cursor: from column 12 back to 11, the space blanks the 'y' and
  // advances to 12, and the second backspace returns to 11.
  Console_ScriviTesto("xy\b \b");  // erase the last character as the command field does
  EXPECT_EQ(copione::RigaSenzaSpazi(40), std::string(10, ' ') + "x");
  EXPECT_EQ(copione::CursoreX(), 11);

  Console_ScriviTesto("\nz");
  EXPECT_EQ(copione::Cella(0, 41), 'z');

  Console_PosizionaCursore(80, 0);  // outside the buffer: refused, cursor stays
  EXPECT_EQ(copione::CursoreX(), 1);
  EXPECT_EQ(copione::CursoreY(), 41);
}

TEST_F(Copione, LaRigaInFondoFaScorrereLoSchermo) {
  Console_PosizionaCursore(0, 0);
  Console_ScriviTesto("top");
  Console_PosizionaCursore(0, 43);
  // Row 43 is the last, so the newline moves every row up by one: "top" is lost and "bottom" ends
  // on row 42.
  Console_ScriviTesto("bottom\nnew");
  EXPECT_EQ(copione::RigaSenzaSpazi(0), "");
  EXPECT_EQ(copione::RigaSenzaSpazi(42), "bottom");
  EXPECT_EQ(copione::RigaSenzaSpazi(43), "new");
}

TEST_F(Copione, StampaLimitata) {
  std::string lungo(3000, 'q');
  Console_PosizionaCursore(0, 0);
  Console_Stampa("%s", lungo.c_str());
  EXPECT_EQ(copione::Scritto().size(), 1023u);
}

TEST_F(Copione, InputInLottiEDigitazione) {
  copione::Digita("e4+");
  // Each character gives a press and a release, hence 6 records for 3 characters; Shift for '+'
  // appears only in the control state, without a record of its own.
  ASSERT_EQ(copione::RecordInAttesa(), 6u);
  RecordInput lotto[4];
  ASSERT_EQ(Console_LeggiInput(lotto, 4), 4u);
  EXPECT_EQ(lotto[0].codice_virtuale, VkLettera('E'));
  EXPECT_EQ(lotto[0].carattere, 'e');
  EXPECT_NE(lotto[0].tasto_premuto, 0);
  EXPECT_EQ(lotto[1].tasto_premuto, 0);
  EXPECT_EQ(lotto[2].codice_virtuale, VkCifra(4));
  EXPECT_EQ(Console_EventiInAttesa(), 2u);
  ASSERT_EQ(Console_LeggiInput(lotto, 4), 2u);
  EXPECT_EQ(lotto[0].codice_virtuale, VkPiu);
  EXPECT_EQ(lotto[0].stato_controllo, TastoShift);
  EXPECT_EQ(Console_LeggiInput(lotto, 4), 0u);
}

TEST_F(Copione, FinestreRisposteERegistro) {
  // The Avviso box answers Ok without taking a reply, so No is still there for the first question.
  // The fourth box finds the queue empty, returns Nessuna and is counted as unexpected, yet is
  // recorded like the others.
  copione::Rispondi({RispostaFinestra::No, RispostaFinestra::Annulla});
  EXPECT_EQ(Finestra_Mostra(TipoFinestra::Avviso, Console_Finestra(), "Attention!", "n"),
            RispostaFinestra::Ok);
  EXPECT_EQ(Finestra_Mostra(TipoFinestra::Domanda, Console_Finestra(), "Attention!", "q"),
            RispostaFinestra::No);
  EXPECT_EQ(Finestra_Mostra(TipoFinestra::OffertaSalvataggio, nullptr, "Attention!", "s"),
            RispostaFinestra::Annulla);
  EXPECT_EQ(Finestra_Mostra(TipoFinestra::Domanda, nullptr, "Attention!", "x"),
            RispostaFinestra::Nessuna);
  EXPECT_EQ(copione::FinestreInattese(), 1u);
  ASSERT_EQ(copione::Finestre().size(), 4u);
  EXPECT_EQ(copione::Finestre()[1].testo, "q");
  EXPECT_EQ(copione::Finestre()[1].proprietario, Console_Finestra());
}

TEST_F(Copione, OrologioSuoniUscita) {
  copione::ImpostaMillisecondi(0xFFFFFFF0u);
  copione::AvanzaMillisecondi(0x20);
  EXPECT_EQ(Orologio_Millisecondi(), 0x10u);  // wraps modulo 2^32
  copione::ImpostaPassoAutomatico(7);
  // The automatic step is added after the value is returned, so the first reading is still 0x10
  // and the second is 0x10 + 7.
  EXPECT_EQ(Orologio_Millisecondi(), 0x10u);
  EXPECT_EQ(Orologio_Millisecondi(), 0x17u);

  Suona(50000, 3);
  ASSERT_EQ(copione::Bips().size(), 1u);
  EXPECT_EQ(copione::Bips()[0], (copione::Bip{50000, 3}));

  // Exit is a thrown exception here, so the test survives it and can read the recorded code.
  EXPECT_THROW(TerminaProcesso(0), copione::UscitaProcesso);
  EXPECT_TRUE(copione::Terminato());
  EXPECT_EQ(copione::CodiceUscita(), 0u);
}

}  // namespace
