// Boxes and the keys around them: a box is answered only by keys pressed after it appeared, and
// the flag question, which no key asked for, also ignores the keys of its first half second.
#include <string>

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
