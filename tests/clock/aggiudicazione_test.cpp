/*
 * Checks which side still has mating material, what an adjudication writes and stops, and how the
 * questions leading to one are worded and answered. Result, Termination, CommentoRisultato and
 * InMoto are globals shared between tests, so a new game at the start, or a revocation at the end,
 * keeps one test's adjudication out of the next. A typical case queues the scripted answer, calls
 * the command, then reads back the globals, the recorded windows and beeps, and status row 21. The
 * answer has to be queued first, because the window is answered inside the call.
 */
#include <cctype>
#include <cstring>

#include "banco_orologio.h"

using banco::NuovaPartita;
using banco::Orologio;
using banco::TestoRiga;
using copione::Bip;

namespace {

// A side's expected value depends on the opponent's pieces as well as its own. White's lone knight
// gives 0 against a queen but 1 against a rook or a pawn. Between bishops the square colours
// decide: c1 and f8 are both dark, which gives 0 and 0, while c1 and c8 differ, which gives 1 and
// 1.
TEST(MaterialeDaMatto, WhoCanStillMate) {
  const struct {
    const char *fen;
    int bianco, nero;
  } casi[] = {
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", 0, 0},      // kings alone
      {"4k3/8/8/8/8/8/8/3NK3 w - - 0 1", 0, 0},     // knight
      {"4k3/8/8/8/8/8/8/2B1K3 w - - 0 1", 0, 0},    // bishop
      {"4kb2/8/8/8/8/8/8/2B1K3 w - - 0 1", 0, 0},   // one bishop each, both on dark squares
      {"2b1k3/8/8/8/8/8/8/2B1K3 w - - 0 1", 1, 1},  // bishops on opposite colours
      {"3qk3/8/8/8/8/8/8/3NK3 w - - 0 1", 0, 1},    // knight against queen
      {"2qqk3/8/8/8/8/8/8/3NK3 w - - 0 1", 0, 1},   // knight against two queens
      {"3rk3/8/8/8/8/8/8/3NK3 w - - 0 1", 1, 1},    // knight against rook
      {"4k3/4p3/8/8/8/8/8/3NK3 w - - 0 1", 1, 1},   // knight against pawn
      {"4k3/8/8/8/8/8/8/2NNK3 w - - 0 1", 1, 0},    // two knights
      {"3nk3/8/8/8/8/8/8/2B1K3 w - - 0 1", 1, 1},   // bishop against knight
      {"3rk3/8/8/8/8/8/8/2B1K3 w - - 0 1", 0, 1},   // bishop against rook: rooks play no part
      {"3rkb2/8/8/8/8/8/8/2B1K3 w - - 0 1", 0, 1},  // same-colour bishops, a rook beside one
      {"4k3/8/8/8/8/8/8/2B1B1K1 w - - 0 1", 0, 0},  // two bishops on dark squares
      {"4k3/8/8/8/8/8/8/2B2BK1 w - - 0 1", 1, 0},   // two bishops on both colours
      {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", 1, 0},    // pawn
      {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", 1, 0},     // rook
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 1, 1},
  };
  for (const auto &c : casi) {
    banco::CaricaPosizione(c.fen);
    EXPECT_EQ(PuoVincereIl_bianco(), c.bianco) << c.fen;
    EXPECT_EQ(PuoVincereIl_nero(), c.nero) << c.fen;
  }
}

TEST_F(Orologio, AdjudicationStopsARunningClockAndRevocationLeavesItStopped) {
  comando_OrologioInMoto();
  copione::AvanzaMillisecondi(4000);
  // Drops the start's beeps, so the comparison below sees just the pair played by the stop.
  copione::SvuotaBips();
  Aggiudica("Checkmate", "checkmate", "1-0");
  EXPECT_STREQ(Termination, "Checkmate");
  EXPECT_STREQ(CommentoRisultato, "checkmate");
  EXPECT_STREQ(Result, "1-0");
  EXPECT_EQ(InMoto, 0);
  // Adjudicating stops the clock the way a stop command does: the 4000 ms already run are charged
  // to white, the side to move.
  EXPECT_EQ(TempoRimasto[0], 7200000 - 4000);
  EXPECT_EQ(copione::Bips(), (std::vector<Bip>{{1000, 100}, {50000, 3}}));
  EXPECT_EQ(TestoRiga(21), "Checkmate: game adjudicated ( 1-0 )");

  copione::SvuotaBips();
  // Time passes while the clock is stopped. If the revocation restarted or charged it, white would
  // drop from 7196000 to 7192000 ms.
  copione::AvanzaMillisecondi(4000);
  RevocaAggiudicazione();
  EXPECT_STREQ(Termination, "?");
  EXPECT_STREQ(CommentoRisultato, "");
  EXPECT_STREQ(Result, "*");
  EXPECT_EQ(InMoto, 0);
  EXPECT_EQ(TempoRimasto[0], 7200000 - 4000);
  EXPECT_TRUE(copione::Bips().empty());

  Aggiudica("stalemate", "stalemate", "1/2-1/2");  // while stopped: nothing but the texts
  EXPECT_TRUE(copione::Bips().empty());
  EXPECT_EQ(TempoRimasto[0], 7200000 - 4000);
}

// The limits are 21 characters for the termination, 20 for the comment and 7 for the result, which
// is just enough for "1/2-1/2".
TEST(Aggiudica, TextsLongerThanTheirBuffersAreCut) {
  Aggiudica("a termination of more than twenty-one characters",
            "a comment of more than twenty characters", "1/2-1/2 and more");
  EXPECT_STREQ(Termination, "a termination of more");
  EXPECT_STREQ(CommentoRisultato, "a comment of more th");
  EXPECT_STREQ(Result, "1/2-1/2");
  // No new game is started in this test, so the adjudication is cleared by hand before another
  // test reads the globals.
  RevocaAggiudicazione();
}

TEST(Domande, TextsAndKinds) {
  const struct {
    // A plain function pointer. The lambdas in the table capture nothing, so they convert to it
    // while fixing the side argument.
    RispostaFinestra (*domanda)();
    TipoFinestra tipo;
    const char *testo;
  } casi[] = {
      {avisa_aggiudicazione, TipoFinestra::Avviso, "checkmate, game adjudicated ( 1-0 )."},
      {dom_AggiudicataInMotoCMQ, TipoFinestra::Domanda,
       "checkmate, game adjudicated ( 1-0 ).\nReset the adjudgement and start the clock anyway?"},
      {dom_AggiudicataModificaCMQ, TipoFinestra::Domanda,
       "checkmate, game adjudicated ( 1-0 ).\nReset the adjudgement and edit the game anyway?"},
      {[] { return dom_AggiudicaPerTempo(0); }, TipoFinestra::Domanda,
       "white's flag falls: adjudicate the game ( 0-1 )?"},
      {[] { return dom_AggiudicaPerTempo(1); }, TipoFinestra::Domanda,
       "black's flag falls: adjudicate the game ( 1-0 )?"},
      {[] { return dom_AggiudicaPattaPerTempo(0); }, TipoFinestra::Domanda,
       "white's flag falls, black can non win.\nadjudicate the game ( 1/2-1/2 )?"},
      {[] { return dom_AggiudicaPattaPerTempo(1); }, TipoFinestra::Domanda,
       "black's flag falls, white can non win.\nadjudicate the game ( 1/2-1/2 )?"},
  };
  for (const auto &c : casi) {
    NuovaPartita();
    Aggiudica("Checkmate", "checkmate", "1-0");
    // A notice returns Ok without needing an answer, so one is queued for questions alone.
    if (c.tipo == TipoFinestra::Domanda) copione::Rispondi(RispostaFinestra::No);
    const RispostaFinestra risposta = c.domanda();
    // ASSERT rather than EXPECT, because the next line indexes the first window and must not run
    // on an empty list.
    ASSERT_EQ(copione::Finestre().size(), 1u) << c.testo;
    const copione::Finestra &f = copione::Finestre()[0];
    EXPECT_EQ(f.tipo, c.tipo) << c.testo;
    EXPECT_EQ(f.titolo, "Attention!");
    EXPECT_EQ(f.proprietario, copione::FinestraConsole());
    EXPECT_EQ(f.testo, c.testo);
    // InMessaggio holds the length of the text shown, with the line break counted as one
    // character.
    EXPECT_EQ(InMessaggio, static_cast<int32_t>(std::strlen(c.testo)));
    EXPECT_EQ(risposta,
              c.tipo == TipoFinestra::Domanda ? RispostaFinestra::No : RispostaFinestra::Ok);
  }
}

// Only an explicit No refuses. With no answer queued the game is adjudicated just as with Si, both
// for a resignation and for a draw.
TEST(AbbandonoEPatta, AskThenAdjudicateUnlessNo) {
  const struct {
    int lato;  // -1: draw by agreement
    RispostaFinestra risposta;
    const char *domanda;
    const char *result;  // nullptr: nothing changes
    const char *termination;
    const char *commento;
  } casi[] = {
      {1, RispostaFinestra::Si, "Black resins, adjudicate the game (1-0)?", "1-0", "Abandoned",
       "black resins"},
      {0, RispostaFinestra::Si, "White resins, adjudicate the game (0-1)?", "0-1", "Abandoned",
       "white resins"},
      {0, RispostaFinestra::No, "White resins, adjudicate the game (0-1)?", nullptr, "", ""},
      {1, RispostaFinestra::Nessuna, "Black resins, adjudicate the game (1-0)?", "1-0", "Abandoned",
       "black resins"},
      {-1, RispostaFinestra::Si, "Draw by agreement, adjudicate the game (1/2-1/2)?", "1/2-1/2",
       "By agreement", "Draw by agreement"},
      {-1, RispostaFinestra::No, "Draw by agreement, adjudicate the game (1/2-1/2)?", nullptr, "",
       ""},
      {-1, RispostaFinestra::Nessuna, "Draw by agreement, adjudicate the game (1/2-1/2)?",
       "1/2-1/2", "By agreement", "Draw by agreement"},
  };
  for (const auto &c : casi) {
    NuovaPartita();
    if (c.risposta != RispostaFinestra::Nessuna) copione::Rispondi(c.risposta);
    // Emptied after the new game has drawn its rows, so that in the refused cases an empty record
    // proves the command itself wrote nothing.
    copione::SvuotaScritto();
    if (c.lato < 0) {
      PattaDaccordo();
    } else {
      Abbandona(c.lato);
    }
    ASSERT_EQ(copione::Finestre().size(), 1u) << c.domanda;
    EXPECT_EQ(copione::Finestre()[0].tipo, TipoFinestra::Domanda);
    EXPECT_EQ(copione::Finestre()[0].testo, c.domanda);
    if (c.result == nullptr) {
      EXPECT_STREQ(Result, "*");
      EXPECT_EQ(copione::Scritto(), "") << "nothing redrawn";
      continue;
    }
    EXPECT_STREQ(Result, c.result);
    EXPECT_STREQ(Termination, c.termination);
    EXPECT_STREQ(CommentoRisultato, c.commento);
    std::string commento = c.commento;
    // toupper needs a value in the unsigned char range, hence the inner cast. Row 21 starts with a
    // capital while CommentoRisultato keeps its own case: "black resins" is shown as "Black
    // resins".
    commento[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(commento[0])));
    EXPECT_EQ(TestoRiga(21), commento + ": game adjudicated ( " + c.result + " )");
  }
}

// The first resignation leaves the result at 0-1, so the new comment is what shows the
// replacement. The second one turns 1-0 into 0-1.
TEST_F(Orologio, ResignationReplacesAnEarlierAdjudication) {
  Aggiudica("time forfeit", "white's flag falls", "0-1");
  copione::Rispondi(RispostaFinestra::Si);
  Abbandona(0);
  EXPECT_STREQ(Result, "0-1");
  EXPECT_STREQ(CommentoRisultato, "white resins");
  Aggiudica("time forfeit", "black's flag falls", "1-0");
  copione::Rispondi(RispostaFinestra::Si);
  Abbandona(0);
  EXPECT_STREQ(Result, "0-1");
  EXPECT_STREQ(Termination, "Abandoned");
}

// The draw goes through the same stop as other adjudications: white is charged 2500 ms and the two
// stop beeps sound.
TEST_F(Orologio, DrawByAgreementStopsARunningClock) {
  comando_OrologioInMoto();
  copione::AvanzaMillisecondi(2500);
  copione::Rispondi(RispostaFinestra::Si);
  copione::SvuotaBips();
  PattaDaccordo();
  EXPECT_EQ(InMoto, 0);
  EXPECT_EQ(TempoRimasto[0], 7200000 - 2500);
  EXPECT_EQ(copione::Bips(), (std::vector<Bip>{{1000, 100}, {50000, 3}}));
  EXPECT_EQ(TestoRiga(21), "Draw by agreement: game adjudicated ( 1/2-1/2 )");
}

}  // namespace
