// The all-moves generator against a naive reference on random positions: every legal move is
// written, every written word is a pseudo-legal move with the right type, and in check every
// word other than a king move takes away the attack of each checker.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "position/aiuti_posizione.h"

namespace {

// A plain board: kind (0..5) and colour per square, kind -1 for empty.
struct Pezzo {
  // The defaults make `{}` an empty square, which is how squares are cleared below. An empty
  // square also has colour 0, the same as White, so the kind has to be tested along with the
  // colour.
  int tipo = -1, colore = 0;
};
using Tavola = std::vector<Pezzo>;

Tavola DallaPosizione() {
  Tavola t(64);
  for (int s = 0; s < 64; ++s)
    if (PezzoIn[s] != CasaVuota) t[s] = {int(PezzoIn[s] >> 5), int(PezzoIn[s] >> 4 & 1)};
  return t;
}

bool Dentro(int r, int c) {
  return r >= 0 && r < 8 && c >= 0 && c < 8;
}

const int Cavallo8[8][2] = {{-2, -1}, {-2, 1}, {-1, -2}, {-1, 2}, {1, -2}, {1, 2}, {2, -1}, {2, 1}};
// Serves both as the king's steps and as the directions of the sliding pieces; a direction is
// diagonal when both parts are nonzero.
const int Re8[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};

bool Attaccata(const Tavola &t, int s, int da_colore) {
  // Looks outward from the target for a piece of `da_colore` that could reach it. What stands on
  // the target itself is never read, so the answer also holds for empty squares, as castling
  // needs.
  const int r = s >> 3, c = s & 7;
  // A white pawn attacks towards row - 1, so it stands on row + 1 of its target.
  const int rp = da_colore == 0 ? r + 1 : r - 1;
  for (int dc : {-1, 1})
    if (Dentro(rp, c + dc)) {
      const Pezzo &p = t[rp * 8 + c + dc];
      if (p.tipo == 0 && p.colore == da_colore) return true;
    }
  for (const auto &d : Cavallo8)
    if (Dentro(r + d[0], c + d[1])) {
      const Pezzo &p = t[(r + d[0]) * 8 + c + d[1]];
      if (p.tipo == 1 && p.colore == da_colore) return true;
    }
  for (const auto &d : Re8) {
    if (Dentro(r + d[0], c + d[1])) {
      const Pezzo &p = t[(r + d[0]) * 8 + c + d[1]];
      if (p.tipo == 5 && p.colore == da_colore) return true;
    }
    const bool diagonale = d[0] != 0 && d[1] != 0;
    for (int rr = r + d[0], cc = c + d[1]; Dentro(rr, cc); rr += d[0], cc += d[1]) {
      const Pezzo &p = t[rr * 8 + cc];
      // Empty squares let the ray go on. The first piece met decides: a queen or the matching
      // slider of the right colour attacks, and anything else blocks what lies behind it.
      if (p.tipo < 0) continue;
      if (p.colore == da_colore && (p.tipo == 4 || p.tipo == (diagonale ? 2 : 3))) return true;
      break;
    }
  }
  return false;
}

int CasaDelRe(const Tavola &t, int colore) {
  // Gives -1 when there is no such king. Callers use the result as a square without testing it, so
  // the board must hold a king of that colour; FenCasuale places both.
  for (int s = 0; s < 64; ++s)
    if (t[s].tipo == 5 && t[s].colore == colore) return s;
  return -1;
}

// The board after a move word of colour `lato` (no legality test).
Tavola Dopo(Tavola t, Mossa m, int lato) {
  // `t` is a copy, so the caller's board stays as it was.
  const int da = int(casa_partenza(m)), a = int(casa_destinazione(m)), tipo = int(tipo_mossa(m));
  // A castling word holds only the king's squares, so the rook is moved here: from column 7 to 5
  // for type 1, from column 0 to 3 for type 2. The king then moves like any other piece.
  if (tipo == 1 || tipo == 2) {
    const int riga = lato == 0 ? 56 : 0;
    const int torre_da = riga + (tipo == 1 ? 7 : 0), torre_a = riga + (tipo == 1 ? 5 : 3);
    t[torre_a] = t[torre_da];
    t[torre_da] = {};
  }
  // En passant is the one capture whose victim is not on the destination: it stands one row behind
  // it, at a + 8 for White and a - 8 for Black.
  if (tipo == 40) t[lato == 0 ? a + 8 : a - 8] = {};
  t[a] = t[da];
  t[da] = {};
  // Promotion types come in blocks of five per new piece, one for each value of the captured kind.
  // Type 59 gives 1 + 18 / 5 = 4, a queen.
  if (tipo >= 41) t[a].tipo = 1 + (tipo - 41) / 5;
  return t;
}

// Pseudo-legal words with their types; castling when the right is held and not in check.
std::set<Mossa> PseudoLegali(const Tavola &t, int lato) {
  // A set, because the reference makes no claim about the order of the words; only membership is
  // compared.
  std::set<Mossa> r;
  auto aggiungi = [&](int da, int a, uint64_t tipo) { r.insert(CreaMossa(da, a, tipo)); };
  const int nemico = 1 - lato;
  for (int s = 0; s < 64; ++s) {
    if (t[s].tipo < 0 || t[s].colore != lato) continue;
    const int k = t[s].tipo, rr = s >> 3, cc = s & 7;
    if (k == 0) {
      const int avanti = lato == 0 ? -1 : 1, ultima = lato == 0 ? 0 : 7,
                seconda = lato == 0 ? 6 : 1;
      // `v` is the captured kind, and 0 stands both for a plain step and for taking a pawn. Off
      // the last row the column tells them apart: same column is type 4, another column type 10.
      // On the last row no pawn can be captured, so 0 there means a step.
      auto pedone = [&](int a, int v) {
        if ((a >> 3) == ultima) {
          for (int n = 1; n <= 4; ++n) aggiungi(s, a, 41 + 5 * (n - 1) + v);
        } else {
          aggiungi(s, a, v == 0 && (a & 7) == cc ? 4 : 10 + v);
        }
      };
      // Needs a pawn that is not on its last row, since `uno` indexes the board without a test.
      // FenCasuale keeps pawns on rows 1 to 6.
      const int uno = (rr + avanti) * 8 + cc;
      if (t[uno].tipo < 0) {
        pedone(uno, 0);
        const int due = (rr + 2 * avanti) * 8 + cc;
        // The row is tested first, so t[due] is read only from the starting row, where `due` is
        // surely on the board.
        if (rr == seconda && t[due].tipo < 0) aggiungi(s, due, 3);
      }
      for (int dc : {-1, 1}) {
        if (!Dentro(rr + avanti, cc + dc)) continue;
        const int a = (rr + avanti) * 8 + cc + dc;
        if (t[a].tipo >= 0 && t[a].colore == nemico) pedone(a, t[a].tipo);
        if ((InfoPosizione & permesso_enpassant) && t[a].tipo < 0) {
          // The pawn that can be taken is the one that moved last, and it must stand directly
          // behind the empty target. For White on e5 with target d6 (19), 19 + 8 = 27 is d5.
          const Casa preso = casa_destinazione(ElencoMosse[ContatoreMosse]);
          if (int(preso) == a - 8 * avanti) aggiungi(s, a, 40);
        }
      }
      continue;
    }
    auto verso = [&](int a) {
      if (t[a].tipo < 0)
        aggiungi(s, a, 4 + k);
      else if (t[a].colore == nemico)
        aggiungi(s, a, 10 + 5 * k + t[a].tipo);
    };
    if (k == 1 || k == 5) {
      for (const auto &d : k == 1 ? Cavallo8 : Re8)
        if (Dentro(rr + d[0], cc + d[1])) verso((rr + d[0]) * 8 + cc + d[1]);
      continue;
    }
    for (const auto &d : Re8) {
      const bool diagonale = d[0] != 0 && d[1] != 0;
      if ((k == 2 && !diagonale) || (k == 3 && diagonale)) continue;
      for (int r2 = rr + d[0], c2 = cc + d[1]; Dentro(r2, c2); r2 += d[0], c2 += d[1]) {
        // The move is added before the test for a piece, so the first blocker still counts as a
        // capture when it is an enemy.
        verso(r2 * 8 + c2);
        if (t[r2 * 8 + c2].tipo >= 0) break;
      }
    }
  }
  const bool in_scacco = Attaccata(t, CasaDelRe(t, lato), nemico);
  // Neither the squares between king and rook nor the attacked ones are looked at here; Legale
  // does that, so that words the generator may write are not rejected.
  if (!in_scacco) {
    if (InfoPosizione & (lato == 0 ? arrocco_corto_bianco : arrocco_corto_nero))
      r.insert(lato == 0 ? 0x1FBC : 0x1184);
    if (InfoPosizione & (lato == 0 ? arrocco_lungo_bianco : arrocco_lungo_nero))
      r.insert(lato == 0 ? 0x2EBC : 0x2084);
  }
  return r;
}

bool Legale(const Tavola &t, Mossa m, int lato) {
  const int tipo = int(tipo_mossa(m)), re = CasaDelRe(t, lato);
  if (tipo == 1 || tipo == 2) {
    const int riga = lato == 0 ? 56 : 0;
    // Columns that must be empty, by castling type; -1 fills the unused place. Long castling also
    // needs column 1 empty, though only the rook passes over it, so that square is not tested for
    // attack.
    const int vuote[2][3] = {{5, 6, -1}, {1, 2, 3}};
    for (int q : vuote[tipo - 1])
      if (q >= 0 && t[riga + q].tipo >= 0) return false;
    const int passa = riga + (tipo == 1 ? 5 : 3);
    // The king may not start on or cross an attacked square. The square where it lands is covered
    // by the general test on the board after the move.
    if (Attaccata(t, re, 1 - lato) || Attaccata(t, passa, 1 - lato)) return false;
  }
  const Tavola dopo = Dopo(t, m, lato);
  return !Attaccata(dopo, CasaDelRe(dopo, lato), 1 - lato);
}

// Does any of the given checkers still attack the king after the move?
bool ScaccoRimane(const Tavola &t, Mossa m, int lato, const std::vector<int> &scacchi) {
  const Tavola dopo = Dopo(t, m, lato);
  const int re = CasaDelRe(dopo, lato);
  for (int c : scacchi) {
    // The checker is gone when its square is empty, as after en passant, or holds a piece of the
    // moving side.
    if (dopo[c].tipo < 0 || dopo[c].colore == lato) continue;  // captured
    Tavola solo(64);
    solo[c] = dopo[c];
    for (int s = 0; s < 64; ++s)  // blockers stay, other enemy pieces become neutral blockers
      if (s != c && dopo[s].tipo >= 0) solo[s] = {3, lato};
    solo[re] = dopo[re];
    if (Attaccata(solo, re, 1 - lato)) return true;
  }
  return false;
}

std::string FenCasuale(std::mt19937_64 &rng) {
  char tav[64];
  std::fill(tav, tav + 64, '.');
  // Draws squares until one is free; pawns are kept off the first and last rows. At most 25
  // squares are ever in use, so the loop always finds one.
  auto libera = [&](bool pedone) {
    for (;;) {
      const int s = int(rng() % 64);
      if (tav[s] == '.' && (!pedone || (s >= 8 && s < 56))) return s;
    }
  };
  const bool arrocchi = rng() % 2;
  if (arrocchi) {
    tav[60] = 'K';
    tav[4] = 'k';
    // Each rook is left out about one time in three, so the castling rights vary between boards.
    for (int s : {56, 63})
      if (rng() % 3) tav[s] = 'R';
    for (int s : {0, 7})
      if (rng() % 3) tav[s] = 'r';
  } else {
    tav[libera(false)] = 'K';
    tav[libera(false)] = 'k';
  }
  // Often an en passant set-up: the pawn that advanced two squares, an enemy pawn beside it,
  // the squares it passed kept free.
  const bool nero = rng() % 2;
  // `nero` means Black is to move, so the pawn that just advanced is white and on row 4. For one
  // on e4 (36), `passo` leads back to e3 (44) and e2 (52).
  const int riga_pedone = nero ? 4 : 3;  // row of the pawn that just advanced
  const char pedone = nero ? 'P' : 'p';
  const int passo = nero ? 8 : -8;  // from its square back towards where it came from
  if (rng() % 3 == 0) {
    const int c = int(rng() % 8), accanto = c == 0 ? 1 : c == 7 ? 6 : c + (rng() % 2 ? 1 : -1);
    const int s = riga_pedone * 8 + c;
    if (tav[s] == '.' && tav[riga_pedone * 8 + accanto] == '.' && tav[s + passo] == '.' &&
        tav[s + 2 * passo] == '.') {
      tav[s] = pedone;
      tav[riga_pedone * 8 + accanto] = nero ? 'p' : 'P';
      // The 'x' keeps later pieces off the two squares the pawn passed over. The marks are turned
      // back into empty squares before the FEN is written.
      tav[s + passo] = tav[s + 2 * passo] = 'x';
    }
  }
  const char *pezzi = "PNBRQpnbrq";
  const int n = 2 + int(rng() % 14);
  for (int i = 0; i < n; ++i) {
    const char p = pezzi[rng() % 10];
    tav[libera(p == 'P' || p == 'p')] = p;
  }
  std::replace(tav, tav + 64, 'x', '.');
  std::string fen;
  for (int r = 0; r < 8; ++r) {
    int vuote = 0;
    for (int c = 0; c < 8; ++c) {
      const char p = tav[r * 8 + c];
      if (p == '.') {
        ++vuote;
        continue;
      }
      // Writes the pending count of empty squares before a piece; the same is done at the end of
      // the row, so an empty row becomes "8".
      if (vuote) fen += char('0' + vuote);
      vuote = 0;
      fen += p;
    }
    if (vuote) fen += char('0' + vuote);
    if (r < 7) fen += '/';
  }
  fen += nero ? " b " : " w ";
  std::string diritti;
  // Rights follow from where the pieces ended up, so a king and rook placed at home by chance get
  // them too.
  if (tav[60] == 'K' && tav[63] == 'R') diritti += 'K';
  if (tav[60] == 'K' && tav[56] == 'R') diritti += 'Q';
  if (tav[4] == 'k' && tav[7] == 'r') diritti += 'k';
  if (tav[4] == 'k' && tav[0] == 'r') diritti += 'q';
  fen += diritti.empty() ? "-" : diritti;
  // An en passant target where the pawn that advanced stands.
  std::string ep = "-";
  // A new draw before each column, so the search often stops early and many boards with a suitable
  // pawn still get "-".
  for (int c = 0; c < 8 && rng() % 2; ++c)
    if (tav[riga_pedone * 8 + c] == pedone) {
      ep = std::string(1, char('a' + c)) + (nero ? '3' : '6');
      break;
    }
  fen += " " + ep + " 0 1";
  return fen;
}

TEST(Riferimento, GeneratoreControUnRiferimentoIngenuo) {
  // The fixed seed makes every run test the same positions, so a failure can be repeated from the
  // FEN in the trace.
  std::mt19937_64 rng(7);
  int provate = 0, in_scacco = 0, con_enpassant = 0;
  for (int i = 0; i < 6000; ++i) {
    const std::string fen = FenCasuale(rng);
    // Not every random board is a position the loader accepts; the others are skipped and do not
    // count as tried.
    if (aiuti::CaricaFen(fen.c_str()) != 1) continue;
    SCOPED_TRACE(fen);
    ++provate;
    const int lato = int(ContatoreMosse & 1);
    const Tavola t = DallaPosizione();
    const std::vector<Mossa> scritte = aiuti::GeneraTutte();
    const std::set<Mossa> insieme(scritte.begin(), scritte.end());
    // The set drops repeated words, so a smaller size means that the generator wrote some word
    // twice.
    ASSERT_EQ(insieme.size(), scritte.size()) << "duplicate words";
    const std::set<Mossa> pseudo = PseudoLegali(t, lato);
    for (Mossa m : scritte) ASSERT_TRUE(pseudo.count(m)) << "not pseudo-legal: " << std::hex << m;
    // Together with the loop above, this brackets the output between the legal and the
    // pseudo-legal moves. The generator may leave out an illegal word or write it, and both pass.
    for (Mossa m : pseudo)
      if (Legale(t, m, lato)) {
        ASSERT_TRUE(insieme.count(m)) << "legal, missing: " << std::hex << m;
      }
    std::vector<int> scacchi;
    // A value of 64 or more in a checker field means that there is no such checker.
    for (Casa c : {casa_scacco1(InfoPosizione), casa_scacco2(InfoPosizione)})
      if (c < 64) scacchi.push_back(int(c));
    if (!scacchi.empty()) {
      ++in_scacco;
      for (Mossa m : scritte)
        if (t[casa_partenza(m)].tipo != Re) {
          ASSERT_FALSE(ScaccoRimane(t, m, lato, scacchi)) << "no answer: " << std::hex << m;
        }
    }
    if (InfoPosizione & permesso_enpassant) ++con_enpassant;
  }
  // Lower bounds on what was really exercised. Without them the test could pass with nearly all
  // boards skipped, or with hardly any checks or en passant among them.
  EXPECT_GT(provate, 2000);
  EXPECT_GT(in_scacco, 300);
  EXPECT_GT(con_enpassant, 20);
}

}  // namespace
