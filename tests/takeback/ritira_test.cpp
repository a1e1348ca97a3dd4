// Take-back: every move type of both colours undone exactly, the list-order cases, the castling
// and pawn-key particulars.

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <string>

#include "takeback/aiuti_ritira.h"

using namespace aiuti;

namespace {

// Positions that between them reach all 60 move types for both colours within two plies.
const char *const FenCopertura[] = {
    FenKiwipete,
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
    "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1",
    "4k3/8/8/8/3Pp3/8/8/4K3 b - d3 0 1",
};

// White to move, castling and en passant absent; each is also played mirrored, Black to move.
const char *const FenCoperturaSpecchiate[] = {
    // Every promotion, with and without capture.
    "n1r1b1q1/1P1P1P1P/8/8/8/8/8/K6k w - - 0 1",
    // A pawn, a knight, a bishop and a rook take each kind.
    "7k/8/8/p1nb1rq1/1P2P2P/8/8/K7 w - - 0 1",
    "7k/8/2n1b3/1q3r2/3N4/5p2/8/K7 w - - 0 1",
    "7k/6q1/1r6/2n5/3B4/2p1b3/8/K7 w - - 0 1",
    "7k/3q4/8/3p4/1n1R1b2/8/3r4/K7 w - - 0 1",
    // The king takes each kind.
    "7k/8/8/3p4/3K4/8/8/8 w - - 0 1",
    "7k/8/8/3n4/3K4/8/8/8 w - - 0 1",
    "7k/8/8/3b4/3K4/8/8/8 w - - 0 1",
    "7k/8/8/4r3/3K4/8/8/8 w - - 0 1",
    "7k/8/8/3q4/3K4/8/8/8 w - - 0 1",
};

// The same position seen from the other side: ranks reversed, colours exchanged, Black to move.
std::string Specchia(const std::string &fen) {
  const std::string campo = fen.substr(0, fen.find(' '));
  std::string righe[8];
  int r = 0;
  for (const char c : campo) {
    if (c == '/')
      ++r;
    else
      righe[r] += std::isupper(static_cast<unsigned char>(c)) ? char(std::tolower(c))
                                                              : char(std::toupper(c));
  }
  std::string specchio;
  for (int i = 7; i >= 0; --i) specchio += righe[i] + (i ? "/" : "");
  return specchio + " b - - 0 1";
}

struct Copertura {
  std::array<std::array<bool, NumeroTipiMossa>, 2> visto{};
  int errori = 0;
};

// Tries every generated move to the given depth; after each take-back the position must be the
// one before the make, up to list order, with coherent index bits.
void Percorri(int profondita, Copertura &c, const std::string &fen) {
  if (profondita == 0 || c.errori > 10) return;
  const std::vector<Mossa> mosse = GeneraTutte();
  SalvaPly();
  const Stato prima = Leggi();
  const int lato = ContatoreMosse & 1;
  for (const Mossa m : mosse) {
    if (!FaiMossa(m)) continue;
    c.visto[lato][tipo_mossa(m)] = true;
    EXPECT_EQ(ElencoMosse[ContatoreMosse], m);
    Percorri(profondita - 1, c, fen);
    RitiraUltimaMossa();
    const std::string indici = IndiciIncoerenti();
    if (!(Leggi() == prima) || !indici.empty() || ElencoMosse[ContatoreMosse + 1] != m) {
      ADD_FAILURE() << fen << ": " << Nome(m) << " at ply " << ContatoreMosse << ' ' << indici;
      ++c.errori;
    }
  }
}

TEST(Ritira, OgniTipoDiEntrambiIColoriRipristinaLaPosizione) {
  Copertura c;
  std::vector<std::string> fen(std::begin(FenCopertura), std::end(FenCopertura));
  for (const char *bianco : FenCoperturaSpecchiate) {
    fen.push_back(bianco);
    fen.push_back(Specchia(bianco));
  }
  for (const std::string &f : fen) {
    ASSERT_EQ(CaricaFen(f.c_str()), 1) << f;
    Percorri(2, c, f);
  }
  for (int lato = 0; lato < 2; ++lato)
    for (int t = 1; t < NumeroTipiMossa; ++t)
      EXPECT_TRUE(c.visto[lato][t]) << "colour " << lato << " never made type " << t;
}

// Square lists a8 first: b8 is knight 0, g8 knight 1, d5 knight 2.
TEST(Ritira, CavalloCatturatoTornaUltimoDellaLista) {
  ASSERT_EQ(CaricaFen("1n4nk/8/8/3n4/8/8/8/1R5K w - - 0 1"), 1);
  ASSERT_EQ(casa_cavallo_nero[0], C("b8"));
  ASSERT_EQ(casa_cavallo_nero[2], C("d5"));
  const Stato prima = Leggi();
  SalvaPly();
  ASSERT_EQ(FaiMossa(CreaMossa(C("b1"), C("b8"), TorreCatturaCavallo)), 1);
  RitiraUltimaMossa();
  EXPECT_EQ(Leggi(), prima);
  EXPECT_EQ(casa_cavallo_nero[2], C("b8"));
  EXPECT_EQ(PezzoIn[C("b8")], 0x32u);
  EXPECT_EQ(casa_cavallo_nero[0], C("d5"));
  EXPECT_EQ(PezzoIn[C("d5")], 0x30u);
  EXPECT_EQ(casa_cavallo_nero[1], C("g8"));
  EXPECT_EQ(IndiciIncoerenti(), "");
}

// The promoted queen starts as entry 1; Black takes queen 0 and the take-back appends it, so the
// promoted queen is entry 0 when its own promotion is taken back.
TEST(Ritira, PromozioneRitirataQuandoLaDonnaPromossaNonEUltima) {
  ASSERT_EQ(CaricaFen("8/P7/7k/8/8/8/1q6/Q6K w - - 0 1"), 1);
  const Stato prima = Leggi();
  SalvaPly();
  ASSERT_EQ(FaiMossa(CreaMossa(C("a7"), C("a8"), PromozioneADonna)), 1);
  ASSERT_EQ(casa_donna_bianco[1], C("a8"));
  SalvaPly();
  ASSERT_EQ(FaiMossa(CreaMossa(C("b2"), C("a1"), DonnaCatturaDonna)), 1);
  RitiraUltimaMossa();
  ASSERT_EQ(casa_donna_bianco[0], C("a8"));
  ASSERT_EQ(casa_donna_bianco[1], C("a1"));
  RitiraUltimaMossa();
  EXPECT_EQ(Leggi(), prima);
  EXPECT_EQ(casa_donna_bianco[0], C("a1"));
  EXPECT_EQ(PezzoIn[C("a1")], 0x80u);
  EXPECT_EQ(PezzoIn[C("a8")], CasaVuota);
  EXPECT_EQ(IndiciIncoerenti(), "");
}

TEST(Ritira, ArroccoNonLeggeLaParolaDellaMossa) {
  struct Caso {
    const char *fen;
    Mossa mossa;
  };
  const Caso casi[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", MossaArroccoCortoBianco},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", MossaArroccoLungoBianco},
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", MossaArroccoCortoNero},
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", MossaArroccoLungoNero},
  };
  for (const Caso &caso : casi) {
    ASSERT_EQ(CaricaFen(caso.fen), 1);
    const Stato prima = Leggi();
    SalvaPly();
    ASSERT_EQ(FaiMossa(caso.mossa), 1) << caso.fen;
    const bool nero = !(ContatoreMosse & 1);
    // The slot of the move's type, called with a word that names other squares altogether.
    (nero ? ritira_mossa_del_nero : ritira_mossa_del_bianco)[tipo_mossa(caso.mossa)](
        CreaMossa(C("d4"), C("h5"), tipo_mossa(caso.mossa)));
    EXPECT_EQ(Leggi(), prima) << caso.fen << ' ' << Nome(caso.mossa);
    EXPECT_EQ(IndiciIncoerenti(), "");
  }
}

