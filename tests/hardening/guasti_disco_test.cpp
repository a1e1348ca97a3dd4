// Every file the program writes, in a directory that cannot be written and onto a full disk: a
// notice naming the file each time, the program goes on, and the saved game stays intact.
// File size limits and directory permissions: POSIX systems only.
#ifndef _WIN32

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __linux__
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "app/banco_app.h"
#include "clock/impostazioni.h"

namespace {

enum class Guasto { CartellaBloccata, DispositivoPieno };

const char *TestoGuasto(Guasto g) {
  return g == Guasto::CartellaBloccata ? "LockedDirectory" : "FullDevice";
}
void PrintTo(Guasto g, std::ostream *os) {
  *os << TestoGuasto(g);
}

struct Scrittura {
  const char *file;  // named in the notice
  std::function<void()> esegui;
};

class GuastiDisco : public banco::Programma, public ::testing::WithParamInterface<Guasto> {
 protected:
  void SetUp() override {
    banco::Programma::SetUp();
    getrlimit(RLIMIT_FSIZE, &limite_);
  }
  void TearDown() override {
    setrlimit(RLIMIT_FSIZE, &limite_);
    std::signal(SIGXFSZ, SIG_DFL);
    Sblocca();
    banco::Programma::TearDown();
  }

  // Root may write through the permission bits: the immutable flag stops it as well.
  bool BloccaCartella() {
    if (chmod(".", 0555) != 0) return false;
#ifdef __linux__
    if (geteuid() == 0) {
      const int fd = open(".", O_RDONLY | O_DIRECTORY);
      int flag = 0;
      if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flag) == 0) {
        flag |= FS_IMMUTABLE_FL;
        immutabile_ = ioctl(fd, FS_IOC_SETFLAGS, &flag) == 0;
      }
      if (fd >= 0) close(fd);
    }
#endif
    // Proof that the directory really refuses a new file.
    const int prova = open("prova", O_WRONLY | O_CREAT, 0644);
    if (prova < 0) return true;
    close(prova);
    unlink("prova");
    return false;
  }

  void Sblocca() {
#ifdef __linux__
    if (immutabile_) {
      const int fd = open(cartella_.c_str(), O_RDONLY | O_DIRECTORY);
      int flag = 0;
      if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flag) == 0) {
        flag &= ~FS_IMMUTABLE_FL;
        ioctl(fd, FS_IOC_SETFLAGS, &flag);
      }
      if (fd >= 0) close(fd);
      immutabile_ = false;
    }
#endif
    chmod(cartella_.c_str(), 0755);
  }

  // A disk that takes no more bytes: every new file can be created, and its text is refused
  // (EFBIG, the limit on a file's size that this process may write, with its signal ignored).
  static bool SuDispositivoPieno() {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit pieno;
    if (getrlimit(RLIMIT_FSIZE, &pieno) != 0) return false;
    pieno.rlim_cur = 8;
    return setrlimit(RLIMIT_FSIZE, &pieno) == 0;
  }

  bool immutabile_ = false;
  rlimit limite_{};
};

TEST_P(GuastiDisco, EveryFileGetsANoticeAndTheSavedGameStays) {
  // A game saved while the disk was sound, and the settings written at start-up.
  GiocaTutte({"e4", "e5"});
  Premi(VkLettera('S'), AltSinistro);
  const std::string partita = banco::LeggiFile("game.pgn");
  const std::string impostazioni = banco::LeggiFile(NomeFileIni);
  ASSERT_NE(partita.find("1. e4 e5"), std::string::npos) << partita;
  ASSERT_FALSE(impostazioni.empty());

  if (GetParam() == Guasto::CartellaBloccata) {
    // Files that exist could still be rewritten in place: leave only the two kept ones.
    for (const char *nome : {"MoveList.txt", "readme.html", "ChiaroScuro.txt"}) unlink(nome);
    if (!BloccaCartella()) GTEST_SKIP() << "this system lets the test write a locked directory";
  } else {
    ASSERT_TRUE(SuDispositivoPieno());
  }

  const Scrittura scritture[] = {
      {"quadrivo.ini",
       [] {
         copione::Digita("2");
         copione::Rispondi(RispostaFinestra::Si);
         Premi(VkLettera('P'), CtrlSinistro);
       }},
      {"game.pgn", [] { Premi(VkLettera('S'), AltSinistro); }},
      {"game.pgn", [] { Premi(VkF(9)); }},
      {"MoveList.txt", [] { Premi(VkF(5)); }},
      {"ChiaroScuro.txt", [] { Gioca("cs"); }},
      {"readme.html", [] { inizializza(); }},
  };
  for (const Scrittura &s : scritture) {
    SCOPED_TRACE(s.file);
    if (GetParam() == Guasto::DispositivoPieno) {
      ASSERT_TRUE(SuDispositivoPieno());
    }
    copione::SvuotaFinestre();
    s.esegui();
    // One notice, after the question that the settings command asks first.
    std::vector<copione::Finestra> avvisi;
    for (const copione::Finestra &f : copione::Finestre())
      if (f.tipo == TipoFinestra::Avviso) avvisi.push_back(f);
    ASSERT_EQ(avvisi.size(), 1u) << testing::PrintToString(banco::TestiFinestre());
    EXPECT_NE(avvisi[0].testo.find(s.file), std::string::npos) << avvisi[0].testo;
    EXPECT_EQ(copione::Finestre().back().testo, avvisi[0].testo);
    EXPECT_EQ(copione::FinestreInattese(), 0u);
    EXPECT_EQ(banco::LeggiFile("game.pgn"), partita);
    EXPECT_EQ(banco::LeggiFile(NomeFileIni), impostazioni);
  }

  // The program goes on.
  NuovaPartita(FenIniziale);
  copione::SvuotaFinestre();
  GiocaTutte({"d4", "d5"});
  EXPECT_EQ(ContatoreMosse, 2u);
  EXPECT_EQ(ElencoStringaMossa[2], std::string("d5"));
  EXPECT_TRUE(copione::Finestre().empty());
}

INSTANTIATE_TEST_SUITE_P(Guasti, GuastiDisco,
                         ::testing::Values(Guasto::CartellaBloccata, Guasto::DispositivoPieno),
                         [](const auto &info) { return TestoGuasto(info.param); });

// Starting in a directory that cannot be written: the guide and the settings file fail with a
// notice each, the defaults are taken and the first game can be played.
class AvvioBloccato : public GuastiDisco {};

TEST_F(AvvioBloccato, StartsWithNoticesAndPlays) {
  for (const char *nome : {"MoveList.txt", "readme.html", NomeFileIni}) unlink(nome);
  if (!BloccaCartella()) GTEST_SKIP() << "this system lets the test write a locked directory";
  copione::Azzera();
  inizializza();
  NuovaPartita(FenIniziale);
  const auto testi = banco::TestiFinestre();
  ASSERT_EQ(testi.size(), 3u) << testing::PrintToString(testi);
  EXPECT_NE(testi[0].find("readme.html"), std::string::npos);
  EXPECT_EQ(testi[1], "quadrivo.ini not found.\nloading default values.");
  EXPECT_NE(testi[2].find("quadrivo.ini"), std::string::npos);
  for (int n = 0; n < NumeroParametri; ++n)
    EXPECT_EQ(ParametroIni[n].valore, ParametroIni[n].predefinito);
  Gioca("Nf3");
  EXPECT_EQ(ElencoStringaMossa[1], std::string("Nf3"));
}

}  // namespace

#endif  // _WIN32
