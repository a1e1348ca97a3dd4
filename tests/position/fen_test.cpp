#include <gtest/gtest.h>

#include <random>
#include <string>

#include "position/aiuti_posizione.h"

using aiuti::C;

namespace {

const std::string Iniziale = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
const std::string Disposizione = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";

constexpr uint64_t Qualsiasi = ~0ull;  // the field is not checked for this row

struct Caso {
  std::string fen;
  int esito;
  uint64_t info = Qualsiasi;  // InfoPosizione after loading
};

// Invariants of a loaded position that do not depend on the text.
void VerificaCoerenza(const std::string &fen) {
  SCOPED_TRACE(fen);
  ASSERT_EQ(ChiaveHash, aiuti::ChiaveDaZero());
  ASSERT_EQ(HashPedoni, aiuti::HashPedoniDaZero());
  ASSERT_EQ(PezzoIn[casa_re_bianco], 0xa0u);
  ASSERT_EQ(PezzoIn[casa_re_nero], 0xb0u);
  ASSERT_EQ(btm_bianco & btm_nero, 0u);
  ASSERT_EQ(btm_bianco | btm_nero, btm_occupazione);
  ASSERT_EQ(PezzoIn[64], CasaVuota);
  const Materiale m[2] = {materiale_del_bianco, materiale_del_nero};
  for (int c = 0; c < 2; ++c)
    for (int k = 0; k < 5; ++k) ASSERT_LE(ContaPezzi(m[c], TipoPezzo(k)), CapacitaLista[k]);
  ASSERT_EQ(btm_pedone_bianco & 0xFF000000000000FFull, 0u);
  ASSERT_EQ(btm_pedone_nero & 0xFF000000000000FFull, 0u);
  ASSERT_LE(casa_scacco1(InfoPosizione), 64u);
  ASSERT_LE(casa_scacco2(InfoPosizione), 64u);
  ASSERT_EQ(InfoPosizione >> 26, 0u);
}

TEST(Fen, PosizioneInizialeEChiaveDaZero) {
  ASSERT_EQ(aiuti::CaricaFen(Iniziale.c_str()), 1);
  EXPECT_EQ(ContatoreMosse, 0u);
  EXPECT_EQ(TurnoIniziale, 0);
  EXPECT_EQ(InfoPosizione, 0x2040780u);
  EXPECT_EQ(materiale_del_bianco, 0x1F04040102020208u);
  EXPECT_EQ(materiale_del_nero, 0x1F04040102020208u);
  uint64_t atteso =
      HashDirittoArrocco[0] ^ HashDirittoArrocco[1] ^ HashDirittoArrocco[2] ^ HashDirittoArrocco[3];
  for (Casa s = 0; s < 64; ++s)
    if (PezzoIn[s] != CasaVuota) atteso ^= aiuti::TabellaChiavi(PezzoIn[s])[s];
  EXPECT_EQ(ChiaveHash, atteso);
  VerificaCoerenza(Iniziale);
}

TEST(Fen, TabellaDiTesti) {
  const Caso casi[] = {
      // Leading white space and '[' are skipped; ']' ends the text.
      {" \t[[ " + Iniziale, 1, 0x2040780},
      {"", 0},
      {"  [ ]", 0},
      {"]", 0},
      {Disposizione + " w KQkq] - 5", 1, 0x2040780},
      // Fields.
      {Disposizione, 0},
      {Disposizione + " w", 1, 0x2040780},                        // rights inferred
      {"4k2r/8/8/8/8/8/8/R3K3 b", 1, 0x2040000 | 0x100 | 0x200},  // Q and k inferred
      {Disposizione + "/ w KQkq - 0 1", 0},                       // trailing '/'
      {"4k3/7p1/8/8/8/8/8/4K3 w - - 0 1", 0},                     // digit run across a row end
      {"4k3/44/8/8/8/8/8/4K3 w - - 0 1", 1, 0x2040000},           // '44' is a full row
      {"4k3/8/8/8/8/8/8/4K2 w - - 0 1", 0},                       // 63 squares
      {"4k3/8/8/8/8/8/8/4K4 w - - 0 1", 0},                       // 65 squares
      {"4k3/8/8/8/8/8/8/4K3x w - - 0 1", 0},                      // other character
      {"4k3/8/8/8/8/8/8/4K30 w - - 0 1", 0},                      // '0' is another character
      {"8/8/8/3kK3/8/8/8/8 w - - 0 1", 0},                        // adjacent kings
      // Side to move.
      {Disposizione + " W KQkq - 0 1", 0},
      {Disposizione + " wb KQkq - 0 1", 0},
      {Disposizione + " - KQkq - 0 1", 0},
      {Disposizione + " b KQkq - 0 1", 1, 0x2040780},
      // Checks.
      {"4k3/4R3/8/8/8/8/8/4K3 w - - 0 1", 0},                       // side not to move in check
      {"4r2k/1b6/5n2/8/4K3/8/8/8 w - - 0 1", 0},                    // three checkers
      {"4r2k/8/5n2/8/4K3/8/8/8 w - - 0 1", 1, 4 << 12 | 21 << 19},  // lower square first
      {"4k3/8/8/8/8/8/3p4/4K3 w - - 0 1", 1, 51 << 12 | 64 << 19},
      {"4k3/8/8/8/8/8/8/4K2r b - - 0 1", 0},
      // Castling field.
      {Disposizione + " w - - 0 1", 1, 0x2040000},
      {Disposizione + " w -KQ - 0 1", 1, 0x2040000},
      {Disposizione + " w KQkqK - 0 1", 0},
      {Disposizione + " w KX - 0 1", 0, 0x2040080},  // K granted before the X
      {Disposizione + " w KK - 0 1", 1, 0x2040080},
      {Disposizione + " w qk - 0 1", 1, 0x2040600},
      // En passant field.
      {"4k3/8/8/4p3/8/8/8/4K3 w - e6 0 1", 1, 0x2040000},  // no white pawn can take
      {"4k3/8/8/3Pp3/8/8/8/4K3 w - e6 0 1", 1, 0x2040800},
      {"4k3/8/8/3Pp3/8/8/8/4K3 w - e3 0 1", 0},
      {"4k3/8/8/3Pp3/8/8/8/4K3 w - E6 0 1", 0},
      {"4k3/8/8/3Pp3/8/8/8/4K3 w - i6 0 1", 0},
      {"4k3/8/8/3Pp3/8/8/8/4K3 w - e 0 1", 0},
      {"4k3/8/8/3Pp3/8/8/8/4K3 w - e6xyz 0 1", 1, 0x2040800},  // later characters not read
      {"4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1", 1, 0x2040800},
      {"4k3/8/8/8/3pP3/8/8/4K3 b - e6 0 1", 0},
      {"4k3/8/8/8/4P3/8/8/4K3 b - e3 0 1", 1, 0x2040000},
      // En passant while in check: only from the pawn that stepped, or through the square it left.
      {"8/8/8/8/3pP3/k6R/8/7K b - e3 0 1", 0},
      {"8/8/8/8/3pP3/k6R/8/7K b - - 0 1", 1, 47 << 12 | 64 << 19},
      {"8/8/8/3k4/3pP3/8/8/7K b - e3 0 1", 1, 36 << 12 | 64 << 19 | 0x800},
      {"8/8/k7/8/3pP3/8/8/5B1K b - e3 0 1", 1, 61 << 12 | 64 << 19 | 0x800},
      {"k7/8/8/3pP3/8/8/8/4K2r w - d6 0 1", 0},
      // Half-move clock and full-move number.
      {Disposizione + " w KQkq - 99 1", 1, 0x2040780 | 99},
      {Disposizione + " w KQkq - 7", 1, 0x2040780 | 7},
      {Disposizione + " w KQkq - 100 1", 0},
      {Disposizione + " w KQkq - 7a 1", 0},
      {Disposizione + " w KQkq - 0 anything at all", 1, 0x2040780},
  };
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.fen);
    ASSERT_EQ(aiuti::CaricaFen(c.fen.c_str()), c.esito);
    if (c.info != Qualsiasi) {
      EXPECT_EQ(InfoPosizione, c.info);
    }
    if (c.esito == 1) {
      EXPECT_EQ(ContatoreMosse, uint64_t(TurnoIniziale));
      VerificaCoerenza(c.fen);
    }
  }
}