// The pawn key comes from the stack only where a pawn moved or was taken.
TEST(Ritira, HashPedoniDallaPilaSoloSeUnPedoneEntra) {
  struct Caso {
    Mossa mossa;
    bool pedone;
  };
  const Caso casi[] = {
      {CreaMossa(C("g1"), C("f3"), SpostaCavallo), false},
      {CreaMossa(C("e2"), C("e4"), PedoneAvanza2), true},
      {CreaMossa(C("e2"), C("e3"), SpostaPedone), true},
  };
  for (const Caso &caso : casi) {
    ASSERT_EQ(CaricaFen(FenIniziale), 1);
    const uint64_t hash_pedoni = HashPedoni;
    SalvaPly();
    backup_HashPedoni[0] = ~hash_pedoni;
    ASSERT_EQ(FaiMossa(caso.mossa), 1);
    RitiraUltimaMossa();
    EXPECT_EQ(HashPedoni, caso.pedone ? ~hash_pedoni : hash_pedoni) << Nome(caso.mossa);
  }
}

TEST(Ritira, EnpassantRimetteIlPedoneDietroLaDestinazione) {
  struct Caso {
    const char *fen;
    Mossa mossa;
    Casa catturato;
    CodicePezzo pedone_catturato;  // kind and colour bits
  };
  const Caso casi[] = {
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", CreaMossa(C("e5"), C("d6"), CatturaEnpassant), C("d5"),
       0x10},
      {"4k3/8/8/8/3Pp3/8/8/4K3 b - d3 0 1", CreaMossa(C("e4"), C("d3"), CatturaEnpassant), C("d4"),
       0x00},
  };
  for (const Caso &caso : casi) {
    ASSERT_EQ(CaricaFen(caso.fen), 1);
    const Stato prima = Leggi();
    SalvaPly();
    ASSERT_EQ(FaiMossa(caso.mossa), 1) << caso.fen;
    EXPECT_EQ(PezzoIn[caso.catturato], CasaVuota);
    RitiraUltimaMossa();
    EXPECT_EQ(Leggi(), prima) << caso.fen;
    EXPECT_EQ(PezzoIn[casa_destinazione(caso.mossa)], CasaVuota);
    EXPECT_EQ(PezzoIn[caso.catturato] & 0xf0, caso.pedone_catturato);
  }
}

}  // namespace
