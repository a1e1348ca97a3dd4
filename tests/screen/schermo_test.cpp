// The console screen as a user sees it: the start screen cell by cell, the centring of the
// status lines, their texts, and the bounded message buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/screen/banco_schermo.h"

namespace {

// The start screen with the default settings (the times at columns 43 to 53 of rows 37 and 38
// are the clock's and not drawn here). Each row without its trailing blanks.
const char *const SchermoIniziale = R"(

      ^  ^
     / \/ \
    /      \_  //||||\\  ||  ||  //||\\  ||||\\  ||||\\  ||  ||  ||  //||\\
   /  0      \ ||    ||  ||  ||  ||  ||  ||  ||  ||  ||  ||  ||  ||  ||  ||
  /          | ||    ||  ||  ||  ||||||  ||  ||  ||||//  ||  ||  ||  ||  ||
 /___/|      | ||  \\||  ||  ||  ||  ||  ||  ||  ||\\    ||  \\  //  ||  ||
      |      | \\||||\\  \\||//  ||  ||  ||||//  ||  \\  ||    ||    \\||//
     /       |
    /        |
   |         |                           CHESS CLOCK
   |         |
 |===========|
  ----------------------------------------------------------------------------


                              Time control.: 7200
                      Current position is the initial one
                    Castling rights: white both, black both
                          Plies: reversable 0, total 0
                      Move 1, white's turn, clock stopped


                           8   r  n  b  q  k  b  n  r
                           7   p  p  p  p  p  p  p  p
                           6   -  -  -  -  -  -  -  -
                           5   -  -  -  -  -  -  -  -
                           4   -  -  -  -  -  -  -  -
                           3   -  -  -  -  -  -  -  -
                           2   P  P  P  P  P  P  P  P
                           1   R  N  B  Q  K  B  N  R


                               A  B  C  D  E  F  G  H


                           White:
                           Black:

                           Command =>

  ----------------------------------------------------------------------------
)";

// The text overwrites blanks, so the row stays 80 characters only while column plus length is at
// most 80. A longer text would lengthen the row and spoil the comparison with a screen row.
std::string Centrata(const std::string &testo, int colonna) {
  std::string riga(80, ' ');
  riga.replace(static_cast<size_t>(colonna), testo.size(), testo);
  return riga;
}

// The row as the centred printer must leave it: the text at (80 - length) / 2, blanks around.
std::string Centrata(const std::string &testo) {
  // The shift rounds down, so an odd number of free columns leaves the extra blank on the right: a
  // text of 35 leaves 45 free and starts at column 22, with 23 blanks after it. A text over 80
  // characters gives a negative column, and replace then throws.
  return Centrata(testo, static_cast<int>(80 - testo.size()) >> 1);
}

// Appending starts at InMessaggio, so setting it to 0 discards whatever was composed before. The
// text goes through "%s" so that a percent sign in it is not read as a format.
void Componi(const std::string &testo) {
  InMessaggio = 0;
  AggiungiAMessaggio("%s", testo.c_str());
}

class Schermo : public ::testing::Test {
 protected:
  // Googletest runs this before each TEST_F body. The Messaggio tests at the end use plain TEST,
  // so they don't get it and must reset what they need themselves.
  void SetUp() override { banco::NuovoInizio(); }
};

TEST_F(Schermo, StartScreenCellByCellWithCursorOnTheCommandField) {
  DisegnaIntestazione();
  StampaPannelloPrincipale();
  StampaCadenza();
  StampaPosizione();
  EXPECT_EQ(copione::Schermo(), SchermoIniziale);
  EXPECT_EQ(copione::DimensioneColonne(), 80);
  EXPECT_EQ(copione::DimensioneRighe(), 44);
  // Rows and columns count from 0, and the newline that opens the expected literal makes row 0
  // blank. Row 40 is therefore the one with the command prompt.
  EXPECT_EQ(copione::CursoreX(), 44);
  EXPECT_EQ(copione::CursoreY(), 40);
  // Every status line fills its row: the centring wrote blanks up to column 79.
  for (int riga = 17; riga <= 21; ++riga) EXPECT_EQ(copione::Riga(riga).size(), 80u) << riga;
}

