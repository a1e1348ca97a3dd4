/*
 * Each test puts a position into the shared board state, usually through a FEN, runs the move
 * generators on it and compares the move words they write, order included. The words are
 * pseudo-legal: king steps onto attacked squares and castling past pieces in between are expected
 * in the lists. The position lives in globals such as ContatoreMosse, InfoPosizione and
 * ElencoMosse, so a test must set up its board before it generates, and a change to one of them
 * affects every later call in that test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "position/aiuti_posizione.h"

using aiuti::C;

namespace {

// Squares are numbered by row from a8 = 0 to h1 = 63, so e2 to e3 is 52 to 44. The third argument
// is the move type, which also encodes what was captured.
Mossa M(const char *da, const char *a, uint64_t tipo) {
  return CreaMossa(C(da), C(a), tipo);
}

std::vector<Mossa> Tutte() {
  return aiuti::GeneraTutte();
}
std::vector<Mossa> Tattiche() {
  // The side to move is the parity of ContatoreMosse, even for White and odd for Black. It is read
  // on each call, so a test can switch sides by changing the counter.
  return aiuti::Genera(ContatoreMosse & 1 ? genera_MosseTattiche_del_nero
                                          : genera_MosseTattiche_del_bianco);
}
std::vector<Mossa> Quiete() {
  return aiuti::Genera(ContatoreMosse & 1 ? genera_noncatture_del_nero
                                          : genera_noncatture_del_bianco);
}

// Gives the four words in the order expected of the generators: queen, rook, bishop, knight. `v`
// is the kind of the captured piece, or 0 for a plain step. A queen promotion that captures a rook
// (kind 3) has type 56 + 3 = 59.
std::vector<Mossa> Promozioni(const char *da, const char *a, uint64_t v) {
  return {M(da, a, 56 + v), M(da, a, 51 + v), M(da, a, 46 + v), M(da, a, 41 + v)};
}

// Keeps the parts in the order given, which matters because the expected lists are compared
// element by element.
std::vector<Mossa> Concatena(std::initializer_list<std::vector<Mossa>> parti) {
  std::vector<Mossa> r;
  for (const auto &p : parti) r.insert(r.end(), p.begin(), p.end());
  return r;
}

bool Contiene(const std::vector<Mossa> &v, Mossa m) {
  return std::find(v.begin(), v.end(), m) != v.end();
}
bool HaTipo(const std::vector<Mossa> &v, uint64_t tipo) {
  return std::any_of(v.begin(), v.end(), [&](Mossa m) { return tipo_mossa(m) == tipo; });
}

const char *const Iniziale = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

TEST(Generatori, PosizioneIniziale) {
  ASSERT_EQ(aiuti::CaricaFen(Iniziale), 1);
  std::vector<Mossa> attese;
  // Expected order: all single steps by file, then all double steps, then the knights, then
  // castling. That makes 8 + 8 + 4 + 2 = 22 words.
  for (char f = 'a'; f <= 'h'; ++f) {
    const std::string da = {f, '2'}, a = {f, '3'};
    attese.push_back(M(da.c_str(), a.c_str(), 4));
  }
  for (char f = 'a'; f <= 'h'; ++f) {
    const std::string da = {f, '2'}, a = {f, '4'};
    attese.push_back(M(da.c_str(), a.c_str(), 3));
  }
  for (auto [da, a] : {std::pair{"b1", "a3"}, {"b1", "c3"}, {"g1", "f3"}, {"g1", "h3"}})
    attese.push_back(M(da, a, 5));
  // Castling words have fixed values. In six-bit groups from the low end, 0x1FBC is 60, 62, 1 (e1,
  // g1, type 1) and 0x2EBC is 60, 58, 2 (e1, c1, type 2). Both are expected here although pieces
  // still stand between king and rooks, because the generator looks only at the right and at
  // check.
  attese.push_back(0x1FBC);
  attese.push_back(0x2EBC);
  ASSERT_EQ(attese.size(), 22u);
  EXPECT_EQ(Tutte(), attese);
  EXPECT_EQ(Quiete(), attese);
  EXPECT_TRUE(Tattiche().empty());

  ContatoreMosse = 1;  // Black, same position
  const std::vector<Mossa> nere = Tutte();
  // Only the borders of each group are checked below: single steps at 0 to 7, double steps at 8 to
  // 15, knights at 16 to 19, castling at 20 and 21. The size assertion comes first so that these
  // indexes exist.
  ASSERT_EQ(nere.size(), 22u);
  EXPECT_EQ(nere[0], M("a7", "a6", 4));
  EXPECT_EQ(nere[7], M("h7", "h6", 4));
  EXPECT_EQ(nere[8], M("a7", "a5", 3));
  EXPECT_EQ(nere[16], M("b8", "a6", 5));
  EXPECT_EQ(nere[19], M("g8", "h6", 5));
  EXPECT_EQ(nere[20], 0x1184u);
  EXPECT_EQ(nere[21], 0x2084u);
}

// Exact words, in order, for single-purpose positions.
TEST(Generatori, OrdineEContenutoPerCaso) {
  // A capture has type 10 + 5 * mover + captured, with kinds counted from pawn 0 to king 5. In the
  // knight check case the bishop's capture is 10 + 5 * 2 + 1 = 21 and the rook's is 10 + 5 * 3 + 1
  // = 26. A quiet piece move has type 4 + kind, so 5 for a knight and 9 for a king.
  struct Caso {
    const char *nome;
    const char *fen;
    std::vector<Mossa> attese;  // a prefix of the output when `prefisso`
    bool prefisso;
  } casi[] = {
      {"white promotions: step, then a-file capture, then h-file capture",
       "r1n1k3/1P6/8/8/8/8/8/4K3 w - - 0 1",
       Concatena({Promozioni("b7", "b8", 0), Promozioni("b7", "a8", Torre),
                  Promozioni("b7", "c8", Cavallo)}),
       true},
      {"black promotions", "4k3/8/8/8/8/8/6p1/4KB1R b - - 0 1",
       Concatena({Promozioni("g2", "g1", 0), Promozioni("g2", "f1", Alfiere),
                  Promozioni("g2", "h1", Torre)}),
       true},
      {"knight check: only captures of the knight, then the king",
       "4k3/8/8/8/8/3n4/2P5/3RKB2 w - - 0 1",
       {M("c2", "d3", 11), M("f1", "d3", 21), M("d1", "d3", 26), M("e1", "d2", 9), M("e1", "e2", 9),
        M("e1", "f2", 9)},
       false},
      {"adjacent queen check",
       "4k3/8/8/8/8/8/4q3/4K1N1 w - - 0 1",
       {M("g1", "e2", 19), M("e1", "e2", 39), M("e1", "d2", 9), M("e1", "f2", 9), M("e1", "d1", 9),
        M("e1", "f1", 9)},
       false},
      {"rook along a rank: interpositions, capture before the piece's own blocks",
       "7k/8/8/8/K6r/2P2N2/1P1P4/4R3 w - - 0 1",
       {M("b2", "b4", 3), M("d2", "d4", 3), M("c3", "c4", 4), M("f3", "h4", 18), M("f3", "d4", 5),
        M("e1", "e4", 7), M("a4", "a5", 9), M("a4", "b5", 9), M("a4", "b4", 9), M("a4", "a3", 9),
        M("a4", "b3", 9)},
       false},
      {"distant check on the last rank: promotion onto the line", "K6r/2P5/8/8/8/8/8/4k3 w - - 0 1",
       Concatena(
           {Promozioni("c7", "c8", 0), {M("a8", "b8", 9), M("a8", "a7", 9), M("a8", "b7", 9)}}),
       false},
      {"double check: king moves only",
       "4k3/8/8/8/3Q4/5n2/8/4K2r w - - 0 1",
       {M("e1", "d2", 9), M("e1", "e2", 9), M("e1", "f2", 9), M("e1", "d1", 9), M("e1", "f1", 9)},
       false},
      {"en passant against the checking pawn",
       "4k3/8/8/3pP3/4K3/8/8/8 w - d6 0 1",
       {M("e5", "d6", 40), M("e4", "d5", 35)},
       true},
      {"en passant, both sides, not in check",
       "4k3/8/8/2PpP3/8/8/8/4K3 w - d6 0 1",
       {M("c5", "c6", 4), M("e5", "e6", 4), M("c5", "d6", 40), M("e5", "d6", 40)},
       true},
      {"black en passant",
       "4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1",
       {M("d4", "d3", 4), M("d4", "e3", 40)},
       true},
  };
  for (const auto &c : casi) {
    SCOPED_TRACE(c.nome);
    ASSERT_EQ(aiuti::CaricaFen(c.fen), 1);
    std::vector<Mossa> scritte = Tutte();
    // Cuts the output down to the expected prefix. The `min` keeps resize from padding a short
    // output with zero words, so missing moves show up as a plain size difference.
    if (c.prefisso) scritte.resize(std::min(scritte.size(), c.attese.size()));
    EXPECT_EQ(scritte, c.attese);
  }
}

TEST(Generatori, EnpassantSoloControIlPedoneCheDaScacco) {
  // Permission held, but the check comes from another piece: distant rook, adjacent knight, and
  // a bishop whose line the double step opened. The loader refuses the first two with the
  // permission, so it is set by hand after d7-d5.
  for (const char *fen : {"4k3/8/8/3pP3/8/8/8/r3K3 w - - 0 1", "4k3/8/8/3pP3/8/5n2/8/4K3 w - - 0 1",
                          "2b1k3/8/8/3pP3/8/7K/8/8 w - - 0 1"}) {
    SCOPED_TRACE(fen);
    ASSERT_EQ(aiuti::CaricaFen(fen), 1);
    InfoPosizione |= permesso_enpassant;
    // The last move played sits at index ContatoreMosse, and its destination tells which pawn may
    // be taken en passant. 11 is d7 and 27 is d5, so the pawn on e5 would otherwise have a capture
    // on d6.
    ElencoMosse[ContatoreMosse] = CreaMossa(11, 27, TipoPedoneAvanza2);
    EXPECT_FALSE(HaTipo(Tutte(), TipoCatturaEnpassant));
    EXPECT_FALSE(HaTipo(Tattiche(), TipoCatturaEnpassant));
  }
}

TEST(Generatori, ArroccoSeIlDirittoCeENonSottoScacco) {
  struct Caso {
    const char *fen;
    // Whether the short and the long castling word must appear for the side to move.
    bool corto, lungo;
  } casi[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", true, true},
      {"r3k2r/8/8/8/8/8/8/R3K2R w Q - 0 1", false, true},
      {"r3k2r/8/8/8/8/8/8/RN2K1NR w KQ - 0 1", true, true},      // pieces in between
      {"r3k2r/8/8/4q3/8/8/8/R3K2R w KQkq - 0 1", false, false},  // in check
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", true, true},
      {"r3k2r/8/8/8/8/8/8/R3K2R b Kk - 0 1", true, false},
      {"r3k2r/8/8/8/8/8/4R3/R3K3 b Qkq - 0 1", false, false},  // in check
  };
  for (const auto &c : casi) {
    SCOPED_TRACE(c.fen);
    ASSERT_EQ(aiuti::CaricaFen(c.fen), 1);
    const bool nero = ContatoreMosse & 1;
    const std::vector<Mossa> tutte = Tutte(), quiete = Quiete();
    // The all-moves and the quiet generator must agree on castling, since types 1 and 2 count as
    // quiet words.
    EXPECT_EQ(Contiene(tutte, nero ? 0x1184 : 0x1FBC), c.corto);
    EXPECT_EQ(Contiene(tutte, nero ? 0x2084 : 0x2EBC), c.lungo);
    EXPECT_EQ(Contiene(quiete, nero ? 0x1184 : 0x1FBC), c.corto);
    EXPECT_EQ(Contiene(quiete, nero ? 0x2084 : 0x2EBC), c.lungo);
  }
}

// The staged generators split the all-moves output exactly: tactical words are captures, en
// passant and promotions (type 10 and above), quiet words the rest. Each keeps the all-moves
// order of its own words; on a freshly loaded board the lists are in square order, so this holds
// for the captures of a distant checker too.
TEST(Generatori, TatticheEQuieteInsiemeDannoTutte) {
  const char *const posizioni[] = {
      Iniziale,
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R b KQkq - 0 1",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
      "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
      "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
      "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
      "r1n1k3/1P6/8/8/8/8/8/4K3 w - - 0 1",
      "4k3/8/8/8/8/8/6p1/4KB1R b - - 0 1",
      "4k3/8/8/8/8/3n4/2P5/3RKB2 w - - 0 1",
      "7k/8/8/8/K6r/2P2N2/1P1P4/4R3 w - - 0 1",
      "K6r/2P5/8/8/8/8/8/4k3 w - - 0 1",
      "K6r/1PP5/8/8/8/8/8/4k3 w - - 0 1",
      "4k3/8/8/8/3Q4/5n2/8/4K2r w - - 0 1",
      "4k3/8/8/3pP3/4K3/8/8/8 w - d6 0 1",
      "4k3/8/8/2PpP3/8/8/8/4K3 w - d6 0 1",
      "2b1k3/8/8/3pP3/8/7K/8/8 w - d6 0 1",
      "4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1",
      "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1",
      "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3",
      "3k4/8/8/8/8/8/1q6/R3K2R w KQ - 0 1",
      "8/8/8/8/k2Pp2Q/8/8/3K4 b - d3 0 1",
      "4k3/8/8/8/8/8/3p1p2/4K3 w - - 0 1",
      "2r1k3/8/8/8/8/8/8/2K2R2 w - - 0 1",
      "4k3/8/8/8/8/2b5/8/4K2N w - - 0 1",
  };
  for (const char *fen : posizioni) {
    SCOPED_TRACE(fen);
    ASSERT_EQ(aiuti::CaricaFen(fen), 1);
    std::vector<Mossa> tutte = Tutte(), tattiche = Tattiche(), quiete = Quiete();
    for (Mossa m : tattiche) EXPECT_GE(tipo_mossa(m), 10u) << std::hex << m;
    for (Mossa m : quiete) EXPECT_LT(tipo_mossa(m), 10u) << std::hex << m;
    // Joined without removing duplicates, so a word written by both staged generators makes the
    // union longer than the full list and fails the comparison.
    std::vector<Mossa> unione = tattiche;
    unione.insert(unione.end(), quiete.begin(), quiete.end());
    std::sort(tutte.begin(), tutte.end());
    std::sort(unione.begin(), unione.end());
    EXPECT_EQ(unione, tutte);
    // adjacent_find compares neighbours only, so it finds duplicates here because `tutte` has just
    // been sorted.
    EXPECT_TRUE(std::adjacent_find(tutte.begin(), tutte.end()) == tutte.end());
    // A word is three six-bit fields, 18 bits in all, and nothing may spill above them.
    for (Mossa m : tutte) EXPECT_EQ(m >> 18, 0u);

    std::vector<Mossa> tattiche_in_ordine, quiete_in_ordine;
    // Generates again because `tutte` was sorted above and no longer has the order in which the
    // words were written.
    for (Mossa m : Tutte())
      (tipo_mossa(m) >= 10 ? tattiche_in_ordine : quiete_in_ordine).push_back(m);
    EXPECT_EQ(tattiche, tattiche_in_ordine);
    EXPECT_EQ(quiete, quiete_in_ordine);
  }
}

// In a distant check the tactical generator finds the captures of the checker from its square,
// lowest attacker first, while the all-moves generator takes the pieces in list order.
TEST(Generatori, TatticheCatturanoLoScaccoDistanteDallaCasaDelPezzo) {
  aiuti::PreparaTabelle();
  // The board is built by hand because loading a FEN lists the pieces in square order. Inserting
  // e2 (52) before f3 (45) makes list order and square order differ, which is what this test
  // needs.
  SvuotaScacchiera();
  inserisci_re_bianco(C("d1"));
  inserisci_cavallo_bianco(C("e2"));  // listed before the lower square f3
  inserisci_cavallo_bianco(C("f3"));
  inserisci_torre_nero(C("d4"));
  inserisci_re_nero(C("e8"));
  // No loader runs here, so the check has to be recorded by hand: the first checker's square
  // starts at bit 12, the second's at bit 19, and NessunaCasa marks the second as absent.
  InfoPosizione = C("d4") << 12 | NessunaCasa << 19;
  ContatoreMosse = 0;
  EXPECT_EQ(Tattiche(), (std::vector<Mossa>{M("f3", "d4", 18), M("e2", "d4", 18)}));
  const std::vector<Mossa> tutte = Tutte();
  ASSERT_GE(tutte.size(), 3u);
  // After the two captures comes the interposition on d2, between the rook on d4 and the king on
  // d1. The knight on e2 reaches neither d2 nor d3, so it adds no block.
  EXPECT_EQ(std::vector<Mossa>(tutte.begin(), tutte.begin() + 3),
            (std::vector<Mossa>{M("e2", "d4", 18), M("f3", "d4", 18), M("f3", "d2", 5)}));
  EXPECT_EQ(Quiete().front(), M("f3", "d2", 5));
}

TEST(Generatori, ScaccoDoppioNeiGeneratoriATappe) {
  ASSERT_EQ(aiuti::CaricaFen("4k3/8/8/8/3Q4/5n2/4P3/3nK2r w - - 0 1"), 1);
  // Makes sure the position really is a double check before relying on it. Below 1 << 25 the
  // second checker field, from bit 19, holds a value under 64; with bit 18 clear the first one,
  // from bit 12, does too.
  ASSERT_LT(InfoPosizione, 0x2000000u);
  ASSERT_FALSE(InfoPosizione & (1ull << 18));
  // The pawn on e2 could take the knight on f3, but with two checkers only king moves are written.
  // King takes knight is 10 + 5 * 5 + 1 = 36.
  EXPECT_EQ(Tattiche(), (std::vector<Mossa>{M("e1", "d1", 36)}));
  EXPECT_EQ(Quiete(), (std::vector<Mossa>{M("e1", "d2", 9), M("e1", "f2", 9), M("e1", "f1", 9)}));
}

}  // namespace