TEST(Fen, EnpassantScriveLaSpintaDoppiaComeUltimaMossa) {
  ASSERT_EQ(aiuti::CaricaFen("4k3/8/8/3Pp3/8/8/8/4K3 w - e6 0 1"), 1);
  EXPECT_EQ(ElencoMosse[0], CreaMossa(C("e7"), C("e5"), TipoPedoneAvanza2));
  EXPECT_EQ(ChiaveHash, aiuti::ChiaveDaZero());
  const uint64_t con_permesso = ChiaveHash;
  ASSERT_EQ(aiuti::CaricaFen("4k3/8/8/3Pp3/8/8/8/4K3 w - - 0 1"), 1);
  EXPECT_EQ(ChiaveHash ^ HashPermessoEnpassantIn[C("e5")], con_permesso);

  ASSERT_EQ(aiuti::CaricaFen("4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1"), 1);
  EXPECT_EQ(ContatoreMosse, 1u);
  EXPECT_EQ(ElencoMosse[1], CreaMossa(C("e2"), C("e4"), TipoPedoneAvanza2));
  EXPECT_EQ(ChiaveHash, aiuti::ChiaveDaZero());

  // Dropped field: neither key nor last move.
  ElencoMosse[0] = 0x77;
  SvuotaScacchiera();
  ASSERT_EQ(CaricaPosizioneDaStringaFen("4k3/8/8/4p3/8/8/8/4K3 w - e6 0 1"), 1);
  EXPECT_EQ(ElencoMosse[0], 0u);  // emptied, not written
  const uint64_t con_campo = ChiaveHash;
  ASSERT_EQ(aiuti::CaricaFen("4k3/8/8/4p3/8/8/8/4K3 w - - 0 1"), 1);
  EXPECT_EQ(ChiaveHash, con_campo);
}

