// The make-and-take-back walks and the leaf counts of well-known positions.

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "diagnostics/diagnostica.h"
#include "platform/scripted/copione.h"
#include "takeback/aiuti_ritira.h"

using namespace aiuti;

namespace {

const char *const FenPosizione3 = "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1";
const char *const FenPosizione4 =
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1";
const char *const FenPosizione4Nero =
    "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1";
const char *const FenPosizione5 = "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8";
const char *const FenPosizione6 =
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10";

void Controlla(int32_t profondita) {
  (ContatoreMosse & 1 ? test_del_nero : test_del_bianco)(profondita);
}

TEST(Autotest, TestVelocitaContaOgniPosizioneVisitata) {
  const uint64_t attese[] = {1, 21, 421, 9323};
  for (int32_t d = 0; d < 4; ++d) {
    ASSERT_EQ(CaricaFen(FenIniziale), 1);
    const Stato prima = Leggi();
    PosizioniValutate = 5;
    TestVelocita_del_bianco(d);
    EXPECT_EQ(PosizioniValutate, 5 + attese[d]) << "depth " << d;
    EXPECT_EQ(Leggi(), prima);
  }
}

// The checked walk to depth 3 finds nothing, prints nothing and restores the position.
TEST(Autotest, IlControlloNonTrovaNullaFinoAProfondita3) {
  for (const char *fen : {FenIniziale, FenKiwipete, FenPosizione3, FenPosizione4, FenPosizione4Nero,
                          FenPosizione5, FenPosizione6}) {
    ASSERT_EQ(CaricaFen(fen), 1);
    const Stato prima = Leggi();
    copione::Azzera();
    Controlla(3);
    EXPECT_EQ(ReportControlloPosizione.LunghezzaReport, 0)
        << fen << ": " << ReportControlloPosizione.TestoReport;
    EXPECT_EQ(copione::Scritto(), "") << fen;
    EXPECT_EQ(Leggi(), prima) << fen;
  }
}

TEST(Autotest, ProfonditaZeroNonFaNulla) {
  ASSERT_EQ(CaricaFen(FenIniziale), 1);
  PezzoIn[C("a5")] = 0x40;  // a finding for any check that would run
  const Stato prima = Leggi();
  copione::Azzera();
  ReportControlloPosizione.LunghezzaReport = 0;
  test_del_bianco(0);
  EXPECT_EQ(ReportControlloPosizione.LunghezzaReport, 0);
  EXPECT_EQ(copione::Scritto(), "");
  EXPECT_EQ(Leggi(), prima);
}

// A finding after the first make stops the walk at once: the board stays after that move.
TEST(Autotest, UnRepertoFermaTuttoIlPercorso) {
  ASSERT_EQ(CaricaFen(FenIniziale), 1);
  PezzoIn[C("a5")] = 0x40;
  copione::Azzera();
  test_del_bianco(3);
  EXPECT_NE(ReportControlloPosizione.LunghezzaReport, 0);
  EXPECT_EQ(ContatoreMosse, 1u);
  const Mossa prima_mossa = ElencoMosse[1];
  const std::string riga =
      "DopoFaiLaMossa 1 " + std::string(StringaTipoMossa[tipo_mossa(prima_mossa)]) + ", " +
      StringaCasa[casa_partenza(prima_mossa)] + StringaCasa[casa_destinazione(prima_mossa)] + "\n";
  EXPECT_NE(copione::Scritto().find(riga), std::string::npos) << copione::Scritto();
  // Only one report: the walk did not go on after it.
  EXPECT_EQ(copione::Scritto().find("Errore!", 1), std::string::npos);
}

// A level past the stacks' last ply makes no move and writes nothing.
TEST(Autotest, NessunaMossaOltreLUltimoPly) {
  ASSERT_EQ(CaricaFen(FenIniziale), 1);
  ContatoreMosse = 510;
  EXPECT_EQ(ContaFoglie(2), 400u);
  ContatoreMosse = 512;
  const Stato prima = Leggi();
  EXPECT_EQ(ContaFoglie(3), 0u);
  PosizioniValutate = 0;
  TestVelocita_del_bianco(3);
  EXPECT_EQ(PosizioniValutate, 1u);
  test_del_bianco(3);
  EXPECT_EQ(Leggi(), prima);
}

struct Perft {
  const char *fen;
  int32_t profondita;
  uint64_t foglie;
};

void VerificaFoglie(const Perft &caso) {
  ASSERT_EQ(CaricaFen(caso.fen), 1) << caso.fen;
  const Stato prima = Leggi();
  EXPECT_EQ(ContaFoglie(caso.profondita), caso.foglie) << caso.fen << " depth " << caso.profondita;
  EXPECT_EQ(Leggi(), prima) << caso.fen;
}

TEST(Perft, FoglieDellePosizioniNote) {
  const Perft casi[] = {
      {FenIniziale, 0, 1},          {FenIniziale, 1, 20},     {FenIniziale, 2, 400},
      {FenIniziale, 3, 8902},       {FenIniziale, 4, 197281}, {FenKiwipete, 1, 48},
      {FenKiwipete, 2, 2039},       {FenKiwipete, 3, 97862},  {FenPosizione3, 1, 14},
      {FenPosizione3, 2, 191},      {FenPosizione3, 3, 2812}, {FenPosizione3, 4, 43238},
      {FenPosizione4, 1, 6},        {FenPosizione4, 2, 264},  {FenPosizione4, 3, 9467},
      {FenPosizione4Nero, 3, 9467}, {FenPosizione5, 1, 44},   {FenPosizione5, 2, 1486},
      {FenPosizione5, 3, 62379},    {FenPosizione6, 1, 46},   {FenPosizione6, 2, 2079},
      {FenPosizione6, 3, 89890},
  };
  for (const Perft &caso : casi) VerificaFoglie(caso);
}

// The leaf count of the speed-test walk, which makes and takes back every move: the positions it
// counts down to that depth less those down to the depth above.
uint64_t FoglieFacendoOgniMossa(int32_t profondita) {
  const auto posizioni = [](int32_t d) {
    PosizioniValutate = 0;
    (ContatoreMosse & 1 ? TestVelocita_del_nero : TestVelocita_del_bianco)(d);
    return uint64_t(PosizioniValutate);
  };
  return posizioni(profondita) - posizioni(profondita - 1);
}

// The walk that counts its last ply without making it agrees with the one that makes every
// move, along random games that reach checks, pins, en passant and promotions of both colours.
TEST(Perft, ContarLUltimoPlyComeFarloSuPartiteCasuali) {
  const char *const partenze[] = {
      FenIniziale,
      FenKiwipete,
      FenPosizione3,
      FenPosizione4,
      FenPosizione5,
      FenPosizione6,
      "n1r1q1b1/1P1P1P1P/8/7k/K7/8/1p1p1p1p/N1R1Q1B1 w - - 0 1",
  };
  std::mt19937 caso(20270116);
  int confronti = 0;
  for (int partita = 0; partita < 14; ++partita) {
    const char *fen = partenze[partita % 7];
    ASSERT_EQ(CaricaFen(fen), 1);
    for (int ply = 0; ply < 90; ++ply) {
      if (ply % 9 == 0) {
        const Stato prima = Leggi();
        for (int32_t d = 1; d <= 3; ++d) {
          const uint64_t attese = FoglieFacendoOgniMossa(d);
          ASSERT_EQ(ContaFoglie(d), attese) << fen << " ply " << ply << " depth " << d;
        }
        EXPECT_EQ(Leggi(), prima);
        ++confronti;
      }
      GeneraMosseLegali();
      const auto n = FineMosseGenerate - BufferMosseGenerate;
      if (n == 0) break;
      const Mossa m = BufferMosseGenerate[caso() % n];
      ASSERT_EQ(FaiMossa(m), 1);
    }
  }
  EXPECT_GT(confronti, 100);
}

// The deepest counts take seconds: run by the CTest entry perft_profondo, labelled slow, which
// sets the variable; the discovery of the other cases leaves this one out.
TEST(PerftProfondo, FoglieDellePosizioniNote) {
  if (!std::getenv("QUADRIVO_PERFT_PROFONDO")) GTEST_SKIP() << "set QUADRIVO_PERFT_PROFONDO";
  const Perft casi[] = {
      {FenIniziale, 5, 4865609},    {FenKiwipete, 4, 4085603},   {FenPosizione3, 5, 674624},
      {FenPosizione4, 4, 422333},   {FenPosizione5, 4, 2103487}, {FenPosizione6, 4, 3894594},
      {FenIniziale, 6, 119060324},  {FenKiwipete, 5, 193690690}, {FenPosizione3, 6, 11030083},
      {FenPosizione4, 5, 15833292},
  };
  for (const Perft &caso : casi) VerificaFoglie(caso);
}

}  // namespace
