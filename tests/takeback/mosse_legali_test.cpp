// The legal-move list: what it keeps and drops, the order that the swap-removal leaves, the
// position left as found, the per-ply stacks as key history, and the capacities.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "takeback/aiuti_ritira.h"

using namespace aiuti;

namespace {

std::vector<Mossa> Lista() {
  return std::vector<Mossa>(BufferMosseGenerate, FineMosseGenerate);
}

bool Contiene(const std::vector<Mossa> &mosse, Mossa m) {
  return std::find(mosse.begin(), mosse.end(), m) != mosse.end();
}

// Whether the make routine accepts m in the current position (taken back at once).
bool Accettata(Mossa m) {
  SalvaPly();
  if (!FaiMossa(m)) return false;
  RitiraUltimaMossa();
  return true;
}

TEST(MosseLegali, PosizioneInizialeVentiMosseEPileAlloZero) {
  ASSERT_EQ(CaricaFen(FenIniziale), 1);
  const std::vector<Mossa> generate = GeneraTutte();
  EXPECT_TRUE(Contiene(generate, MossaArroccoCortoBianco));
  EXPECT_TRUE(Contiene(generate, MossaArroccoLungoBianco));
  backup_ChiaveHash[0] = backup_HashPedoni[0] = backup_InfoPosizione[0] = 0;
  GeneraMosseLegali();
  const std::vector<Mossa> legali = Lista();
  EXPECT_EQ(legali.size(), 20u);
  EXPECT_FALSE(Contiene(legali, MossaArroccoCortoBianco));
  EXPECT_FALSE(Contiene(legali, MossaArroccoLungoBianco));
  EXPECT_EQ(backup_ChiaveHash[0], ChiaveHash);
  EXPECT_EQ(backup_HashPedoni[0], HashPedoni);
  EXPECT_EQ(backup_InfoPosizione[0], InfoPosizione);
}

TEST(MosseLegali, MattoEStalloDannoUnaListaVuota) {
  for (const char *fen : {"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3",
                          "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1"}) {
    ASSERT_EQ(CaricaFen(fen), 1);
    ASSERT_FALSE(GeneraTutte().empty()) << fen;
    GeneraMosseLegali();
    EXPECT_EQ(FineMosseGenerate, BufferMosseGenerate) << fen;
  }
}

// The rook on e2 is pinned by the rook on e7, the bishop on h3 watches f1.
TEST(MosseLegali, InchiodatureReESquadreDiArroccoAttaccate) {
  ASSERT_EQ(CaricaFen("4k3/4r3/8/8/8/7b/4R3/R3K2R w KQ - 0 1"), 1);
  GeneraMosseLegali();
  const std::vector<Mossa> legali = Lista();
  for (const char *a : {"e3", "e4", "e5", "e6"})
    EXPECT_TRUE(Contiene(legali, CreaMossa(C("e2"), C(a), SpostaTorre))) << a;
  EXPECT_TRUE(Contiene(legali, CreaMossa(C("e2"), C("e7"), TorreCatturaTorre)));
  EXPECT_FALSE(Contiene(legali, CreaMossa(C("e2"), C("d2"), SpostaTorre)));
  EXPECT_FALSE(Contiene(legali, CreaMossa(C("e2"), C("f2"), SpostaTorre)));
  EXPECT_FALSE(Contiene(legali, CreaMossa(C("e1"), C("f1"), SpostaRe)));
  EXPECT_FALSE(Contiene(legali, MossaArroccoCortoBianco));
  EXPECT_TRUE(Contiene(legali, MossaArroccoLungoBianco));
  EXPECT_TRUE(Contiene(legali, CreaMossa(C("e1"), C("d1"), SpostaRe)));
}

// The order that the filter must leave: each refused slot gets the last untested move, which
// is tried next. Refusals are decided one move at a time by the make routines.
std::vector<Mossa> OrdineAtteso(std::vector<Mossa> mosse) {
  size_t p = 0, fine = mosse.size();
  while (p < fine) {
    if (Accettata(mosse[p]))
      ++p;
    else
      mosse[p] = mosse[--fine];
  }
  mosse.resize(fine);
  return mosse;
}

TEST(MosseLegali, OrdineDellaRimozionePerScambio) {
  // Pins, a king near attacked squares, refused castlings, a check, en passant into a pin.
  for (const char *fen : {
           "4k3/4r3/8/8/8/7b/4R3/R3K2R w KQ - 0 1",
           "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
           "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
           "8/8/8/KPp4r/8/8/8/7k w - c6 0 1",
           "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
       }) {
    ASSERT_EQ(CaricaFen(fen), 1);
    const std::vector<Mossa> generate = GeneraTutte();
    const std::vector<Mossa> attese = OrdineAtteso(generate);
    ASSERT_LT(attese.size(), generate.size()) << fen << ": no move refused";
    GeneraMosseLegali();
    EXPECT_EQ(Lista(), attese) << fen;
  }
}

TEST(MosseLegali, LasciaLaPosizioneComeLaTrova) {
  for (const char *fen : {FenIniziale, FenKiwipete,
                          "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
                          "8/8/8/KPp4r/8/8/8/7k w - c6 0 1"}) {
    ASSERT_EQ(CaricaFen(fen), 1);
    const Stato prima = Leggi();
    const Istantanea foto = Fotografa();
    GeneraMosseLegali();
    ASSERT_NE(FineMosseGenerate, BufferMosseGenerate);
    EXPECT_EQ(Leggi(), prima) << fen;
    EXPECT_EQ(IndiciIncoerenti(), "") << fen;
    // The one trace: the last move that a trial make accepted, one ply ahead.
    const uint64_t avanti = ContatoreMosse + 1;
    EXPECT_EQ(ElencoMosse[avanti], FineMosseGenerate[-1]) << fen;
    for (uint64_t k = 0; k < 513; ++k) {
      if (k == avanti) continue;
      EXPECT_EQ(ElencoMosse[k], foto.elenco[k]) << fen << " ply " << k;
    }
  }
}

// A game played through the list: entry n of the key stack is the key at ply n, for every ply
// reached, and a take-back to ply n writes the same values there again.
TEST(MosseLegali, LePileSonoLaStoriaDellaPartita) {
  ASSERT_EQ(CaricaFen(FenIniziale), 1);
  std::vector<uint64_t> chiavi, pedoni, info;
  for (int ply = 0; ply < 40; ++ply) {
    GeneraMosseLegali();
    ASSERT_NE(FineMosseGenerate, BufferMosseGenerate);
    chiavi.push_back(ChiaveHash);
    pedoni.push_back(HashPedoni);
    info.push_back(InfoPosizione);
    // A fixed but varied choice among the legal moves.
    const size_t n = size_t(FineMosseGenerate - BufferMosseGenerate);
    ASSERT_EQ(FaiMossa(BufferMosseGenerate[(ply * 7 + 3) % n]), 1);
  }
  for (size_t k = 0; k < chiavi.size(); ++k) {
    EXPECT_EQ(backup_ChiaveHash[k], chiavi[k]) << k;
    EXPECT_EQ(backup_HashPedoni[k], pedoni[k]) << k;
    EXPECT_EQ(backup_InfoPosizione[k], info[k]) << k;
  }
  for (int volte = 0; volte < 10; ++volte) RitiraUltimaMossa();
  const uint64_t n = ContatoreMosse;
  EXPECT_EQ(ChiaveHash, chiavi[n]);
  EXPECT_EQ(HashPedoni, pedoni[n]);
  EXPECT_EQ(InfoPosizione, info[n]);
  backup_ChiaveHash[n] = backup_HashPedoni[n] = backup_InfoPosizione[n] = 0;
  GeneraMosseLegali();
  EXPECT_EQ(backup_ChiaveHash[n], chiavi[n]);
  EXPECT_EQ(backup_HashPedoni[n], pedoni[n]);
  EXPECT_EQ(backup_InfoPosizione[n], info[n]);
}

// The last ply a game holds still gets its list (the trial makes store at ElencoMosse[512]);
// past the stacks there is no list and nothing is written.
TEST(MosseLegali, UltimoPlyDellaPartita) {
  const char *fen = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R b KQkq - 0 1";
  ASSERT_EQ(CaricaFen(fen), 1);
  GeneraMosseLegali();
  const std::vector<Mossa> a_ply_1 = Lista();
  ASSERT_EQ(CaricaFen(fen), 1);
  ContatoreMosse = 511;
  GeneraMosseLegali();
  EXPECT_EQ(Lista(), a_ply_1);
  EXPECT_EQ(backup_ChiaveHash[511], ChiaveHash);
  EXPECT_EQ(ElencoMosse[512], FineMosseGenerate[-1]);

  ContatoreMosse = 512;
  GeneraMosseLegali();
  EXPECT_EQ(FineMosseGenerate, BufferMosseGenerate);
  EXPECT_EQ(ContatoreMosse, 512u);
}

// The most legal moves any position is known to have: all of them fit, nothing is lost.
TEST(MosseLegali, DuecentodiciottoMosseStannoNelBuffer) {
  ASSERT_EQ(CaricaFen("R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1"), 1);
  const std::vector<Mossa> generate = GeneraTutte();
  EXPECT_LE(generate.size(), size_t(CapacitaGeneratore));
  GeneraMosseLegali();
  EXPECT_EQ(FineMosseGenerate - BufferMosseGenerate, 218);
  EXPECT_EQ(Lista(), OrdineAtteso(generate));
}

}  // namespace
