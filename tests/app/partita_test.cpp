// Whole games typed into the program: notation, status lines, game ends, take-backs, files.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "banco_app.h"
#include "clock/impostazioni.h"

namespace {

using banco::Istantanea;
using banco::LeggiFile;
using banco::MosseLegali;
using banco::TestiFinestre;
using copione::Bip;

// A status line without the blanks that centre it.
std::string Linea(int riga) {
  // On a row of blanks the search returns npos, and substr(npos) would throw. Taking the smaller
  // of npos and the length gives an empty string instead.
  std::string testo = copione::RigaSenzaSpazi(riga);
  return testo.substr(std::min(testo.find_first_not_of(' '), testo.size()));
}

// Heard once for each character typed into the command; the Enter that ends it adds none.
const Bip Tasto{1500, 4};
// Confirms a move made. Saving the game gives the same beep, and a take-back gives it twice,
// around a different one.
const Bip BipMossa{3000, 5};

// Most tests here play from the initial position without loading it, so they count on the fixture
// having set it up.
class Partita : public banco::Programma {};

// One game runs through the whole test: each row needs the moves of the rows before it, and the
// checks on the board and on the files need the position after 5. 0-0.
TEST_F(Partita, SpagnolaDigitataTastoPerTasto) {
  // Pawn moves and captures put the reversible count back to 0, while castling adds to it: 0 after
  // dxc6, 1 after 0-0. The move number is half the total, rounded down, plus one: 5 plies give
  // move 3 with black to play, 6 give move 4 with white.
  const struct {
    const char *testo;
    const char *notazione;
    const char *semimosse;
    const char *mossa_corrente;
  } mosse[] = {
      {"e4", "e4", "Plies: last e4, reversable 0, total 1", "Move 1, black's turn, clock stopped"},
      {"e5", "e5", "Plies: last e5, reversable 0, total 2", "Move 2, white's turn, clock stopped"},
      {"Nf3", "Nf3", "Plies: last Nf3, reversable 1, total 3",
       "Move 2, black's turn, clock stopped"},
      {"Nc6", "Nc6", "Plies: last Nc6, reversable 2, total 4",
       "Move 3, white's turn, clock stopped"},
      {"Bb5", "Bb5", "Plies: last Bb5, reversable 3, total 5",
       "Move 3, black's turn, clock stopped"},
      {"a6", "a6", "Plies: last a6, reversable 0, total 6", "Move 4, white's turn, clock stopped"},
      {"Bxc6", "Bxc6", "Plies: last Bxc6, reversable 0, total 7",
       "Move 4, black's turn, clock stopped"},
      {"dxc6", "dxc6", "Plies: last dxc6, reversable 0, total 8",
       "Move 5, white's turn, clock stopped"},
      {"00", "0-0", "Plies: last 0-0, reversable 1, total 9",
       "Move 5, black's turn, clock stopped"},
  };
  for (const auto &m : mosse) {
    copione::SvuotaBips();
    Gioca(m.testo);
    EXPECT_EQ(Ultima(), m.notazione);
    EXPECT_EQ(Linea(y_semimosse), m.semimosse);
    EXPECT_EQ(Linea(y_mossa_corrente), m.mossa_corrente);
    EXPECT_EQ(Linea(y_ripetizioni), "Current position is never verified before");
    // "Nf3" should give three key beeps and then the move's beep. Comparing the whole list also
    // catches an extra beep or a wrong order.
    std::vector<Bip> attesi(std::strlen(m.testo), Tasto);
    attesi.push_back(BipMossa);
    EXPECT_EQ(copione::Bips(), attesi) << m.testo;
    EXPECT_EQ(CharatteriInComando, 0);
    EXPECT_EQ(copione::CursoreX(), x_comando);
    EXPECT_EQ(copione::CursoreY(), y_comando);
  }
  EXPECT_TRUE(TestiFinestre().empty());
  // Castling has used up both of white's rights, while black has moved neither king nor rook.
  EXPECT_EQ(Linea(y_diritti_arrocco), "Castling rights: white none, black both");
  // Each square is three characters wide, so a rank takes 8 * 3 = 24 characters from column 30.
  // Row 7 from the top is rank 1, with the king on g1, the rook on f1 and e1 empty.
  EXPECT_EQ(copione::Riga(y_scacchiera + 7).substr(30, 24), " R  N  B  Q  -  R  K  - ");
  EXPECT_EQ(copione::Riga(y_scacchiera + 2).substr(30, 24), " p  -  p  -  -  -  -  - ");
  EXPECT_EQ(copione::Riga(y_scacchiera + 3).substr(30, 24), " -  -  -  -  p  -  -  - ");

  copione::SvuotaBips();
  Premi(VkLettera('S'), AltSinistro);  // Alt+S
  EXPECT_EQ(copione::Bips(), std::vector<Bip>{BipMossa});
  const std::string pgn = LeggiFile("game.pgn");
  // The game is undecided, so the result is "*" with no comment in braces before it. The movetext
  // keeps the program's own castling sign, 0-0 with zeros.
  EXPECT_EQ(pgn,
            "\r\n[Event \"?\"]\r\n[White \"?\"]\r\n[Black \"?\"]\r\n[WhiteElo \"?\"]\r\n[BlackElo "
            "\"?\"]\r\n"
            "[Termination \"?\"]\r\n[Result \"*\"]\r\n[UTCTime \"?\"]\r\n[UTCDate \"?\"]\r\n"
            "[TimeControl \"7200\"]\r\n[Mode \"TC\"]\r\n[PlyCount \"9\"]\r\n[Annotator "
            "\"Quadrivo1.0\"]\r\n"
            "\r\n 1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Bxc6 dxc6 5. 0-0\r\n*\r\n");

  copione::SvuotaBips();
  Premi(VkF(5));  // F5
  // Unlike the PGN, the list puts each full move on its own line, and the last line holds white's
  // move alone.
  EXPECT_EQ(LeggiFile("MoveList.txt"),
            "\r\n 1. e4 e5\r\n 2. Nf3 Nc6\r\n 3. Bb5 a6\r\n 4. Bxc6 dxc6\r\n 5. 0-0\r\n");
  // F5 also asks for the list to be opened, exactly once. The request is only recorded here, and
  // no beep goes with it, while Alt+S gives one.
  ASSERT_EQ(copione::Aperture().size(), 1u);
  EXPECT_EQ(copione::Aperture()[0].comando, "start MoveList.txt");
  EXPECT_EQ(copione::Aperture()[0].nome_file, "MoveList.txt");
  EXPECT_TRUE(copione::Bips().empty());
}

// The other tests compare the PGN with strings written by hand, which could share a mistake with
// the writer. Here an independent program has to understand the file.
TEST_F(Partita, IlFilePgnSiLeggeConUnLettoreVero) {
#ifdef _WIN32
  GTEST_SKIP() << "pgn-extract is a program of the build host: a Windows program cannot run it";
#endif
  // The loop has no break, so the last path that can be executed wins. With none found the test is
  // skipped, not failed.
  const char *lettore = nullptr;
  for (const char *percorso :
       {"/usr/bin/pgn-extract", "/usr/games/pgn-extract", "/usr/local/bin/pgn-extract"})
    if (access(percorso, X_OK) == 0) lettore = percorso;
  if (lettore == nullptr) GTEST_SKIP() << "pgn-extract is not installed";
  GiocaTutte({"e4", "e5", "Nf3", "Nc6", "Bb5", "a6", "Bxc6", "dxc6", "00"});
  SalvaPartita();
  // The option -s silences the progress reports, so anything left in errori.txt is a complaint
  // about the file. The exit status alone might not reveal it.
  const std::string comando = std::string(lettore) + " -s -Wsan -oletta.pgn game.pgn 2>errori.txt";
  ASSERT_EQ(std::system(comando.c_str()), 0);
  EXPECT_EQ(LeggiFile("errori.txt"), "");
  const std::string letta = LeggiFile("letta.pgn");
  // The file says 0-0 with zeros and the reader writes O-O with letters, which shows that it took
  // the text as castling and did not just copy it.
  EXPECT_NE(letta.find("1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Bxc6 dxc6 5. O-O"), std::string::npos)
      << letta;
  EXPECT_NE(letta.find("[PlyCount \"9\"]"), std::string::npos) << letta;
}

// Checkmate needs no consent: the only box is a notice, and no answer is prepared for it.
TEST_F(Partita, MattoDelLeStupidoAdGiudicatoConAvviso) {
  GiocaTutte({"f3", "e5", "g4", "Qh4"});
  EXPECT_EQ(Ultima(), "Qh4#");
  EXPECT_STREQ(Result, "0-1");
  EXPECT_STREQ(Termination, "Checkmate");
  EXPECT_STREQ(CommentoRisultato, "checkmate");
  EXPECT_EQ(TestiFinestre(), std::vector<std::string>{"checkmate, game adjudicated ( 0-1 )."});
  EXPECT_EQ(Linea(y_mossa_corrente), "Checkmate: game adjudicated ( 0-1 )");
  EXPECT_EQ(MosseLegali(), 0u);
  SalvaPartita();
  const std::string pgn = LeggiFile("game.pgn");
  EXPECT_NE(pgn.find("[Termination \"Checkmate\"]\r\n[Result \"0-1\"]"), std::string::npos);
  // In a decided game the comment comes in braces before the result, on the same line.
  EXPECT_NE(pgn.find("\r\n 1. f3 e5 2. g4 Qh4#\r\n{checkmate} 0-1\r\n"), std::string::npos);
}

TEST_F(Partita, FineDellaPartitaSenzaDomanda) {
  // In the first case the queen on f7 takes g8, g7 and h7 from the king on h8 without giving
  // check. In the second the knight takes the last pawn, leaving a knight against a bare king;
  // "Nb5" is typed without the capture sign and the notation adds it.
  const struct {
    const char *fen;
    const char *mossa;
    const char *notazione;
    const char *termination;
    const char *avviso;
  } casi[] = {
      {"7k/8/6K1/8/8/8/8/5Q2 w - - 0 1", "Qf7", "Qf7", "stalemate",
       "stalemate, game adjudicated ( 1/2-1/2 )."},
      {"k7/8/8/1p6/8/2N5/8/K7 w - - 0 1", "Nb5", "Nxb5", "insufficient material",
       "insufficent material, game adjudicated ( 1/2-1/2 )."},
  };
  for (const auto &caso : casi) {
    NuovaPartita(caso.fen);
    // The list of boxes outlives a new game, so it is emptied for each case; otherwise the second
    // would also see the notice of the first.
    copione::SvuotaFinestre();
    Gioca(caso.mossa);
    EXPECT_EQ(Ultima(), caso.notazione);
    EXPECT_STREQ(Result, "1/2-1/2");
    EXPECT_STREQ(Termination, caso.termination);
    EXPECT_EQ(TestiFinestre(), std::vector<std::string>{caso.avviso});
    EXPECT_EQ(copione::FinestreInattese(), 0u);
  }
}

// A move that ends the game must still have its repetitions counted. If the count were skipped
// there, the line would go on describing the position before the capture.
TEST_F(Partita, DopoLaFineLaRigaDelleRipetizioniParlaDellaPosizioneNuova) {
  NuovaPartita("k7/8/8/1p6/8/2N5/8/K7 w - - 0 1");
  GiocaTutte({"Ka2", "Ka7", "Ka1", "Ka8"});
  // The four king moves bring back the loaded position, so the count is 1 before the capture.
  // Without this nonzero start the 0 expected below would prove nothing.
  ASSERT_EQ(Ripetizioni, 1);
  Gioca("Nb5");
  ASSERT_STREQ(Termination, "insufficient material");
  EXPECT_EQ(Ripetizioni, 0);
  EXPECT_EQ(Linea(y_ripetizioni), "Current position is never verified before");
}

// The FEN starts the half-move clock at 99, so the first quiet move brings it to 100 and raises
// the question. After a No the next move makes 101, and the question does not come back.
TEST_F(Partita, CinquantaMosseChiesteACentoENonACentouno) {
  NuovaPartita("k7/8/8/8/8/8/8/KR6 w - - 99 1");
  // The answer has to be queued before the move, because the question opens while the move is
  // being handled.
  copione::Rispondi(RispostaFinestra::No);
  Gioca("Rb2");
  EXPECT_EQ(TestiFinestre(),
            std::vector<std::string>{"adjudicate draw according with 50 moves rule??"});
  EXPECT_EQ(copione::Finestre()[0].tipo, TipoFinestra::Domanda);
  EXPECT_STREQ(Result, "*");
  Gioca("Ka7");
  EXPECT_EQ(copione::Finestre().size(), 1u);
  // Refusing the draw leaves both moves standing and the game open.
  EXPECT_EQ(ContatoreMosse, 2u);

  NuovaPartita("k7/8/8/8/8/8/8/KR6 w - - 99 1");
  copione::Rispondi(RispostaFinestra::Si);
  Gioca("Rb2");
  EXPECT_STREQ(Result, "1/2-1/2");
  EXPECT_STREQ(Termination, "Fifty-move rule");
  EXPECT_STREQ(CommentoRisultato, "50 moves rule");
}

// At 100 plies the draw is offered, but at 150 it is imposed with a notice. The start at 99 plus
// 51 plies gives exactly 150.
TEST_F(Partita, CentocinquantaPliReversibiliOltreIlContatoreDiSetteBit) {
  NuovaPartita("k7/8/8/8/8/8/8/KR6 w - - 99 1");
  const char *bianco[] = {"Rb2", "Rb1"};
  const char *nero[] = {"Ka7", "Ka8"};
  // The fifty-move and repetition questions on the way answer neither Yes nor No.
  for (int k = 0; k < 51; ++k) Gioca(k % 2 == 0 ? bianco[(k / 2) % 2] : nero[(k / 2) % 2]);
  // Seven bits hold at most 127, so 150 is stored as 22. The status line and the adjudication must
  // therefore get 150 from a wider count.
  EXPECT_EQ(InfoPosizione & 0x7f, 150u - 128u);  // the half-move clock itself has wrapped
  EXPECT_EQ(Linea(y_semimosse), "Plies: last Rb1, reversable 150, total 51");
  EXPECT_STREQ(Result, "1/2-1/2");
  EXPECT_STREQ(Termination, "Fifty-move rule");
  EXPECT_EQ(TestiFinestre().back(), "50 moves rule, game adjudicated ( 1/2-1/2 ).");
  EXPECT_EQ(copione::Finestre().back().tipo, TipoFinestra::Avviso);
}

// Ripetizioni counts the earlier occurrences, not the present one: 1 means the position is on the
// board for the second time, 2 for the third. PosizioneRipetuta holds the plies after which it
// stood before, the latest first, with 0 for the initial position.
TEST_F(Partita, TriplaRipetizioneEPoiRitiro) {
  GiocaTutte({"Nf3", "Nf6", "Ng1", "Ng8"});
  EXPECT_EQ(Ripetizioni, 1);
  EXPECT_EQ(PosizioneRipetuta[0], 0);
  EXPECT_EQ(Linea(y_ripetizioni), "Current position is identical to initial one");
  GiocaTutte({"Nf3", "Nf6", "Ng1"});
  // Each of these three moves repeats a position for the first time only, so no question is due
  // yet.
  EXPECT_TRUE(TestiFinestre().empty());
  copione::Rispondi(RispostaFinestra::No);
  Gioca("Ng8");
  EXPECT_EQ(TestiFinestre(), std::vector<std::string>{"threefold repetition: adjudicate a draw?"});
  EXPECT_STREQ(Result, "*");
  EXPECT_EQ(Ripetizioni, 2);
  // The position stood after ply 4 and at the start, ply 0. The status line names them the other
  // way round, the initial one first.
  EXPECT_EQ(PosizioneRipetuta[0], 4);
  EXPECT_EQ(PosizioneRipetuta[1], 0);
  EXPECT_EQ(Linea(y_ripetizioni),
            "Current position is identical to initial one and to that after 2.Ng8");

  // After the take-back the line speaks of the position now on the board.
  Premi(VkCancella, CtrlSinistro);
  EXPECT_EQ(ContatoreMosse, 7u);
  EXPECT_EQ(Ripetizioni, 1);
  // With ply 8 gone, the position after ply 7 matches the one after ply 3, white's second move,
  // hence "2.Ng1".
  EXPECT_EQ(PosizioneRipetuta[0], 3);
  EXPECT_EQ(Linea(y_ripetizioni), "Current position is identical to that after 2.Ng1");

  // The earlier No is not remembered: making the same move again asks again, and this time the
  // answer ends the game.
  copione::Rispondi(RispostaFinestra::Si);
  Gioca("Ng8");
  EXPECT_STREQ(Result, "1/2-1/2");
  EXPECT_STREQ(Termination, "threefold repetition");
}

// The file is enough for the knights on b1 and f3, and the rank is needed for the rooks on a1 and
// a5. The queen on h4 shares its rank with the one on e4 and its file with the one on h1, so only
// the full square singles it out.
TEST_F(Partita, DisambiguazioneMinima) {
  const struct {
    const char *fen;
    const char *ambigua;
    const char *mossa;
  } casi[] = {
      {"4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1", "Nd2", "Nbd2"},
      {"4k3/8/8/R7/8/8/8/R3K3 w - - 0 1", "Ra3", "R1a3"},
      {"2k5/8/8/8/4Q2Q/8/8/K6Q w - - 0 1", "Qe1", "Qh4e1"},
  };
  for (const auto &caso : casi) {
    NuovaPartita(caso.fen);
    copione::SvuotaFinestre();
    Gioca(caso.ambigua);
    // An ambiguous text is refused like an illegal move; the program does not pick one of the
    // pieces.
    EXPECT_EQ(TestiFinestre(), std::vector<std::string>{std::string("'") + caso.ambigua +
                                                        "' - is not a legal move"});
    EXPECT_EQ(ContatoreMosse, 0u);
    Gioca(caso.mossa);
    EXPECT_EQ(ContatoreMosse, 1u);
    EXPECT_EQ(Ultima(), caso.mossa);
  }
}

TEST_F(Partita, TestiConSegniELetturaDellAlfiere) {
  // The two refusals differ: "not a valid command" is for text that cannot be read as a move, "not
  // a legal move" for text that reads well but fits nothing on the board. For "bc3" the pawn comes
  // first: with a black pawn on c3 it captures, though the bishop could too, and only without that
  // capture does the bishop move. "ed8" names no piece and promotes to a queen.
  const struct {
    const char *fen;
    const char *testo;
    const char *notazione;  // nullptr: no move made
    const char *avviso;
  } casi[] = {
      {FenIniziale, "e2-e4", "e4", nullptr},
      {FenIniziale, "ng1-f3", "Nf3", nullptr},
      {FenIniziale, "Nf3+", "Nf3", nullptr},
      {FenIniziale, "ad4", nullptr, "'ad4' - is not a legal move"},
      {FenIniziale, "e9", nullptr, "'e9' - is not a valid command"},
      {FenIniziale, "CS", nullptr, "'CS' - is not a valid command"},
      {"rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2", "ed", "exd5", nullptr},
      {"rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2", "bb5", "Bb5", nullptr},
      {"4k3/8/8/8/8/2p5/1P1B4/4K3 w - - 0 1", "bc3", "bxc3", nullptr},
      {"4k3/8/8/8/8/8/1P1B4/4K3 w - - 0 1", "bc3", "Bc3", nullptr},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "O-O-O", "0-0-0", nullptr},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1", "0-0", nullptr},
      {"3r3k/4P3/8/8/8/8/8/4K3 w - - 0 1", "ed8", "exd8=Q+", nullptr},
      {"3r3k/4P3/8/8/8/8/8/4K3 w - - 0 1", "e8=N", "e8=N", nullptr},
      {"3r3k/4P3/8/8/8/8/8/4K3 w - - 0 1", "e8K", nullptr, "'e8K' - is not a legal move"},
      {"3r3k/4P3/8/8/8/8/8/4K3 w - - 0 1", "e8b", nullptr, "'e8b' - is not a valid command"},
  };
  for (const auto &caso : casi) {
    NuovaPartita(caso.fen);
    copione::SvuotaFinestre();
    // The text goes straight to the interpreter, without passing through the keys.
    Interpreta(caso.testo);
    if (caso.notazione != nullptr) {
      EXPECT_EQ(ContatoreMosse, 1u) << caso.testo;
      EXPECT_EQ(Ultima(), caso.notazione) << caso.testo;
      EXPECT_TRUE(TestiFinestre().empty()) << caso.testo;
    } else {
      EXPECT_EQ(ContatoreMosse, 0u) << caso.testo;
      // A refusal shows exactly one box and leaves the move count alone.
      EXPECT_EQ(TestiFinestre(), std::vector<std::string>{caso.avviso});
    }
  }
}

