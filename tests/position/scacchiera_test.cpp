#include <gtest/gtest.h>

#include "position/aiuti_posizione.h"

using aiuti::C;

namespace {

const char *const Iniziale = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

TEST(Scacchiera, PosizioneInizialeCaricata) {
  ASSERT_EQ(aiuti::CaricaFen(Iniziale), 1);
  EXPECT_EQ(ContatoreMosse, 0u);
  EXPECT_EQ(InfoPosizione, 0x2040780u);
  EXPECT_EQ(materiale_del_bianco, 0x1F04040102020208u);
  EXPECT_EQ(materiale_del_nero, 0x1F04040102020208u);
  EXPECT_EQ(ChiaveHash, aiuti::ChiaveDaZero());
  EXPECT_EQ(HashPedoni, aiuti::HashPedoniDaZero());
  EXPECT_NE(HashPedoni, 0u);
  EXPECT_EQ(btm_occupazione, 0xFFFF00000000FFFFu);
  EXPECT_EQ(btm_nero, 0xFFFFu);
  EXPECT_EQ(btm_pedone_bianco, 0x00FF000000000000u);
  EXPECT_EQ(casa_re_bianco, C("e1"));
  EXPECT_EQ(casa_re_nero, C("e8"));
  // Lists in FEN order, a8 first; codes carry the list index.
  EXPECT_EQ(casa_torre_nero[0], C("a8"));
  EXPECT_EQ(casa_torre_nero[1], C("h8"));
  EXPECT_EQ(casa_cavallo_bianco[0], C("b1"));
  EXPECT_EQ(casa_cavallo_bianco[1], C("g1"));
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(casa_pedone_bianco[i], C("a2") + Casa(i));
    EXPECT_EQ(PezzoIn[casa_pedone_bianco[i]], Casa(i));
    EXPECT_EQ(PezzoIn[casa_pedone_nero[i]], 0x10u + i);
  }
  EXPECT_EQ(PezzoIn[C("h8")], 0x71u);
  EXPECT_EQ(PezzoIn[C("d1")], 0x80u);
  EXPECT_EQ(PezzoIn[C("e1")], 0xa0u);
  EXPECT_EQ(PezzoIn[C("e8")], 0xb0u);
  EXPECT_EQ(PezzoIn[C("e4")], CasaVuota);
  EXPECT_EQ(PezzoIn[64], CasaVuota);
}

TEST(Scacchiera, SvuotaLasciaLeCaseDeiReEAzzeraIlResto) {
  ASSERT_EQ(aiuti::CaricaFen("8/8/3k4/8/8/8/1K6/8 b - - 0 1"), 1);
  ElencoMosse[5] = 0x1234;
  SvuotaScacchiera();
  EXPECT_EQ(casa_re_bianco, C("b2"));
  EXPECT_EQ(casa_re_nero, C("d6"));
  EXPECT_EQ(ElencoMosse[5], 0x1234u);
  for (Casa s = 0; s < 65; ++s) EXPECT_EQ(PezzoIn[s], CasaVuota);
  EXPECT_EQ(btm_occupazione | btm_bianco | btm_nero, 0u);
  EXPECT_EQ(InfoPosizione | ContatoreMosse | ChiaveHash | HashPedoni, 0u);
  EXPECT_EQ(materiale_del_bianco | materiale_del_nero, 0u);
}

