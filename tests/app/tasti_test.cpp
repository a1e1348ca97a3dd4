// The key table and the main loop: which command each key record reaches, leaving, new game.
#include <filesystem>

#include "banco_app.h"
#include "clock/impostazioni.h"

namespace {

using banco::LeggiFile;
using banco::TestiFinestre;
using copione::Bip;

constexpr uint32_t Ctrl = CtrlSinistro;
constexpr uint32_t Alt = AltSinistro;
constexpr uint32_t Shift = TastoShift;

class Tasti : public banco::Programma {};

TEST_F(Tasti, AvvioTitoloModoEGuida) {
  EXPECT_EQ(copione::Titolo(), "Quadrivo1.0");
  EXPECT_EQ(copione::ModoInput(), 0x18u);
  EXPECT_STREQ(ComandoVisualizzaListaMosse, "start MoveList.txt");
  EXPECT_STREQ(ComandoVisualizzaListaComandi, "start readme.html");
  EXPECT_STREQ(ComandoVisualizzaPartitaPgn, "start game.pgn");
  EXPECT_TRUE(banco::EsisteFile("readme.html"));
  EXPECT_EQ(copione::RigaSenzaSpazi(y_comando), "                           Command =>");
  EXPECT_EQ(copione::CursoreX(), x_comando);
  EXPECT_EQ(copione::CursoreY(), y_comando);
}

TEST_F(Tasti, TastiCheNonFannoNulla) {
  Gioca("e4");
  copione::Digita("d");
  Esegui();
  const std::string schermo = copione::Schermo();
  copione::SvuotaBips();
  const struct {
    uint16_t codice;
    uint32_t stato;
  } casi[] = {
      {VkLettera('T'), Alt},         // Alt+T
      {VkCancella, Alt},             // Alt+Delete
      {VkLettera('Z'), Ctrl},        // Ctrl+Z
      {VkLettera('C'), Ctrl},        // Ctrl+C
      {VkF(4), Ctrl},                // Ctrl+F4
      {VkLettera('E'), Ctrl},        // Ctrl+E: no typing under Ctrl
      {VkLettera('N'), Ctrl | Alt},  // Ctrl+Alt+N: the Ctrl group decides, and it has no N
      {VkInvio, Alt},                // Alt+Enter
      {VkLettera('X'), Alt},  // Alt+X: a console's own record; only a terminal reads it as Alt+F4
      {VkF(2), 0},            // F2
      {VkPiu, 0},             // the plus key alone types nothing
      {VkAggiungi, 0},        // nor does the numeric-pad add key
  };
  for (const auto &caso : casi) Premi(caso.codice, caso.stato, 'e');
  // Records other than key presses: a release and a mouse event.
  copione::AggiungiRecord({EventoTastiera, 0, VkLettera('E'), 'e', 0});
  copione::AggiungiRecord({EventoMouse, 1, VkLettera('E'), 'e', 0});
  Esegui();
  EXPECT_EQ(copione::Schermo(), schermo);
  EXPECT_TRUE(copione::Bips().empty());
  EXPECT_TRUE(TestiFinestre().empty());
  EXPECT_EQ(ContatoreMosse, 1u);
  EXPECT_EQ(CharatteriInComando, 1);
}

TEST_F(Tasti, CtrlConAltValeComeCtrl) {
  Gioca("e4");
  Premi(VkCancella, Ctrl | Alt);  // AltGr+Delete
  EXPECT_EQ(ContatoreMosse, 0u);
}

TEST_F(Tasti, LaTNonSiDigitaMaiEAggiornaIlTempo) {
  copione::Digita("tT");
  Esegui();
  EXPECT_EQ(CharatteriInComando, 0);
  EXPECT_TRUE(copione::Bips().empty());

  ParametroIni[IniAggiornamentoAutomatico].valore = 0;
  Gioca("e4");
  Premi(VkInvio, Ctrl);  // start the clock: black to move
  copione::AvanzaMillisecondi(5000);
  Premi(VkLettera('T'), Shift, 'T');
  EXPECT_EQ(CharatteriInComando, 0);
  EXPECT_EQ(fuoco, 1);
  EXPECT_EQ(copione::RigaSenzaSpazi(y_tempo[1]).substr(43), " 01:59:55");
  ParametroIni[IniAggiornamentoAutomatico].valore = 1;
}

TEST_F(Tasti, ImpostazioniDaiTastiConESenzaShift) {
  const struct {
    const char *valore;
    uint16_t codice;
    uint32_t stato;
    int riga;
  } casi[] = {
      {"5", VkCifra(1), Ctrl, IniTempoPrimoPeriodo},
      {"6", VkTastierino(1), Ctrl, IniTempoPrimoPeriodo},
      {"7", VkCifra(1), Ctrl | Shift, IniIncrementoPrimoPeriodo},
      {"8", VkCifra(2), Ctrl, IniTempoSecondoPeriodo},
      {"9", VkTastierino(2), Ctrl | Shift, IniIncrementoSecondoPeriodo},
      {"0", VkLettera('A'), Ctrl | Shift, IniAggiornamentoAutomatico},
      {"2", VkLettera('P'), Ctrl | Shift, IniPeriodi},
      {"50", VkLettera('M'), Ctrl, IniMossePrimoPeriodo},
      {"20", VkCifra(3), Alt, IniAllarme1 + 2},
      {"25", VkTastierino(5), Alt, IniAllarme1 + 4},
  };
  for (const auto &caso : casi) {
    copione::Digita(caso.valore);
    copione::Rispondi(RispostaFinestra::Si);
    Premi(caso.codice, caso.stato);
    EXPECT_EQ(ParametroIni[caso.riga].valore, std::atoi(caso.valore)) << caso.valore;
  }
  EXPECT_EQ(copione::FinestreInattese(), 0u);
  DefaultIni();
}

TEST_F(Tasti, OrologioECorrezioneDelTempoDaiTasti) {
  Premi(VkInvio, Ctrl | Shift);  // stopping a stopped clock: only the notice
  EXPECT_EQ(TestiFinestre(), std::vector<std::string>{"the clock is already stopped."});
  Premi(VkInvio, Ctrl);
  EXPECT_EQ(InMoto, 1);
  Premi(VkInvio, Ctrl | Shift);
  EXPECT_EQ(InMoto, 0);

  // Minutes typed, then the focus on white's time line (two lines up), then the key.
  const struct {
    uint16_t codice;
    uint32_t stato;
    int32_t minuti;  // white's time afterwards, against the two hours of the start
  } casi[] = {
      {VkAggiungi, Ctrl, 5},      // numeric-pad add
      {VkPiu, Ctrl | Shift, 10},  // the plus key, Shift or not
      {VkSottrai, Ctrl, 5},       // numeric-pad subtract
      {VkMeno, Ctrl, 0},          // the minus key
  };
  const int32_t inizio = TempoRimasto[0];
  for (const auto &caso : casi) {
    copione::Digita("5");
    Esegui();
    Premi(VkSu);
    Premi(VkSu);
    ASSERT_EQ(fuoco, 2);
    copione::Rispondi(RispostaFinestra::Si);
    Premi(caso.codice, caso.stato);
    EXPECT_EQ(TempoRimasto[0] - inizio, caso.minuti * 60000) << caso.codice;
  }
  EXPECT_EQ(copione::FinestreInattese(), 0u);
}

TEST_F(Tasti, ShiftNonCambiaITastiSemplici) {
  copione::Rispondi(RispostaFinestra::No);
  Premi(VkF(4), Shift);  // Shift+F4: black's resignation
  EXPECT_EQ(TestiFinestre(), std::vector<std::string>{"Black resins, adjudicate the game (1-0)?"});
  Premi(VkInizio, Shift);  // Shift+Home
  EXPECT_EQ(fuoco, 8);
  EXPECT_EQ(copione::Bips(), (std::vector<Bip>{Bip{50000, 3}}));
}

TEST_F(Tasti, DuecentoRecordInDuePassate) {
  for (int i = 0; i < 200; ++i) copione::PremiTasto(VkFine, 0, 0, false);  // End: one beep each
  PassoCicloPrincipale();
  EXPECT_EQ(copione::Bips().size(), 128u);
  EXPECT_EQ(copione::RecordInAttesa(), 72u);
  PassoCicloPrincipale();
  EXPECT_EQ(copione::Bips().size(), 200u);
  EXPECT_EQ(copione::RecordInAttesa(), 0u);
}

TEST_F(Tasti, OgniPassataAggiornaSoloIlTempoCheCorre) {
  copione::AvanzaMillisecondi(5000);
  PassoCicloPrincipale();
  EXPECT_EQ(copione::RigaSenzaSpazi(y_tempo[0]).substr(43), " 02:00:00");
  Premi(VkInvio, Ctrl);
  copione::AvanzaMillisecondi(1500);
  PassoCicloPrincipale();
  EXPECT_EQ(copione::RigaSenzaSpazi(y_tempo[0]).substr(43), " 01:59:59");
  EXPECT_EQ(copione::RigaSenzaSpazi(y_tempo[1]).substr(43), " 02:00:00");
}

TEST_F(Tasti, UnTastoTenutoAgiscePerOgniRecord) {
  for (int i = 0; i < 3; ++i) copione::PremiTasto(VkLettera('E'), 'e', 0, false);
  copione::PremiTasto(VkLettera('E'), 'e');
  Esegui();
  EXPECT_EQ(CharatteriInComando, 4);
}

// Runs the loop until the program ends; answers the exit code, or -1 if it went on.
int64_t EseguiFinoAllUscita() {
  try {
    while (copione::RecordInAttesa() > 0) PassoCicloPrincipale();
  } catch (const copione::UscitaProcesso &uscita) {
    return uscita.codice;
  }
  return -1;
}

TEST_F(Tasti, UscireConAnnullaNoESi) {
  copione::ImpostaModoInput(0x1f7);
  inizializza();
  Gioca("e4");
  Premi(VkInvio, Ctrl);
  copione::SvuotaBips();

  copione::Rispondi(RispostaFinestra::Annulla);
  copione::PremiTasto(VkF(4), 0, Alt);
  EXPECT_EQ(EseguiFinoAllUscita(), -1);
  EXPECT_EQ(TestiFinestre().back(), "Do you want to save this game, before closing the app?");
  EXPECT_EQ(copione::Finestre().back().tipo, TipoFinestra::OffertaSalvataggio);
  EXPECT_EQ(InMoto, 1);
  EXPECT_EQ(copione::ModoInput(), 0x18u);

  copione::Rispondi(RispostaFinestra::No);
  copione::PremiTasto(VkF(4), 0, Alt);
  EXPECT_EQ(EseguiFinoAllUscita(), 0);
  EXPECT_FALSE(banco::EsisteFile("game.pgn"));
  EXPECT_EQ(copione::ModoInput(), 0x1f7u);
  EXPECT_TRUE(copione::Bips().empty());

  copione::Rispondi(RispostaFinestra::Si);
  copione::PremiTasto(VkF(4), 0, Alt);
  EXPECT_EQ(EseguiFinoAllUscita(), 0);
  EXPECT_NE(LeggiFile("game.pgn").find("\r\n 1. e4\r\n*\r\n"), std::string::npos);
  EXPECT_EQ(copione::Bips(), (std::vector<Bip>{Bip{3000, 5}}));
  EXPECT_TRUE(banco::FileTemporanei().empty());
}

// A game without a move holds nothing to keep: Alt+N starts the new game and Alt+F4 leaves, both
// at once, and the game saved before stays as it was.
TEST_F(Tasti, SenzaMosseNessunaOffertaDiSalvare) {
  Gioca("e4");
  Premi(VkLettera('S'), Alt);  // Alt+S
  const std::string salvata = LeggiFile("game.pgn");
  ASSERT_NE(salvata.find("\r\n 1. e4\r\n*\r\n"), std::string::npos);
  Premi(VkCancella, Ctrl);  // the move taken back: none is left
  ASSERT_EQ(ContatoreMosse, 0u);
  Premi(VkInvio, Ctrl);
  copione::SvuotaFinestre();

  Premi(VkLettera('N'), Alt);
  EXPECT_TRUE(TestiFinestre().empty()) << testing::PrintToString(TestiFinestre());
  EXPECT_EQ(InMoto, 0);  // the new game has stopped the clock
  EXPECT_NE(copione::RigaSenzaSpazi(y_mossa_corrente).find("Move 1, white's turn, clock stopped"),
            std::string::npos);

  copione::PremiTasto(VkF(4), 0, Alt);
  EXPECT_EQ(EseguiFinoAllUscita(), 0);
  EXPECT_TRUE(TestiFinestre().empty()) << testing::PrintToString(TestiFinestre());
  EXPECT_EQ(LeggiFile("game.pgn"), salvata);
  EXPECT_TRUE(banco::FileTemporanei().empty());
}

// A save that fails is no save: no confirming beep, and neither leaving nor the new game goes on
// to lose the game the user asked to keep.
TEST_F(Tasti, UnSalvataggioFallitoNonChiudeNonRicominciaENonSuona) {
  Gioca("e4");
  copione::GuastaPasso(disco::Passo::Crea);  // no temporary file can be made
  copione::SvuotaBips();
  copione::SvuotaFinestre();

  Premi(VkLettera('S'), Alt);  // Alt+S
  copione::Rispondi(RispostaFinestra::Si);
  copione::PremiTasto(VkF(4), 0, Alt);  // Alt+F4, Yes
  EXPECT_EQ(EseguiFinoAllUscita(), -1);
  copione::Rispondi(RispostaFinestra::Si);
  Premi(VkLettera('N'), Alt);  // Alt+N, Yes
  EXPECT_EQ(ContatoreMosse, 1u);
  EXPECT_TRUE(copione::Bips().empty());
  EXPECT_FALSE(banco::EsisteFile("game.pgn"));
  const std::vector<std::string> testi = TestiFinestre();
  ASSERT_EQ(testi.size(), 5u);
  for (size_t i : {0u, 2u, 4u}) {
    EXPECT_EQ(copione::Finestre()[i].tipo, TipoFinestra::Avviso);
    EXPECT_NE(testi[i].find("game.pgn"), std::string::npos);
  }

  // Once the way is clear the same Yes saves, beeps and leaves.
  copione::RiparaDisco();
  copione::Rispondi(RispostaFinestra::Si);
  copione::PremiTasto(VkF(4), 0, Alt);
  EXPECT_EQ(EseguiFinoAllUscita(), 0);
  EXPECT_EQ(copione::Bips(), (std::vector<Bip>{Bip{3000, 5}}));
  EXPECT_TRUE(banco::EsisteFile("game.pgn"));
}

TEST_F(Tasti, NuovaPartitaAdOrologioInMoto) {
  Gioca("e4");
  Premi(VkInvio, Ctrl);
  copione::AvanzaMillisecondi(3000);
  Gioca("e5");
  copione::Digita("Nf");
  Esegui();

  copione::Rispondi(RispostaFinestra::Annulla);
  Premi(VkLettera('N'), Alt);
  EXPECT_EQ(ContatoreMosse, 2u);
  EXPECT_EQ(InMoto, 1);

  copione::Rispondi(RispostaFinestra::No);
  Premi(VkLettera('N'), Alt);
  EXPECT_EQ(TestiFinestre().back(), "save current game?");
  EXPECT_EQ(ContatoreMosse, 0u);
  EXPECT_EQ(InMoto, 0);
  EXPECT_FALSE(banco::EsisteFile("game.pgn"));
  EXPECT_EQ(copione::RigaSenzaSpazi(y_mossa_corrente).find("Move 1, white's turn, clock stopped") !=
                std::string::npos,
            true);
  EXPECT_EQ(copione::RigaSenzaSpazi(y_tempo[0]).substr(43), " 02:00:00");
  EXPECT_EQ(copione::RigaSenzaSpazi(y_tempo[1]).substr(43), " 02:00:00");
  EXPECT_EQ(copione::RigaSenzaSpazi(y_comando), "                           Command =>");
  EXPECT_EQ(CharatteriInComando, 0);
  EXPECT_EQ(copione::CursoreX(), x_comando);
  EXPECT_EQ(copione::CursoreY(), y_comando);

  Gioca("d4");
  copione::SvuotaBips();
  copione::Rispondi(RispostaFinestra::Si);
  Premi(VkLettera('N'), Alt);
  EXPECT_NE(LeggiFile("game.pgn").find("\r\n 1. d4\r\n*\r\n"), std::string::npos);
  EXPECT_EQ(copione::Bips().front(), (Bip{3000, 5}));
  EXPECT_EQ(ContatoreMosse, 0u);
}

TEST_F(Tasti, F1F5EF9ApronoIFileSenzaBip) {
  Gioca("e4");
  copione::SvuotaBips();
  Premi(VkF1);
  Premi(VkF(5));
  Premi(VkF(9));
  ASSERT_EQ(copione::Aperture().size(), 3u);
  EXPECT_EQ(copione::Aperture()[0].comando, "start readme.html");
  EXPECT_EQ(copione::Aperture()[0].nome_file, "readme.html");
  EXPECT_EQ(copione::Aperture()[1].comando, "start MoveList.txt");
  EXPECT_EQ(copione::Aperture()[2].comando, "start game.pgn");
  EXPECT_EQ(copione::Aperture()[2].nome_file, "game.pgn");
  EXPECT_NE(LeggiFile("game.pgn").find("\r\n 1. e4\r\n*\r\n"), std::string::npos);
  EXPECT_EQ(LeggiFile("MoveList.txt"), "\r\n 1. e4\r\n");
  EXPECT_TRUE(copione::Bips().empty());
}

// A file that could not be written is not shown: the user hears the notice, not an old file.
TEST_F(Tasti, F5EF9NonApronoUnFileNonScritto) {
  Gioca("e4");
  copione::GuastaPasso(disco::Passo::Rinomina);
  Premi(VkF(5));
  Premi(VkF(9));
  EXPECT_TRUE(copione::Aperture().empty());
  EXPECT_EQ(TestiFinestre(),
            (std::vector<std::string>{"the file MoveList.txt could not be written.",
                                      "the file game.pgn could not be written."}));
}

}  // namespace