TEST_F(Partita, UnFenRifiutatoDaLaPosizioneIniziale) {
  // Playing a move first makes the reset visible. The count of 20 legal moves would not show it,
  // since black also has 20 after e4; the move counter and white's turn do.
  Gioca("e4");
  copione::SvuotaScritto();
  NuovaPartita("8/8/8 w - - 0 1");
  EXPECT_NE(copione::Scritto().find(
                "errore in CaricaPosizioneDaStringaFen\nstringa fen: 8/8/8 w - - 0 1\n"),
            std::string::npos);
  EXPECT_EQ(ContatoreMosse, 0u);
  EXPECT_EQ(MosseLegali(), 20u);
  EXPECT_EQ(Linea(y_mossa_corrente), "Move 1, white's turn, clock stopped");
}

// Only the small letters are the command: "CS" is refused as invalid in the table above.
TEST_F(Partita, IlComandoCsScriveSoloIlFile) {
  copione::SvuotaScritto();
  Gioca("cs");
  EXPECT_TRUE(banco::EsisteFile("ChiaroScuro.txt"));
  EXPECT_EQ(ContatoreMosse, 0u);
  EXPECT_TRUE(TestiFinestre().empty());
  // Two key beeps and no move beep. The outer parentheses keep the macro from splitting its
  // arguments at the comma inside the braces.
  EXPECT_EQ(copione::Bips(), (std::vector<Bip>{Tasto, Tasto}));
}