TEST(Fen, ArroccoDoppioLasciaLaChiaveUnaVolta) {
  ASSERT_EQ(aiuti::CaricaFen((Disposizione + " w KK - 0 1").c_str()), 1);
  const uint64_t kk = ChiaveHash;
  ASSERT_EQ(aiuti::CaricaFen((Disposizione + " w K - 0 1").c_str()), 1);
  EXPECT_EQ(ChiaveHash, kk);
  ASSERT_EQ(aiuti::CaricaFen((Disposizione + " w - - 0 1").c_str()), 1);
  EXPECT_EQ(ChiaveHash ^ HashDirittoArrocco[0], kk);
}

// What the board model cannot hold is refused.
TEST(Fen, TestiCheLaScacchieraNonPuoTenere) {
  const Caso casi[] = {
      {"4k3/8/8/8/8/PPPPPPPP/P7/4K3 w - - 0 1", 0},    // nine white pawns
      {"4k3/pppppppp/p7/8/8/8/8/4K3 w - - 0 1", 0},    // nine black pawns
      {"4k3/8/8/8/8/8/NNNNNNNN/NN2K3 w - - 0 1", 1},   // ten knights fit
      {"4k3/8/8/8/8/8/NNNNNNNN/NNN1K3 w - - 0 1", 0},  // eleven do not
      {"4k3/8/8/8/8/8/bbbbbbbb/bbb1K3 b - - 0 1", 0},  // eleven black bishops
      {"4k3/8/8/8/8/8/QQQQQQQQ/QQ2K3 w - - 0 1", 0},   // ten queens
      {"4k3/8/8/8/8/8/8/8 w - - 0 1", 0},              // no white king
      {"8/8/8/8/8/8/8/4K3 w - - 0 1", 0},              // no black king
      {"8/8/8/8/8/8/8/8 w", 0},                        // none at all
      {"4k3/8/8/8/8/8/8/K6K w - - 0 1", 0},            // two white kings
      {"k3k3/8/8/8/8/8/8/4K3 w - - 0 1", 0},           // two black kings
      {"P3k3/8/8/8/8/8/8/4K3 w - - 0 1", 0},           // pawn on rank 8
      {"4k3/8/8/8/8/8/8/p3K3 w - - 0 1", 0},           // pawn on rank 1
      {"4k3/8/8/8/8/8/8/4K3 w K - 0 1", 0},            // right without its rook
      {"4k3/8/8/8/8/8/8/R3K2R w q - 0 1", 0},          // right without king and rook
      {"4k3/8/8/8/8/8/8/R2K3R w KQ - 0 1", 0},         // king off e1
      {"4k3/8/8/3P4/8/8/8/4K3 w - e6 0 1", 0},         // no black pawn on e5
      {"4k3/4p3/8/3Pp3/8/8/8/4K3 w - e6 0 1", 0},      // e7 occupied: no double step
      {"4k3/8/8/8/3p4/8/8/4K3 b - e3 0 1", 0},         // no white pawn on e4
  };
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.fen);
    EXPECT_EQ(aiuti::CaricaFen(c.fen.c_str()), c.esito);
  }
  ASSERT_EQ(aiuti::CaricaFen("4k3/8/8/8/8/8/NNNNNNNN/NN2K3 w - - 0 1"), 1);
  EXPECT_EQ(CampoMateriale(materiale_del_bianco, n_cavalli), 10u);
  EXPECT_EQ(casa_cavallo_bianco[9], C("b1"));
}

