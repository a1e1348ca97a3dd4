// Temporary files that a killed run left in the working folder: at start the program removes
// those of its own names that are over an hour old, and nothing else.
#include <sys/stat.h>
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include <chrono>
#include <filesystem>
#include <fstream>

#include "banco_app.h"

namespace {

namespace fs = std::filesystem;

enum class Tipo { File, Collegamento, Cartella };

// One row of the table: an entry to create under `nome`, its kind and age, and in `rimosso`
// whether the start of the program must delete it.
struct CasoTemporaneo {
  const char *caso;
  const char *nome;
  Tipo tipo;
  int minuti;  // how long ago it was last written
  bool rimosso;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoTemporaneo; without it a failure would print the struct as raw bytes.
void PrintTo(const CasoTemporaneo &c, std::ostream *os) {
  *os << c.caso;
}

// Each row expected to stay departs from a removable one in a single respect: age, length or
// alphabet of the random part, base name, or kind of entry. The ages 61 and 50 bracket the
// one-hour limit from both sides.
const CasoTemporaneo Casi[] = {
    {"OldGame", "game.pgn.a1b2c3d4e5f6.tmp", Tipo::File, 120, true},
    {"OldSettings", "quadrivo.ini.zzzzzzzzzzzz.tmp", Tipo::File, 61, true},
    {"OldGuide", "readme.html.000000000000.tmp", Tipo::File, 24 * 60, true},
    {"OldMoveList", "MoveList.txt.abcdefabcdef.tmp", Tipo::File, 120, true},
    {"OldDump", "ChiaroScuro.txt.abcdefabcdef.tmp", Tipo::File, 120, true},
    {"OldDeveloperList", "dibag.txt.abcdefabcdef.tmp", Tipo::File, 120, true},
    {"OldFirstCopy", "quadrivo.ini.bak.abcdefabcdef.tmp", Tipo::File, 120, true},
    {"OldNumberedCopy", "quadrivo.ini.7.bak.abcdefabcdef.tmp", Tipo::File, 120, true},
    {"OldKeptGame", "game-20270101-120000.pgn.abcdefabcdef.tmp", Tipo::File, 120, true},
    {"OldKeptGameNumbered", "game-20270101-120000-2.pgn.abcdefabcdef.tmp", Tipo::File, 120, true},
    {"Fresh", "game.pgn.a1b2c3d4e5f6.tmp", Tipo::File, 0, false},
    {"UnderAnHour", "game.pgn.a1b2c3d4e5f6.tmp", Tipo::File, 50, false},
    {"ElevenCharacters", "game.pgn.a1b2c3d4e5f.tmp", Tipo::File, 120, false},
    {"ThirteenCharacters", "game.pgn.a1b2c3d4e5f6a.tmp", Tipo::File, 120, false},
    {"CapitalLetters", "game.pgn.A1B2C3D4E5F6.tmp", Tipo::File, 120, false},
    {"AnotherSign", "game.pgn.a1b2c3d4e5f-.tmp", Tipo::File, 120, false},
    {"AnotherBaseName", "notes.txt.a1b2c3d4e5f6.tmp", Tipo::File, 120, false},
    {"ANameThatEndsLikeOurs", "mygame.pgn.a1b2c3d4e5f6.tmp", Tipo::File, 120, false},
    {"AGameNameWithLetters", "game-notes.pgn.a1b2c3d4e5f6.tmp", Tipo::File, 120, false},
    {"ACopyNumberedTooHigh", "quadrivo.ini.100.bak.a1b2c3d4e5f6.tmp", Tipo::File, 120, false},
    {"TheOldPredictableName", "game.pgn.tmp", Tipo::File, 120, false},
    {"NoBaseName", ".a1b2c3d4e5f6.tmp", Tipo::File, 120, false},
    {"ALink", "game.pgn.a1b2c3d4e5f6.tmp", Tipo::Collegamento, 120, false},
    {"AFolder", "game.pgn.a1b2c3d4e5f6.tmp", Tipo::Cartella, 120, false},
};

// Sets the time of the entry itself (a link's own, not its target's).
bool Invecchia(const char *nome, int minuti) {
#ifndef _WIN32
  timespec tempi[2];
  clock_gettime(CLOCK_REALTIME, &tempi[0]);
  // Minutes become seconds: 61 gives 3660, just past the hour. The same instant then serves as
  // both access and modification time.
  tempi[0].tv_sec -= minuti * 60;
  tempi[1] = tempi[0];
  return utimensat(AT_FDCWD, nome, tempi, AT_SYMLINK_NOFOLLOW) == 0;
#else
  std::error_code errore;
  fs::last_write_time(nome, fs::file_time_type::clock::now() - std::chrono::minutes(minuti),
                      errore);
  return !errore;
#endif
}

// The fixture supplies the folder, and the test body calls inizializza() itself, because the
// entries must be in place and aged before the start-up removal runs.
class Temporanei : public banco::CartellaTemporanea,
                   public ::testing::WithParamInterface<CasoTemporaneo> {};

TEST_P(Temporanei, OnlyOldOnesOfTheProgramsNamesAreRemoved) {
  const CasoTemporaneo &caso = GetParam();
  // An old file of the user's, that a link may lead to.
  ASSERT_TRUE(std::ofstream("mine.txt", std::ios::binary) << "the user's own file\n");
  // Aged like the entry under test, so in the link case a removal that followed the link would
  // find an old target too.
  ASSERT_TRUE(Invecchia("mine.txt", caso.minuti));
  switch (caso.tipo) {
    case Tipo::File:
      ASSERT_TRUE(std::ofstream(caso.nome, std::ios::binary) << "half a save\n");
      break;
    // The target is relative, so it resolves inside the same folder. A system that refuses links
    // skips the case instead of failing it.
    case Tipo::Collegamento: {
      std::error_code errore;
      fs::create_symlink("mine.txt", caso.nome, errore);
      if (errore) GTEST_SKIP() << "this system cannot make a link: " << errore.message();
      break;
    }
    case Tipo::Cartella:
      ASSERT_TRUE(fs::create_directory(caso.nome));
      // Written before the folder is aged, since adding an entry renews a folder's modification
      // time.
      ASSERT_TRUE(std::ofstream(std::string(caso.nome) + "/inside.txt", std::ios::binary)
                  << "kept\n");
      break;
  }
  // Zero minutes leaves the entry as just created. A failure to age is tolerated for a folder
  // only; for a file or link the assertion fails.
  if (caso.minuti > 0 && !Invecchia(caso.nome, caso.minuti)) {
    // The C runtime of Windows sets no folder's time: a fresh folder would prove nothing.
    ASSERT_EQ(caso.tipo, Tipo::Cartella);
    GTEST_SKIP() << "this system cannot make a folder old";
  }

  inizializza();

  // symlink_status looks at the entry itself, whereas a plain exists() would answer for the link's
  // target.
  EXPECT_EQ(fs::exists(fs::symlink_status(caso.nome)), !caso.rimosso);
  EXPECT_EQ(banco::LeggiFile("mine.txt"), "the user's own file\n");
  if (caso.tipo == Tipo::Collegamento) {
    EXPECT_TRUE(fs::is_symlink(caso.nome));
  }
  if (caso.tipo == Tipo::Cartella) {
    EXPECT_EQ(banco::LeggiFile((std::string(caso.nome) + "/inside.txt").c_str()), "kept\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Abbandonati, Temporanei, ::testing::ValuesIn(Casi),
                         [](const testing::TestParamInfo<CasoTemporaneo> &info) {
                           // The row's label becomes the test name's suffix, so labels must be
                           // unique and hold only letters, digits and underscores.
                           return std::string(info.param.caso);
                         });

}  // namespace