TEST_F(Partita, RitiroRifiutatoAllInizioEAdOrologioInMoto) {
  Premi(VkCancella, CtrlSinistro);
  EXPECT_EQ(TestiFinestre(),
            std::vector<std::string>{
                "current position is the initial one: there is no move to take back."});
  EXPECT_TRUE(copione::Bips().empty());

  // There must be a move to take back, or the refusal could come from the initial position and not
  // from the running clock.
  Gioca("e4");
  Premi(VkInvio, CtrlSinistro);  // start the clock
  copione::SvuotaFinestre();
  // Starting the clock may be heard, so the list is emptied to show that the refusal itself is
  // silent.
  copione::SvuotaBips();
  Premi(VkCancella, CtrlSinistro);
  EXPECT_EQ(TestiFinestre(), std::vector<std::string>{
                                 "in order to edit the position, you must first stop the clock."});
  EXPECT_EQ(ContatoreMosse, 1u);
  EXPECT_TRUE(copione::Bips().empty());
}

TEST_F(Partita, DueRitiriDopoE4E5PoiIlTerzoERifiutato) {
  // The snapshot is taken before any move, so two take-backs must bring back the whole state and
  // not just the pieces.
  const Istantanea inizio = Istantanea::Prendi();
  GiocaTutte({"e4", "e5"});
  copione::SvuotaBips();
  Premi(VkCancella, CtrlSinistro);
  EXPECT_EQ(copione::Bips(), (std::vector<Bip>{{3000, 5}, {50000, 3}, {3000, 5}}));
  EXPECT_EQ(Linea(y_mossa_corrente), "Move 1, black's turn, clock stopped");
  EXPECT_EQ(Linea(y_semimosse), "Plies: last e4, reversable 0, total 1");
  // A second key combination for the take-back, with the right Ctrl this time; it must do the same
  // as the first.
  Premi(VkInterruzione, CtrlDestro | TastoShift);  // Ctrl+Shift+Break
  EXPECT_TRUE(Istantanea::Prendi() == inizio);
  EXPECT_EQ(MosseLegali(), 20u);
  // With no ply left the line has its own text, neither "never verified before" nor a repetition.
  EXPECT_EQ(Linea(y_ripetizioni), "Current position is the initial one");
  EXPECT_TRUE(TestiFinestre().empty());
  Premi(VkCancella, CtrlSinistro);
  EXPECT_EQ(TestiFinestre().size(), 1u);
}