// Random and hostile texts: the answer is 0 or 1, and an accepted position is sound and can be
// generated from. The sanitizer build runs this too.
TEST(Fen, TestiCasualiEOstili) {
  std::mt19937_64 rng(20270101);
  const std::string alfabeto = "pnbrqkPNBRQK12345678/ wb-KQkqabcdefgh0369[]\t\n";
  const std::string basi[] = {
      Iniziale, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
      "4k3/8/8/3Pp3/8/8/8/4K3 w - e6 0 1", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1"};
  int accettati = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string t;
    const int modo = i % 3;
    if (modo == 0) {  // any bytes, NUL excluded so the whole length is read
      const size_t n = rng() % 300;
      for (size_t j = 0; j < n; ++j) t += char(1 + rng() % 255);
    } else if (modo == 1) {  // FEN characters in random order
      const size_t n = rng() % 120;
      for (size_t j = 0; j < n; ++j) t += alfabeto[rng() % alfabeto.size()];
    } else {  // a valid text with a few bytes changed, inserted or removed
      t = basi[rng() % 4];
      const int cambi = 1 + int(rng() % 4);
      for (int j = 0; j < cambi && !t.empty(); ++j) {
        const size_t at = rng() % t.size();
        const char ch = rng() % 2 ? alfabeto[rng() % alfabeto.size()] : char(1 + rng() % 255);
        switch (rng() % 3) {
          case 0:
            t[at] = ch;
            break;
          case 1:
            t.insert(t.begin() + long(at), ch);
            break;
          default:
            t.erase(at, 1);
            break;
        }
      }
    }
    const int esito = aiuti::CaricaFen(t.c_str());
    ASSERT_TRUE(esito == 0 || esito == 1) << t;
    if (esito == 1) {
      ++accettati;
      VerificaCoerenza(t);
      Mossa buffer[4096];
      Mossa *fine = ContatoreMosse & 1 ? genera_TutteLeMosse_del_nero(buffer)
                                       : genera_TutteLeMosse_del_bianco(buffer);
      ASSERT_LE(fine - buffer, 4096);
    }
  }
  EXPECT_GT(accettati, 100);  // the mutations keep many texts valid
}

}  // namespace
