// The settings: reading "quadrivo.ini" at start-up, writing it byte for byte, and the command
// that changes one setting from the number in the command field.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "clock/impostazioni.h"
#include "supporto/cartella.h"
#include "tests/screen/banco_schermo.h"

namespace {

const char *const NonTrovato = "quadrivo.ini not found.\nloading default values.";
const char *const Mancanti =
    "some parameters are missing in quadrivo.ini.\nyour text is kept in quadrivo.ini.bak.\n"
    "loading default values.";

// The file with the default values, as it must stand on disk.
const char *const FileIniziale =
    "\r\ntime phases (phases) min: 1 max: 2 default: 1\r\n$\tperiodi\t1\r\n"
    "\r\nfirst phase moves (moves) min: 10 max: 100 default: 40\r\n$\tmosse_primo_periodo\t40\r\n"
    "\r\nfirst phase time (minutes) min: 1 max: 720 default: 120\r\n$\ttempo_primo_periodo\t120\r\n"
    "\r\nfirst phase increment (seconds) min: 0 max: 600 default: 0\r\n"
    "$\tincremento_primo_periodo\t0\r\n"
    "\r\nsecond phase time (minutes) min: 1 max: 720 default: "
    "30\r\n$\ttempo_secondo_periodo\t30\r\n"
    "\r\nsecond phase increment (seconds) min: 0 max: 600 default: 0\r\n"
    "$\tincremento_secondo_periodo\t0\r\n"
    "\r\nAuto refresh of the time of the clock that is running (boolean value) min: 0 max: 1 "
    "default: 1\r\n$\taggiornamento_automatico_a_schermo\t1\r\n"
    "\r\nfirst alarm (minutes) min: 0 max: 720 default: 15\r\n$\tallarme1\t15\r\n"
    "\r\nsecond alarm (minutes) min: 0 max: 720 default: 30\r\n$\tallarme2\t30\r\n"
    "\r\nthird alarm (minutes) min: 0 max: 720 default: 60\r\n$\tallarme3\t60\r\n"
    "\r\nfourth alarm (minutes) min: 0 max: 720 default: 90\r\n$\tallarme4\t90\r\n"
    "\r\nfifth alarm (minutes) min: 0 max: 720 default: 120\r\n$\tallarme5\t120\r\n";

// The default file with the values of some key lines replaced.
std::string FileCon(std::initializer_list<std::pair<std::string, std::string>> valori) {
  std::string testo = FileIniziale;
  for (const auto &[chiave, valore] : valori) {
    const std::string riga = "$\t" + chiave + "\t";
    const size_t inizio = testo.find(riga) + riga.size();
    testo.replace(inizio, testo.find("\r\n", inizio) - inizio, valore);
  }
  return testo;
}
std::string FileCon(const std::string &chiave, const std::string &valore) {
  return FileCon({{chiave, valore}});
}

std::vector<int32_t> Valori() {
  std::vector<int32_t> v;
  for (const Parametro &p : ParametroIni) v.push_back(p.valore);
  return v;
}

const std::vector<int32_t> Predefiniti = {1, 40, 120, 0, 30, 0, 1, 15, 30, 60, 90, 120};

std::vector<std::string> TestiFinestre() {
  std::vector<std::string> t;
  for (const copione::Finestra &f : copione::Finestre()) t.push_back(f.testo);
  return t;
}

// Each test runs in a fresh directory of its own: ctest runs tests in parallel.
class Impostazioni : public ::testing::Test {
 protected:
  void SetUp() override {
    banco::NuovoInizio();
    DefaultIni();
    cartella_ = supporto::NuovaCartellaTemporanea("quadrivo-ini-");
    precedente_ = std::filesystem::current_path();
    std::filesystem::current_path(cartella_);
  }
  void TearDown() override {
    std::filesystem::current_path(precedente_);
    std::filesystem::remove_all(cartella_);
    DefaultIni();
  }