TEST_F(Partita, RitiroDopoArroccoEnPassantEPromozione) {
  // Each case changes more than the moved piece's square: castling moves a rook and ends rights,
  // en passant removes a pawn that is not on the destination square, and the promotion replaces a
  // pawn while capturing a rook.
  const struct {
    const char *fen;
    const char *prima;  // a move that leads to the position, or nullptr
    const char *mossa;
    const char *notazione;
  } casi[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", nullptr, "000", "0-0-0"},
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", nullptr, "00", "0-0"},
      {"4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1", "d5", "exd6", "exd6"},
      {"3r3k/4P3/8/8/8/8/8/4K3 w - - 0 1", nullptr, "ed8", "exd8=Q+"},
  };
  for (const auto &caso : casi) {
    NuovaPartita(caso.fen);
    // The en passant right comes from a double step really played, so the snapshot below must be
    // taken after it.
    if (caso.prima != nullptr) Gioca(caso.prima);
    const Istantanea prima = Istantanea::Prendi();
    const size_t legali = MosseLegali();
    Gioca(caso.mossa);
    ASSERT_EQ(Ultima(), caso.notazione);
    // Guards the comparison below: if the snapshot did not notice the move, finding it equal after
    // the take-back would mean nothing.
    ASSERT_FALSE(Istantanea::Prendi() == prima);
    Premi(VkCancella, CtrlSinistro);
    EXPECT_TRUE(Istantanea::Prendi() == prima) << caso.mossa;
    // The legal moves are compared as well, since the restored state must also give the same play.
    EXPECT_EQ(MosseLegali(), legali) << caso.mossa;
  }
}

