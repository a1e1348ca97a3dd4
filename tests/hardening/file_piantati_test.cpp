// What someone else may have left in the working folder, at each file's name and at the name
// its temporary file once had: links, devices, a FIFO, a folder, a file without permission.
// Nothing is written through a link, nothing blocks, and a file that cannot be replaced keeps
// what it held, with a notice. Links, FIFOs and permissions: POSIX systems only.
#ifndef _WIN32

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __linux__
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif

#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "app/banco_app.h"
#include "clock/impostazioni.h"
#include "diagnostics/diagnostica.h"

namespace {

using banco::LeggiFile;

constexpr const char *Vittima = "vittima.txt";  // a file of the user's that a link points to
constexpr const char *TestoVittima = "the user's own text\n";
constexpr const char *TestoVecchio = "the text the file held before\n";

// The program's keys, for the table below.
struct Tasti : banco::Programma {
  using banco::Programma::Gioca;
  using banco::Programma::Premi;
  void TestBody() override {}
};

struct FileProgramma {
  const char *nome;
  const char *contenuto;  // found in the file once written
  std::function<void()> scrivi;
};

// The six files, each written the way the program writes it.
const std::vector<FileProgramma> &Files() {
  static const std::vector<FileProgramma> files = {
      {"readme.html", "<html><head>", [] { inizializza(); }},
      {"quadrivo.ini", "$\tperiodi\t2\r\n",
       [] {
         copione::Digita("2");
         copione::Rispondi(RispostaFinestra::Si);
         Tasti::Premi(VkLettera('P'), CtrlSinistro);
       }},
      {"game.pgn", "1. e4 e5 2. Nf3", [] { Tasti::Premi(VkLettera('S'), AltSinistro); }},
      {"MoveList.txt", " 2. Nf3\r\n", [] { Tasti::Premi(VkF(5)); }},
      {"ChiaroScuro.txt", "#define BtmCaseChiare", [] { Tasti::Gioca("cs"); }},
      {"dibag.txt", " b8 c6\r\n", [] { StampaMosseGenerate(); }},
  };
  return files;
}

enum class Cosa { LinkAFile, LinkANull, LinkAFull, Fifo, Cartella, SenzaPermesso };
enum class Dove { Nome, NomeTemporaneo };

std::string Collegamento(const std::string &nome) {
  char destinazione[256];
  const ssize_t n = readlink(nome.c_str(), destinazione, sizeof destinazione);
  return n < 0 ? std::string() : std::string(destinazione, static_cast<size_t>(n));
}

// Where a planted link points; null for the things that are no link.
const char *Bersaglio(Cosa cosa) {
  switch (cosa) {
    case Cosa::LinkAFile:
      return Vittima;
    case Cosa::LinkANull:
      return "/dev/null";
    case Cosa::LinkAFull:
      return "/dev/full";
    default:
      return nullptr;
  }
}

mode_t Tipo(const std::string &nome) {
  struct stat s;
  return lstat(nome.c_str(), &s) == 0 ? (s.st_mode & S_IFMT) : 0;
}

class FilePiantati : public banco::Programma,
                     public ::testing::WithParamInterface<std::tuple<int, Cosa, Dove>> {
 protected:
  void SetUp() override {
    banco::Programma::SetUp();
    // A write that blocked would hang the test: end it instead.
    alarm(20);
    GiocaTutte({"e4", "e5", "Nf3"});
    Premi(VkLettera('S'), AltSinistro);  // a game saved while the folder was clean
    GeneraMosseLegali();
    copione::SvuotaFinestre();
  }
  void TearDown() override {
    alarm(0);
    if (!immutabile_.empty()) Immutabile(immutabile_, false);
    banco::Programma::TearDown();
  }

  // Root writes through the permission bits: the immutable flag stops it as well.
  static bool Immutabile(const std::string &nome, bool acceso) {
#ifdef __linux__
    const int fd = open(nome.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    int flag = 0;
    bool fatto = ioctl(fd, FS_IOC_GETFLAGS, &flag) == 0;
    flag = acceso ? flag | FS_IMMUTABLE_FL : flag & ~FS_IMMUTABLE_FL;
    fatto = fatto && ioctl(fd, FS_IOC_SETFLAGS, &flag) == 0;
    close(fd);
    return fatto;
#else
    (void)nome;
    (void)acceso;
    return false;
#endif
  }

  // Plants the thing at the name; false when this system cannot make it.
  bool Pianta(Cosa cosa, const std::string &nome) {
    std::filesystem::remove(nome);
    if (const char *bersaglio = Bersaglio(cosa)) return symlink(bersaglio, nome.c_str()) == 0;
    switch (cosa) {
      case Cosa::Fifo:
        return mkfifo(nome.c_str(), 0644) == 0;
      case Cosa::Cartella:
        return std::filesystem::create_directory(nome) && std::ofstream(nome + "/dentro.txt")
                                                              << TestoVecchio;
      case Cosa::SenzaPermesso:
        if (!(std::ofstream(nome, std::ios::binary) << TestoVecchio)) return false;
        if (chmod(nome.c_str(), 0444) != 0) return false;
        if (geteuid() != 0) return true;
        if (!Immutabile(nome, true)) return false;
        immutabile_ = nome;
        return true;
      default:
        return false;
    }
  }

  // The thing is as it was planted.
  static void Intatta(Cosa cosa, const std::string &nome) {
    if (const char *bersaglio = Bersaglio(cosa)) {
      EXPECT_EQ(Collegamento(nome), bersaglio);
      return;
    }
    switch (cosa) {
      case Cosa::Fifo:
        EXPECT_EQ(Tipo(nome), static_cast<mode_t>(S_IFIFO));
        break;
      case Cosa::Cartella:
        EXPECT_EQ(Tipo(nome), static_cast<mode_t>(S_IFDIR));
        EXPECT_EQ(LeggiFile((nome + "/dentro.txt").c_str()), TestoVecchio);
        break;
      case Cosa::SenzaPermesso:
        EXPECT_EQ(Tipo(nome), static_cast<mode_t>(S_IFREG));
        EXPECT_EQ(LeggiFile(nome.c_str()), TestoVecchio);
        break;
      default:
        break;
    }
  }

  std::string immutabile_;
};

TEST_P(FilePiantati, NothingIsFollowedNothingBlocksNothingIsLost) {
  const auto [indice, cosa, dove] = GetParam();
  const FileProgramma &file = Files()[static_cast<size_t>(indice)];
  const std::string nome = file.nome;
  const std::string piantato = dove == Dove::Nome ? nome : nome + ".tmp";
  ASSERT_TRUE(std::ofstream(Vittima, std::ios::binary) << TestoVittima);
  if (!Pianta(cosa, piantato))
    GTEST_SKIP() << "this system cannot make the planted thing (root needs the immutable flag)";

  copione::SvuotaScritto();
  file.scrivi();

  std::vector<std::string> avvisi;
  for (const copione::Finestra &f : copione::Finestre())
    if (f.tipo == TipoFinestra::Avviso) avvisi.push_back(f.testo);
  // The developer output tells on the console.
  if (nome == "dibag.txt" && copione::Scritto().find("dibag.txt") != std::string::npos)
    avvisi.push_back(copione::Scritto());

  const bool rifiutato =
      dove == Dove::Nome && (cosa == Cosa::Cartella || cosa == Cosa::SenzaPermesso);
  if (rifiutato) {
    // A notice naming the file, and what stood there is kept.
    ASSERT_EQ(avvisi.size(), 1u) << testing::PrintToString(avvisi);
    EXPECT_NE(avvisi[0].find(nome), std::string::npos) << avvisi[0];
    Intatta(cosa, nome);
    if (nome == "quadrivo.ini") {
      EXPECT_EQ(avvisi[0],
                "quadrivo.ini could not be written.\n"
                "the new value is in use for this run, but it was not saved.");
      EXPECT_EQ(ParametroIni[IniPeriodi].valore, 2);
    }
  } else {
    // Written as a file of its own: a link at the name is replaced, never followed. The settings'
    // text that a link led to is not the program's own: it is kept first, and the notice says so.
    if (nome == "quadrivo.ini" && cosa == Cosa::LinkAFile && dove == Dove::Nome) {
      EXPECT_EQ(avvisi, std::vector<std::string>{"your text in quadrivo.ini is kept in "
                                                 "quadrivo.ini.bak.\nthe new value is saved."});
      EXPECT_EQ(LeggiFile("quadrivo.ini.bak"), TestoVittima);
      avvisi.clear();
    }
    EXPECT_TRUE(avvisi.empty()) << testing::PrintToString(avvisi);
    ASSERT_EQ(Tipo(nome), static_cast<mode_t>(S_IFREG));
    EXPECT_NE(LeggiFile(file.nome).find(file.contenuto), std::string::npos) << LeggiFile(file.nome);
    if (dove == Dove::NomeTemporaneo) Intatta(cosa, piantato);
  }
  EXPECT_EQ(LeggiFile(Vittima), TestoVittima);
  // No temporary file of the program's is left beside the planted one.
  std::vector<std::string> temporanei = banco::FileTemporanei();
  std::erase(temporanei, nome + ".tmp");
  EXPECT_TRUE(temporanei.empty()) << testing::PrintToString(temporanei);
  if (nome != "game.pgn") {
    EXPECT_NE(LeggiFile("game.pgn").find("1. e4 e5 2. Nf3"), std::string::npos);
  }
}

// The case's name: the file, the planted thing, and "_AtTmp" where it stands at the temporary
// name.
std::string TestoCaso(const FilePiantati::ParamType &caso) {
  static const char *const cose[] = {"LinkToFile", "LinkToDevNull", "LinkToDevFull",
                                     "Fifo",       "Folder",        "NoPermission"};
  std::string file = Files()[static_cast<size_t>(std::get<0>(caso))].nome;
  std::erase(file, '.');
  return file + "_" + cose[static_cast<int>(std::get<1>(caso))] +
         (std::get<2>(caso) == Dove::Nome ? "" : "_AtTmp");
}
std::string NomeCaso(const testing::TestParamInfo<FilePiantati::ParamType> &info) {
  return TestoCaso(info.param);
}
void PrintTo(const FilePiantati::ParamType &caso, std::ostream *os) {
  *os << TestoCaso(caso);
}

INSTANTIATE_TEST_SUITE_P(Piantati, FilePiantati,
                         ::testing::Combine(::testing::Range(0, 6),
                                            ::testing::Values(Cosa::LinkAFile, Cosa::LinkANull,
                                                              Cosa::LinkAFull, Cosa::Fifo,
                                                              Cosa::Cartella, Cosa::SenzaPermesso),
                                            ::testing::Values(Dove::Nome, Dove::NomeTemporaneo)),
                         NomeCaso);

// quadrivo.ini that is no settings file: a notice at start, the defaults for this run, play goes
// on, and the thing is left as it was.
enum class IniStrano { LinkAZero, Fifo, Cartella, CentoMega };

class IniNonLeggibile : public banco::CartellaTemporanea,
                        public ::testing::WithParamInterface<IniStrano> {
 protected:
  void SetUp() override {
    banco::CartellaTemporanea::SetUp();
    alarm(20);
  }
  void TearDown() override {
    alarm(0);
    banco::CartellaTemporanea::TearDown();
  }
};

TEST_P(IniNonLeggibile, ANoticeTheDefaultsAndPlayGoesOn) {
  constexpr off_t CentoMega = 100 * 1024 * 1024;
  switch (GetParam()) {
    case IniStrano::LinkAZero:
      ASSERT_EQ(symlink("/dev/zero", NomeFileIni), 0);
      break;
    case IniStrano::Fifo:
      ASSERT_EQ(mkfifo(NomeFileIni, 0644), 0);
      break;
    case IniStrano::Cartella:
      ASSERT_TRUE(std::filesystem::create_directory(NomeFileIni));
      break;
    case IniStrano::CentoMega:
      // Sparse: long, and no time or disk spent to make it.
      ASSERT_TRUE(std::ofstream(NomeFileIni) << "$\tperiodi\t2\n");
      ASSERT_EQ(truncate(NomeFileIni, CentoMega), 0);
      break;
  }
  inizializza();
  NuovaPartita(FenIniziale);
  const std::string atteso =
      GetParam() == IniStrano::CentoMega
          ? "'quadrivo.ini' not readable.\nit is longer than 64 KB, and is left as it is.\n"
            "changed settings are not saved in it.\nloading default values."
          : "'quadrivo.ini' not readable.\nit is not an ordinary file, and is left as it is.\n"
            "changed settings are not saved in it.\nloading default values.";
  EXPECT_EQ(banco::TestiFinestre(), std::vector<std::string>{atteso});
  for (const Parametro &p : ParametroIni) EXPECT_EQ(p.valore, p.predefinito) << p.chiave;
  Tasti::Gioca("e4");
  EXPECT_EQ(ContatoreMosse, 1u);
  switch (GetParam()) {
    case IniStrano::LinkAZero:
      EXPECT_EQ(Collegamento(NomeFileIni), "/dev/zero");
      break;
    case IniStrano::Fifo:
      EXPECT_EQ(Tipo(NomeFileIni), static_cast<mode_t>(S_IFIFO));
      break;
    case IniStrano::Cartella:
      EXPECT_EQ(Tipo(NomeFileIni), static_cast<mode_t>(S_IFDIR));
      break;
    case IniStrano::CentoMega:
      EXPECT_EQ(std::filesystem::file_size(NomeFileIni), static_cast<uintmax_t>(CentoMega));
      break;
  }
}

const char *TestoIni(IniStrano caso) {
  static const char *const nomi[] = {"LinkToDevZero", "Fifo", "Folder", "HundredMegabytes"};
  return nomi[static_cast<int>(caso)];
}
std::string NomeIni(const testing::TestParamInfo<IniStrano> &info) {
  return TestoIni(info.param);
}
void PrintTo(IniStrano caso, std::ostream *os) {
  *os << TestoIni(caso);
}

INSTANTIATE_TEST_SUITE_P(Strani, IniNonLeggibile,
                         ::testing::Values(IniStrano::LinkAZero, IniStrano::Fifo,
                                           IniStrano::Cartella, IniStrano::CentoMega),
                         NomeIni);

// A file the user may not read: its own notice, the defaults, and the file as it was. Root reads
// every file, so as root the reading runs as the user nobody.
TEST_F(IniNonLeggibile, WithoutReadPermissionTheFileIsKept) {
  const std::string testo = "$\tperiodi\t2\n";
  ASSERT_TRUE(std::ofstream(NomeFileIni, std::ios::binary) << testo);
  ASSERT_EQ(chmod(NomeFileIni, 0200), 0);
  const bool radice = geteuid() == 0;
  if (radice && seteuid(65534) != 0) GTEST_SKIP() << "root cannot take the user nobody's rights";
  LeggiIni();
  if (radice) {
    ASSERT_EQ(seteuid(0), 0);
  }
  EXPECT_EQ(banco::TestiFinestre(),
            std::vector<std::string>{"quadrivo.ini could not be opened: permission denied.\n"
                                     "it is left as it is.\nchanged settings are not saved in it.\n"
                                     "loading default values."});
  for (const Parametro &p : ParametroIni) EXPECT_EQ(p.valore, p.predefinito) << p.chiave;
  chmod(NomeFileIni, 0644);
  EXPECT_EQ(LeggiFile(NomeFileIni), testo);
}

// A link planted at quadrivo.ini to a private file of the user's, whose text names no setting:
// the copy of that text kept beside it is for the user's eyes alone, as the file itself was.
TEST_F(IniNonLeggibile, TheCopyOfTheTextIsTheUsersAlone) {
  const std::string segreto = "$ password hunter2\n";
  ASSERT_TRUE(std::filesystem::create_directory("altrove"));
  ASSERT_TRUE(std::ofstream("altrove/segreto.txt", std::ios::binary) << segreto);
  ASSERT_EQ(chmod("altrove/segreto.txt", 0600), 0);
  ASSERT_EQ(symlink("altrove/segreto.txt", NomeFileIni), 0);
  const mode_t maschera = umask(022);
  LeggiIni();
  umask(maschera);
  EXPECT_EQ(LeggiFile("altrove/segreto.txt"), segreto);
  struct stat s;
  ASSERT_EQ(lstat(NomeFileIniRiserva, &s), 0);
  EXPECT_EQ(s.st_mode & 077, 0u) << std::oct << s.st_mode;
  EXPECT_EQ(LeggiFile(NomeFileIniRiserva), segreto);
}

// The permissions that the user gave a file outlive its replacement: a game kept private stays
// private after the next save, whatever the umask would give a new file.
class PermessiTenuti : public banco::Programma {};

TEST_F(PermessiTenuti, AReplacedFileKeepsItsPermissions) {
  GiocaTutte({"e4"});
  for (const mode_t permessi : {mode_t{0600}, mode_t{0664}}) {
    SCOPED_TRACE(permessi);
    Premi(VkLettera('S'), AltSinistro);
    ASSERT_EQ(chmod("game.pgn", permessi), 0);
    const mode_t maschera = umask(022);
    Premi(VkLettera('S'), AltSinistro);
    umask(maschera);
    struct stat s;
    ASSERT_EQ(lstat("game.pgn", &s), 0);
    EXPECT_EQ(s.st_mode & 0777, permessi) << std::oct << s.st_mode;
  }
  EXPECT_TRUE(banco::TestiFinestre().empty()) << testing::PrintToString(banco::TestiFinestre());
}

// A folder that its users may write but not list, as a shared drop folder is: it cannot be
// opened to be synced, yet the game is in place, so it is shown and no notice says otherwise.
// As root the saving runs as the user nobody.
class CartellaSenzaLettura : public banco::Programma {};

TEST_F(CartellaSenzaLettura, TheGameIsSavedAndShownWithoutANotice) {
  GiocaTutte({"e4", "e5"});
  copione::SvuotaFinestre();
  const bool radice = geteuid() == 0;
  ASSERT_EQ(chmod(".", radice ? 01733 : 0300), 0);
  if (radice && seteuid(65534) != 0) {
    chmod(".", 0755);
    GTEST_SKIP() << "root cannot take the user nobody's rights";
  }
  Premi(VkF(9));
  if (radice) {
    ASSERT_EQ(seteuid(0), 0);
  }
  chmod(".", 0755);
  EXPECT_TRUE(banco::TestiFinestre().empty()) << testing::PrintToString(banco::TestiFinestre());
  EXPECT_NE(LeggiFile("game.pgn").find("1. e4 e5"), std::string::npos);
  EXPECT_EQ(copione::Aperture().size(), 1u);
  EXPECT_TRUE(banco::FileTemporanei().empty());
}

}  // namespace

#endif  // _WIN32