// This looks for stray characters only: a cell missing from the drawing passes here and is caught
// by the full comparison in the start screen test.
TEST_F(Schermo, HeaderStaysInsideItsBoxes) {
  DisegnaIntestazione();
  for (int y = 0; y < 44; ++y) {
    const std::string riga = copione::Riga(y);
    for (int x = 0; x < 80; ++x) {
      const char c = riga[static_cast<size_t>(x)];
      if (c == ' ') continue;
      const bool picture = y >= 2 && y <= 13 && x <= 13 && std::strchr("/\\^_|0=", c) != nullptr;
      const bool name = y >= 4 && y <= 8 && x >= 15 && x <= 74;
      // Columns 15 to 74 are 60 cells, the same span the second loop cuts into 30 pairs. Any
      // character is accepted here because that loop checks the pieces.
      const bool banner = y == 11 && x >= 41 && x <= 51;
      const bool rule = y == 14 && x >= 2 && x <= 77 && c == '-';
      EXPECT_TRUE(picture || name || banner || rule) << "'" << c << "' at " << x << "," << y;
    }
  }
  // The name is made of two-character pieces only.
  for (int y = 4; y <= 8; ++y) {
    const std::string nome = copione::Riga(y).substr(15, 60);
    // Stepping by two from column 15 also checks alignment: a piece shifted by one column would be
    // read as a blank and a bar, which is not in the list.
    for (size_t i = 0; i < nome.size(); i += 2) {
      const std::string pezzo = nome.substr(i, 2);
      EXPECT_TRUE(pezzo == "  " || pezzo == "||" || pezzo == "//" || pezzo == "\\\\")
          << "'" << pezzo << "' on row " << y;
    }
  }
}

TEST_F(Schermo, CentredLineStartsAtHalfTheFreeColumns) {
  struct Caso {
    int lunghezza;
    int colonna;
  };
  // The columns are written out rather than computed, so they also check the formula in Centrata.
  // Length 39 leaves 41 free and 41 leaves 39, which halve to 20 and 19; length 80 leaves no
  // margin at all.
  for (const Caso caso : {Caso{39, 20}, Caso{40, 20}, Caso{41, 19}, Caso{1, 39}, Caso{80, 0}}) {
    std::string testo(static_cast<size_t>(caso.lunghezza), 'y');
    // A distinct first character shows where the text begins. It is composed in lower case and
    // expected as a capital, so the test also covers the capital that the printed line starts
    // with.
    testo[0] = 'x';
    Componi(testo);
    StampaMessaggioCentrato(y_semimosse);
    testo[0] = 'X';
    EXPECT_EQ(copione::Riga(y_semimosse), Centrata(testo, caso.colonna)) << caso.lunghezza;
  }
}

TEST_F(Schermo, ShorterLineClearsTheRestOfItsRow) {
  // Seventy characters cover columns 5 to 74, while the five of the second text cover only 37 to
  // 41. Any letter left from the first print would show on either side.
  Componi(std::string(70, 'a'));
  StampaMessaggioCentrato(y_ripetizioni);
  Componi("short");
  StampaMessaggioCentrato(y_ripetizioni);
  EXPECT_EQ(copione::Riga(y_ripetizioni), Centrata("Short", 37));
  EXPECT_EQ(copione::Riga(y_ripetizioni - 1), std::string(80, ' '));
  EXPECT_EQ(copione::Riga(y_ripetizioni + 1), std::string(80, ' '));
}