TEST_F(Partita, RitiroDopoIlMatto) {
  GiocaTutte({"f3", "e5", "g4", "Qh4"});
  copione::SvuotaFinestre();
  // A No must leave both the move and the result as they were; only the later Yes removes the
  // mating move.
  copione::Rispondi(RispostaFinestra::No);
  Premi(VkCancella, CtrlSinistro);
  EXPECT_EQ(TestiFinestre(),
            std::vector<std::string>{"checkmate, game adjudicated ( 0-1 ).\nReset the adjudgement "
                                     "and edit the game anyway?"});
  EXPECT_EQ(ContatoreMosse, 4u);
  EXPECT_STREQ(Result, "0-1");

  copione::Rispondi(RispostaFinestra::Si);
  Premi(VkCancella, CtrlSinistro);
  // Without the mating move there are 3 plies, so it is move 2 with black to play, and black has
  // legal moves again.
  EXPECT_EQ(ContatoreMosse, 3u);
  EXPECT_STREQ(Result, "*");
  EXPECT_GT(MosseLegali(), 0u);
  EXPECT_EQ(Linea(y_mossa_corrente), "Move 2, black's turn, clock stopped");
}

TEST_F(Partita, UnaMossaInUnaPartitaAggiudicataChiedePrima) {
  // This Yes confirms the resignation itself; the answers queued below are for the question about
  // resetting it.
  copione::Rispondi(RispostaFinestra::Si);
  Premi(VkF(8));  // F8: white resigns
  ASSERT_STREQ(Result, "0-1");
  copione::SvuotaFinestre();

  copione::Rispondi(RispostaFinestra::No);
  copione::SvuotaBips();
  // Interpreta presses no keys, so there are no key beeps: silence here means no move was made,
  // and the single beep after the Yes is the move's own.
  Interpreta("e4");
  EXPECT_EQ(TestiFinestre(),
            std::vector<std::string>{"white resins, game adjudicated ( 0-1 ).\nReset the "
                                     "adjudgement and edit the game anyway?"});
  EXPECT_EQ(ContatoreMosse, 0u);
  EXPECT_STREQ(Result, "0-1");
  EXPECT_TRUE(copione::Bips().empty());

  copione::Rispondi(RispostaFinestra::Si);
  Interpreta("e4");
  EXPECT_EQ(ContatoreMosse, 1u);
  EXPECT_EQ(Ultima(), "e4");
  // The Yes clears both the result and its reason, then goes on to make the very move that raised
  // the question.
  EXPECT_STREQ(Result, "*");
  EXPECT_STREQ(Termination, "?");
  EXPECT_EQ(copione::Bips(), std::vector<Bip>{BipMossa});
  EXPECT_EQ(Linea(y_mossa_corrente), "Move 1, black's turn, clock stopped");
}