TEST(Scacchiera, InserisciAccodaAllaListaESommaIlMateriale) {
  aiuti::PreparaTabelle();
  SvuotaScacchiera();
  inserisci_cavallo_bianco(C("b1"));
  inserisci_cavallo_bianco(C("g1"));
  inserisci_cavallo_bianco(C("e4"));
  EXPECT_EQ(PezzoIn[C("e4")], 0x22u);
  EXPECT_EQ(casa_cavallo_bianco[2], C("e4"));
  EXPECT_EQ(materiale_del_bianco, 3 * IncrementoMateriale[Cavallo]);
  EXPECT_EQ(CampoMateriale(materiale_del_bianco, n_cavalli), 3u);
  EXPECT_EQ(CampoMateriale(materiale_del_bianco, n_pezzi_leggeri), 3u);
  EXPECT_EQ(CampoMateriale(materiale_del_bianco, punti_materiale), 9u);
  inserisci_donna_nero(C("d8"));
  inserisci_torre_nero(C("a8"));
  inserisci_pedone_nero(C("a7"));
  EXPECT_EQ(PezzoIn[C("d8")], 0x90u);
  EXPECT_EQ(PezzoIn[C("a8")], 0x70u);
  EXPECT_EQ(CampoMateriale(materiale_del_nero, peso_pezzi_pesanti), 3u);
  EXPECT_EQ(CampoMateriale(materiale_del_nero, punti_materiale), 14u);
  EXPECT_EQ(HashPedoni, hash_pedone_nero_in[C("a7")]);
  inserisci_re_bianco(C("e1"));
  inserisci_re_nero(C("e8"));
  EXPECT_EQ(btm_bianco, btm_cavallo_bianco | 1ull << C("e1"));
  EXPECT_EQ(btm_nero, btm_donna_nero | btm_torre_nero | btm_pedone_nero | 1ull << C("e8"));
  EXPECT_EQ(btm_occupazione, btm_bianco | btm_nero);
  EXPECT_EQ(ChiaveHash, aiuti::ChiaveDaZero());
}

// Attack test: one position, many squares.
TEST(Scacchiera, AttaccoDaUnColore) {
  // White: K g1, R e1, B b2, Q a1 behind the bishop, N f3, P a4; black king c8.
  ASSERT_EQ(aiuti::CaricaFen("2k5/8/8/8/P7/5N2/1B6/Q3R1K1 w - - 0 1"), 1);
  struct Caso {
    const char *casa;
    int bianco;
  } casi[] = {
      {"b5", 1}, {"a5", 0},  // the pawn attacks diagonally only, and blocks the queen's file
      {"a3", 1}, {"a8", 0},  // queen a1 up to the pawn
      {"e8", 1},             // rook e1 along the open file
      {"g5", 1}, {"h4", 1},  // knight f3
      {"c3", 1}, {"h8", 1},  // bishop b2 along the long diagonal
      {"h2", 1},             // king g1
      {"d8", 0}, {"c8", 0},
  };
  for (const auto &c : casi) EXPECT_EQ(attaccano_pezzi_del_bianco(C(c.casa)), c.bianco) << c.casa;
  // A king does not attack its own square.
  ASSERT_EQ(aiuti::CaricaFen("2k5/8/8/8/8/8/8/7K w - - 0 1"), 1);
  EXPECT_EQ(attaccano_pezzi_del_bianco(C("h1")), 0);
  EXPECT_EQ(attaccano_pezzi_del_bianco(C("g2")), 1);
  // Queen a1 behind bishop b2: no x-ray through the bishop.
  ASSERT_EQ(aiuti::CaricaFen("2k5/8/8/8/8/2n5/1B6/Q5K1 w - - 0 1"), 1);
  EXPECT_EQ(attaccano_pezzi_del_bianco(C("d4")), 0);  // bishop blocked by the knight on c3
  EXPECT_EQ(attaccano_pezzi_del_bianco(C("c3")), 1);  // the piece on s itself does not matter
}

TEST(Scacchiera, AttaccoDelNeroELaLineaOltreIlRe) {
  // White king e2 in check from the rook e8; black pawn d5.
  ASSERT_EQ(aiuti::CaricaFen("4r1k1/8/8/3p4/8/8/4K3/8 w - - 0 1"), 1);
  struct Caso {
    const char *casa;
    int nero;
  } casi[] = {{"c4", 1}, {"e4", 1}, {"d4", 0}, {"e2", 1}, {"e1", 0}, {"f7", 1}, {"a2", 0}};
  for (const auto &c : casi) EXPECT_EQ(attaccano_pezzi_del_nero(C(c.casa)), c.nero) << c.casa;
  // The square behind the king on the checking line is seen once the king leaves the occupancy.
  btm_occupazione ^= 1ull << C("e2");
  EXPECT_EQ(attaccano_pezzi_del_nero(C("e1")), 1);
  btm_occupazione ^= 1ull << C("e2");
}

}  // namespace