TEST_F(Schermo, RepetitionLineForms) {
  struct Caso {
    int32_t ripetizioni, p0, p1;
    std::initializer_list<const char *> mosse;
    const char *atteso;
  };
  // The two numbers after the count are plies, with 0 for the initial position: ply 3 is 2.Nf3 and
  // ply 6 is 3.Ng8. In the last case they are given as 6 and 2, yet the text names the earlier ply
  // first. With no repetitions, the text depends on whether a move has been played.
  const Caso casi[] = {
      {0, 0, 0, {}, "Current position is the initial one"},
      {0, 0, 0, {"e4"}, "Current position is never verified before"},
      {1, 0, 0, {"Nf3", "Nf6", "Ng1", "Ng8"}, "Current position is identical to initial one"},
      {1,
       3,
       0,
       {"e4", "e5", "Nf3", "Nf6", "Ng1", "Ng8", "Nf3"},
       "Current position is identical to that after 2.Nf3"},
      {2,
       4,
       0,
       {"Nf3", "Nf6", "Ng1", "Ng8", "Nf3", "Nf6", "Ng1", "Ng8"},
       "Current position is identical to initial one and to that after 2.Ng8"},
      {2,
       6,
       2,
       {"e4", "e5", "Nf3", "Nf6", "Ng1", "Ng8", "Nf3", "Nf6", "Ng1", "Ng8"},
       "Current position is identical to those after 1.e5 and 3.Ng8"},
  };
  for (const Caso &caso : casi) {
    banco::Mosse(caso.mosse);
    // The repetition data is written after the moves are set up, so the line is printed from the
    // case's values whatever the setup left in these variables.
    Ripetizioni = caso.ripetizioni;
    PosizioneRipetuta[0] = caso.p0;
    PosizioneRipetuta[1] = caso.p1;
    StampaRipetizioni();
    EXPECT_EQ(copione::Riga(y_ripetizioni), Centrata(caso.atteso));
  }
}

TEST_F(Schermo, CastlingRightsTexts) {
  struct Caso {
    uint64_t diritti;  // InfoPosizione bits 7 to 10
    const char *atteso;
  };
  // From the lowest bit: white kingside, white queenside, black kingside, black queenside. So 0x6
  // is white queenside with black kingside, and 0xb lacks only black kingside.
  const Caso casi[] = {
      {0xf, "Castling rights: white both, black both"},
      {0xc, "Castling rights: white none, black both"},
      {0xb, "Castling rights: white both, black queenside only"},
      {0x6, "Castling rights: white queenside only, black kingside only"},
      {0x1, "Castling rights: white kingside only, black none"},
  };
  for (const Caso &caso : casi) {
    // The half-move clock and the check squares must not leak into the rights.
    InfoPosizione = caso.diritti << 7 | 0x7f | uint64_t{64} << 12 | uint64_t{1} << 11;
    StampaDirittiArrocco();
    EXPECT_EQ(copione::Riga(y_diritti_arrocco), Centrata(caso.atteso));
  }
}

TEST_F(Schermo, PliesAndCurrentMoveLines) {
  // The move number is half the plies, rounded down, plus one: one ply is still move 1 with black
  // to play, two plies make it move 2 with white to play.
  banco::Mosse({"e4"});
  StampaMossaCorrente();
  EXPECT_EQ(copione::Riga(y_mossa_corrente), Centrata("Move 1, black's turn, clock stopped"));
  banco::Mosse({"e4", "e5"});
  InMoto = 1;
  StampaMossaCorrente();
  EXPECT_EQ(copione::Riga(y_mossa_corrente), Centrata("Move 2, white's turn, clock is running"));

  banco::Mosse({"e4", "e5", "Nf3"});
  // The count is stored under the number of plies played, so entry 3 belongs to the position after
  // Nf3.
  PliReversibili[3] = 1;
  InfoPosizione = 0x7f;  // the 7-bit half-move clock is not what the line reads
  StampaSemimosse();
  EXPECT_EQ(copione::Riga(y_semimosse), Centrata("Plies: last Nf3, reversable 1, total 3"));
}

