// Boxes and the keys around them: a box is answered only by keys pressed after it appeared, and
// the flag question, which no key asked for, also ignores the keys of its first half second.
#include <algorithm>
#include <string>
#include <vector>

#include "banco_app.h"

namespace {

using banco::TestiFinestre;

constexpr RispostaFinestra Si = RispostaFinestra::Si;
constexpr RispostaFinestra No = RispostaFinestra::No;
constexpr const char *NonValida = "'e9' - is not a valid command";

class Finestre : public banco::Programma {};

struct CasoAnticipo {
  const char *nome;
  int ripetizioni;  // of "e4" and Enter after "e9" and Enter
};

void PrintTo(const CasoAnticipo &caso, std::ostream *uscita) {
  *uscita << caso.nome;
}

class TastiAnticipati : public banco::Programma,
                        public ::testing::WithParamInterface<CasoAnticipo> {};

// Keys typed (or pasted) before a notice opened: none answers it, none runs after it, whether
// they were read in the same batch as the key that opened it or still waited in the console.
TEST_P(TastiAnticipati, NonRispondonoENonSeguonoLAvviso) {
  std::string testo = "e9\r";
  for (int i = 0; i < GetParam().ripetizioni; ++i) testo += "e4\r";
  copione::Digita(testo);
  ASSERT_EQ(copione::RecordInAttesa(), 2 * testo.size());
  Esegui();
  ASSERT_EQ(copione::Finestre().size(), 1u);
  EXPECT_EQ(copione::Finestre()[0].testo.rfind(NonValida, 0), 0u) << copione::Finestre()[0].testo;
  EXPECT_EQ(ContatoreMosse, 0u);
  EXPECT_EQ(CharatteriInComando, 0);
  EXPECT_EQ(copione::RecordInAttesa(), 0u);

  // Keys pressed after it act again.
  Gioca("e4");
  EXPECT_EQ(ContatoreMosse, 1u);
  EXPECT_EQ(Ultima(), "e4");
}

INSTANTIATE_TEST_SUITE_P(Lotti, TastiAnticipati,
                         ::testing::Values(CasoAnticipo{"InTheSameBatch", 1},
                                           // 3 + 60 * 3 keys, each a press and a release: past the
                                           // 128 records that one pass reads.
                                           CasoAnticipo{"PastTheBatch", 60}),
                         [](const ::testing::TestParamInfo<CasoAnticipo> &info) {
                           return info.param.nome;
                         });

// A move typed as white's flag falls: the question opens at the next pass with the keys waiting.
TEST_F(Finestre, UnaMossaDigitataMentreCadeLaBandieraNonRispondeENonSiGioca) {
  copione::Rispondi(No);
  Premi(banco::Invio, CtrlSinistro);
  copione::AvanzaMillisecondi(7200000);
  copione::Digita("Nf3\r");
  PassoCicloPrincipale();
  ASSERT_EQ(copione::Finestre().size(), 1u);
  EXPECT_EQ(copione::Finestre()[0].testo, "white's flag falls: adjudicate the game ( 0-1 )?");
  EXPECT_EQ(copione::Finestre()[0].record_scartati, 8u);
  EXPECT_EQ(copione::RecordInAttesa(), 0u);
  Esegui();
  EXPECT_EQ(ContatoreMosse, 0u);
  EXPECT_EQ(CharatteriInComando, 0);
}

// A move whose keys came while the loop waited for them, and whose Enter is read after white's
// time passed zero: the flag falls before the move, and the move is not pressed (an increment
// would otherwise lift the time above zero, and no flag would ever come).
TEST_F(Finestre, UnaMossaLettaDopoLoZeroNonPassaSenzaLaBandiera) {
  ParametroIni[IniIncrementoPrimoPeriodo].valore = 10;
  copione::Rispondi(No);
  Premi(banco::Invio, CtrlSinistro);
  copione::AvanzaMillisecondi(7200000 - 500);
  copione::Digita("e4\r");
  // Every reading of the clock moves it on: the pass sees 0.5 s left, the wait for the keys ends
  // past zero.
  copione::ImpostaPassoAutomatico(1000);
  PassoCicloPrincipale();
  copione::ImpostaPassoAutomatico(0);
  ASSERT_EQ(copione::Finestre().size(), 1u);
  EXPECT_EQ(copione::Finestre()[0].testo, "white's flag falls: adjudicate the game ( 0-1 )?");
  EXPECT_EQ(copione::RecordInAttesa(), 0u);
  EXPECT_EQ(ContatoreMosse, 0u);
}

// ---- the flag before every key of a batch, and at the press or the stop itself

enum class Dopo { Pressione, Fermata };

// Where zero is passed: within a batch of keys read with time left, or in the instant between
// the last look at the clock and the press or the stop.
struct Zero {
  uint32_t passo;   // milliseconds that every reading of the clock moves it on
  int32_t rimasto;  // white's milliseconds left at the pass's first look
  int32_t tempo;    // white's milliseconds at the end: charged, nothing added
};
// 10 ms a reading: the look before the 48th End key finds zero.
constexpr Zero NelLotto{10, 500, -10};
// The look before the key finds 0.5 s, the press or the stop charges to -0.5 s.
constexpr Zero AllAddebito{1000, 1500, -500};

struct CasoLotto {
  const char *nome;
  int32_t periodi;  // 2: the move is white's 10th, the one that completes the first phase
  Dopo dopo;        // Enter after "e4", or Ctrl+Shift+Enter
  Zero zero;
  std::vector<copione::Bip> fine;  // the last beeps heard
};

constexpr copione::Bip Bandiera{1000, 100};  // twice at the flag; the first of the stop's two
constexpr copione::Bip Fermata{50000, 3};
constexpr copione::Bip Fine{700, 9};       // the End key
constexpr copione::Bip Conferma{3000, 5};  // a move made; the first of the second phase's three

// The flag follows the beep of the End key before which it was found, and the adjudication stops
// the clock.
const std::vector<copione::Bip> BandieraNelLotto{Fine, Bandiera, Bandiera, Bandiera, Fermata};
// The move was made before its press: it stays, and its beep confirms it after the flag.
const std::vector<copione::Bip> BandieraAllaPressione{Bandiera, Bandiera, Bandiera, Fermata,
                                                      Conferma};
// The stop's beeps, then the flag's.
const std::vector<copione::Bip> BandieraAllaFermata{Bandiera, Fermata, Bandiera, Bandiera};

void PrintTo(const CasoLotto &caso, std::ostream *uscita) {
  *uscita << caso.nome;
}

class LottoOltreLoZero : public banco::Programma,
                         public ::testing::WithParamInterface<CasoLotto> {};

// A one-minute game with +10 s. The keys of one read arrive with time left and are handled
// after zero ("e4", 120 End keys, each of which beeps, and Enter or the stop), or the last look
// finds time left and the press or the stop charges past zero: either way one flag question for
// white, with its two beeps, and the adjudication asked for; no increment or second phase.
TEST_P(LottoOltreLoZero, LaBandieraCadePrimaDiOgniTempoAggiunto) {
  const CasoLotto &c = GetParam();
  ParametroIni[IniTempoPrimoPeriodo].valore = 1;
  ParametroIni[IniIncrementoPrimoPeriodo].valore = 10;
  ParametroIni[IniPeriodi].valore = c.periodi;
  ParametroIni[IniMossePrimoPeriodo].valore = 10;
  ParametroIni[IniTempoSecondoPeriodo].valore = 30;
  NuovaPartita(FenIniziale);
  Premi(banco::Invio, CtrlSinistro);
  if (c.periodi == 2) ContatoreMosse = 18;  // after the start, which would grant the phase
  const bool lotto = c.zero.passo == NelLotto.passo;
  const bool giocata = !lotto && c.dopo == Dopo::Pressione;
  if (c.dopo == Dopo::Pressione && !lotto) copione::Digita("e4");
  Esegui();
  copione::AvanzaMillisecondi(static_cast<uint32_t>(60000 - c.zero.rimasto));
  copione::SvuotaBips();
  if (lotto) {
    if (c.dopo == Dopo::Pressione) copione::Digita("e4");
    for (int i = 0; i < 120; ++i) copione::PremiTasto(VkFine, 0);
  }
  if (c.dopo == Dopo::Pressione)
    copione::PremiTasto(banco::Invio, '\r');
  else
    copione::PremiTasto(banco::Invio, 0, CtrlSinistro | TastoShift);
  copione::Rispondi(Si);
  copione::ImpostaPassoAutomatico(c.zero.passo);
  PassoCicloPrincipale();
  copione::ImpostaPassoAutomatico(0);

  EXPECT_EQ(TestiFinestre(),
            std::vector<std::string>{"white's flag falls: adjudicate the game ( 0-1 )?"});
  const std::vector<copione::Bip> &bips = copione::Bips();
  ASSERT_GE(bips.size(), c.fine.size());
  EXPECT_EQ(std::vector<copione::Bip>(bips.end() - static_cast<std::ptrdiff_t>(c.fine.size()),
                                      bips.end()),
            c.fine);
  EXPECT_EQ(std::count(bips.begin(), bips.end(), Conferma), giocata ? 1 : 0)
      << "no second phase's beeps";
  EXPECT_STREQ(Result, "0-1");
  EXPECT_STREQ(Termination, "time forfeit");
  EXPECT_EQ(InMoto, 0);
  EXPECT_EQ(ContatoreMosse, (c.periodi == 2 ? 18u : 0u) + (giocata ? 1u : 0u));
  EXPECT_EQ(TempoRimasto[0], c.zero.tempo);
  EXPECT_EQ(copione::RecordInAttesa(), 0u);
  Esegui();
  EXPECT_EQ(copione::Finestre().size(), 1u) << "the flag came again";
}

INSTANTIATE_TEST_SUITE_P(
    Bandiera, LottoOltreLoZero,
    ::testing::Values(
        CasoLotto{"BatchWithAnIncrement", 1, Dopo::Pressione, NelLotto, BandieraNelLotto},
        CasoLotto{"BatchAtTheMoveThatCompletesTheFirstPhase", 2, Dopo::Pressione, NelLotto,
                  BandieraNelLotto},
        CasoLotto{"BatchWithAStop", 1, Dopo::Fermata, NelLotto, BandieraNelLotto},
        CasoLotto{"PressPastZeroWithAnIncrement", 1, Dopo::Pressione, AllAddebito,
                  BandieraAllaPressione},
        CasoLotto{"PressPastZeroAtTheMoveThatCompletesTheFirstPhase", 2, Dopo::Pressione,
                  AllAddebito, BandieraAllaPressione},
        CasoLotto{"StopPastZero", 1, Dopo::Fermata, AllAddebito, BandieraAllaFermata}),
    [](const ::testing::TestParamInfo<CasoLotto> &info) { return info.param.nome; });

struct CasoRitardo {
  const char *nome;
  bool bandiera;  // the flag question; otherwise black's resignation question (F4)
  std::vector<std::pair<RispostaFinestra, uint32_t>> risposte;  // each with its key's delay
  RispostaFinestra risposta;                                    // what the box answers
  size_t ignorate;
  uint32_t aperta_ms;  // how long the box stood open
};

void PrintTo(const CasoRitardo &caso, std::ostream *uscita) {
  *uscita << caso.nome;
}

class Ritardo : public banco::Programma, public ::testing::WithParamInterface<CasoRitardo> {};

TEST_P(Ritardo, LaDomandaDellaBandieraIgnoraIlPrimoMezzoSecondo) {
  const CasoRitardo &c = GetParam();
  for (const auto &[risposta, dopo_ms] : c.risposte) copione::Rispondi(risposta, dopo_ms);
  Premi(banco::Invio, CtrlSinistro);
  copione::AvanzaMillisecondi(c.bandiera ? 7200000 : 1000);
  const uint32_t prima = copione::Millisecondi();
  if (c.bandiera)
    PassoCicloPrincipale();
  else
    Premi(VkF(4));
  ASSERT_EQ(copione::Finestre().size(), 1u);
  const copione::Finestra &f = copione::Finestre()[0];
  EXPECT_EQ(f.risposta, c.risposta);
  EXPECT_EQ(f.ignora_ms, c.bandiera ? 500u : 0u);
  EXPECT_EQ(f.risposte_ignorate, c.ignorate);
  EXPECT_EQ(copione::Millisecondi() - prima, c.aperta_ms);
  EXPECT_EQ(copione::FinestreInattese(), 0u);
  EXPECT_STREQ(Result, c.risposta == Si ? (c.bandiera ? "0-1" : "1-0") : "*");
}

INSTANTIATE_TEST_SUITE_P(
    Risposte, Ritardo,
    ::testing::Values(
        CasoRitardo{"FlagKeyAtFifthOfASecondIsIgnored", true, {{Si, 200}, {No, 700}}, No, 1, 700},
        CasoRitardo{"FlagKeyAtHalfASecondAnswers", true, {{Si, 500}}, Si, 0, 500},
        CasoRitardo{"FlagKeysBeforeHalfASecondAllIgnored",
                    true,
                    {{Si, 0}, {Si, 499}, {No, 900}},
                    No,
                    2,
                    900},
        CasoRitardo{"AskedByAKeyAnswersAtOnce", false, {{Si, 200}}, Si, 0, 200}),
    [](const ::testing::TestParamInfo<CasoRitardo> &info) { return info.param.nome; });

// Both flags fallen: that question ignores its first half second too.
TEST_F(Finestre, EntrambeLeBandiereIgnoranoIlPrimoMezzoSecondo) {
  copione::Rispondi(No);
  Premi(banco::Invio, CtrlSinistro);
  copione::AvanzaMillisecondi(7200000);
  PassoCicloPrincipale();  // white's flag, refused
  TempoRimasto[1] = 1000;
  Gioca("e4");
  copione::Rispondi(Si, 300);
  copione::Rispondi(Si, 600);
  copione::AvanzaMillisecondi(1000);
  PassoCicloPrincipale();
  ASSERT_EQ(TestiFinestre().size(), 2u);
  EXPECT_EQ(TestiFinestre()[1], "both flags fallen.\nadjudicate a draw??");
  EXPECT_EQ(copione::Finestre()[1].risposte_ignorate, 1u);
  EXPECT_STREQ(Result, "1/2-1/2");
}

}  // namespace
