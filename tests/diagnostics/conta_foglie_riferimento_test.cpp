// The leaf-counting walk against a reference of its own: a plain 64-character board that keeps
// its own castling rights and en passant square, finds its moves square by square and judges
// each by asking whether its king stands attacked afterwards. Random games are played on both
// side by side; the legal moves must agree at every ply and the leaf counts at depths 1 to 3.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "diagnostics/diagnostica.h"
#include "makemove/aiuti_fai_mossa.h"
#include "takeback/ritira_mossa.h"

namespace {

using aiuti_fai_mossa::Attaccanti;
using aiuti_fai_mossa::DiColore;
using aiuti_fai_mossa::ReDi;
using aiuti_fai_mossa::Tavola;

struct Rif {
  Tavola t;
  int lato;          // 0 white, 1 black to move
  unsigned diritti;  // 1 K, 2 Q, 4 k, 8 q
  int ep;            // the square a double step passed, or -1
};

struct MossaRif {
  int da, a;
  char promozione;  // 'n', 'b', 'r', 'q' or 0
};

std::string Nome(int da, int a, char promozione) {
  std::string s{char('a' + (da & 7)), char('8' - (da >> 3)), char('a' + (a & 7)),
                char('8' - (a >> 3))};
  if (promozione) s += promozione;
  return s;
}

bool Attaccata(const Tavola &t, int s, int da_colore) {
  return Attaccanti(t, s, da_colore) != 0;
}

// Every move of the side to move that obeys how the pieces move, castling included when its
// squares are empty and the king neither stands in check nor crosses an attacked square.
std::vector<MossaRif> PseudoLegali(const Rif &r) {
  std::vector<MossaRif> v;
  const int nemico = 1 - r.lato;
  auto metti = [&](int da, int a) {
    if (!DiColore(r.t[a], r.lato)) v.push_back({da, a, 0});
  };
  for (int s = 0; s < 64; ++s) {
    const char p = r.t[s];
    if (!DiColore(p, r.lato)) continue;
    const int riga = s >> 3, col = s & 7;
    switch (p | 0x20) {
      case 'p': {
        const int avanti = r.lato == 0 ? -1 : 1;
        const bool ultima = riga + avanti == (r.lato == 0 ? 0 : 7);
        auto pedone = [&](int a) {
          if (!ultima)
            v.push_back({s, a, 0});
          else
            for (char n : {'n', 'b', 'r', 'q'}) v.push_back({s, a, n});
        };
        const int uno = s + 8 * avanti;
        if (r.t[uno] == '.') {
          pedone(uno);
          if (riga == (r.lato == 0 ? 6 : 1) && r.t[uno + 8 * avanti] == '.')
            v.push_back({s, uno + 8 * avanti, 0});
        }
        for (int dc : {-1, 1}) {
          if (col + dc < 0 || col + dc > 7) continue;
          const int a = uno + dc;
          if (DiColore(r.t[a], nemico))
            pedone(a);
          else if (a == r.ep)
            v.push_back({s, a, 0});
        }
        break;
      }
      case 'n':
      case 'k': {
        static const int salti[2][8][2] = {
            {{-2, -1}, {-2, 1}, {-1, -2}, {-1, 2}, {1, -2}, {1, 2}, {2, -1}, {2, 1}},
            {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}};
        for (const auto &d : salti[(p | 0x20) == 'k'])
          if (riga + d[0] >= 0 && riga + d[0] < 8 && col + d[1] >= 0 && col + d[1] < 8)
            metti(s, (riga + d[0]) * 8 + col + d[1]);
        break;
      }
      default:
        for (int dr = -1; dr <= 1; ++dr)
          for (int dc = -1; dc <= 1; ++dc) {
            if (!dr && !dc) continue;
            const bool diagonale = dr && dc;
            if (((p | 0x20) == 'b' && !diagonale) || ((p | 0x20) == 'r' && diagonale)) continue;
            for (int rr = riga + dr, cc = col + dc; rr >= 0 && rr < 8 && cc >= 0 && cc < 8;
                 rr += dr, cc += dc) {
              metti(s, rr * 8 + cc);
              if (r.t[rr * 8 + cc] != '.') break;
            }
          }
    }
  }
  const int base = r.lato == 0 ? 56 : 0, re = base + 4;
  const unsigned corto = r.lato == 0 ? 1 : 4, lungo = r.lato == 0 ? 2 : 8;
  if ((r.diritti & (corto | lungo)) && !Attaccata(r.t, re, nemico)) {
    if ((r.diritti & corto) && r.t[base + 5] == '.' && r.t[base + 6] == '.' &&
        !Attaccata(r.t, base + 5, nemico))
      v.push_back({re, base + 6, 0});
    if ((r.diritti & lungo) && r.t[base + 1] == '.' && r.t[base + 2] == '.' &&
        r.t[base + 3] == '.' && !Attaccata(r.t, base + 3, nemico))
      v.push_back({re, base + 2, 0});
  }
  return v;
}

Rif Dopo(const Rif &r, const MossaRif &m) {
  Rif n = r;
  const char p = r.t[m.da];
  const bool pedone = (p | 0x20) == 'p', re = (p | 0x20) == 'k';
  n.t[m.a] = m.promozione ? (r.lato == 0 ? char(m.promozione - 'a' + 'A') : m.promozione) : p;
  n.t[m.da] = '.';
  if (pedone && m.a == r.ep) n.t[m.a + (r.lato == 0 ? 8 : -8)] = '.';
  if (re && (m.a - m.da == 2 || m.da - m.a == 2)) {
    const int base = m.da - 4, corto = m.a > m.da;
    n.t[base + (corto ? 5 : 3)] = n.t[base + (corto ? 7 : 0)];
    n.t[base + (corto ? 7 : 0)] = '.';
  }
  n.ep = pedone && (m.a - m.da == 16 || m.da - m.a == 16) ? (m.a + m.da) / 2 : -1;
  n.diritti =
      unsigned(aiuti_fai_mossa::DirittiDopo(uint64_t(r.diritti) << 7, m.da, m.a, re, r.lato) >> 7);
  n.lato = 1 - r.lato;
  return n;
}

bool LasciaIlReSicuro(const Rif &dopo) {
  return !Attaccata(dopo.t, ReDi(dopo.t, 1 - dopo.lato), dopo.lato);
}

std::vector<MossaRif> Legali(const Rif &r) {
  std::vector<MossaRif> v;
  for (const MossaRif &m : PseudoLegali(r))
    if (LasciaIlReSicuro(Dopo(r, m))) v.push_back(m);
  return v;
}

uint64_t FoglieRif(const Rif &r, int profondita) {
  if (profondita == 0) return 1;
  uint64_t n = 0;
  for (const MossaRif &m : PseudoLegali(r)) {
    const Rif dopo = Dopo(r, m);
    if (LasciaIlReSicuro(dopo)) n += FoglieRif(dopo, profondita - 1);
  }
  return n;
}

// The loaded position, read once; from then on the reference keeps its own state.
Rif DalCaricamento() {
  Rif r{aiuti_fai_mossa::TavolaAttuale(), int(ContatoreMosse & 1),
        unsigned(InfoPosizione >> 7) & 15, -1};
  if (InfoPosizione & permesso_enpassant) {
    const Mossa ultima = ElencoMosse[ContatoreMosse];
    r.ep = int(casa_partenza(ultima) + casa_destinazione(ultima)) / 2;
  }
  return r;
}

std::string NomeDi(Mossa m) {
  const int32_t k = TipoPromozioneMossa[tipo_mossa(m)];
  return Nome(int(casa_partenza(m)), int(casa_destinazione(m)), k == 255 ? 0 : "pnbrqk"[k]);
}

TEST(ContaFoglieRiferimento, PartiteCasualiDaPiuPartenze) {
  const char *const partenze[] = {
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
      "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
      "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
      "n1r1q1b1/1P1P1P1P/8/7k/K7/8/1p1p1p1p/N1R1Q1B1 b - - 0 1",
      // En passant at the root, beside castling on both wings.
      "r3k2r/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/R3K2R w KQkq f6 0 3",
      // Sliders on the kings' lines behind pieces of both colours.
      "4k3/4r3/1b2n3/2P5/q2PB2r/4N3/3B4/R3K2R w KQ - 0 1",
  };
  std::mt19937 caso(20270116);
  int confronti = 0;
  uint64_t foglie_viste = 0;
  for (int partita = 0; partita < 24; ++partita) {
    const char *fen = partenze[partita % 8];
    ASSERT_EQ(aiuti::CaricaFen(fen), 1) << fen;
    Rif r = DalCaricamento();
    for (int ply = 0; ply < 80; ++ply) {
      SCOPED_TRACE(std::string(fen) + " ply " + std::to_string(ply));
      ASSERT_TRUE(aiuti_fai_mossa::TavolaAttuale() == r.t);
      const std::vector<MossaRif> legali = Legali(r);
      std::vector<std::string> attese, trovate;
      for (const MossaRif &m : legali) attese.push_back(Nome(m.da, m.a, m.promozione));
      GeneraMosseLegali();
      for (const Mossa *p = BufferMosseGenerate; p < FineMosseGenerate; ++p)
        trovate.push_back(NomeDi(*p));
      std::sort(attese.begin(), attese.end());
      std::sort(trovate.begin(), trovate.end());
      ASSERT_EQ(trovate, attese);
      if (legali.empty()) break;
      if (ply % 5 == 0) {
        for (int d = 1; d <= 3; ++d) {
          const uint64_t n = FoglieRif(r, d);
          ASSERT_EQ(ContaFoglie(d), n) << "depth " << d;
          foglie_viste += n;
        }
        ++confronti;
      }
      const MossaRif m = legali[caso() % legali.size()];
      const std::string nome = Nome(m.da, m.a, m.promozione);
      const Mossa *p = BufferMosseGenerate;
      while (NomeDi(*p) != nome) ++p;
      ASSERT_EQ(FaiMossa(*p), 1);
      r = Dopo(r, m);
    }
  }
  EXPECT_GT(confronti, 250);
  EXPECT_GT(foglie_viste, 1000000u);
}

}  // namespace
