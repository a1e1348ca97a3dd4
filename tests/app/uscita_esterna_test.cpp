// The game kept when the process is told to end from outside (the terminal closed, a termination
// signal): the routine registered at start-up, run as the backend runs it.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "banco_app.h"

namespace {

using banco::LeggiFile;

constexpr uint32_t Ctrl = CtrlSinistro;
constexpr uint32_t Alt = AltSinistro;

// 2024-03-09 16:00:00 UTC.
constexpr int64_t Ora = 1710000000;
constexpr const char *NomeDiEmergenza = "game-20240309-160000.pgn";

// The game files in the folder other than game.pgn, and every temporary file, by name.
std::vector<std::string> AltriFile() {
  std::vector<std::string> nomi;
  for (const auto &voce : std::filesystem::directory_iterator(".")) {
    const std::string nome = voce.path().filename().string();
    if (nome != "game.pgn" && (nome.rfind("game", 0) == 0 || voce.path().extension() == ".tmp"))
      nomi.push_back(nome);
  }
  std::sort(nomi.begin(), nomi.end());
  return nomi;
}

void Scrivi(const char *nome, const std::string &testo) {
  std::ofstream(nome, std::ios::binary) << testo;
}

class UscitaEsterna : public banco::Programma {
 protected:
  void SetUp() override {
    banco::Programma::SetUp();
    copione::ImpostaSecondiUtc(Ora);
  }
  // A new game played as `partita` says, in a folder without game files.
  static void GiocaDaCapo(const std::function<void()> &partita) {
    for (const std::string &nome : AltriFile()) std::filesystem::remove(nome);
    std::filesystem::remove("game.pgn");
    NuovaPartita(FenIniziale);
    partita();
  }
  // The text that Alt+S writes for the game as it stands, game.pgn put back as it was.
  static std::string TestoDiAltS() {
    const bool cera = banco::EsisteFile("game.pgn");
    const std::string prima = LeggiFile("game.pgn");
    Premi(VkLettera('S'), Alt);
    const std::string testo = LeggiFile("game.pgn");
    if (cera)
      Scrivi("game.pgn", prima);
    else
      std::filesystem::remove("game.pgn");
    return testo;
  }
};

TEST_F(UscitaEsterna, LAvvioRegistraLaRoutine) {
  Gioca("e4");
  EXPECT_TRUE(copione::ChiusuraEsterna());
  EXPECT_TRUE(banco::EsisteFile(NomeDiEmergenza));
}

// Whether the game holds moves that no save has written: a move or a take-back since the last
// save that succeeded, or since the new game.
TEST_F(UscitaEsterna, SoloUnaPartitaConMosseNonSalvateSiScrive) {
  const struct {
    const char *nome;
    std::function<void()> partita;
    bool scritta;
  } casi[] = {
      {"a new game without moves", [] {}, false},
      {"two moves",
       [] {
         GiocaTutte({"e4", "e5"});
       },
       true},
      {"two moves saved with Alt+S",
       [] {
         GiocaTutte({"e4", "e5"}), Premi(VkLettera('S'), Alt);
       },
       false},
      {"two moves saved with F9",
       [] {
         GiocaTutte({"e4", "e5"}), Premi(VkF(9));
       },
       false},
      {"a move after the save",
       [] {
         Gioca("e4");
         Premi(VkLettera('S'), Alt);
         Gioca("e5");
       },
       true},
      {"a take-back after the save",
       [] {
         GiocaTutte({"e4", "e5"});
         Premi(VkLettera('S'), Alt);
         Premi(VkCancella, Ctrl);
       },
       true},
      {"a save that failed",
       [] {
         GiocaTutte({"e4", "e5"});
         copione::GuastaPasso(disco::Passo::Rinomina);
         Premi(VkLettera('S'), Alt);
         copione::RiparaDisco();
       },
       true},
      {"moves, then a new game without saving",
       [] {
         GiocaTutte({"e4", "e5"});
         copione::Rispondi(RispostaFinestra::No);
         Premi(VkLettera('N'), Alt);
       },
       false},
      {"a move refused", [] { Gioca("e5"); }, false},
  };
  for (const auto &caso : casi) {
    SCOPED_TRACE(caso.nome);
    GiocaDaCapo(caso.partita);
    const bool salvata = banco::EsisteFile("game.pgn");
    const std::string salvato = LeggiFile("game.pgn");
    copione::SvuotaFinestre();

    copione::ChiusuraEsterna();
    EXPECT_TRUE(copione::Finestre().empty()) << "no box: the terminal may be gone";
    EXPECT_EQ(banco::EsisteFile("game.pgn"), salvata);
    EXPECT_EQ(LeggiFile("game.pgn"), salvato) << "game.pgn untouched";
    if (!caso.scritta) {
      EXPECT_TRUE(AltriFile().empty());
      continue;
    }
    EXPECT_EQ(AltriFile(), std::vector<std::string>{NomeDiEmergenza});
    EXPECT_EQ(LeggiFile(NomeDiEmergenza), TestoDiAltS());
  }
}

// A result is part of the game, as a move is: made or revoked after the last save, it is kept at
// a way out from outside (SIGHUP, SIGTERM, the terminal closed), and Alt+F4 and Alt+N offer it. A
// game with neither a move nor a result is neither kept nor offered.
TEST_F(UscitaEsterna, UnRisultatoSiTieneComeUnaMossa) {
  const auto si = [](uint16_t tasto) {
    copione::Rispondi(RispostaFinestra::Si);
    Premi(tasto);
  };
  const auto e4_salvata = [] {
    Gioca("e4");
    Premi(VkLettera('S'), Alt);
  };
  const struct {
    const char *nome;
    std::function<void()> partita;
    const char *result;  // null: nothing to keep or offer
  } casi[] = {
      {"black resigns after Alt+S",
       [&] {
         e4_salvata();
         si(VkF(4));
       },
       "1-0"},
      {"a draw by agreement after Alt+S",
       [&] {
         e4_salvata();
         si(VkF(12));
       },
       "1/2-1/2"},
      {"black's flag after Alt+S",
       [&] {
         e4_salvata();
         Premi(banco::Invio, Ctrl);
         copione::AvanzaMillisecondi(7200000);
         copione::Rispondi(RispostaFinestra::Si);
         PassoCicloPrincipale();
       },
       "1-0"},
      {"a resignation revoked after Alt+S",
       [&] {
         Gioca("e4");
         si(VkF(4));
         Premi(VkLettera('S'), Alt);
         copione::Rispondi(RispostaFinestra::Si);
         Premi(banco::Invio, Ctrl);  // resets the adjudication and starts the clock
         Premi(banco::Invio, Ctrl | TastoShift);
       },
       "*"},
      {"a resignation and no move", [&] { si(VkF(8)); }, "0-1"},
      {"no move and no result", [] {}, nullptr},
      {"a move taken back",
       [] {
         Gioca("e4");
         Premi(VkCancella, Ctrl);
       },
       nullptr},
  };
  for (const auto &caso : casi) {
    SCOPED_TRACE(caso.nome);
    GiocaDaCapo(caso.partita);
    ASSERT_EQ(copione::RisposteInAttesa(), 0u);
    EXPECT_STREQ(Result, caso.result ? caso.result : "*");
    const std::string tag = std::string("[Result \"") + (caso.result ? caso.result : "") + "\"]";

    // From outside: the game in a file of its own, as Alt+S would write it.
    copione::SvuotaFinestre();
    copione::ChiusuraEsterna();
    if (caso.result == nullptr) {
      EXPECT_TRUE(AltriFile().empty());
    } else {
      EXPECT_EQ(AltriFile(), std::vector<std::string>{NomeDiEmergenza});
      EXPECT_EQ(LeggiFile(NomeDiEmergenza), TestoDiAltS());
      EXPECT_NE(LeggiFile(NomeDiEmergenza).find(tag), std::string::npos);
    }

    // Alt+F4 offers the game (Cancel stays), or leaves at once.
    const std::vector<std::string> offerta =
        caso.result
            ? std::vector<std::string>{"Do you want to save this game, before closing the app?"}
            : std::vector<std::string>{};
    copione::SvuotaFinestre();
    if (caso.result != nullptr) copione::Rispondi(RispostaFinestra::Annulla);
    bool uscito = false;
    try {
      Premi(VkF(4), Alt);
    } catch (const copione::UscitaProcesso &) {
      uscito = true;
    }
    EXPECT_EQ(uscito, caso.result == nullptr);
    EXPECT_EQ(banco::TestiFinestre(), offerta);

    // Alt+N offers it too, and Yes saves it with its result before the new game.
    if (caso.result != nullptr) copione::Rispondi(RispostaFinestra::Si);
    copione::SvuotaFinestre();
    Premi(VkLettera('N'), Alt);
    EXPECT_EQ(banco::TestiFinestre(), caso.result ? std::vector<std::string>{"save current game?"}
                                                  : std::vector<std::string>{});
    EXPECT_EQ(banco::EsisteFile("game.pgn"), caso.result != nullptr);
    if (caso.result != nullptr) {
      EXPECT_NE(LeggiFile("game.pgn").find(tag), std::string::npos);
    }
  }
}

// Never over an earlier file: a file, or a link (its target not touched), at the name sends the
// game to the next number, and the earlier files stay as they were.
TEST_F(UscitaEsterna, MaiSopraUnFilePrecedente) {
  Scrivi("game-20240309-160000.pgn", "an earlier game\n");
  Scrivi("game-20240309-160000-2.pgn", "another earlier game\n");
  bool con_link = false;
#ifndef _WIN32
  std::error_code errore;
  std::filesystem::create_symlink("altrove.pgn", "game-20240309-160000-3.pgn", errore);
  con_link = !errore;
#endif
  GiocaTutte({"d4", "d5"});
  copione::ChiusuraEsterna();

  const char *nuovo = con_link ? "game-20240309-160000-4.pgn" : "game-20240309-160000-3.pgn";
  EXPECT_EQ(LeggiFile(nuovo), TestoDiAltS());
  EXPECT_EQ(LeggiFile("game-20240309-160000.pgn"), "an earlier game\n");
  EXPECT_EQ(LeggiFile("game-20240309-160000-2.pgn"), "another earlier game\n");
  EXPECT_FALSE(banco::EsisteFile("altrove.pgn")) << "written through the link";
  EXPECT_EQ(AltriFile().size(), con_link ? 4u : 3u) << "a temporary file was left";

  // The game is kept once: a second call writes nothing more.
  copione::ChiusuraEsterna();
  EXPECT_EQ(AltriFile().size(), con_link ? 4u : 3u);
}

// A read-only file at a name is an earlier file as any other: the game goes to the next name, and
// the earlier files stay as they were. Root passes every permission, so as root the game is kept
// as the user nobody.
TEST_F(UscitaEsterna, FileDiSolaLetturaAiPrimiNomi) {
  const char *const precedenti[] = {"game-20240309-160000.pgn", "game-20240309-160000-2.pgn"};
  constexpr auto Scrittura = std::filesystem::perms::owner_write |
                             std::filesystem::perms::group_write |
                             std::filesystem::perms::others_write;
  for (const char *nome : precedenti) {
    Scrivi(nome, "an earlier game\n");
    std::filesystem::permissions(nome, Scrittura, std::filesystem::perm_options::remove);
  }
  GiocaTutte({"d4", "d5"});
#ifndef _WIN32
  const bool radice = geteuid() == 0;
  if (radice) {
    ASSERT_EQ(chmod(".", 0777), 0);
    if (seteuid(65534) != 0) GTEST_SKIP() << "root cannot take the user nobody's rights";
  }
#endif
  copione::ChiusuraEsterna();
#ifndef _WIN32
  if (radice) {
    ASSERT_EQ(seteuid(0), 0);
  }
#endif

  EXPECT_EQ(LeggiFile("game-20240309-160000-3.pgn"), TestoDiAltS());
  for (const char *nome : precedenti) {
    EXPECT_EQ(LeggiFile(nome), "an earlier game\n") << nome;
    // Writable again, for the folder's removal (Windows deletes no read-only file).
    std::filesystem::permissions(nome, Scrittura, std::filesystem::perm_options::add);
  }
  EXPECT_EQ(AltriFile().size(), 3u) << "a temporary file was left";
}

// A write that fails leaves nothing behind: no file at the name, no temporary file, and the game
// still counts as unsaved.
TEST_F(UscitaEsterna, UnaScritturaFallitaNonLasciaNulla) {
  Premi(VkLettera('S'), Alt);
  const std::string salvato = LeggiFile("game.pgn");
  GiocaTutte({"e4", "e5"});
  for (disco::Passo passo : {disco::Passo::Crea, disco::Passo::Scrivi, disco::Passo::Sincronizza,
                             disco::Passo::Rinomina}) {
    SCOPED_TRACE(static_cast<int>(passo));
    copione::GuastaPasso(passo);
    copione::ChiusuraEsterna();
    copione::RiparaDisco();
    EXPECT_TRUE(AltriFile().empty());
    EXPECT_EQ(LeggiFile("game.pgn"), salvato);
    EXPECT_TRUE(copione::Finestre().empty());
  }
  copione::ChiusuraEsterna();
  EXPECT_EQ(AltriFile(), std::vector<std::string>{NomeDiEmergenza});
}

}  // namespace