// The adjudication is cleared before the move is tried. The board is still checkmate, so e4 is
// refused, yet the result stays "*": the refusal does not bring the old one back.
TEST_F(Partita, DopoIlMattoSiCancellaLAggiudicazioneMaLaMossaNonELegale) {
  GiocaTutte({"f3", "e5", "g4", "Qh4"});
  copione::SvuotaFinestre();
  copione::Rispondi(RispostaFinestra::Si);
  Gioca("e4");
  EXPECT_EQ(TestiFinestre().back(), "'e4' - is not a legal move");
  EXPECT_STREQ(Result, "*");
  // The status lines are redrawn at once, not at the next move.
  EXPECT_EQ(Linea(y_mossa_corrente), "Move 3, white's turn, clock stopped");
  EXPECT_EQ(copione::CursoreY(), y_comando);
}

TEST_F(Partita, LaMossaDelPlio512ERifiutataPrimaDiScrivereAlcunche) {
  const char *giro[] = {"Nf3", "Nf6", "Ng1", "Ng8"};
  // The four knight moves form a cycle. The last one, k = 510, is giro[2], so the Ng8 tried below
  // is the next in the cycle: a legal move, refused only for the length of the game.
  for (int k = 0; k < 511; ++k) Interpreta(giro[k % 4]);
  ASSERT_EQ(ContatoreMosse, 511u);
  const Istantanea prima = Istantanea::Prendi();
  char notazione[8];
  // Slot 511 of both lists is copied and compared apart from the snapshot, so a refused move that
  // writes there before it is turned away is caught.
  std::memcpy(notazione, ElencoStringaMossa[511], sizeof notazione);
  const Mossa ultima = ElencoMosse[511];
  copione::SvuotaFinestre();
  Interpreta("Ng8");
  EXPECT_TRUE(Istantanea::Prendi() == prima);
  EXPECT_EQ(ElencoMosse[511], ultima);
  EXPECT_EQ(std::memcmp(notazione, ElencoStringaMossa[511], sizeof notazione), 0);
  ASSERT_EQ(copione::Finestre().size(), 1u);
  EXPECT_EQ(copione::Finestre()[0].tipo, TipoFinestra::Avviso);
  EXPECT_NE(copione::Finestre()[0].testo.find("longest length"), std::string::npos);
  // The game can still be saved and taken back.
  SalvaPartita();
  EXPECT_NE(LeggiFile("game.pgn").find("[PlyCount \"511\"]"), std::string::npos);
  // The full game is not stuck: a take-back works and brings the count down to 510.
  Premi(VkCancella, CtrlSinistro);
  EXPECT_EQ(ContatoreMosse, 510u);
}

