// The flag, the alarms and the second phase when the loop does not see every second: a box open,
// the process held up, a time corrected with the clock stopped, a move typed with it stopped.
#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>

#include "banco_orologio.h"
#include "clock/avvio.h"
#include "clock/notazione.h"
#include "takeback/ritira_mossa.h"

using banco::BipAllarme;
using banco::Imposta;
using banco::Scorri;
using copione::Bip;

namespace {

constexpr const char *NeroMuove = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1";
constexpr uint16_t TastoF12 = VkF(12);
constexpr Bip BipFermo{50000, 3};

const char *ColoreNome(int32_t lato) {
  return lato == 0 ? "White" : "Black";
}

// A fresh game with the given side to move.
void Partita(int32_t lato) {
  banco::NuovaPartita(lato == 0 ? banco::PosizioneIniziale : NeroMuove);
}

// The draw offer (F12), answered No, through the main loop. The scripted box answers at once, so
// the time it stays open is the time that passes before the loop's next pass.
void FinestraAperta(uint32_t durata) {
  copione::Rispondi(RispostaFinestra::No);
  copione::PremiTasto(TastoF12, 0);
  PassoCicloPrincipale();
  copione::AvanzaMillisecondi(durata);
}

std::string DomandaBandiera(int32_t lato) {
  return std::string(StringaColore[lato]) + "'s flag falls: adjudicate the game ( " +
         StringaSconfitta[lato] + " )?";
}

int ContaDomande(const std::string &testo) {
  int n = 0;
  for (const copione::Finestra &f : copione::Finestre()) n += f.testo == testo;
  return n;
}

// ---- the flag

enum class Mancato { Finestra, Stallo, Correzione };

struct CasoMancato {
  const char *nome;
  int32_t lato;
  Mancato modo;
  uint32_t anticipo;  // ms of the one-minute game run before the loop misses zero
  uint32_t pausa;     // ms that the box stays open or the loop stands still
  int32_t minuti;     // the correction, made with the clock stopped before it starts
  RispostaFinestra risposta;
};

void PrintTo(const CasoMancato &c, std::ostream *os) {
  *os << c.nome;
}

class BandieraMancata : public ::testing::TestWithParam<std::tuple<CasoMancato, int32_t>> {};

TEST_P(BandieraMancata, FallsOnceAtTheFirstPassAtOrBelowZero) {
  const auto &[c, automatico] = GetParam();
  Partita(c.lato);
  Imposta(IniAggiornamentoAutomatico, automatico);
  Imposta(IniTempoPrimoPeriodo, 1);
  CaricaTempoDaiParametri();
  if (c.modo == Mancato::Correzione) ModificaTempo(c.lato, c.minuti);
  comando_OrologioInMoto();
  if (c.modo != Mancato::Correzione) {
    Scorri(c.anticipo, 100);
    ASSERT_TRUE(copione::Finestre().empty());
    if (c.modo == Mancato::Finestra)
      FinestraAperta(c.pausa);
    else
      copione::AvanzaMillisecondi(c.pausa);
  }
  const size_t prima = copione::Finestre().size();
  copione::Rispondi(c.risposta);
  copione::SvuotaBips();
  PassoCicloPrincipale();

  ASSERT_EQ(copione::Finestre().size(), prima + 1);
  EXPECT_EQ(ContaDomande(DomandaBandiera(c.lato)), 1);
  const bool si = c.risposta == RispostaFinestra::Si;
  // The flag's two beeps; a Yes then stops the clock with its own two.
  const std::vector<Bip> attesi =
      si ? std::vector<Bip>{BipAllarme, BipAllarme, BipAllarme, BipFermo}
         : std::vector<Bip>{BipAllarme, BipAllarme};
  EXPECT_EQ(copione::Bips(), attesi);
  EXPECT_STREQ(Result, si ? StringaSconfitta[c.lato] : "*");
  EXPECT_STREQ(Termination, si ? "time forfeit" : "?");
  EXPECT_EQ(InMoto, si ? 0 : 1);

  copione::SvuotaBips();
  Scorri(5000, 250);
  EXPECT_EQ(copione::Finestre().size(), prima + 1) << "asked again below zero";
  EXPECT_TRUE(copione::Bips().empty());
  EXPECT_EQ(copione::FinestreInattese(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, BandieraMancata,
    ::testing::Combine(
        ::testing::Values(
            CasoMancato{"BoxFrom59To61", 0, Mancato::Finestra, 59000, 2000, 0,
                        RispostaFinestra::No},
            CasoMancato{"Stalled1600", 0, Mancato::Stallo, 59700, 1600, 0, RispostaFinestra::Si},
            CasoMancato{"Stalled5000", 1, Mancato::Stallo, 57000, 5000, 0, RispostaFinestra::No},
            CasoMancato{"CorrectedToZero", 0, Mancato::Correzione, 0, 0, -1, RispostaFinestra::Si},
            CasoMancato{"CorrectedToMinusOneMinute", 1, Mancato::Correzione, 0, 0, -2,
                        RispostaFinestra::No}),
        ::testing::Values(1, 0)),
    [](const auto &info) {
      return std::string(std::get<0>(info.param).nome) +
             (std::get<1>(info.param) ? "RefreshOn" : "RefreshOff");
    });

// ---- the alarms

enum class Via { Raggiunta, Finestra, Correzione };

const char *NomeVia(Via via) {
  return via == Via::Raggiunta ? "Reached" : via == Via::Finestra ? "PassedInABox" : "Corrected";
}
void PrintTo(Via via, std::ostream *os) {
  *os << NomeVia(via);
}

class AllarmePassato : public ::testing::TestWithParam<std::tuple<int, int32_t, Via>> {};

TEST_P(AllarmePassato, SoundsOnceWhenReachedOrPassedAndNeverForACorrection) {
  const auto [indice, lato, via] = GetParam();
  Partita(lato);
  const int32_t minuti = 3 + indice;  // each alarm a threshold of its own, the others off
  for (int i = 0; i < 5; ++i) Imposta(IniAllarme1 + i, i == indice ? minuti : 0);
  TempoRimasto[lato] = minuti * 60000 + 5000;
  comando_OrologioInMoto();
  copione::SvuotaBips();
  const std::vector<Bip> coppia{BipAllarme, BipAllarme};
  switch (via) {
    case Via::Raggiunta:
      Scorri(10000, 250);
      EXPECT_EQ(copione::Bips(), coppia);
      break;
    case Via::Finestra:
      Scorri(4500, 250);  // half a second above the threshold
      FinestraAperta(2000);
      EXPECT_TRUE(copione::Bips().empty());
      PassoCicloPrincipale();  // 1.5 s below it
      EXPECT_EQ(copione::Bips(), coppia);
      Scorri(5000, 250);
      EXPECT_EQ(copione::Bips(), coppia);
      break;
    case Via::Correzione:
      Scorri(1000, 250);
      comando_FermaOrologio();
      ModificaTempo(lato, -1);  // from 4 s above the threshold to 56 s below it
      comando_OrologioInMoto();
      copione::SvuotaBips();
      Scorri(10000, 250);
      EXPECT_TRUE(copione::Bips().empty());
      break;
  }
  EXPECT_EQ(copione::FinestreInattese(), 0u);
}

std::string NomeAllarme(const ::testing::TestParamInfo<std::tuple<int, int32_t, Via>> &info) {
  return "Alarm" + std::to_string(std::get<0>(info.param) + 1) +
         ColoreNome(std::get<1>(info.param)) + NomeVia(std::get<2>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Casi, AllarmePassato,
                         ::testing::Combine(::testing::Range(0, 5), ::testing::Values(0, 1),
                                            ::testing::Values(Via::Raggiunta, Via::Finestra,
                                                              Via::Correzione)),
                         NomeAllarme);

TEST(Allarmi, SeveralPassedTogetherSoundOnePairWithRefreshOnOrOff) {
  for (int32_t automatico : {1, 0}) {
    banco::NuovaPartita();
    Imposta(IniAggiornamentoAutomatico, automatico);
    Imposta(IniAllarme1, 3);
    Imposta(IniAllarme1 + 1, 4);
    Imposta(IniAllarme1 + 2, 5);
    TempoRimasto[0] = 5 * 60000 + 1000;
    comando_OrologioInMoto();
    copione::SvuotaBips();
    Scorri(180000, 180000);  // the loop held up from 5:01 to 2:01
    EXPECT_EQ(copione::Bips(), (std::vector<Bip>{BipAllarme, BipAllarme})) << automatico;
    Scorri(10000, 250);
    EXPECT_EQ(copione::Bips().size(), 2u) << automatico;
  }
}

TEST(Allarmi, ThePressLeavesEachSideCountingFromItsOwnLastPass) {
  banco::NuovaPartita();
  Imposta(IniIncrementoPrimoPeriodo, 10);
  for (int i = 1; i < 5; ++i) Imposta(IniAllarme1 + i, 0);  // only the 15-minute alarm
  TempoRimasto[0] = 15 * 60000 + 3000;
  comando_OrologioInMoto();
  copione::SvuotaBips();
  Scorri(4000, 250);  // 14:59 left
  EXPECT_EQ(copione::Bips().size(), 2u);
  ContatoreMosse = 1;
  PremiOrologio(0);  // the increment lifts white to 15:09, back above the threshold
  Scorri(1000, 250);
  ContatoreMosse = 2;
  PremiOrologio(1);
  copione::SvuotaBips();
  Scorri(8000, 250);  // white's time rose over the threshold: nothing to sound for that
  EXPECT_TRUE(copione::Bips().empty());
  Scorri(2000, 250);  // and comes down through it again
  EXPECT_EQ(copione::Bips(), (std::vector<Bip>{BipAllarme, BipAllarme}));
}

TEST(Allarmi, AnAlarmAtOrAboveTheStartingTimeStaysSilentForBothSides) {
  banco::NuovaPartita();
  Imposta(IniTempoPrimoPeriodo, 10);
  CaricaTempoDaiParametri();
  Imposta(IniAllarme1, 11);
  Imposta(IniAllarme1 + 1, 10);
  comando_OrologioInMoto();
  copione::SvuotaBips();
  Scorri(5000, 250);
  ContatoreMosse = 1;
  PremiOrologio(0);
  Scorri(5000, 250);
  EXPECT_TRUE(copione::Bips().empty());
}

// ---- the second phase

int Concessioni() {
  const Bip tre[] = {{3000, 5}, {1000, 100}, {3000, 5}};
  const std::vector<Bip> &b = copione::Bips();
  int n = 0;
  for (auto i = b.begin(); (i = std::search(i, b.end(), tre, tre + 3)) != b.end(); ++i) ++n;
  return n;
}

void Gioca(const char *mossa) {
  banco::Digita(mossa);
  comando_invio();
}

TEST(SecondoPeriodo, CompletedByAMoveTypedStoppedIsGrantedOnceBeforeThatSideRunsAgain) {
  const char *const mosse[] = {"a3", "a6", "b3", "b6", "c3", "c6", "d3", "d6", "e3", "e6", "f3",
                               "f6", "g3", "g6", "h3", "h6", "a4", "a5", "b4", "b5", "c4", "c5"};
  for (int32_t lato : {0, 1}) {
    banco::NuovaPartita();
    GeneraMosseLegali();
    Imposta(IniPeriodi, 2);
    Imposta(IniMossePrimoPeriodo, 10);
    comando_OrologioInMoto();
    const int completa = 18 + lato;  // the side's 10th move: ply 19 for white, 20 for black
    for (int i = 0; i < completa; ++i) {
      copione::AvanzaMillisecondi(1000);
      Gioca(mosse[i]);
    }
    comando_FermaOrologio();
    Gioca(mosse[completa]);
    ASSERT_EQ(ContatoreMosse, static_cast<uint64_t>(completa + 1)) << lato;
    const int32_t fermo = TempoRimasto[lato];
    copione::SvuotaBips();
    comando_OrologioInMoto();
    copione::AvanzaMillisecondi(1000);
    Gioca(mosse[completa + 1]);  // the other side's move starts this side's time
    EXPECT_EQ(TempoRimasto[lato], fermo + 1800000) << lato;
    EXPECT_EQ(TempoVisualizzato[lato], SecondiInMillisecondi(TempoRimasto[lato])) << lato;
    // White's case also hears black's own grant, at black's 10th move.
    EXPECT_EQ(Concessioni(), lato == 0 ? 2 : 1) << lato;

    // Its next move, a stop and a start grant nothing more.
    copione::SvuotaBips();
    copione::AvanzaMillisecondi(1000);
    Gioca(mosse[completa + 2]);
    comando_FermaOrologio();
    comando_OrologioInMoto();
    EXPECT_EQ(TempoRimasto[lato], fermo + 1800000 - 1000) << lato;
    EXPECT_EQ(Concessioni(), 0) << lato;
    EXPECT_TRUE(copione::Finestre().empty()) << lato;
  }
}

}  // namespace
