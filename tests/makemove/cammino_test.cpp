// Every make of whole move trees and of long random games, judged against the reference board:
// legality, board, lists, codes, material, both keys and the whole state word.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "aiuti_fai_mossa.h"

namespace {

using namespace aiuti_fai_mossa;

struct Albero {
  const char *nome;
  const char *fen;
  int profondita;
  uint64_t foglie;  // published perft counts
};

// Walks the tree, judging every make of every node and its probe; counts the leaves.
uint64_t Cammina(int profondita, std::string &errori) {
  const Istantanea prima = aiuti::Fotografa();
  const int colore = int(ContatoreMosse & 1);
  uint64_t foglie = 0;
  for (Mossa m : aiuti::GeneraTutte()) {
    const Atteso a = Riferimento(m, InfoPosizione, colore);
    std::string e;
    const int r = FaiDopoLaProva(m, prima, e);
    e += Giudica(m, r, a, prima);
    if (!e.empty() && errori.size() < 2000)
      errori += std::string(StringaTipoMossa[tipo_mossa(m)]) + " " +
                std::to_string(casa_partenza(m)) + "-" + std::to_string(casa_destinazione(m)) +
                ": " + e + "\n";
    if (r == 1) foglie += profondita > 1 ? Cammina(profondita - 1, errori) : 1;
    Ripristina(prima);
  }
  return foglie;
}

void PrintTo(const Albero &a, std::ostream *os) {
  *os << a.nome;
}

class Alberi : public ::testing::TestWithParam<Albero> {};

TEST_P(Alberi, EveryMakeIsRightAndTheTreeHasItsPublishedSize) {
  const Albero &a = GetParam();
  ASSERT_EQ(aiuti::CaricaFen(a.fen), 1) << a.fen;
  std::string errori;
  EXPECT_EQ(Cammina(a.profondita, errori), a.foglie);
  EXPECT_EQ(errori, "");
}

INSTANTIATE_TEST_SUITE_P(
    Posizioni, Alberi,
    ::testing::Values(
        Albero{"start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 3, 8902},
        Albero{"kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
               3, 97862},
        Albero{"rank_pins_ep", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 4, 43238},
        Albero{"promotions", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 3,
               9467},
        Albero{"promotions_black",
               "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1", 3, 9467},
        Albero{"underpromotion_check", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
               3, 62379},
        Albero{"middlegame",
               "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 3,
               89890}),
    [](const auto &info) { return std::string(info.param.nome); });

// Random games reach the rare routines (king captures of every kind, promotions capturing
// every kind, for both colours).
TEST(PartiteCasuali, EveryOneOfThe120RoutinesIsMadeAndJudgedRight) {
  const char *partenze[] = {
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
      // Pawns next to promotion, each with a piece of every kind to capture.
      "n1r1q1b1/1P1P1P1P/8/7k/K7/8/1p1p1p1p/N1R1Q1B1 w - - 0 1",
      "n1r1q1b1/1P1P1P1P/8/7k/K7/8/1p1p1p1p/N1R1Q1B1 b - - 0 1",
  };
  int conta[2][NumeroTipiMossa] = {};
  std::mt19937 caso(20270101);
  std::string errori;
  // A wrong make would send the game into positions the generator cannot handle: the first
  // error ends the test.
  for (int partita = 0; partita < 240 && errori.empty(); ++partita) {
    ASSERT_EQ(aiuti::CaricaFen(partenze[partita % 4]), 1);
    for (int ply = 0; ply < 400; ++ply) {
      errori = ProvaTutte(conta);
      if (!errori.empty()) break;
      // Continue with a random legal move.
      std::vector<Mossa> legali;
      const Istantanea prima = aiuti::Fotografa();
      for (Mossa m : aiuti::GeneraTutte()) {
        if (FaiMossa(m) == 1) legali.push_back(m);
        Ripristina(prima);
      }
      if (legali.empty()) break;
      ASSERT_EQ(FaiMossa(legali[caso() % legali.size()]), 1);
    }
  }
  EXPECT_EQ(errori, "");
  for (int colore = 0; colore < 2; ++colore)
    for (int tipo = 1; tipo < NumeroTipiMossa; ++tipo)
      EXPECT_GT(conta[colore][tipo], 0) << (colore ? "black " : "white ") << StringaTipoMossa[tipo];
}

}  // namespace