// Each side earns 1800000 ms, half an hour, on completing its tenth move. The grant must be
// remembered through take-backs, or undoing and replaying that move would give the time again.
TEST_F(Partita, IlSecondoPeriodoSiConcedeUnaVoltaPerLatoAncheDopoIRitiri) {
  ParametroIni[IniPeriodi].valore = 2;
  ParametroIni[IniMossePrimoPeriodo].valore = 10;
  const Bip Concessione[] = {{3000, 5}, {1000, 100}, {3000, 5}};
  // Counts the places where the three beeps of a grant come in a row. Writing the bound as i + 3
  // <= size keeps it right for lists shorter than three, where size - 3 would wrap around.
  const auto Concessioni = [&] {
    const std::vector<Bip> &b = copione::Bips();
    int n = 0;
    for (size_t i = 0; i + 3 <= b.size(); ++i) n += std::equal(Concessione, Concessione + 3, &b[i]);
    return n;
  };
  // The grant belongs to moves made with the clock running, so it is started before the first one.
  Premi(banco::Invio, CtrlSinistro);
  GiocaTutte({"e4", "e5", "d4", "d5", "c4", "c5", "b3",  "b6",  "a3",  "a6",
              "f3", "f6", "g3", "g6", "h3", "h6", "Nc3", "Nc6", "Bd2", "Bd7"});
  ASSERT_EQ(ContatoreMosse, 20u);
  // The test never advances the clock, so no thinking time is charged and the sum is exactly
  // 9000000 ms.
  EXPECT_EQ(TempoRimasto[0], 7200000 + 1800000);
  EXPECT_EQ(TempoRimasto[1], 7200000 + 1800000);
  EXPECT_EQ(Concessioni(), 2);

  copione::SvuotaBips();
  // The clock has to be stopped first, because a take-back is refused while it runs. Two
  // take-backs go from 20 plies to 18, and the replay then passes both tenth moves a second time.
  Premi(banco::Invio, CtrlSinistro | TastoShift);
  Premi(VkCancella, CtrlSinistro);
  Premi(VkCancella, CtrlSinistro);
  Premi(banco::Invio, CtrlSinistro);
  GiocaTutte({"Bd2", "Bd7"});
  ASSERT_EQ(ContatoreMosse, 20u);
  EXPECT_EQ(TempoRimasto[0], 7200000 + 1800000);
  EXPECT_EQ(TempoRimasto[1], 7200000 + 1800000);
  // Emptying the beeps above leaves only those of the replay, so 0 means that no second grant was
  // even announced.
  EXPECT_EQ(Concessioni(), 0);
  EXPECT_TRUE(TestiFinestre().empty());

  // A new game grants it again.
  copione::Rispondi(RispostaFinestra::No);
  Premi(VkLettera('N'), AltSinistro);
  Premi(banco::Invio, CtrlSinistro);
  // The list ends at white's tenth move, ply 19, so only white's time is checked.
  GiocaTutte({"e4", "e5", "d4", "d5", "c4", "c5", "b3", "b6", "a3", "a6", "f3", "f6", "g3", "g6",
              "h3", "h6", "Nc3", "Nc6", "Bd2"});
  EXPECT_EQ(TempoRimasto[0], 7200000 + 1800000);
}

}  // namespace