TEST_F(Schermo, AdjudicatedGameShowsCommentAndResult) {
  // The sizeof bound works because both targets are arrays; with pointers it would give the size
  // of the pointer.
  std::snprintf(Result, sizeof Result, "1-0");
  std::snprintf(CommentoRisultato, sizeof CommentoRisultato, "black resins");
  StampaMossaCorrente();
  EXPECT_EQ(copione::Riga(y_mossa_corrente), Centrata("Black resins: game adjudicated ( 1-0 )"));
}

TEST_F(Schermo, PositionRedrawEndsOnTheFocusLine) {
  // The adjacent literals join into 64 characters, from a8 along each rank down to h1. Rank 8 is
  // printed on row 24 and rank 1 on row 31, with three columns per square from column 30, so the
  // king on e8 appears at column 43.
  banco::Scacchiera(
      "r...k..r"
      "........"
      "........"
      "...q...."
      "....P..."
      "........"
      "........"
      "....K...");
  // The focus must be set before the redraw, because it is the redraw that leaves the cursor on
  // the focused line.
  fuoco = 4;
  StampaPosizione();
  EXPECT_EQ(copione::Riga(24).substr(30, 24), " r  -  -  -  k  -  -  r ");
  EXPECT_EQ(copione::Riga(27).substr(30, 24), " -  -  -  q  -  -  -  - ");
  EXPECT_EQ(copione::Riga(28).substr(30, 24), " -  -  -  -  P  -  -  - ");
  EXPECT_EQ(copione::Riga(31).substr(30, 24), " -  -  -  -  K  -  -  - ");
  EXPECT_EQ(copione::CursoreX(), 0);
  EXPECT_EQ(copione::CursoreY(), y_semimosse);
}

TEST(Messaggio, PiecesAreCutAtTheEndOfTheBuffer) {
  InMessaggio = 0;
  const std::string lungo(1000, 'a');
  AggiungiAMessaggio("%s", lungo.c_str());
  AggiungiAMessaggio("%s", "0123456789012345678901234567890123456789");
  EXPECT_EQ(InMessaggio, DimensioneMessaggio - 1);
  EXPECT_EQ(std::strlen(messaggio), static_cast<size_t>(DimensioneMessaggio - 1));
  // Of the 40 digits only 23 fit after the 1000 letters, so the text ends at 1023 characters and
  // the last byte remains for the terminator. The piece is cut, not dropped whole.
  EXPECT_EQ(std::string(messaggio + 1000), "01234567890123456789012");
  // A full buffer takes nothing more and stays terminated.
  AggiungiAMessaggio("%d", 42);
  EXPECT_EQ(InMessaggio, DimensioneMessaggio - 1);
  EXPECT_EQ(messaggio[DimensioneMessaggio - 1], '\0');
}

TEST(Messaggio, BoxesShowTheComposedTextWithTheCaption) {
  copione::Azzera();
  InMessaggio = 0;
  AggiungiAMessaggio("%s ", "Set");
  AggiungiAMessaggio("%d", 7);
  // The answer has to be queued before the box is shown, since MostraMessaggio returns it from the
  // same call.
  copione::Rispondi(RispostaFinestra::No);
  EXPECT_EQ(MostraMessaggio(TipoFinestra::Domanda), RispostaFinestra::No);
  // ASSERT stops the test here if no box was recorded; with EXPECT it would go on and index an
  // empty list.
  ASSERT_EQ(copione::Finestre().size(), 1u);
  const copione::Finestra &f = copione::Finestre()[0];
  EXPECT_EQ(f.tipo, TipoFinestra::Domanda);
  EXPECT_EQ(f.proprietario, copione::FinestraConsole());
  EXPECT_EQ(f.titolo, "Attention!");
  EXPECT_EQ(f.testo, "Set 7");
}

}  // namespace