  static void Scrivi(const std::string &testo) {
    std::ofstream(NomeFileIni, std::ios::binary) << testo;
  }
  static std::string Leggi(const char *nome = NomeFileIni) {
    std::ifstream f(nome, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  static ino_t Inode() {
    struct stat s {};
    return stat(NomeFileIni, &s) == 0 ? s.st_ino : 0;
  }
  // Reads the file and tells whether it was left in place (same file, same bytes).
  static bool LeggiSenzaRiscrivere(const std::string &testo) {
    Scrivi(testo);
    const ino_t prima = Inode();
    LeggiIni();
    return Inode() == prima && Leggi() == testo;
  }

  std::filesystem::path cartella_, precedente_;
};

TEST_F(Impostazioni, NoFileGivesOneNoticeTheDefaultsAndANewFile) {
  ParametroIni[IniPeriodi].valore = 2;
  LeggiIni();
  EXPECT_EQ(TestiFinestre(), std::vector<std::string>{NonTrovato});
  EXPECT_EQ(copione::Finestre()[0].tipo, TipoFinestra::Avviso);
  EXPECT_EQ(copione::Finestre()[0].titolo, "Attention!");
  EXPECT_EQ(Valori(), Predefiniti);
  const std::string file = Leggi();
  EXPECT_EQ(file, FileIniziale);
  size_t righe = 0;
  for (char c : file) righe += c == '\n';
  EXPECT_EQ(righe, 36u);
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

TEST_F(Impostazioni, FileAsWrittenIsReadWithoutNoticeAndKept) {
  ParametroIni[IniPeriodi].valore = 2;
  ParametroIni[IniAllarme1 + 4].valore = 0;
  ParametroIni[IniTempoPrimoPeriodo].valore = 720;
  ScriviIni();
  const std::string scritto = Leggi();
  EXPECT_EQ(scritto,
            FileCon({{"periodi", "2"}, {"tempo_primo_periodo", "720"}, {"allarme5", "0"}}));
  DefaultIni();
  EXPECT_TRUE(LeggiSenzaRiscrivere(scritto));
  EXPECT_TRUE(copione::Finestre().empty());
  EXPECT_EQ(Valori(), (std::vector<int32_t>{2, 40, 720, 0, 30, 0, 1, 15, 30, 60, 90, 0}));
}

TEST_F(Impostazioni, LayoutsThatReadTheSame) {
  const std::string chiavi[12] = {"periodi",
                                  "mosse_primo_periodo",
                                  "tempo_primo_periodo",
                                  "incremento_primo_periodo",
                                  "tempo_secondo_periodo",
                                  "incremento_secondo_periodo",
                                  "aggiornamento_automatico_a_schermo",
                                  "allarme1",
                                  "allarme2",
                                  "allarme3",
                                  "allarme4",
                                  "allarme5"};
  const int valori[12] = {2, 50, 90, 5, 10, 3, 0, 1, 2, 3, 4, 5};
  std::string inverso, attaccato, a_capo, con_testo, solo_lf;
  for (int n = 11; n >= 0; --n)
    inverso += "$ " + chiavi[n] + " " + std::to_string(valori[n]) + "\r\n";
  for (int n = 0; n < 12; ++n) {
    attaccato += "$" + chiavi[n] + "\t" + std::to_string(valori[n]) + "\r\n";
    a_capo += "$\r\n" + chiavi[n] + "\r\n\r\n" + std::to_string(valori[n]) + "\r\n";
    con_testo += "$\t" + chiavi[n] + "\t" + std::to_string(valori[n]) + " minutes, or so\r\n";
    solo_lf += "note\n$\t" + chiavi[n] + "\t+" + std::to_string(valori[n]) + "\n";
  }
  struct Caso {
    const char *nome;
    std::string testo;
  };
  for (const Caso &caso :
       {Caso{"other order", inverso}, Caso{"no blank after $", attaccato},
        Caso{"key and value on their own lines", a_capo}, Caso{"text after the value", con_testo},
        Caso{"LF line ends", solo_lf}}) {
    DefaultIni();
    copione::SvuotaFinestre();
    EXPECT_TRUE(LeggiSenzaRiscrivere(caso.testo)) << caso.nome;
    EXPECT_TRUE(copione::Finestre().empty()) << caso.nome;
    EXPECT_EQ(Valori(), std::vector<int32_t>(valori, valori + 12)) << caso.nome;
  }
}

TEST_F(Impostazioni, KeysThatNameNoSettingDropEverythingRead) {
  const std::string troppo_lunga =
      FileCon("allarme2", "7") + "$ " + std::string(128, 'k') + " 5\r\n";
  std::string altro_caso = FileCon("allarme2", "7");
  altro_caso.replace(altro_caso.find("$\tperiodi"), 3, "$\tP");
  struct Caso {
    const char *nome;
    std::string testo;
  };
  // One after the other in the same folder: each text gets a copy of its own, numbered on.
  const char *const copie[] = {"quadrivo.ini.bak", "quadrivo.ini.1.bak", "quadrivo.ini.2.bak",
                               "quadrivo.ini.3.bak"};
  const char *const *copia = copie;
  for (const Caso &caso :
       {Caso{"another case", altro_caso}, Caso{"a key of 128 characters", troppo_lunga},
        Caso{"a lone $ at the end", FileCon("allarme2", "7") + "$ \r\n"},
        Caso{"a lone $ right at the end", FileCon("allarme2", "7") + "$"}}) {
    ParametroIni[IniAllarme1].valore = 3;
    copione::SvuotaFinestre();
    Scrivi(caso.testo);
    LeggiIni();
    EXPECT_EQ(TestiFinestre(),
              std::vector<std::string>{"'quadrivo.ini' not readable.\nyour text is kept in " +
                                       std::string(*copia) + ".\nloading default values."})
        << caso.nome;
    EXPECT_EQ(Valori(), Predefiniti) << caso.nome;
    EXPECT_EQ(Leggi(), FileIniziale) << caso.nome;
    // What the user wrote is kept, byte for byte.
    EXPECT_EQ(Leggi(*copia++), caso.testo) << caso.nome;
  }
}

// A settings file is read up to 64 KiB: one byte more and it is no settings file, left as it is.
// A folder at its name is none either.
TEST_F(Impostazioni, OnlyAnOrdinaryFileOfAtMost64KiBIsRead) {
  const std::string testo = FileCon("allarme2", "7");
  const std::string pieno = testo + std::string(64 * 1024 - testo.size(), 'x');
  EXPECT_TRUE(LeggiSenzaRiscrivere(pieno));
  EXPECT_TRUE(TestiFinestre().empty());
  EXPECT_EQ(ParametroIni[IniAllarme1 + 1].valore, 7);

  EXPECT_TRUE(LeggiSenzaRiscrivere(pieno + "x"));
  EXPECT_EQ(TestiFinestre(), std::vector<std::string>{"'quadrivo.ini' not readable.\nit is longer "
                                                      "than 64 KB, and is left as it is.\n"
                                                      "changed settings are not saved in it.\n"
                                                      "loading default values."});
  EXPECT_EQ(Valori(), Predefiniti);

  copione::SvuotaFinestre();
  std::filesystem::remove(NomeFileIni);
  ASSERT_TRUE(std::filesystem::create_directory(NomeFileIni));
  LeggiIni();
  EXPECT_EQ(TestiFinestre(), std::vector<std::string>{"'quadrivo.ini' not readable.\nit is not an "
                                                      "ordinary file, and is left as it is.\n"
                                                      "changed settings are not saved in it.\n"
                                                      "loading default values."});
  EXPECT_EQ(Valori(), Predefiniti);
  EXPECT_TRUE(std::filesystem::is_directory(NomeFileIni));
}

// Without its copy the user's text is not replaced: the defaults serve this run only.
TEST_F(Impostazioni, KeyThatNamesNoSettingWithoutACopyLeavesTheFile) {
  std::string testo = FileCon("allarme2", "7");
  testo.replace(testo.find("$\tperiodi"), 3, "$\tP");
  Scrivi(testo);
  copione::GuastaPasso(disco::Passo::Crea);  // no copy can be made
  LeggiIni();
  copione::RiparaDisco();
  EXPECT_EQ(TestiFinestre(), std::vector<std::string>{
                                 "'quadrivo.ini' not readable.\nno copy of it could be kept, "
                                 "so it is left as it is.\nchanged settings are not saved in it.\n"
                                 "loading default values."});
  EXPECT_EQ(Valori(), Predefiniti);
  EXPECT_EQ(Leggi(), testo);
  EXPECT_FALSE(std::filesystem::exists(NomeFileIniRiserva));
}

TEST_F(Impostazioni, KeyTwiceTheLaterValueDecides) {
  Scrivi(FileCon("allarme3", "10") + "$\tallarme3\t20\r\n");
  LeggiIni();
  EXPECT_TRUE(copione::Finestre().empty());
  EXPECT_EQ(ParametroIni[IniAllarme1 + 2].valore, 20);

  Scrivi(FileCon("allarme3", "10") + "$\tallarme3\t999\r\n");
  LeggiIni();
  ASSERT_EQ(copione::Finestre().size(), 1u);
  EXPECT_EQ(ParametroIni[IniAllarme1 + 2].valore, 60);
}

TEST_F(Impostazioni, InvalidValuesGetTheNoticeAndTheDefaultAndStayInTheFile) {
  struct Caso {
    const char *chiave, *valore;
    int32_t riga;
    const char *avviso;
  };
  const Caso casi[] = {
      {"periodi", "0", 0,
       "error found in quadrivo.ini: - invalid parameter for \"time phases\".\n"
       "the valid range is from ( 1 - 2).\nIt'll take its default parameter ( 1 phases )."},
      {"allarme1", "721", 7,
       "error found in quadrivo.ini: - invalid parameter for \"first alarm\".\n"
       "the valid range is from ( 0 - 720).\nIt'll take its default parameter ( 15 minutes )."},
      {"mosse_primo_periodo", "many", 1, nullptr},
      {"mosse_primo_periodo", "-", 1, nullptr},
      {"tempo_primo_periodo", "4294967416", 2, nullptr},  // 2^32 + 120
      {"tempo_primo_periodo", "-2147483649", 2, nullptr},
  };
  for (const Caso &caso : casi) {
    DefaultIni();
    copione::SvuotaFinestre();
    const std::string testo = FileCon(caso.chiave, caso.valore);
    EXPECT_TRUE(LeggiSenzaRiscrivere(testo)) << caso.valore;
    ASSERT_EQ(copione::Finestre().size(), 1u) << caso.valore;
    if (caso.avviso) {
      EXPECT_EQ(copione::Finestre()[0].testo, caso.avviso);
    }
    EXPECT_NE(copione::Finestre()[0].testo.find(ParametroIni[caso.riga].descrizione),
              std::string::npos);
    EXPECT_EQ(Valori(), Predefiniti) << caso.valore;
  }
  // The bad value stays in the file, so the notice returns at the next start.
  copione::SvuotaFinestre();
  LeggiIni();
  EXPECT_EQ(copione::Finestre().size(), 1u);
}

TEST_F(Impostazioni, MissingValueDoesNotSwallowTheNextKey) {
  std::string testo = FileCon("mosse_primo_periodo", "50");
  // "$\tperiodi\t" and then the next entry's "$" as the first character after the blanks.
  const size_t inizio = testo.find("periodi\t") + 8;
  testo.erase(inizio, testo.find("$", inizio) - inizio);
  EXPECT_TRUE(LeggiSenzaRiscrivere(testo));
  ASSERT_EQ(copione::Finestre().size(), 1u);
  EXPECT_NE(copione::Finestre()[0].testo.find("\"time phases\""), std::string::npos);
  EXPECT_EQ(ParametroIni[IniMossePrimoPeriodo].valore, 50);
}

TEST_F(Impostazioni, ElevenEntriesGiveOneNoticeAndTwelveInTheFile) {
  std::string testo = FileCon("allarme4", "45");
  const size_t inizio = testo.find("\r\nthird alarm");
  testo.erase(inizio, testo.find("\r\nfourth alarm") - inizio);
  Scrivi(testo);
  ParametroIni[IniAllarme1 + 2].valore = 1;
  LeggiIni();
  EXPECT_EQ(TestiFinestre(), std::vector<std::string>{Mancanti});
  EXPECT_EQ(ParametroIni[IniAllarme1 + 3].valore, 45);
  EXPECT_EQ(ParametroIni[IniAllarme1 + 2].valore, 60);
  EXPECT_EQ(Leggi(), FileCon("allarme4", "45"));
  EXPECT_EQ(Leggi(NomeFileIniRiserva), testo);
}

TEST_F(Impostazioni, UnwritableFileGetsANoticeAndKeepsTheOldOne) {
  Scrivi(FileIniziale);
  // The temporary file cannot be created.
  copione::GuastaPasso(disco::Passo::Crea);
  ParametroIni[IniAllarme1].valore = 5;
  ScriviIni();
  ASSERT_EQ(copione::Finestre().size(), 1u);
  EXPECT_EQ(copione::Finestre()[0].tipo, TipoFinestra::Avviso);
  EXPECT_NE(copione::Finestre()[0].testo.find("quadrivo.ini"), std::string::npos);
  EXPECT_EQ(Leggi(), FileIniziale);
  EXPECT_EQ(ParametroIni[IniAllarme1].valore, 5);

  // At start-up without a file: the notices, the defaults, and the program goes on.
  std::filesystem::remove(NomeFileIni);
  copione::SvuotaFinestre();
  LeggiIni();
  EXPECT_EQ(copione::Finestre().size(), 2u);
  EXPECT_EQ(copione::Finestre()[0].testo, NonTrovato);
  EXPECT_EQ(Valori(), Predefiniti);
  EXPECT_FALSE(std::filesystem::exists(NomeFileIni));
}

// ---- the command

class ComandoImposta : public Impostazioni {
 protected:
  static void NelCampo(const std::string &testo) {
    for (char c : testo) comando_digitazione(c);
    copione::SvuotaBips();
  }
  // Runs `chiamata` while quadrivo.ini may not be read. Root reads every file: as root the call
  // runs as the user nobody. False, without the call, where the file cannot be made unreadable.
  static bool SenzaPermesso(const std::function<void()> &chiamata) {
    std::filesystem::permissions(NomeFileIni, std::filesystem::perms::owner_write);
    bool negato = false;
#ifndef _WIN32
    const bool radice = geteuid() == 0;
    if (!radice || seteuid(65534) == 0) {
      negato = !std::ifstream(NomeFileIni).is_open();
      if (negato) chiamata();
      if (radice && seteuid(0) != 0) std::abort();
    }
#else
    (void)chiamata;
#endif
    std::filesystem::permissions(NomeFileIni, std::filesystem::perms::owner_all);
    return negato;
  }
};

TEST_F(ComandoImposta, ValueFromTheFieldAskedAndStored) {
  struct Caso {
    const char *testo;
    int32_t riga;
    int32_t valore;
    const char *domanda;
  };
  const Caso casi[] = {
      {"12abc", IniAllarme1, 12, "Set 'first alarm' 12 minutes?"},
      {"+5", IniIncrementoPrimoPeriodo, 5, "Set 'first phase increment' 5 seconds?"},
      {"720", IniTempoPrimoPeriodo, 720, "Set 'first phase time' 720 minutes?"},
      {"0", IniAggiornamentoAutomatico, 0,
       "Set 'Auto refresh of the time of the clock that is running' 0 boolean value?"},
  };
  for (const Caso &caso : casi) {
    DefaultIni();
    copione::SvuotaFinestre();
    NelCampo(caso.testo);
    copione::Rispondi(RispostaFinestra::Si);
    comando_ImpostaParametro(&ParametroIni[caso.riga]);
    ASSERT_EQ(copione::Finestre().size(), 1u) << caso.testo;
    EXPECT_EQ(copione::Finestre()[0].tipo, TipoFinestra::Domanda);
    EXPECT_EQ(copione::Finestre()[0].testo, caso.domanda);
    EXPECT_EQ(ParametroIni[caso.riga].valore, caso.valore);
    EXPECT_EQ(CharatteriInComando, 0);
    EXPECT_EQ(copione::CursoreX(), 44);
    EXPECT_EQ(copione::Riga(y_comando).substr(44), std::string(36, ' '));
    EXPECT_EQ(copione::Bips(), (std::vector<copione::Bip>{{3000, 5}}));
    copione::SvuotaBips();
    std::vector<int32_t> attesi = Predefiniti;
    attesi[static_cast<size_t>(caso.riga)] = caso.valore;
    EXPECT_EQ(Valori(), attesi);
  }
  // The file holds the table as it stands.
  EXPECT_EQ(Leggi(), FileCon("aggiornamento_automatico_a_schermo", "0"));
}

TEST_F(ComandoImposta, RefusalsLeaveTableAndFileUnchanged) {
  const std::string nessuno =
      "No value specified for 'first phase time'\nthe valid range is from ( 1 - 720).\n";
  const std::string non_valido =
      "Not valid value for 'first phase time'\nthe valid range is from ( 1 - 720).\n";
  struct Caso {
    const char *testo;
    std::string avviso;
  };
  for (const Caso &caso :
       {Caso{"", nessuno}, Caso{"e4", nessuno}, Caso{"-", nessuno}, Caso{"0", non_valido},
        Caso{"721", non_valido}, Caso{"-99", non_valido}}) {
    Scrivi(FileIniziale);
    copione::SvuotaFinestre();
    NelCampo(caso.testo);
    comando_ImpostaParametro(&ParametroIni[IniTempoPrimoPeriodo]);
    EXPECT_EQ(TestiFinestre(), std::vector<std::string>{caso.avviso}) << caso.testo;
    EXPECT_EQ(copione::Finestre()[0].tipo, TipoFinestra::Avviso);
    EXPECT_EQ(CharatteriInComando, 0) << caso.testo;
    EXPECT_EQ(copione::Riga(y_comando).substr(44), std::string(36, ' ')) << caso.testo;
    EXPECT_EQ(Valori(), Predefiniti) << caso.testo;
    EXPECT_EQ(Leggi(), FileIniziale) << caso.testo;
    EXPECT_TRUE(copione::Bips().empty()) << caso.testo;
  }
}

TEST_F(ComandoImposta, RunningClockRefusesFirstAndKeepsTheField) {
  InMoto = 1;
  for (const char *testo : {"", "30"}) {
    copione::SvuotaFinestre();
    NelCampo(testo);
    comando_ImpostaParametro(&ParametroIni[IniAllarme1 + 1]);
    EXPECT_EQ(TestiFinestre(),
              std::vector<std::string>{"To change the parameters related to the time you must "
                                       "first stop the clock."});
  }
  EXPECT_EQ(CharatteriInComando, 2);
  EXPECT_EQ(copione::Riga(y_comando).substr(44, 3), "30 ");
  EXPECT_EQ(Valori(), Predefiniti);
  EXPECT_FALSE(std::filesystem::exists(NomeFileIni));
}

TEST_F(ComandoImposta, NoKeepsEverythingAndAFailedBoxCountsAsYes) {
  NelCampo("2");
  copione::Rispondi(RispostaFinestra::No);
  comando_ImpostaParametro(&ParametroIni[IniPeriodi]);
  EXPECT_EQ(copione::Finestre().size(), 1u);
  EXPECT_EQ(CharatteriInComando, 0);
  EXPECT_EQ(Valori(), Predefiniti);
  EXPECT_FALSE(std::filesystem::exists(NomeFileIni));
  EXPECT_TRUE(copione::Bips().empty());

  NelCampo("2");
  comando_ImpostaParametro(&ParametroIni[IniPeriodi]);  // no answer queued: the box fails
  EXPECT_EQ(ParametroIni[IniPeriodi].valore, 2);
  EXPECT_EQ(Leggi(), FileCon("periodi", "2"));
}

// ---- the user's text outlives every rewrite

// Something the user left at a name: a text of theirs, or a folder holding one.
struct Testo {
  const char *nome;  // where it is put
  std::string testo;
  const char *dove;  // the file that must hold it at the end
};

// One start-up of the program over what the user left.
struct Avvio {
  std::vector<Testo> testi;
  std::vector<std::string> avvisi;
  bool illeggibile = false;  // quadrivo.ini may not be read
};

struct CasoConservato {
  const char *nome;
  std::vector<Avvio> avvii;
  std::string avviso_cambio;  // the notice of the settings change after the last start, or none
  bool salvato;               // whether that change reaches quadrivo.ini
};

std::string Riga(const char *chiave, const char *valore) {
  return std::string("$\t") + chiave + "\t" + valore + "\r\n";
}

// The default file with one of its twelve entries left out.
std::string SenzaVoce(const std::string &testo, const char *da, const char *a) {
  std::string t = testo;
  const size_t inizio = t.find(da);
  return t.erase(inizio, t.find(a) - inizio);
}

const std::string Lungo = FileCon("allarme2", "7") + std::string(64 * 1024, 'x');
const std::string NessunaChiave = "my own notes on the clock\r\nno key words at all\r\n";
const std::string Mancante = "; mine\r\n" + SenzaVoce(FileIniziale, "\r\nthird", "\r\nfourth");
const std::string Ignota = FileCon("allarme2", "7") + Riga("allarme6", "5");
const std::string Commentata = "; tournament settings\r\n" + FileCon("periodi", "1");
// The program's own text but for one letter of a comment: its length and its values, so only its
// bytes tell that it is the user's.
const std::string StessaLunghezza = [] {
  std::string testo = FileIniziale;
  return testo.replace(testo.find("first alarm"), 1, "F");
}();
const char *const Lasciato =
    "quadrivo.ini is left as it is, as the notice at start said.\n"
    "the new value is in use for this run, but it was not saved.";
const char *const IgnotaConservata =
    "'quadrivo.ini' not readable.\nyour text is kept in quadrivo.ini.bak.\nloading default values.";

const CasoConservato CasiConservati[] = {
    {"LongerThan64KiB",
     {{{{NomeFileIni, Lungo, NomeFileIni}},
       {"'quadrivo.ini' not readable.\nit is longer than 64 KB, and is left as it is.\n"
        "changed settings are not saved in it.\nloading default values."}}},
     Lasciato,
     false},
    {"AFolder",
     {{{{"quadrivo.ini/mine.txt", "the user's own file\n", "quadrivo.ini/mine.txt"}},
       {"'quadrivo.ini' not readable.\nit is not an ordinary file, and is left as it is.\n"
        "changed settings are not saved in it.\nloading default values."}}},
     Lasciato,
     false},
    {"Unreadable",
     {{{{NomeFileIni, FileCon("periodi", "2"), NomeFileIni}},
       {"quadrivo.ini could not be opened: permission denied.\nit is left as it is.\n"
        "changed settings are not saved in it.\nloading default values."},
       true}},
     Lasciato,
     false},
    {"NoKeyWord",
     {{{{NomeFileIni, NessunaChiave, "quadrivo.ini.bak"}},
       {"some parameters are missing in quadrivo.ini.\nyour text is kept in quadrivo.ini.bak.\n"
        "loading default values."}}},
     "",
     true},
    {"AMissingParameter", {{{{NomeFileIni, Mancante, "quadrivo.ini.bak"}}, {Mancanti}}}, "", true},
    {"AKeyWordNamingNoSetting",
     {{{{NomeFileIni, Ignota, "quadrivo.ini.bak"}}, {IgnotaConservata}}},
     "",
     true},
    {"TwiceWithDifferentTexts",
     {{{{NomeFileIni, Ignota, "quadrivo.ini.bak"}}, {IgnotaConservata}},
      {{{NomeFileIni, NessunaChiave, "quadrivo.ini.1.bak"}},
       {"some parameters are missing in quadrivo.ini.\nyour text is kept in quadrivo.ini.1.bak.\n"
        "loading default values."}}},
     "",
     true},
    {"TwiceWithTheSameText",
     {{{{NomeFileIni, Ignota, "quadrivo.ini.bak"}}, {IgnotaConservata}},
      {{{NomeFileIni, Ignota, "quadrivo.ini.bak"}}, {IgnotaConservata}}},
     "",
     true},
    {"AFolderAtTheFirstCopy",
     {{{{"quadrivo.ini.bak/mine.txt", "the user's own file\n", "quadrivo.ini.bak/mine.txt"},
        {NomeFileIni, Ignota, "quadrivo.ini.1.bak"}},
       {"'quadrivo.ini' not readable.\nyour text is kept in quadrivo.ini.1.bak.\n"
        "loading default values."}}},
     "",
     true},
    {"CommentsInACompleteFile",
     {{{{NomeFileIni, Commentata, "quadrivo.ini.bak"}}, {}}},
     "your text in quadrivo.ini is kept in quadrivo.ini.bak.\nthe new value is saved.",
     true},
    {"ACommentEditedToTheSameLength",
     {{{{NomeFileIni, StessaLunghezza, "quadrivo.ini.bak"}}, {}}},
     "your text in quadrivo.ini is kept in quadrivo.ini.bak.\nthe new value is saved.",
     true},
};

void PrintTo(const CasoConservato &caso, std::ostream *os) {
  *os << caso.nome;
}

class TestoConservato : public ComandoImposta,
                        public ::testing::WithParamInterface<CasoConservato> {
 protected:
  static bool LeggiIniSenzaPermesso() { return SenzaPermesso(LeggiIni); }
};

TEST_P(TestoConservato, EveryByteIsStillInTheFileTheNoticeNames) {
  const CasoConservato &caso = GetParam();
  for (const Avvio &avvio : caso.avvii) {
    copione::SvuotaFinestre();
    for (const Testo &t : avvio.testi) {
      const std::filesystem::path nome = t.nome;
      if (nome.has_parent_path()) std::filesystem::create_directory(nome.parent_path());
      std::ofstream(nome, std::ios::binary) << t.testo;
    }
    if (avvio.illeggibile) {
      if (!LeggiIniSenzaPermesso()) GTEST_SKIP() << "this system cannot make a file unreadable";
    } else {
      LeggiIni();
    }
    EXPECT_EQ(TestiFinestre(), avvio.avvisi);
  }
  const bool file = std::filesystem::is_regular_file(NomeFileIni);
  const std::string prima = file ? Leggi() : "";
  copione::SvuotaFinestre();
  NelCampo("2");
  copione::Rispondi(RispostaFinestra::Si);
  comando_ImpostaParametro(&ParametroIni[IniPeriodi]);
  std::vector<std::string> attesi = {"Set 'time phases' 2 phases?"};
  if (!caso.avviso_cambio.empty()) attesi.push_back(caso.avviso_cambio);
  EXPECT_EQ(TestiFinestre(), attesi);
  EXPECT_EQ(ParametroIni[IniPeriodi].valore, 2);
  if (caso.salvato) {
    EXPECT_NE(Leggi().find(Riga("periodi", "2")), std::string::npos) << Leggi();
    EXPECT_EQ(copione::Bips(), (std::vector<copione::Bip>{{3000, 5}}));
  } else {
    if (file) {
      EXPECT_EQ(Leggi(), prima);
    }
    EXPECT_TRUE(copione::Bips().empty());
  }
  // Every text the user wrote, byte for byte, where the notices said.
  for (const Avvio &avvio : caso.avvii)
    for (const Testo &t : avvio.testi) EXPECT_EQ(Leggi(t.dove), t.testo) << t.dove;
  if (std::string(caso.nome) == "TwiceWithTheSameText") {
    EXPECT_FALSE(std::filesystem::exists("quadrivo.ini.1.bak"));
  }
}

// The user may edit quadrivo.ini while the program runs (the guide says to): a change of a
// setting keeps that text first, whether the file held the program's own text or another.
TEST_F(ComandoImposta, TextEditedDuringTheRunIsKeptBeforeAChange) {
  struct Caso {
    const char *nome;
    std::string all_avvio;  // quadrivo.ini at start, or none
  };
  const Caso casi[] = {{"AfterTheProgramWroteIt", ""},
                       {"AfterACommentedFile", Commentata},
                       {"AfterTheFileAsWritten", FileIniziale}};
  const std::string modificato = "; edited while it ran\r\n" + FileCon("allarme1", "5");
  for (const Caso &caso : casi) {
    for (const auto &voce : std::filesystem::directory_iterator(cartella_))
      std::filesystem::remove_all(voce.path());
    if (!caso.all_avvio.empty()) Scrivi(caso.all_avvio);
    LeggiIni();
    Scrivi(modificato);
    copione::SvuotaFinestre();
    NelCampo("2");
    copione::Rispondi(RispostaFinestra::Si);
    comando_ImpostaParametro(&ParametroIni[IniPeriodi]);
    EXPECT_EQ(TestiFinestre(),
              (std::vector<std::string>{"Set 'time phases' 2 phases?",
                                        "your text in quadrivo.ini is kept in quadrivo.ini.bak.\n"
                                        "the new value is saved."}))
        << caso.nome;
    EXPECT_EQ(Leggi(NomeFileIniRiserva), modificato) << caso.nome;
    EXPECT_EQ(Leggi(), FileCon("periodi", "2")) << caso.nome;
  }
}

// What tells the user's text from the program's own is its bytes: an edit that keeps the length
// (an alarm of 15 made 20) is the user's, and each such edit is kept in a copy of its own.
TEST_F(ComandoImposta, EditsOfTheSameLengthAreKeptEachInACopy) {
  LeggiIni();  // no file: the program writes its own
  struct Modifica {
    std::string testo;
    const char *valore;
    const char *copia;
  };
  const Modifica modifiche[] = {
      {FileCon("allarme1", "20"), "2", "quadrivo.ini.bak"},
      {FileCon({{"periodi", "2"}, {"allarme1", "25"}}), "1", "quadrivo.ini.1.bak"},
  };
  for (const Modifica &m : modifiche) {
    ASSERT_EQ(m.testo.size(), Leggi().size()) << m.copia;
    Scrivi(m.testo);
    copione::SvuotaFinestre();
    NelCampo(m.valore);
    copione::Rispondi(RispostaFinestra::Si);
    comando_ImpostaParametro(&ParametroIni[IniPeriodi]);
    EXPECT_EQ(TestiFinestre(),
              (std::vector<std::string>{std::string("Set 'time phases' ") + m.valore + " phases?",
                                        std::string("your text in quadrivo.ini is kept in ") +
                                            m.copia + ".\nthe new value is saved."}));
  }
  for (const Modifica &m : modifiche) EXPECT_EQ(Leggi(m.copia), m.testo) << m.copia;
  EXPECT_EQ(Leggi(), FileIniziale);
}

#ifndef _WIN32
// No text at all (here a FIFO) where the user's text stood is nothing of theirs to keep: the
// change is saved, and no notice names a copy of a text that is no longer there.
TEST_F(ComandoImposta, AFifoInPlaceOfTheUsersTextIsReplacedWithoutACopy) {
  Scrivi(Commentata);
  LeggiIni();
  std::filesystem::remove(NomeFileIni);
  ASSERT_EQ(mkfifo(NomeFileIni, 0644), 0);
  copione::SvuotaFinestre();
  NelCampo("2");
  copione::Rispondi(RispostaFinestra::Si);
  comando_ImpostaParametro(&ParametroIni[IniPeriodi]);
  EXPECT_EQ(TestiFinestre(), std::vector<std::string>{"Set 'time phases' 2 phases?"});
  EXPECT_EQ(Leggi(), FileCon("periodi", "2"));
  EXPECT_FALSE(std::filesystem::exists(NomeFileIniRiserva));
  EXPECT_EQ(copione::Bips(), (std::vector<copione::Bip>{{3000, 5}}));
}
#endif

// A text at quadrivo.ini that cannot be read whole at a change may be the user's, and no copy can
// hold it: it is left as it is, with a notice of why, until a later change can read it.
struct CasoNonLetto {
  const char *nome;
  std::string all_avvio;  // quadrivo.ini at start, or none: the program writes its own
  std::string durante;    // what the user puts there while the program runs; none: the file is
                          // made unreadable
  std::string avviso;     // the notice of the change
};

const char *const NonSalvato = "\nthe new value is in use for this run, but it was not saved.";
const std::string TroppoLungo = "quadrivo.ini is longer than 64 KB, so it is left as it is.";

const CasoNonLetto CasiNonLetti[] = {
    {"OwnFileGrownPast64KiB", "", std::string(FileIniziale) + "; " + std::string(64 * 1024, 'x'),
     TroppoLungo + NonSalvato},
    {"CommentedFileReplacedByALongerText", Commentata,
     "; my notes\r\n" + std::string(64 * 1024, 'n') + "\r\n" + FileCon("periodi", "2"),
     TroppoLungo + NonSalvato},
#ifndef _WIN32
    {"OwnFileMadeUnreadable", "", "",
     std::string("quadrivo.ini could not be opened: permission denied, so it is left as it is.") +
         NonSalvato},
#endif
};

void PrintTo(const CasoNonLetto &caso, std::ostream *os) {
  *os << caso.nome;
}

class TestoNonLetto : public ComandoImposta, public ::testing::WithParamInterface<CasoNonLetto> {};

TEST_P(TestoNonLetto, IsLeftAsItIsUntilAChangeCanReadIt) {
  const CasoNonLetto &caso = GetParam();
  if (!caso.all_avvio.empty()) Scrivi(caso.all_avvio);
  LeggiIni();
  if (!caso.durante.empty()) Scrivi(caso.durante);
  const std::string prima = Leggi();
  copione::SvuotaFinestre();
  NelCampo("2");
  copione::Rispondi(RispostaFinestra::Si);
  const auto cambia = [] { comando_ImpostaParametro(&ParametroIni[IniPeriodi]); };
  if (!caso.durante.empty()) {
    cambia();
  } else if (!SenzaPermesso(cambia)) {
    GTEST_SKIP() << "this system cannot make a file unreadable";
  }
  EXPECT_EQ(TestiFinestre(),
            (std::vector<std::string>{"Set 'time phases' 2 phases?", caso.avviso}));
  EXPECT_EQ(ParametroIni[IniPeriodi].valore, 2);
  EXPECT_TRUE(copione::Bips().empty());
  // Every byte is still at quadrivo.ini, and no copy beside it stands for a text it does not hold.
  EXPECT_TRUE(Leggi() == prima) << "quadrivo.ini was replaced";  // not 64 KB of its text twice
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);

  // Readable again: the usual rules, the user's text kept before the change.
  const std::string modificato = "; edited while it ran\r\n" + FileCon("allarme1", "5");
  Scrivi(modificato);
  copione::SvuotaFinestre();
  NelCampo("1");
  copione::Rispondi(RispostaFinestra::Si);
  cambia();
  EXPECT_EQ(TestiFinestre(),
            (std::vector<std::string>{"Set 'time phases' 1 phases?",
                                      "your text in quadrivo.ini is kept in quadrivo.ini.bak.\n"
                                      "the new value is saved."}));
  EXPECT_EQ(Leggi(NomeFileIniRiserva), modificato);
  EXPECT_EQ(Leggi(), FileIniziale);
}

INSTANTIATE_TEST_SUITE_P(Testi, TestoNonLetto, ::testing::ValuesIn(CasiNonLetti),
                         [](const testing::TestParamInfo<CasoNonLetto> &info) {
                           return std::string(info.param.nome);
                         });

INSTANTIATE_TEST_SUITE_P(Testi, TestoConservato, ::testing::ValuesIn(CasiConservati),
                         [](const testing::TestParamInfo<CasoConservato> &info) {
                           return std::string(info.param.nome);
                         });

}  // namespace
