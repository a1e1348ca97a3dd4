/*
 * Drives the chess clock on a scripted console, where time moves only when a test advances it, and
 * checks times, texts, beeps and windows. A test starts the clock, lets milliseconds pass, and
 * then refreshes the running side, presses the clock or stops it. The parity of ContatoreMosse
 * says who is to move, so tests set it before PremiOrologio, as a played move would. The state is
 * global: NuovaPartita restores the default settings, so changes to them must come after it.
 * Answers are queued before the call that opens the window.
 */
#include <cstring>

#include "banco_orologio.h"

using banco::BipAllarme;
using banco::Imposta;
using banco::Orologio;
using banco::RigaBianco;
using banco::RigaNero;
using banco::Scorri;
using banco::TempoMostrato;
using copione::Bip;

namespace {

// The start plays these two in this order and the stop plays them reversed. BipAvvio2 has the same
// pitch and length as BipAllarme, so tests that count alarm beeps must clear the record after
// starting the clock.
constexpr Bip BipAvvio1{50000, 3};
constexpr Bip BipAvvio2{1000, 100};

// Rounding up makes a running clock show 1 until the last millisecond is gone and 0 from there
// down to -999, so the minus sign first appears at -1000. The two extremes guard against overflow:
// adding 999 to INT32_MAX before dividing would exceed 32 bits.
TEST(SecondiInMillisecondi, IsTheCeilingForEitherSign) {
  const struct {
    int32_t ms, secondi;
  } casi[] = {{0, 0},
              {1, 1},
              {1000, 1},
              {1001, 2},
              {2000, 2},
              {-1, 0},
              {-999, 0},
              {-1000, -1},
              {-1999, -1},
              {-2000, -2},
              {INT32_MAX, 2147484},
              {INT32_MIN, -2147483}};
  for (const auto &c : casi) EXPECT_EQ(SecondiInMillisecondi(c.ms), c.secondi) << c.ms;
}

// The time field is 11 columns wide: a sign column, the hours, minutes and seconds, then blanks.
// Hours take a third digit when needed, so -360061 seconds, which is 100 hours, 1 minute and 1
// second below zero, prints as -100:01:01.
TEST_F(Orologio, PrintsTimesWithSignAndTwoDigitFields) {
  const struct {
    int32_t secondi;
    const char *testo;
  } casi[] = {
      {7200, " 02:00:00  "},   {-5, "-00:00:05  "},      {0, " 00:00:00  "},
      {59, " 00:00:59  "},     {3599, " 00:59:59  "},    {-3661, "-01:01:01  "},
      {360000, " 100:00:00 "}, {-360061, "-100:01:01 "},
  };
  for (const auto &c : casi) {
    // It also changes the remembered value, since StampaTempo skips a value equal to the one last
    // printed.
    StampaTempo(1, 3600 * 999);  // leaves the widest text behind, which the print must clear
    StampaTempo(1, c.secondi);
    EXPECT_EQ(TempoMostrato(RigaNero), c.testo) << c.secondi;
    EXPECT_EQ(TempoVisualizzato[1], c.secondi);
    EXPECT_EQ(copione::CursoreX(), 44);  // back on the command field, the focus
    EXPECT_EQ(copione::CursoreY(), 40);
  }
  // The loop ended on -360061, so this repeated call has to leave the console untouched.
  copione::SvuotaScritto();
  StampaTempo(1, -360061);
  EXPECT_EQ(copione::Scritto(), "") << "the same value is printed only once";
}

// The default first phase is 120 minutes: 7200000 ms in TempoRimasto, but 7200 seconds in the time
// control text.
TEST_F(Orologio, NewGameLoadsBothTimesAndTheTimeControl) {
  EXPECT_EQ(TempoRimasto[0], 7200000);
  EXPECT_EQ(TempoRimasto[1], 7200000);
  EXPECT_EQ(TempoMostrato(RigaBianco), " 02:00:00  ");
  EXPECT_EQ(TempoMostrato(RigaNero), " 02:00:00  ");
  EXPECT_STREQ(Cadenza, "7200");
  EXPECT_EQ(banco::TestoRiga(17), "Time control.: 7200");
}

// Phase times are set in minutes and written in seconds, so 120 becomes 7200. With one phase the
// move count and the second phase are left out, even when its increment is 20. With two, the form
// is moves/time:time, and an increment of 0 is omitted from either part.
TEST(Cadenza, ComposedFromThePhasesAndIncrements) {
  const struct {
    int32_t periodi, mosse, tempo1, incremento1, tempo2, incremento2;
    const char *cadenza;
  } casi[] = {
      {1, 40, 120, 0, 30, 0, "7200"},
      {1, 40, 120, 10, 30, 20, "7200+10"},
      {2, 40, 120, 0, 30, 0, "40/7200:1800"},
      {2, 40, 120, 30, 30, 30, "40/7200+30:1800+30"},
      {2, 40, 120, 0, 30, 5, "40/7200:1800+5"},
      {2, 100, 720, 600, 720, 600, "100/43200+600:43200+600"},
  };
  for (const auto &c : casi) {
    banco::NuovaPartita();
    Imposta(IniPeriodi, c.periodi);
    Imposta(IniMossePrimoPeriodo, c.mosse);
    Imposta(IniTempoPrimoPeriodo, c.tempo1);
    Imposta(IniIncrementoPrimoPeriodo, c.incremento1);
    Imposta(IniTempoSecondoPeriodo, c.tempo2);
    Imposta(IniIncrementoSecondoPeriodo, c.incremento2);
    ScriviCadenza();
    EXPECT_STREQ(Cadenza, c.cadenza);
  }
}

TEST_F(Orologio, StartAndStopBeepChargeAndRefuseTwice) {
  comando_OrologioInMoto();
  EXPECT_EQ(InMoto, 1);
  EXPECT_EQ(copione::Bips(), (std::vector<Bip>{BipAvvio1, BipAvvio2}));
  EXPECT_EQ(banco::TestoRiga(21), "Move 1, white's turn, clock is running");

  copione::SvuotaBips();
  // Starting a running clock is refused with a notice. It plays no beeps, which is how a player
  // can tell nothing was started.
  comando_OrologioInMoto();
  ASSERT_EQ(copione::Finestre().size(), 1u);
  EXPECT_EQ(copione::Finestre()[0].tipo, TipoFinestra::Avviso);
  EXPECT_EQ(copione::Finestre()[0].titolo, "Attention!");
  EXPECT_EQ(copione::Finestre()[0].proprietario, copione::FinestraConsole());
  EXPECT_EQ(copione::Finestre()[0].testo, "the clock is already running.");
  EXPECT_TRUE(copione::Bips().empty());

  copione::AvanzaMillisecondi(61500);
  comando_FermaOrologio();
  EXPECT_EQ(InMoto, 0);
  EXPECT_EQ(TempoRimasto[0], 7200000 - 61500);
  EXPECT_EQ(TempoRimasto[1], 7200000);
  // 7138500 ms are left, which rounds up to 7139 seconds, or 1:58:59.
  EXPECT_EQ(TempoMostrato(RigaBianco), " 01:58:59  ");
  EXPECT_EQ(copione::Bips(), (std::vector<Bip>{BipAvvio2, BipAvvio1}));
  EXPECT_EQ(banco::TestoRiga(21), "Move 1, white's turn, clock stopped");

  copione::SvuotaBips();
  // These 5 seconds fall while the clock is stopped, so the refused second stop must not charge
  // them to white.
  copione::AvanzaMillisecondi(5000);
  comando_FermaOrologio();
  // The window list has not been cleared since the refused start, so this notice is the second
  // entry.
  ASSERT_EQ(copione::Finestre().size(), 2u);
  EXPECT_EQ(copione::Finestre()[1].testo, "the clock is already stopped.");
  EXPECT_EQ(TempoRimasto[0], 7200000 - 61500);
  EXPECT_TRUE(copione::Bips().empty());
}

TEST_F(Orologio, FirstStartOfTheGameStampsUtcDateAndTime) {
  copione::ImpostaSecondiUtc(1709993109);  // 2024-03-09 14:05:09 UTC
  comando_OrologioInMoto();
  EXPECT_STREQ(DataUTC, "2024.03.09");
  EXPECT_STREQ(OraUTC, "14:05:09");
  comando_FermaOrologio();
  // Moves the UTC clock 25 hours on. The restart must keep the first stamp, because date and time
  // belong to the start of the game and not to its latest run.
  copione::ImpostaSecondiUtc(1709993109 + 86400 + 3600);
  comando_OrologioInMoto();
  EXPECT_STREQ(DataUTC, "2024.03.09");
  EXPECT_STREQ(OraUTC, "14:05:09");
}

// Going on with an adjudicated game first resets the adjudication, so the result returns to "*" as
// the clock starts. A No keeps both the result and the stopped clock. A missing answer counts as
// yes here.
TEST_F(Orologio, StartInAnAdjudicatedGameAsksFirst) {
  const struct {
    RispostaFinestra risposta;
    bool parte;
  } casi[] = {{RispostaFinestra::Si, true},
              {RispostaFinestra::No, false},
              {RispostaFinestra::Nessuna, true}};
  for (const auto &c : casi) {
    banco::NuovaPartita();
    Aggiudica("Checkmate", "checkmate", "1-0");
    if (c.risposta != RispostaFinestra::Nessuna) copione::Rispondi(c.risposta);
    comando_OrologioInMoto();
    ASSERT_EQ(copione::Finestre().size(), 1u);
    EXPECT_EQ(copione::Finestre()[0].tipo, TipoFinestra::Domanda);
    EXPECT_EQ(copione::Finestre()[0].testo,
              "checkmate, game adjudicated ( 1-0 ).\n"
              "Reset the adjudgement and start the clock anyway?");
    EXPECT_EQ(InMoto, c.parte ? 1 : 0);
    EXPECT_STREQ(Result, c.parte ? "*" : "1-0");
  }
}

TEST_F(Orologio, PressChargesTheMoverAndRunsTheOtherSide) {
  Imposta(IniIncrementoPrimoPeriodo, 10);
  comando_OrologioInMoto();
  copione::AvanzaMillisecondi(3500);
  // The move is counted before the clock is pressed. PremiOrologio is then given the side that has
  // just moved, not the one to move next.
  ContatoreMosse = 1;
  copione::SvuotaBips();
  PremiOrologio(0);
  // The 3500 ms used are taken off and the 10 s increment is added, giving 7206500 ms, shown
  // rounded up as 2:00:07.
  EXPECT_EQ(TempoRimasto[0], 7200000 - 3500 + 10000);
  EXPECT_EQ(TempoMostrato(RigaBianco), " 02:00:07  ");
  EXPECT_TRUE(copione::Bips().empty());

  copione::AvanzaMillisecondi(2000);
  // The stop charges black alone for the 2000 ms since the press. White's time stays as the press
  // left it.
  comando_FermaOrologio();
  EXPECT_EQ(TempoRimasto[0], 7200000 - 3500 + 10000);
  EXPECT_EQ(TempoRimasto[1], 7200000 - 2000);
  EXPECT_EQ(TempoMostrato(RigaNero), " 01:59:58  ");
}

// The first phase ends at move 40, which is ply 79 for white and ply 80 for black. That move earns
// the first phase's 10 s increment plus the 30 minutes of the second phase, and the 20 s increment
// applies from move 41 on. The grant is made once: move 41 adds 20000 ms and nothing more.
TEST_F(Orologio, TwoPhasesGrantTheSecondAtTheMoveThatCompletesTheFirst) {
  const struct {
    uint64_t ply;  // ContatoreMosse after the move
    int32_t lato;
    int32_t aggiunto;
    bool secondo_periodo;
    const char *mostrato;
  } casi[] = {
      {77, 0, 10000, false, " 02:00:07  "},           // white's 39th
      {79, 0, 10000 + 1800000, true, " 02:30:07  "},  // white's 40th
      {81, 0, 20000, false, " 02:00:17  "},           // white's 41st
      {78, 1, 10000, false, " 02:00:07  "},           // black's 39th
      {80, 1, 10000 + 1800000, true, " 02:30:07  "},  // black's 40th
      {82, 1, 20000, false, " 02:00:17  "},           // black's 41st
  };
  for (const auto &c : casi) {
    banco::NuovaPartita();
    Imposta(IniPeriodi, 2);
    Imposta(IniIncrementoPrimoPeriodo, 10);
    Imposta(IniIncrementoSecondoPeriodo, 20);
    comando_OrologioInMoto();
    ContatoreMosse = c.ply - 1;  // after the start, which would grant a phase completed stopped
    copione::AvanzaMillisecondi(3000);
    copione::SvuotaBips();
    ContatoreMosse = c.ply;
    PremiOrologio(c.lato);
    EXPECT_EQ(TempoRimasto[c.lato], 7200000 - 3000 + c.aggiunto) << c.ply;
    // The phase is granted to each side at its own 40th move, so the opponent's time must not
    // change.
    EXPECT_EQ(TempoRimasto[c.lato ^ 1], 7200000) << c.ply;
    EXPECT_EQ(TempoMostrato(c.lato == 0 ? RigaBianco : RigaNero), c.mostrato) << c.ply;
    // These three beeps announce the second phase. An ordinary press is silent.
    const std::vector<Bip> tre{{3000, 5}, {1000, 100}, {3000, 5}};
    EXPECT_EQ(copione::Bips(), c.secondo_periodo ? tre : std::vector<Bip>{}) << c.ply;
  }
}

// An alarm goes by the rounded-up seconds left. At 900250 ms that is 901, so nothing sounds; at
// 900000 ms it is 900, exactly 15 minutes, and the two beeps come. The passes after that must not
// repeat them.
TEST(Allarmi, EachSoundsOnceAtItsThresholdWithRefreshOnOrOff) {
  for (int32_t automatico : {1, 0}) {
    banco::NuovaPartita();
    Imposta(IniAggiornamentoAutomatico, automatico);
    TempoRimasto[0] = 20 * 60000;  // alarms of 15 and 30 minutes: only the 15 can come
    comando_OrologioInMoto();
    copione::SvuotaBips();
    Scorri(300000 - 250, 250);  // down to 15:00.250 left
    EXPECT_TRUE(copione::Bips().empty()) << automatico;
    Scorri(250, 250);  // 15:00 left
    EXPECT_EQ(copione::Bips(), (std::vector<Bip>{BipAllarme, BipAllarme})) << automatico;
    Scorri(3000, 250);
    EXPECT_EQ(copione::Bips().size(), 2u) << automatico;
    // With the refresh off the alarms still sound, but the row keeps the 2:00:00 printed by the
    // new game.
    EXPECT_EQ(TempoMostrato(RigaBianco), automatico ? " 00:14:57  " : " 02:00:00  ");
  }
}

TEST(Allarmi, AnAlarmAboveTheTimeLeftSoundsWhenTheTimeComesBackDownToIt) {
  banco::NuovaPartita();
  TempoRimasto[0] = 20 * 60000;
  comando_OrologioInMoto();
  // This pass runs with 19:59 left, already below the 30-minute alarm. It must neither sound that
  // alarm nor use it up, or the check at the end would find no beeps.
  Scorri(1000, 1000);
  comando_FermaOrologio();
  // 1199000 ms plus 11 minutes is 1859000 ms. The 59 seconds run below bring it to exactly 30:00.
  ModificaTempo(0, 11);  // 30:59 left, above the 30-minute alarm
  comando_OrologioInMoto();
  copione::SvuotaBips();
  Scorri(59000, 500);
  EXPECT_EQ(copione::Bips(), (std::vector<Bip>{BipAllarme, BipAllarme}));
}

TEST(Allarmi, LastThreeSecondsAndAnAlarmOfZeroWithRefreshOnOrOff) {
  for (int32_t automatico : {1, 0}) {
    for (int32_t allarme : {15, 0}) {
      banco::NuovaPartita();
      Imposta(IniAggiornamentoAutomatico, automatico);
      Imposta(IniAllarme1, allarme);
      TempoRimasto[0] = 5000;
      comando_OrologioInMoto();
      // The flag falls in the fifth second and opens a question. Refusing it leaves the game open.
      copione::Rispondi(RispostaFinestra::No);
      // Each second's last pass reaches 4, 3, 2, 1 and then 0 seconds left; at 0 only the flag's
      // two beeps, since an alarm of 0 is off.
      const size_t attesi[] = {0, 1, 1, 1, 2};
      for (size_t atteso : attesi) {
        copione::SvuotaBips();
        // Four passes a second, of which the last reaches the new value: 3750, 3500 and 3250 ms
        // still round up to 4, and 3000 ms gives 3. A beep on every pass would show up as a count
        // above one.
        Scorri(1000, 250);
        EXPECT_EQ(banco::Conta(copione::Bips(), BipAllarme), static_cast<int>(atteso))
            << automatico << " " << allarme;
        // The total must match too, so that no beep of another pitch or length goes unnoticed.
        EXPECT_EQ(copione::Bips().size(), atteso);
      }
      EXPECT_EQ(copione::Finestre().size(), 1u);
    }
  }
}

// One fallen flag and what should follow. tempo_altro is the opponent's time in ms: above zero the
// question concerns one flag, at zero or below it concerns both. nome becomes part of the test's
// name, so it has to be unique and made of letters, digits or underscores.
struct CasoBandiera {
  const char *nome;
  const char *fen;
  int32_t tempo_altro;
  RispostaFinestra risposta;
  const char *domanda;
  const char *result;  // nullptr: the game stays open
  const char *termination;
  const char *commento;
};

// GoogleTest finds this through the argument's type and prints the case by name. Without it a
// failure would show the struct as raw bytes.
void PrintTo(const CasoBandiera &c, std::ostream *os) {
  *os << c.nome;
}

class Bandiera : public ::testing::TestWithParam<CasoBandiera> {};

TEST_P(Bandiera, AsksAndAdjudicatesAsTheAnswerSays) {
  const CasoBandiera &c = GetParam();
  banco::NuovaPartita(c.fen);
  // The side comes from the loaded position: a FEN with black to move gives an odd count, so
  // black's flag is the one that falls.
  const int32_t lato = static_cast<int32_t>(ContatoreMosse & 1);
  TempoRimasto[lato] = 1000;
  TempoRimasto[lato ^ 1] = c.tempo_altro;
  comando_OrologioInMoto();
  if (c.risposta != RispostaFinestra::Nessuna) copione::Rispondi(c.risposta);
  copione::SvuotaBips();
  // Uses up exactly the 1000 ms left, so the next refresh finds the time at 0, which already
  // counts as a fallen flag.
  copione::AvanzaMillisecondi(1000);
  copione::ImpostaPassoAutomatico(1500);  // the answer comes 1.5 s after the flag fell
  AggiornaTempoVisualizzato(lato);
  // Back to 0, so that the clock stands still again while the results are checked.
  copione::ImpostaPassoAutomatico(0);

  ASSERT_EQ(copione::Finestre().size(), 1u);
  EXPECT_EQ(copione::Finestre()[0].tipo, TipoFinestra::Domanda);
  EXPECT_EQ(copione::Finestre()[0].titolo, "Attention!");
  EXPECT_EQ(copione::Finestre()[0].testo, c.domanda);
  // Stops the test here if beeps are missing, since the next two lines index the list.
  ASSERT_GE(copione::Bips().size(), 2u);
  EXPECT_EQ(copione::Bips()[0], BipAllarme);
  EXPECT_EQ(copione::Bips()[1], BipAllarme);
  const int riga = lato == 0 ? RigaBianco : RigaNero;
  if (c.result == nullptr) {
    EXPECT_STREQ(Result, "*");
    // Refusing leaves the clock running and the result open, with no stop beeps added to the
    // flag's two.
    EXPECT_EQ(InMoto, 1);
    EXPECT_EQ(copione::Bips().size(), 2u);
    EXPECT_EQ(TempoMostrato(riga), " 00:00:00  ");
  } else {
    EXPECT_STREQ(Result, c.result);
    EXPECT_STREQ(Termination, c.termination);
    EXPECT_STREQ(CommentoRisultato, c.commento);
    EXPECT_EQ(InMoto, 0);
    // 1000 ms less the 1000 run before the refresh and the 1500 spent on the answer. Rounded up,
    // -1500 ms is -1 second, hence -00:00:01 on the row.
    EXPECT_EQ(TempoRimasto[lato], -1500);  // charged up to the answer
    EXPECT_EQ(TempoMostrato(riga), "-00:00:01  ");
    EXPECT_EQ(copione::Bips().size(), 4u);  // the flag's two, the stop's two
    std::string commento = c.commento;
    // Plain arithmetic is enough because the comments in the adjudicated cases start with a
    // lowercase letter.
    commento[0] = static_cast<char>(commento[0] - 'a' + 'A');
    EXPECT_EQ(banco::TestoRiga(21), commento + ": game adjudicated ( " + c.result + " )");
  }
}

// The positions select the question. Against a lone king white's fallen flag can only mean a draw,
// while a single black pawn is enough to offer 0-1. In NeroMuove black is to move, which tests the
// other flag.
constexpr const char *Iniziale = banco::PosizioneIniziale;
constexpr const char *NeroMuove = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1";
constexpr const char *TorreControRe = "4k3/8/8/8/8/8/8/R3K3 w - - 0 1";
constexpr const char *TorreControPedone = "4k3/4p3/8/8/8/8/8/R3K3 w - - 0 1";
constexpr const char *OpponentCanMate = "white's flag falls: adjudicate the game ( 0-1 )?";
constexpr const char *CannotMate =
    "white's flag falls, black can non win.\nadjudicate the game ( 1/2-1/2 )?";
constexpr const char *BothFallen = "both flags fallen.\nadjudicate a draw??";
constexpr RispostaFinestra Si = RispostaFinestra::Si, No = RispostaFinestra::No,
                           Nessuna = RispostaFinestra::Nessuna;

// A missing answer does not mean the same for the three questions. When the opponent can mate, the
// game stays open, as with No. When the opponent cannot mate, or both flags are down, the draw is
// adjudicated, as with Si. BothAtZeroYes pins the boundary: an opponent with exactly 0 ms has
// fallen too.
INSTANTIATE_TEST_SUITE_P(
    Casi, Bandiera,
    ::testing::Values(
        CasoBandiera{"CanMateYes", Iniziale, 5000, Si, OpponentCanMate, "0-1", "time forfeit",
                     "white's flag falls"},
        CasoBandiera{"CanMateNo", Iniziale, 5000, No, OpponentCanMate, nullptr, "", ""},
        CasoBandiera{"CanMateNoAnswer", Iniziale, 5000, Nessuna, OpponentCanMate, nullptr, "", ""},
        CasoBandiera{"BlackCanMateYes", NeroMuove, 5000, Si,
                     "black's flag falls: adjudicate the game ( 1-0 )?", "1-0", "time forfeit",
                     "black's flag falls"},
        CasoBandiera{"PawnCanMateYes", TorreControPedone, 5000, Si, OpponentCanMate, "0-1",
                     "time forfeit", "white's flag falls"},
        CasoBandiera{"CannotMateYes", TorreControRe, 5000, Si, CannotMate, "1/2-1/2",
                     "time forfeit", "white's flag falls"},
        CasoBandiera{"CannotMateNo", TorreControRe, 5000, No, CannotMate, nullptr, "", ""},
        CasoBandiera{"CannotMateNoAnswer", TorreControRe, 5000, Nessuna, CannotMate, "1/2-1/2",
                     "time forfeit", "white's flag falls"},
        CasoBandiera{"BothYes", Iniziale, -200, Si, BothFallen, "1/2-1/2", "both flags fallen",
                     "both flags fallen"},
        CasoBandiera{"BothAtZeroYes", Iniziale, 0, Si, BothFallen, "1/2-1/2", "both flags fallen",
                     "both flags fallen"},
        CasoBandiera{"BothNo", Iniziale, -200, No, BothFallen, nullptr, "", ""},
        CasoBandiera{"BothNoAnswer", Iniziale, -200, Nessuna, BothFallen, "1/2-1/2",
                     "both flags fallen", "both flags fallen"}),
    [](const ::testing::TestParamInfo<CasoBandiera> &info) { return info.param.nome; });

// After a refusal the clock runs on below zero. The passes at -250, -500 and -750 ms still round
// up to 0 seconds, the value at which the question was asked, and must not ask it again.
TEST_F(Orologio, FlagRefusedWithRefreshOnRunsBelowZeroWithoutAskingAgain) {
  TempoRimasto[0] = 1000;
  comando_OrologioInMoto();
  copione::Rispondi(RispostaFinestra::No);
  Scorri(1000, 250);
  EXPECT_EQ(copione::Finestre().size(), 1u);
  Scorri(1000, 250);
  EXPECT_EQ(TempoMostrato(RigaBianco), "-00:00:01  ");
  Scorri(1000, 250);
  EXPECT_EQ(TempoMostrato(RigaBianco), "-00:00:02  ");
  EXPECT_EQ(copione::Finestre().size(), 1u);
  EXPECT_EQ(copione::FinestreInattese(), 0u);
  EXPECT_EQ(InMoto, 1);
}

// White falls and is refused, then black falls, then white falls a second time after a correction.
// That makes three questions in all, with one No queued for each. With the refresh off nothing is
// printed, so the display cannot serve as a record of what was already asked.
TEST_F(Orologio, FlagWithRefreshOffIsAskedOncePerSideUntilTheTimeIsAboveZero) {
  Imposta(IniAggiornamentoAutomatico, 0);
  TempoRimasto[0] = 1000;
  TempoRimasto[1] = 3000;
  comando_OrologioInMoto();
  copione::Rispondi({RispostaFinestra::No, RispostaFinestra::No, RispostaFinestra::No});
  copione::SvuotaBips();
  Scorri(1000, 1000);  // 0 ms left
  Scorri(500, 500);    // -500 ms
  Scorri(499, 499);    // -999 ms: every pass within the zero second
  EXPECT_EQ(copione::Finestre().size(), 1u);
  EXPECT_EQ(banco::Conta(copione::Bips(), BipAllarme), 2) << "the flag's two beeps, once";
  EXPECT_EQ(TempoMostrato(RigaBianco), " 02:00:00  ") << "the refresh off prints nothing";

  // Black's flag is asked about once too; white's is still handled.
  ContatoreMosse = 1;
  // White is charged down to -999 ms and black's 3000 ms begin to run. They are gone after the
  // next 3 seconds, and with white already below zero the question is about both flags.
  PremiOrologio(0);
  Scorri(3000, 500);
  Scorri(999, 333);
  ASSERT_EQ(copione::Finestre().size(), 2u);
  EXPECT_EQ(copione::Finestre()[1].testo, "both flags fallen.\nadjudicate a draw??");

  // A correction that lifts white's time above zero again re-arms its flag.
  comando_FermaOrologio();
  // White is on move again, so the restarted clock takes its time from white.
  ContatoreMosse = 2;
  // One minute added to -999 ms gives 59001 ms. Being above zero again, white's flag can fall and
  // be asked about once more.
  ModificaTempo(0, 1);
  comando_OrologioInMoto();
  // The flag falls on the last of these 500 ms passes, when the time goes from 1 ms to -499 ms.
  Scorri(60000, 500);
  Scorri(999, 333);
  ASSERT_EQ(copione::Finestre().size(), 3u);
  EXPECT_EQ(copione::Finestre()[2].testo, copione::Finestre()[1].testo);
  EXPECT_EQ(copione::FinestreInattese(), 0u);
  EXPECT_EQ(InMoto, 1);
}

// The second question depends on the times and not on the earlier answer: white stands at -1000 ms
// although its flag was refused, so black's fall offers a draw instead of 1-0.
TEST_F(Orologio, SecondFlagAfterARefusedFirstAsksAboutBothFlags) {
  TempoRimasto[0] = 1000;
  TempoRimasto[1] = 3000;
  comando_OrologioInMoto();
  copione::Rispondi({RispostaFinestra::No, RispostaFinestra::Si});
  Scorri(2000, 500);  // white's flag falls and the question is refused
  ContatoreMosse = 1;
  // The press hands the run to black, whose 3000 ms end exactly with the passes below.
  PremiOrologio(0);
  Scorri(3000, 500);
  ASSERT_EQ(copione::Finestre().size(), 2u);
  EXPECT_EQ(copione::Finestre()[1].testo, "both flags fallen.\nadjudicate a draw??");
  EXPECT_STREQ(Result, "1/2-1/2");
  EXPECT_STREQ(Termination, "both flags fallen");
  EXPECT_EQ(InMoto, 0);
}

TEST_F(Orologio, ManualRefreshPrintsTheRunningTimeAndTakesTheFocus) {
  Imposta(IniAggiornamentoAutomatico, 0);
  for (int32_t lato : {0, 1}) {
    banco::NuovaPartita(lato == 0 ? banco::PosizioneIniziale : NeroMuove);
    // Set again in each round, because the new game has just restored the default.
    Imposta(IniAggiornamentoAutomatico, 0);
    comando_OrologioInMoto();
    // Five seconds of passes with the refresh off leave the old text on the row. The manual
    // refresh must then show 7195 seconds, or 1:59:55, without beeping.
    Scorri(5000, 100);
    const int riga = lato == 0 ? RigaBianco : RigaNero;
    EXPECT_EQ(TempoMostrato(riga), " 02:00:00  ");
    copione::SvuotaBips();
    AggiornaTempoASchermo();
    EXPECT_EQ(TempoMostrato(riga), " 01:59:55  ");
    // Focus 2 is white's time line and 1 is black's. The cursor moves with it, to column 0 of that
    // side's row.
    EXPECT_EQ(fuoco, lato == 0 ? 2 : 1);
    EXPECT_EQ(copione::CursoreX(), 0);
    EXPECT_EQ(copione::CursoreY(), riga);
    EXPECT_EQ(ParametroIni[IniAggiornamentoAutomatico].valore, 0);
    EXPECT_TRUE(copione::Bips().empty());
  }
}

// Two separate reasons to do nothing: in the first round the refresh is manual but the clock is
// stopped, in the second the clock runs but refreshes by itself.
TEST_F(Orologio, ManualRefreshDoesNothingWhenStoppedOrAutomatic) {
  for (int32_t automatico : {0, 1}) {
    banco::NuovaPartita();
    Imposta(IniAggiornamentoAutomatico, automatico);
    if (automatico) comando_OrologioInMoto();
    copione::AvanzaMillisecondi(5000);
    copione::SvuotaScritto();
    copione::SvuotaBips();
    AggiornaTempoASchermo();
    EXPECT_EQ(copione::Scritto(), "");
    EXPECT_EQ(fuoco, 0);
    EXPECT_TRUE(copione::Bips().empty());
    EXPECT_EQ(ParametroIni[IniAggiornamentoAutomatico].valore, automatico);
  }
}

// A request passes the checks for a stopped clock, a number, the range 1 to 30 and a chosen colour
// before the question is asked. Parsing is lenient: " +30xy" is read as 30, whereas "x" holds no
// number. Only the running clock's refusal leaves the typed text in the field; the other outcomes
// clear it. With no answer queued the correction is made, as the last row shows.
TEST(Correzione, NoticesQuestionAndChange) {
  const struct {
    bool in_moto;
    const char *testo;
    int32_t fuoco;
    int32_t sottrai;
    RispostaFinestra risposta;
    TipoFinestra tipo;
    const char *finestra;
    int32_t resta_in_campo;
    int32_t bianco, nero;  // minutes added to each side
  } casi[] = {
      {true, "5", 2, 0, RispostaFinestra::Si, TipoFinestra::Avviso,
       "To change the parameters related to the time you must first stop the clock.", 1, 0, 0},
      {false, "", 2, 0, RispostaFinestra::Si, TipoFinestra::Avviso,
       "no valid input for minutes has been entered.\nthe accepted range is from 1 up to 30.", 0, 0,
       0},
      {false, "x", 2, 0, RispostaFinestra::Si, TipoFinestra::Avviso,
       "no valid input for minutes has been entered.\nthe accepted range is from 1 up to 30.", 0, 0,
       0},
      {false, "0", 2, 0, RispostaFinestra::Si, TipoFinestra::Avviso,
       "the entered value for minutes is out of range.\n"
       "a correct input should be from 1 up to 30.",
       0, 0, 0},
      {false, "31", 1, 1, RispostaFinestra::Si, TipoFinestra::Avviso,
       "the entered value for minutes is out of range.\n"
       "a correct input should be from 1 up to 30.",
       0, 0, 0},
      {false, "5", 0, 0, RispostaFinestra::Si, TipoFinestra::Avviso,
       "to edit time, you must choose first what color you want to modify", 0, 0, 0},
      {false, "5", 3, 0, RispostaFinestra::Si, TipoFinestra::Avviso,
       "to edit time, you must choose first what color you want to modify", 0, 0, 0},
      {false, "5", 2, 0, RispostaFinestra::Si, TipoFinestra::Domanda, "add to white 5 minutes?", 0,
       5, 0},
      {false, " +30xy", 1, 1, RispostaFinestra::Si, TipoFinestra::Domanda,
       "subtract to black 30 minutes?", 0, 0, -30},
      {false, "1", 1, 0, RispostaFinestra::No, TipoFinestra::Domanda, "add to black 1 minutes?", 0,
       0, 0},
      {false, "1", 2, 1, RispostaFinestra::Nessuna, TipoFinestra::Domanda,
       "subtract to white 1 minutes?", 0, -1, 0},
  };
  for (const auto &c : casi) {
    banco::NuovaPartita();
    if (c.in_moto) comando_OrologioInMoto();
    banco::Digita(c.testo);
    // The focus chooses the side to correct: 2 for white, 1 for black. It is set after the typing,
    // and with 0 or 3 no colour is chosen.
    fuoco = c.fuoco;
    if (c.risposta != RispostaFinestra::Nessuna) copione::Rispondi(c.risposta);
    // Taken before the command, so that the checks compare the change and not a fixed time.
    const int32_t bianco = TempoRimasto[0], nero = TempoRimasto[1];
    copione::SvuotaFinestre();
    copione::SvuotaBips();
    comando_ModificaTempo(c.sottrai);
    ASSERT_EQ(copione::Finestre().size(), 1u) << c.testo;
    EXPECT_EQ(copione::Finestre()[0].tipo, c.tipo) << c.testo;
    EXPECT_EQ(copione::Finestre()[0].testo, c.finestra) << c.testo;
    EXPECT_EQ(CharatteriInComando, c.resta_in_campo) << c.testo;
    const std::string campo = copione::Riga(40).substr(44, 8);
    // The field is read as 8 columns. The one case that keeps its text has a single character,
    // which the 7 blanks fill up to that width.
    EXPECT_EQ(campo, c.resta_in_campo ? std::string(c.testo) + "       " : "        ");
    if (c.in_moto) continue;  // the running clock's time is not the subject here
    EXPECT_EQ(TempoRimasto[0], bianco + c.bianco * 60000) << c.testo;
    EXPECT_EQ(TempoRimasto[1], nero + c.nero * 60000) << c.testo;
    EXPECT_EQ(fuoco, c.fuoco);
    EXPECT_TRUE(copione::Bips().empty());
  }
  // Relies on the table's last row, which takes one minute from white's 2:00:00.
  EXPECT_EQ(TempoMostrato(RigaBianco), " 01:59:00  ");
}

// Black's 120 minutes less 30 leave 1:30:00, printed at once although the clock is stopped.
TEST(Correzione, ShowsTheCorrectedTime) {
  banco::NuovaPartita();
  banco::Digita("30");
  fuoco = 1;
  copione::Rispondi(RispostaFinestra::Si);
  comando_ModificaTempo(1);
  EXPECT_EQ(TempoMostrato(RigaNero), " 01:30:00  ");
  EXPECT_EQ(copione::CursoreX(), 0);  // the focus stays on black's time line
  EXPECT_EQ(copione::CursoreY(), RigaNero);
}

TEST(Avvolgimento, TheMillisecondCountWrapsDuringAGame) {
  banco::NuovaPartita();
  // The 32-bit count returns to 0 after 4001 ms, inside the 10 seconds that follow. The elapsed
  // time must come out as 10000 ms all the same, as an unsigned 32-bit difference does.
  copione::ImpostaMillisecondi(0xFFFFFFFFu - 4000u);
  comando_OrologioInMoto();
  Scorri(10000, 250);  // across the wrap of the 32-bit count
  EXPECT_EQ(TempoMostrato(RigaBianco), " 01:59:50  ");
  ContatoreMosse = 1;
  // The press charges an interval that began before the wrap and ended after it.
  PremiOrologio(0);
  EXPECT_EQ(TempoRimasto[0], 7200000 - 10000);
  Scorri(3000, 250);
  comando_FermaOrologio();
  EXPECT_EQ(TempoRimasto[1], 7200000 - 3000);
  // An interval misread as huge would bring a flag down and open a question, so the empty list
  // rules that out as well.
  EXPECT_TRUE(copione::Finestre().empty());
}

}  // namespace
