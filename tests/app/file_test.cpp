// The files the program writes: the light/dark dump, the guide, the game file and the move list.
#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <filesystem>

#include <algorithm>
#include <cstring>

#include "banco_app.h"
#include "clock/aggiudicazione.h"
#include "clock/chiaroscuro.h"
#include "clock/file_partita.h"
#include "clock/notazione.h"
#include "clock/orologio.h"
#include "position/posizione.h"

namespace {

using banco::LeggiFile;

// Calls the functions that write the program's files, reads the results back from the test's own
// directory and compares them byte for byte. The fixture puts the globals that the writers draw on
// into a known state, and its Gioca fills the move list directly, so no position or move rules are
// involved. The expected PGN text is put together by Tag and Intestazione. The tests on failed
// saves make a chosen disk step fail through copione, or set up a real obstacle in the directory,
// then check the files left behind and the notices shown. The hexadecimal and board-image tests
// need no directory and use no fixture.
class File : public banco::CartellaTemporanea {
 protected:
  // The base comes first, since it creates and enters the directory and resets the script. The
  // rest matters when several tests run in one process: an adjudication, a running clock or moves
  // left by an earlier test would otherwise show up in the next file.
  void SetUp() override {
    banco::CartellaTemporanea::SetUp();
    RevocaAggiudicazione();
    InMoto = 0;
    // Fixed texts keep the header independent of the time of the run. They must agree with the
    // values that Intestazione expects, "?" for time and date and "7200" for the time control.
    std::strcpy(OraUTC, "?");
    std::strcpy(DataUTC, "?");
    std::strcpy(Cadenza, "7200");
    ContatoreMosse = 0;
  }
  // The list starts at index 1, because the counter is raised before each copy: {"e4", "e5"} fills
  // entries 1 and 2 and leaves the counter at 2. Older entries beyond the counter are not cleared,
  // so the counter alone marks the end of the game. An empty list gives a game without moves.
  void Gioca(std::initializer_list<const char *> mosse) {
    ContatoreMosse = 0;
    for (const char *m : mosse) std::strcpy(ElencoStringaMossa[++ContatoreMosse], m);
  }
};

// Tag("Event", "?") gives [Event "?"] followed by CR LF. The value goes in as it is, without
// escaping quotes.
std::string Tag(const char *nome, const char *valore) {
  return std::string("[") + nome + " \"" + valore + "\"]\r\n";
}

// The result is compared with the whole file, so the order of the tags and the empty line before
// them count too. The three parameters are the values that differ between the tests; plycount is
// the number of halfmoves as text.
std::string Intestazione(const char *termination, const char *result, const char *plycount) {
  return "\r\n" + Tag("Event", "?") + Tag("White", "?") + Tag("Black", "?") + Tag("WhiteElo", "?") +
         Tag("BlackElo", "?") + Tag("Termination", termination) + Tag("Result", result) +
         Tag("UTCTime", "?") + Tag("UTCDate", "?") + Tag("TimeControl", "7200") +
         Tag("Mode", "TC") + Tag("PlyCount", plycount) + Tag("Annotator", "Quadrivo1.0");
}

// The width is fixed at 16 digits, four bits to a digit: 1 is padded with fifteen zeros, and all
// 64 bits set give sixteen times "f".
TEST(TestiEsadecimali, SediciCifreMinuscoleConZeri) {
  const struct {
    uint64_t valore;
    const char *testo;
  } casi[] = {
      {0, "0000000000000000"},
      {~0ULL, "ffffffffffffffff"},
      {0x0123456789abcdefULL, "0123456789abcdef"},
      {0xaa55aa55aa55aa55ULL, "aa55aa55aa55aa55"},
      {1, "0000000000000001"},
  };
  for (const auto &caso : casi) EXPECT_STREQ(str_esadecimale(caso.valore), caso.testo);
}

// The returned pointer leads to a buffer shared by the calls: the text made from 0 reads as
// sixteen "f" once the second call has run. A caller that needs two values together must copy the
// first.
TEST(TestiEsadecimali, LaChiamataSeguenteSovrascrive) {
  const char *primo = str_esadecimale(0);
  str_esadecimale(~0ULL);
  EXPECT_STREQ(primo, "ffffffffffffffff");
}

TEST(Immagine, VuotaETrattiniCaselleEFileInFondo) {
  const std::string vuota = StringaBitmap(0);
  // Each of the eight ranks takes 19 characters: a newline, the digit, two tabs, eight cells and
  // seven tabs between them. That makes 152, and the 21 characters of the closing part with the
  // file letters bring it to 173.
  EXPECT_EQ(vuota.size(), 173u);
  EXPECT_EQ(std::count(vuota.begin(), vuota.end(), '-'), 64);
  EXPECT_EQ(vuota.substr(0, 20), "\n8\t\t-\t-\t-\t-\t-\t-\t-\t-\n");
  EXPECT_EQ(vuota.substr(vuota.size() - 21), "\n\n\t\tA\tB\tC\tD\tE\tF\tG\tH\n\n");
  // a8 and h1 are the corners: bit 0 is the first cell, bit 63 the last.
  const std::string angoli = StringaBitmap(1ULL | (1ULL << 63));
  EXPECT_EQ(angoli.substr(0, 6), "\n8\t\to\t");
  // Dropping the 21 closing characters leaves the cell of h1 as the last one. The count of two
  // then shows that no other cell was set.
  EXPECT_EQ(angoli.substr(0, angoli.size() - 21).back(), 'o');
  EXPECT_EQ(std::count(angoli.begin(), angoli.end(), 'o'), 2);
}

TEST_F(File, ChiaroScuroByteAByte) {
  StampaChiaroScuro();
  // The drawing follows from the constant in its heading. The lowest byte of aa55aa55aa55aa55 is
  // 55, whose bit 0 is set, so rank 8 starts with "o" at a8; the next byte is aa, with its lowest
  // bit clear, so rank 7 starts with "-". The dark constant is the complement, and its drawing has
  // the two signs swapped.
  const char *chiara =
      "8\t\to\t-\to\t-\to\t-\to\t-\r\n7\t\t-\to\t-\to\t-\to\t-\to\r\n"
      "6\t\to\t-\to\t-\to\t-\to\t-\r\n5\t\t-\to\t-\to\t-\to\t-\to\r\n"
      "4\t\to\t-\to\t-\to\t-\to\t-\r\n3\t\t-\to\t-\to\t-\to\t-\to\r\n"
      "2\t\to\t-\to\t-\to\t-\to\t-\r\n1\t\t-\to\t-\to\t-\to\t-\to\r\n";
  const char *scura =
      "8\t\t-\to\t-\to\t-\to\t-\to\r\n7\t\to\t-\to\t-\to\t-\to\t-\r\n"
      "6\t\t-\to\t-\to\t-\to\t-\to\r\n5\t\to\t-\to\t-\to\t-\to\t-\r\n"
      "4\t\t-\to\t-\to\t-\to\t-\to\r\n3\t\to\t-\to\t-\to\t-\to\t-\r\n"
      "2\t\t-\to\t-\to\t-\to\t-\to\r\n1\t\to\t-\to\t-\to\t-\to\t-\r\n";
  const std::string lettere = "\r\n\t\tA\tB\tC\tD\tE\tF\tG\tH\r\n\r\n\r\n";
  const std::string atteso =
      "\r\n    #define BtmCaseChiare aa55aa55aa55aa55\r\n\r\n" + std::string(chiara) + lettere +
      "\r\n    #define BtmCaseScure 55aa55aa55aa55aa\r\n\r\n" + scura + lettere;
  const std::string scritto = LeggiFile("ChiaroScuro.txt");
  EXPECT_EQ(scritto, atteso);
  EXPECT_EQ(std::count(scritto.begin(), scritto.end(), '\n'), 30);
  // A drawing has 173 characters when its line ends count as one, and the two headings have 45 and
  // 44, which makes 435. Every line end is CR LF, so the 30 newlines add 30 carriage returns.
  EXPECT_EQ(scritto.size(), 435u + 30u);
}

TEST_F(File, GuidaSuUnaRigaConVentunoComandiENoveNote) {
  ScriviElencoComandi();
  const std::string guida = LeggiFile("readme.html");
  // The whole guide, byte for byte.
  const char *attesa =
      "<html><head><title>Quadrivo1.0 guide</title>"
      "<style type='text/css'> td, th { padding-left: 50px; text-align: left; } </style>"
      "</head><body><h1>Quadrivo1.0 - CHESS CLOCK</h1><h3>Commands</h3><table>"
      "<tr><th scope='column'>command</th><th scope='column'>function</th></tr>"
      "<tr><td scope='row'>enter</td><td>Executes the specified move and presses the clock if is "
      "running.</td></tr>"
      "<tr><td scope='row'>ctrl + enter</td><td>Starts the clock.</td></tr>"
      "<tr><td scope='row'>ctrl + shift + enter</td><td>Stops the clock.</td></tr>"
      "<tr><td scope='row'>ctrl + add or subtract key</td><td>Adds / subtracts the value specified "
      "in minutes to the selected color.</td></tr>"
      "<tr><td scope='row'>ctrl + canc</td><td>Takes back the last halfmove.</td></tr>"
      "<tr><td scope='row'>ctrl + A</td><td>Sets the Auto refresh of the time of the clock that is "
      "running to the specified boolean value (0 off, 1 on).</td></tr>"
      "<tr><td scope='row'>ctrl + p</td><td>Sets the number of time phases to specified value (1 "
      "or 2).</td></tr>"
      "<tr><td scope='row'>ctrl + m</td><td>Sets the number of moves for the first phase to "
      "specified value.</td></tr>"
      "<tr><td scope='row'>ctrl + 1 or 2</td><td>Sets the corresponding phase's time to specified "
      "value in minutes.</td></tr>"
      "<tr><td scope='row'>ctrl + shift + 1 or 2</td><td>Sets the corresponding phase's increment "
      "to specified value in seconds.</td></tr>"
      "<tr><td scope='row'>alt + number key from 1 to 5</td><td>Sets the corresponding alarm to "
      "the value specified in minutes</td></tr>"
      "<tr><td scope='row'>alt + n</td><td>New game.</td></tr>"
      "<tr><td scope='row'>alt + s</td><td>Saves the game.</td></tr>"
      "<tr><td scope='row'>alt + f4 (alt + x on a terminal)</td><td>Exits from "
      "Quadrivo.</td></tr>"
      "<tr><td scope='row'>T key</td><td>Refresh manually the time of the clock that is running if "
      "auto-refresh is off</td></tr>"
      "<tr><td scope='row'>f1</td><td>Displays  this guide.</td></tr>"
      "<tr><td scope='row'>f5</td><td>Displays  the move list file.</td></tr>"
      "<tr><td scope='row'>f9</td><td>Displays  the game.pgn file.</td></tr>"
      "<tr><td scope='row'>f4</td><td>Black resins, adjudicate the game (1-0)</td></tr>"
      "<tr><td scope='row'>f8</td><td>White resins, adjudicate the game (0-1)</td></tr>"
      "<tr><td scope='row'>f12</td><td>Draw by agreement, adjudicate the game (1/2-1/2)</td></tr>"
      "</table><br /><br /><hr><h3>Notes</h3><p>"
      "Quadrivo is used exclusively from the keyboard.<br />"
      "To move between the lines of the program use the up and down arrows.<br />"
      "To specify a value or a move you can type it, wherever you are, the focus will move "
      "automatically in the command field.<br />"
      "To add or subtract time to one of the players, specify the value in minutes, position with "
      "the arrows on the desired color time and then press the corresponding command.<br />"
      "To set the time control, auto refresh and alarms, specify the desired value and then press "
      "the corresponding command, or edit the quadrivo.ini.<br />"
      "To deactivate an alarm, set its value to 0 or above the total time.<br />"
      "Changes made to the time control and to quadrivo.ini file will only take effect after the "
      "'New game' command or after restarting the program.<br />"
      "Changes to auto refresh and alarms, made through the program commands, will take effect "
      "immediately.<br />"
      "For users of screen readers, since Quadrivo updates the time of the clock that is running "
      "every second,<br />with Jaws you can set the Screen Echo option to none by pressing insert "
      "+ s, <br /> with NVDA you can disable the auto refresh of the time of the clock that is "
      "running by pressing the corresponding  command or by editing the quadrivo.ini file.<br />"
      "</p><hr></body></html>";
  EXPECT_EQ(guida, attesa);
  EXPECT_EQ(guida.find('\n'), std::string::npos);
  EXPECT_EQ(guida.find('\r'), std::string::npos);
  // An EXPECT does not end the test, so when the whole text differs, the checks on single pieces
  // still run and help to tell which part has changed.
  const std::string inizio =
      "<html><head><title>Quadrivo1.0 guide</title>"
      "<style type='text/css'> td, th { padding-left: 50px; text-align: left; } </style>"
      "</head><body><h1>Quadrivo1.0 - CHESS CLOCK</h1><h3>Commands</h3><table>"
      "<tr><th scope='column'>command</th><th scope='column'>function</th></tr>"
      "<tr><td scope='row'>enter</td><td>Executes the specified move and presses the clock if is "
      "running.</td></tr>";
  EXPECT_EQ(guida.substr(0, inizio.size()), inizio);
  // The header row uses th cells and does not match the searched text, so the count covers the
  // command rows alone. Searching on from p + 1 keeps a match from being found twice.
  size_t righe = 0;
  for (size_t p = guida.find("<tr><td scope='row'>"); p != std::string::npos;
       p = guida.find("<tr><td scope='row'>", p + 1))
    ++righe;
  EXPECT_EQ(righe, 21u);
  const std::string centro =
      "<tr><td scope='row'>alt + number key from 1 to 5</td><td>Sets the corresponding alarm to "
      "the value specified in minutes</td></tr>";
  EXPECT_NE(guida.find(centro), std::string::npos);
  EXPECT_NE(guida.find("<td>Displays  this guide.</td>"), std::string::npos);
  const std::string fine_tabella =
      "<tr><td scope='row'>f12</td><td>Draw by agreement, adjudicate the game (1/2-1/2)</td></tr>"
      "</table><br /><br /><hr><h3>Notes</h3><p>"
      "Quadrivo is used exclusively from the keyboard.<br />"
      "To move between the lines of the program use the up and down arrows.<br />";
  EXPECT_NE(guida.find(fine_tabella), std::string::npos);
  const std::string fine =
      "by pressing the corresponding  command or by editing the quadrivo.ini file.<br />"
      "</p><hr></body></html>";
  // An ASSERT is needed here: with a guide shorter than the ending, the unsigned subtraction below
  // would wrap around and substr would throw.
  ASSERT_GE(guida.size(), fine.size());
  EXPECT_EQ(guida.substr(guida.size() - fine.size()), fine);
  // Cutting at the paragraph leaves out the two breaks that stand between the table and the notes.
  const std::string note = guida.substr(guida.find("<p>"));
  size_t interruzioni = 0;
  for (size_t p = note.find("<br />"); p != std::string::npos; p = note.find("<br />", p + 1))
    ++interruzioni;
  EXPECT_EQ(interruzioni, 9u + 2u);  // one after each note, two inside the last
}

TEST_F(File, PartitaNuovaSenzaMosse) {
  SalvaPartita();
  // Without moves there is no move line, and the result "*" follows the empty line directly.
  EXPECT_EQ(LeggiFile("game.pgn"), Intestazione("?", "*", "0") + "\r\n*\r\n");
  // The empty braces become a default directory_iterator, which is the end iterator, so this
  // counts the directory's entries. One entry means game.pgn and no temporary file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

// The text is on the disk before the file takes its name, and the folder after.
TEST_F(File, IlTestoRaggiungeIlDiscoPrimaDelCambioDiNome) {
  using disco::Passo;
  // Emptied right before the save, so that the recorded steps are those of this save.
  copione::SvuotaPassiDisco();
  SalvaPartita();
  // The order is the point of the comparison: if the name changed before the text was synced, a
  // crash in between could leave game.pgn with incomplete content in place of the old game.
  EXPECT_EQ(copione::PassiDisco(),
            (std::vector<Passo>{Passo::Crea, Passo::Scrivi, Passo::Sincronizza, Passo::Chiudi,
                                Passo::Rinomina, Passo::SincronizzaCartella}));
}

TEST_F(File, OttoMossePerRigaEOgniRigaCominciaConUnoSpazio) {
  // Seventeen halfmoves are one more than the sixteen that fill a line of eight full moves, so "9.
  // h3" has to open a second line.
  Gioca({"e4", "e5", "Nf3", "Nc6", "Bb5", "a6", "Ba4", "Nf6", "0-0", "Be7", "Re1", "b5", "Bb3",
         "d6", "c3", "0-0", "h3"});
  SalvaPartita();
  EXPECT_EQ(
      LeggiFile("game.pgn"),
      Intestazione("?", "*", "17") +
          "\r\n 1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. 0-0 Be7 6. Re1 b5 7. Bb3 d6 8. c3 0-0"
          "\r\n 9. h3\r\n*\r\n");
}

TEST_F(File, PartitaAggiudicataConCommento) {
  Gioca({"e4", "e5", "Nf3"});
  // The first text goes into the Termination tag and the second becomes the comment in braces. The
  // result appears twice, in the Result tag and at the end of the game, and the two must agree.
  Aggiudica("time forfeit", "white's flag falls", "0-1");
  SalvaPartita();
  EXPECT_EQ(LeggiFile("game.pgn"), Intestazione("time forfeit", "0-1", "3") +
                                       "\r\n 1. e4 e5 2. Nf3\r\n{white's flag falls} 0-1\r\n");
}

TEST_F(File, ElencoMosseUnaMossaPienaPerRiga) {
  const struct {
    std::initializer_list<const char *> mosse;
    const char *atteso;
  } casi[] = {
      {{}, "\r\n"},
      {{"e4"}, "\r\n 1. e4\r\n"},
      {{"e4", "e5", "Nf3"}, "\r\n 1. e4 e5\r\n 2. Nf3\r\n"},
  };
  // The rounds share one directory, so the file of a later round must replace the earlier one and
  // not be added to it. With an odd number of halfmoves the last line holds white's move alone.
  for (const auto &caso : casi) {
    Gioca(caso.mosse);
    ScriviElencoMosse();
    EXPECT_EQ(LeggiFile("MoveList.txt"), caso.atteso);
  }
}

// Whichever step fails, the old game stays, no temporary file is left and the notice names the
// file; once renamed, the new game is in place even when the folder's sync fails.
TEST_F(File, UnSalvataggioFallitoAvvisaETieneIlFileDiPrima) {
  using disco::Passo;
  // Both versions come from saves on a working disk, so the loop can tell exactly which of the two
  // games is in place after a failure.
  Gioca({"e4"});
  SalvaPartita();
  const std::string prima = LeggiFile("game.pgn");
  Gioca({"e4", "e5"});
  SalvaPartita();
  const std::string dopo = LeggiFile("game.pgn");
  // If the two files were equal, the comparison in the loop would pass whatever the failed save
  // had done.
  ASSERT_NE(dopo, prima);
  for (Passo passo : {Passo::Crea, Passo::Scrivi, Passo::Sincronizza, Passo::Chiudi,
                      Passo::Rinomina, Passo::SincronizzaCartella}) {
    SCOPED_TRACE(static_cast<int>(passo));
    // The old game is written again in each round while the disk works, so that no round depends
    // on what the one before it left.
    Gioca({"e4"});
    SalvaPartita();
    copione::SvuotaFinestre();
    // The fault is set after the preparing save and after the boxes are cleared, so it strikes the
    // next save alone and the notice counted below is its own.
    copione::GuastaPasso(passo);
    Gioca({"e4", "e5"});
    // A failed sync of the folder is reported as a failure too, although the new game already has
    // its name by then.
    EXPECT_FALSE(SalvaPartita());
    // Repaired before going on, because the next round begins with a save that must succeed.
    copione::RiparaDisco();
    EXPECT_EQ(LeggiFile("game.pgn"), passo == Passo::SincronizzaCartella ? dopo : prima);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
    // An ASSERT, because the lines below read element 0 and an empty list would make that invalid.
    ASSERT_EQ(copione::Finestre().size(), 1u);
    EXPECT_EQ(copione::Finestre()[0].tipo, TipoFinestra::Avviso);
    EXPECT_EQ(copione::Finestre()[0].titolo, "Attention!");
    EXPECT_EQ(copione::Finestre()[0].testo, "the file game.pgn could not be written.");
  }
}

// A folder where the file should be is never replaced, nor removed to make room.
TEST_F(File, UnaCartellaAlPostoDelFileRestaEAvvisa) {
  ASSERT_TRUE(std::filesystem::create_directory("game.pgn"));
  // The temporary stream is closed at the end of the statement, so the text is in the file before
  // the save begins. Reading it again later shows that the folder was left with its content and
  // not created anew.
  std::ofstream("game.pgn/dentro.txt") << "kept";
  Gioca({"e4"});
  EXPECT_FALSE(SalvaPartita());
  EXPECT_TRUE(std::filesystem::is_directory("game.pgn"));
  EXPECT_EQ(LeggiFile("game.pgn/dentro.txt"), "kept");
  EXPECT_TRUE(banco::FileTemporanei().empty());
  ASSERT_EQ(copione::Finestre().size(), 1u);
  EXPECT_EQ(copione::Finestre()[0].testo, "the file game.pgn could not be written.");
}

TEST_F(File, UnaCartellaDiSolaLetturaAvvisaETieneIlFileDiPrima) {
#ifdef _WIN32
  // The test relies on chmod and geteuid, so it is skipped where they are not available.
  GTEST_SKIP() << "read-only directories and a full device are POSIX fixtures";
#else
  Gioca({"e4"});
  SalvaPartita();
  const std::string prima = LeggiFile("game.pgn");
  // Root writes into read-only directories: for root the system refuses the new files instead.
  const bool radice = geteuid() == 0;
  if (radice)
    copione::GuastaPasso(disco::Passo::Crea);
  else
    ASSERT_EQ(chmod(".", 0555), 0);
  // The old game.pgn is itself still writable; what the directory refuses is a new entry. The save
  // therefore fails while creating its temporary file, before the old game is touched.
  Gioca({"e4", "e5"});
  SalvaPartita();
  ScriviElencoMosse();
  // Write permission comes back before the checks, since a failing ASSERT leaves the test at once
  // and the directory must still be removable.
  chmod(".", 0755);
  EXPECT_EQ(LeggiFile("game.pgn"), prima);
  // No move list was written before the failure, so here nothing at all may be left under that
  // name.
  EXPECT_FALSE(banco::EsisteFile("MoveList.txt"));
  // One notice for each of the two failed writes, in the order of the calls: the game first, then
  // the move list.
  ASSERT_EQ(copione::Finestre().size(), 2u);
  EXPECT_NE(copione::Finestre()[0].testo.find("game.pgn"), std::string::npos);
  EXPECT_NE(copione::Finestre()[1].testo.find("MoveList.txt"), std::string::npos);
#endif
}

}  // namespace
