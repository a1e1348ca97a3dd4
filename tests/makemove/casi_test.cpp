// The make routines on hand-picked positions: pins, king safety, castling, en passant,
// promotions, castling rights, the half-move clock and the checker fields. Every case is also
// judged against the reference board (a refusal must leave every global bit for bit).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "aiuti_fai_mossa.h"

namespace {

using namespace aiuti_fai_mossa;
using aiuti::C;

// Nothing here ties the move type to what stands on the two squares. A row with the wrong type is
// caught later, when the test looks for the whole move in the generator's output.
constexpr Mossa M(const char *da, const char *a, TipoMossa tipo) {
  return CreaMossa(C(da), C(a), tipo);
}

// Marks a field the row does not judge. It is negative, so it cannot be mistaken for a square, a
// set of rights or a clock value; 0 is a real expectation in most of these fields.
constexpr int Qualsiasi = -1;
// Unlike Qualsiasi this is a demand: the checker field must hold no square at all.
constexpr Casa Nessuna = NessunaCasa;

// Rows fill the fields by position, so their order here is part of the table. A row may stop after
// esito, and the remaining fields then keep Qualsiasi and are not compared.
struct Caso {
  const char *nome;
  const char *fen;
  // At least one move is needed, because the test takes the last element without looking at the
  // size.
  std::vector<Mossa> mosse;  // all but the last are made first, and must be made
  // 1 when the move is made, 0 when it is refused. With 0 the fields below are not read.
  int esito;                 // answer of the last make
  // The moved piece, when it gives check itself, belongs in scacco1, and an uncovered slider or a
  // castled rook in scacco2. En passant is the special case: a slider uncovered on a diagonal is
  // expected in scacco1 (g2 in en_passant_uncovers_diagonal), one uncovered on the rank in scacco2
  // (a5 in en_passant_uncovers_rank).
  int scacco1 = Qualsiasi, scacco2 = Qualsiasi;
  int diritti = Qualsiasi;          // bits 7-10 after the move, as the FEN letters' bits
  // 1 needs an enemy pawn directly beside the arrival square, not just a double step: e2-e4 gives
  // 1 with a black pawn on d4 and 0 with one on c4. A pinned neighbour still counts.
  int enpassant = Qualsiasi;        // permesso_enpassant after the move
  int semimosse_prima = Qualsiasi;  // half-move clock forced before the last move
  int semimosse_dopo = Qualsiasi;
};

// DirittiDopo ties bit 7 to h1, 8 to a1, 9 to h8 and 10 to a8. A rook leaving a1 with all four
// rights present turns 0x780 into 0x680, which the table writes as K | k | q.
constexpr int K = int(arrocco_corto_bianco), Q = int(arrocco_lungo_bianco),
              k = int(arrocco_corto_nero), q = int(arrocco_lungo_nero);

// clang-format off
const Caso Casi[] = {
    // Pins.
    {"bishop_takes_its_pinner", "7k/8/8/8/1b6/8/3B4/4K3 w - - 0 1", {M("d2", "b4",
     AlfiereCatturaAlfiere)}, 1},
    {"pinned_bishop_leaves_diagonal", "7k/8/8/8/1b6/8/3B4/4K3 w - - 0 1", {M("d2", "e3",
     SpostaAlfiere)}, 0},
    {"pinned_rook_along_file", "4r2k/8/8/8/8/8/4R3/4K3 w - - 0 1", {M("e2", "e5", SpostaTorre)}, 1},
    {"pinned_rook_takes_pinner", "4r2k/8/8/8/8/8/4R3/4K3 w - - 0 1", {M("e2", "e8",
     TorreCatturaTorre)}, 1, C("e8"), Nessuna},
    {"pinned_rook_off_file", "4r2k/8/8/8/8/8/4R3/4K3 w - - 0 1", {M("e2", "d2", SpostaTorre)}, 0},
    {"pinned_knight_moves", "7k/4q3/8/8/8/2p5/4N3/4K3 w - - 0 1", {M("e2", "g3", SpostaCavallo)},
     0},
    {"pinned_knight_captures", "7k/4q3/8/8/8/2p5/4N3/4K3 w - - 0 1", {M("e2", "c3",
     CavalloCatturaPedone)}, 0},
    {"black_pinned_queen_off_line", "4k3/8/4q3/8/8/8/8/3KR3 b - - 0 1", {M("e6", "d6",
     SpostaDonna)}, 0},

    // Checker fields of piece moves.
    {"bishop_discovers_rook_and_checks", "4k3/8/8/8/4B3/8/8/K3R3 w - - 0 1", {M("e4", "c6",
     SpostaAlfiere)}, 1, C("c6"), C("e1")},
    {"rook_discovers_bishop", "k7/1R6/8/8/8/8/8/4K2B w - - 0 1", {M("b7", "b1", SpostaTorre)}, 1,
     Nessuna, C("h1")},
    {"knight_discovers_queen_on_diagonal", "7k/8/8/8/3N4/8/1Q6/4K3 w - - 0 1", {M("d4", "f5",
     SpostaCavallo)}, 1, Nessuna, C("b2")},
    {"knight_checks_and_discovers_rook", "4k3/8/8/8/4N3/8/8/K3R3 w - - 0 1", {M("e4", "d6",
     SpostaCavallo)}, 1, C("d6"), C("e1")},
    {"line_blocked_no_direct_check", "4k3/4p3/8/8/R7/8/8/K7 w - - 0 1", {M("a4", "e4",
     SpostaTorre)}, 1, Nessuna, Nessuna},

    // Castling rights by rooks and captures of rooks.
    {"rook_h1xh8_takes_both_short_rights", "4k2r/8/8/8/8/8/8/4K2R w Kk - 0 1", {M("h1", "h8",
     TorreCatturaTorre)}, 1, C("h8"), Nessuna, 0},
    {"knight_takes_a8_rook_with_right", "r3k2r/8/1N6/8/8/8/8/4K3 w kq - 0 1", {M("b6", "a8",
     CavalloCatturaTorre)}, 1, Nessuna, Nessuna, k},
    {"knight_takes_a8_rook_without_right", "r3k2r/8/1N6/8/8/8/8/4K3 w k - 0 1", {M("b6", "a8",
     CavalloCatturaTorre)}, 1, Nessuna, Nessuna, k},
    {"rook_leaves_h1", "4k3/8/8/8/8/8/8/4K2R w K - 0 1", {M("h1", "h5", SpostaTorre)}, 1, Qualsiasi,
     Qualsiasi, 0},
    {"rook_leaves_a1_after_its_right", "4k3/8/8/8/8/8/8/R3K2R w K - 0 1", {M("a1", "a5",
     SpostaTorre)}, 1, Qualsiasi, Qualsiasi, K},
    {"black_rook_leaves_a8", "r3k2r/8/8/8/8/8/8/4K3 b kq - 0 1", {M("a8", "a5", SpostaTorre)}, 1,
     Qualsiasi, Qualsiasi, k},

    // Half-move clock at 127: the next quiet piece, king or castling move gives 0, no other bit.
    {"clock_wraps_piece", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {M("a1", "b1", SpostaTorre)}, 1,
     Nessuna, Nessuna, K | k | q, 0, 127, 0},
    {"clock_wraps_king", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", {M("e1", "d1", SpostaRe)}, 1, Qualsiasi,
     Qualsiasi, 0, 0, 127, 0},
    {"clock_wraps_castling", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", {MossaArroccoLungoNero}, 1,
     Nessuna, Nessuna, K | Q, 0, 127, 0},
    {"clock_advances", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", {M("e1", "d1", SpostaRe)}, 1, Qualsiasi,
     Qualsiasi, Qualsiasi, Qualsiasi, 126, 127},

    // Pawns: double steps and en passant.
    {"double_step_grants", "4k3/8/8/8/3p4/8/4P3/4K3 w - - 0 1", {M("e2", "e4", PedoneAvanza2)}, 1,
     Nessuna, Nessuna, 0, 1},
    {"double_step_without_neighbour", "4k3/8/8/8/2p5/8/4P3/4K3 w - - 0 1", {M("e2", "e4",
     PedoneAvanza2)}, 1, Nessuna, Nessuna, 0, 0},
    {"edge_double_step_does_not_wrap", "4k3/8/8/7p/8/8/P7/4K3 w - - 0 1", {M("a2", "a4",
     PedoneAvanza2)}, 1, Nessuna, Nessuna, 0, 0},
    {"black_edge_double_step_does_not_wrap", "4k3/7p/8/8/P7/8/8/4K3 b - - 0 1", {M("h7", "h5",
     PedoneAvanza2)}, 1, Nessuna, Nessuna, 0, 0},
    {"grant_to_a_pinned_pawn_then_refused", "7k/8/8/8/3p4/8/4P3/B3K3 w - - 0 1", {M("e2", "e4",
     PedoneAvanza2), M("d4", "e3", CatturaEnpassant)}, 0},
    {"double_step_replaces_permission", "4k3/4p3/8/3P4/1p6/8/P7/4K3 w - - 0 1", {M("a2", "a4",
     PedoneAvanza2), M("e7", "e5", PedoneAvanza2)}, 1, Nessuna, Nessuna, 0, 1},
    {"en_passant_exposes_king_on_rank", "4k3/8/8/KPp4r/8/8/8/8 w - c6 0 1", {M("b5", "c6",
     CatturaEnpassant)}, 0},
    {"black_en_passant_exposes_king_on_rank", "8/8/8/8/R2Pp2k/8/8/K7 b - d3 0 1", {M("e4", "d3",
     CatturaEnpassant)}, 0},
    {"en_passant_uncovers_diagonal", "k7/8/8/3pP3/8/8/6B1/4K3 w - d6 0 1", {M("e5", "d6",
     CatturaEnpassant)}, 1, C("g2"), Nessuna, 0, 0},
    {"black_en_passant_uncovers_diagonal", "4k3/6b1/8/8/3Pp3/8/8/K7 b - d3 0 1", {M("e4", "d3",
     CatturaEnpassant)}, 1, C("g7"), Nessuna, 0, 0},
    {"en_passant_pawn_checks", "8/2k5/8/3pP3/8/8/8/4K3 w - d6 0 1", {M("e5", "d6",
     CatturaEnpassant)}, 1, C("d6"), Nessuna},
    {"en_passant_uncovers_rank", "8/8/8/R2pP2k/8/8/8/4K3 w - d6 0 1", {M("e5", "d6",
     CatturaEnpassant)}, 1, Nessuna, C("a5")},
    {"any_move_ends_permission", "4k3/8/8/8/3pP3/8/8/4K2N b - e3 0 1", {M("e8", "d7", SpostaRe)}, 1,
     Qualsiasi, Qualsiasi, 0, 0},
    {"pawn_move_resets_clock", "4k3/8/8/8/8/8/4P3/4K3 w - - 50 1", {M("e2", "e3", SpostaPedone)}, 1,
     Qualsiasi, Qualsiasi, Qualsiasi, 0, Qualsiasi, 0},

    // King moves.
    {"king_steps_behind_itself_on_check_line", "4k3/8/8/8/8/8/8/r2K4 w - - 0 1", {M("d1", "e1",
     SpostaRe)}, 0},
    {"king_takes_defended_piece", "4k3/8/8/8/8/2b5/3p4/4K3 w - - 0 1", {M("e1", "d2",
     ReCatturaPedone)}, 0},
    {"king_takes_rook_on_h8_with_right", "r3k2r/6K1/8/8/8/8/8/8 w kq - 0 1", {M("g7", "h8",
     ReCatturaTorre)}, 1, Nessuna, Nessuna, q},
    {"king_takes_rook_on_h8_without_right", "r3k2r/6K1/8/8/8/8/8/8 w q - 0 1", {M("g7", "h8",
     ReCatturaTorre)}, 1, Nessuna, Nessuna, q},
    {"king_move_drops_both_rights", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {M("e1", "e2",
     SpostaRe)}, 1, Nessuna, Nessuna, k | q},
    {"king_discovers_rook", "4k3/8/8/8/8/8/4K3/4R3 w - - 0 1", {M("e2", "d3", SpostaRe)}, 1,
     Nessuna, C("e1")},
    {"king_capture_resets_clock", "4k3/8/8/8/8/8/3n4/4K3 w - - 30 1", {M("e1", "d2",
     ReCatturaCavallo)}, 1, Nessuna, Nessuna, 0, 0, Qualsiasi, 0},
    {"king_move_ends_permission", "4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1", {M("e8", "e7", SpostaRe)}, 1,
     Nessuna, Nessuna, 0, 0},

    // Castling.
    {"short_castling_into_attack", "4k1r1/8/8/8/8/8/8/4K2R w K - 0 1", {MossaArroccoCortoBianco},
     0},
    {"short_castling_through_attack", "4kr2/8/8/8/8/8/8/4K2R w K - 0 1", {MossaArroccoCortoBianco},
     0},
    {"short_castling_across_a_piece", "4k3/8/8/8/8/8/8/4K1NR w K - 0 1", {MossaArroccoCortoBianco},
     0},
    {"long_castling_b1_attacked_is_fine", "1r2k3/8/8/8/8/8/8/R3K3 w Q - 0 1",
     {MossaArroccoLungoBianco}, 1, Nessuna, Nessuna, 0},
    {"long_castling_across_b1", "4k3/8/8/8/8/8/8/RN2K3 w Q - 0 1", {MossaArroccoLungoBianco}, 0},
    {"long_castling_through_d1", "3rk3/8/8/8/8/8/8/R3K3 w Q - 0 1", {MossaArroccoLungoBianco}, 0},
    {"long_castling_drops_both_rights", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1",
     {MossaArroccoLungoBianco}, 1, Nessuna, Nessuna, k | q},
    {"short_castling_drops_both_rights", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1",
     {MossaArroccoCortoBianco}, 1, Nessuna, Nessuna, k | q},
    {"black_short_castling", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", {MossaArroccoCortoNero}, 1,
     Nessuna, Nessuna, K | Q},
    {"black_long_castling_into_attack", "r3k3/8/8/8/8/8/8/2R1K3 b q - 0 1", {MossaArroccoLungoNero},
     0},
    {"castled_rook_checks", "5k2/8/8/8/8/8/8/4K2R w K - 0 1", {MossaArroccoCortoBianco}, 1, Nessuna,
     C("f1")},
    {"black_castled_rook_checks", "r3k3/8/8/8/8/8/8/3K4 b q - 0 1", {MossaArroccoLungoNero}, 1,
     Nessuna, C("d8")},
    {"castled_rook_blocked", "5k2/5p2/8/8/8/8/8/4K2R w K - 0 1", {MossaArroccoCortoBianco}, 1,
     Nessuna, Nessuna},
    {"castling_ends_permission", "r3k3/8/8/8/3pP3/8/8/4K3 b q e3 0 1", {MossaArroccoLungoNero}, 1,
     Nessuna, Nessuna, 0, 0},

    // Promotions: the new piece checks alone unless another slider is really uncovered.
    {"queen_on_file_checks_alone", "8/4P3/8/8/8/8/4k3/K7 w - - 0 1", {M("e7", "e8",
     PromozioneADonna)}, 1, C("e8"), Nessuna},
    {"rook_on_file_checks_alone", "8/4P3/8/8/8/8/4k3/K7 w - - 0 1", {M("e7", "e8",
     PromozioneATorre)}, 1, C("e8"), Nessuna},
    {"knight_checks", "8/4P3/5k2/8/8/8/8/K7 w - - 0 1", {M("e7", "e8", PromozioneACavallo)}, 1,
     C("e8"), Nessuna},
    {"black_queen_on_file_checks_alone", "8/4K3/8/8/8/8/4p3/k7 b - - 0 1", {M("e2", "e1",
     PromozioneADonna)}, 1, C("e1"), Nessuna},
    {"rook_capture_beside_king", "3n4/3kP3/8/8/8/8/8/K7 w - - 0 1", {M("e7", "d8",
     PromozioneATorreCatturaCavallo)}, 1, C("d8"), Nessuna},
    {"rook_capture_with_real_discovery", "3n4/3kP2R/8/8/8/8/8/K7 w - - 0 1", {M("e7", "d8",
     PromozioneATorreCatturaCavallo)}, 1, C("d8"), C("h7")},
    {"bishop_capture_on_diagonal", "6n1/5P2/8/3k4/8/8/8/K7 w - - 0 1", {M("f7", "g8",
     PromozioneAdAlfiereCatturaCavallo)}, 1, C("g8"), Nessuna},
    {"pinned_pawn_steps", "3n1b2/4P3/8/2K5/8/8/8/7k w - - 0 1", {M("e7", "e8", PromozioneADonna)},
     0},
    {"pinned_pawn_steps_to_knight", "3n1b2/4P3/8/2K5/8/8/8/7k w - - 0 1", {M("e7", "e8",
     PromozioneACavallo)}, 0},
    {"pinned_pawn_takes_other_piece", "3n1b2/4P3/8/2K5/8/8/8/7k w - - 0 1", {M("e7", "d8",
     PromozioneADonnaCatturaCavallo)}, 0},
    {"pinned_pawn_takes_pinner", "3n1b2/4P3/8/2K5/8/8/8/7k w - - 0 1", {M("e7", "f8",
     PromozioneADonnaCatturaAlfiere)}, 1},
    {"promotion_takes_h8_rook_with_rights", "r3k2r/6P1/8/8/8/8/8/1K6 w kq - 0 1", {M("g7", "h8",
     PromozioneACavalloCatturaTorre)}, 1, Nessuna, Nessuna, q},
    {"promotion_takes_h8_rook_without_right", "r3k2r/6P1/8/8/8/8/8/1K6 w q - 0 1", {M("g7", "h8",
     PromozioneACavalloCatturaTorre)}, 1, Nessuna, Nessuna, q},
    {"black_promotion_takes_a1_rook", "4k3/8/8/8/8/8/1p6/R3K2R b KQ - 0 1", {M("b2", "a1",
     PromozioneADonnaCatturaTorre)}, 1, C("a1"), Nessuna, K},
    {"promotion_ends_permission_and_clock", "4k3/1P6/8/3pP3/8/8/8/4K3 w - d6 57 1", {M("b7", "b8",
     PromozioneADonna)}, 1, C("b8"), Nessuna, 0, 0, Qualsiasi, 0},
};
// clang-format on

void PrintTo(const Caso &c, std::ostream *os) {
  *os << c.nome;
}

// The position lives in globals that outlast a test, and this fixture resets nothing. Each case
// therefore has to load its own FEN first.
class CasiFaiMossa : public ::testing::TestWithParam<Caso> {};

// Judges the last move of a row twice: Giudica compares the whole model with the reference board,
// then the row's own values are compared with the state word. The second check does not depend on
// the reference, so a mistake shared by the make routine and the reference still shows.
TEST_P(CasiFaiMossa, AnswerStateAndWholeModel) {
  const Caso &c = GetParam();
  ASSERT_EQ(aiuti::CaricaFen(c.fen), 1) << c.fen;
  // Makes all moves but the last. Writing i + 1 on the left avoids size() - 1, which would wrap to
  // a huge number on an empty list. A row with one move skips the loop;
  // double_step_replaces_permission makes a2-a4 here and leaves e7-e5 to be judged.
  for (size_t i = 0; i + 1 < c.mosse.size(); ++i) ASSERT_EQ(FaiMossa(c.mosse[i]), 1) << i;
  const Mossa m = c.mosse.back();
  // Forced only now because the earlier makes rewrite the clock. The value goes in unshifted, into
  // the seven bits below the castling rights, so it must lie between 0 and 127: 128 would set bit
  // 7, a castling right.
  if (c.semimosse_prima != Qualsiasi)
    InfoPosizione = (InfoPosizione & ~MascheraSemimosse) | uint64_t(c.semimosse_prima);
  // Generated after the earlier moves and the clock change, since the list belongs to the position
  // being judged.
  const std::vector<Mossa> generate = aiuti::GeneraTutte();
  // Refused moves must be found too: the generator also writes moves that expose the king, such as
  // the pinned rook's e2-d2, and leaves their refusal to the make routine.
  ASSERT_NE(std::find(generate.begin(), generate.end(), m), generate.end())
      << "the generator does not write this move";

  // The snapshot and the reference must both be taken before the make, because they read the
  // position globals that it rewrites.
  const Istantanea prima = aiuti::Fotografa();
  // An even ContatoreMosse means White is to move, an odd one Black. In
  // grant_to_a_pinned_pawn_then_refused the first move has made it odd, so d4xe3 is judged as
  // Black's.
  const Atteso atteso = Riferimento(m, InfoPosizione, int(ContatoreMosse & 1));
  std::string errori;
  const int r = FaiDopoLaProva(m, prima, errori);
  // Stops here on a wrong answer, since the comparisons below would then describe a different
  // outcome from the one the row expects.
  ASSERT_EQ(r, c.esito);
  // Joins the probe's complaints with those of Giudica, so one failure prints both. For a refused
  // move, Giudica compares the position with the snapshot.
  EXPECT_EQ(errori + Giudica(m, r, atteso, prima), "");
  // After a refusal the state word is still the one from before the move, so there are no results
  // to compare.
  if (r == 0) return;
  if (c.scacco1 != Qualsiasi) {
    // Giudica compares the checkers as a set and fixes the field only for the piece that moved.
    // For an uncovered slider, such as g2 after e5xd6, this line and the next check decide which
    // field must hold it.
    EXPECT_EQ(casa_scacco1(InfoPosizione), Casa(c.scacco1));
  }
  if (c.scacco2 != Qualsiasi) {
    EXPECT_EQ(casa_scacco2(InfoPosizione), Casa(c.scacco2));
  }
  if (c.diritti != Qualsiasi) {
    // Compares all four rights at once, so a right lost by mistake fails as surely as one kept by
    // mistake.
    EXPECT_EQ(InfoPosizione & MascheraArrocchi, uint64_t(c.diritti));
  }
  if (c.enpassant != Qualsiasi) {
    EXPECT_EQ(bool(InfoPosizione & permesso_enpassant), bool(c.enpassant));
  }
  if (c.semimosse_dopo != Qualsiasi) {
    EXPECT_EQ(semimosse(InfoPosizione), uint64_t(c.semimosse_dopo));
  }
}

// The row names become test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Casi, CasiFaiMossa, ::testing::ValuesIn(Casi),
                         [](const auto &info) { return std::string(info.param.nome); });

// The exact key changes of a make, checked beyond the recomputation from scratch.
TEST(ChiaviFaiMossa, DoubleStepAddsEnPassantKeyAndMovesOnlyThePawnKey) {
  // The black pawn on d4 matters: it will stand beside e4, and without it no en passant permission
  // would arise and the last comparison would fail.
  ASSERT_EQ(aiuti::CaricaFen("4k3/8/8/8/3p4/8/4P3/4K3 w - - 0 1"), 1);
  const uint64_t chiave = ChiaveHash, pedoni = HashPedoni;
  ASSERT_EQ(FaiMossa(M("e2", "e4", PedoneAvanza2)), 1);
  // Index 36 is e4: squares count from a8 = 0, so row 4 times 8 plus file 4. One table entry
  // covers both the pawn leaving e2 and its arrival on e4.
  EXPECT_EQ(HashPedoni, pedoni ^ HashSpostaPedone2In[36]);
  // The permission key goes into the full key only; the pawn key above must not contain it.
  EXPECT_EQ(ChiaveHash, chiave ^ HashSpostaPedone2In[36] ^ HashPermessoEnpassantIn[36]);
}

// One knight on d3 can take a knight on e5 or a pawn on c5, so the two halves differ only in the
// square and the kind of piece captured.
TEST(ChiaviFaiMossa, OnlyPawnCapturesChangeThePawnKey) {
  ASSERT_EQ(aiuti::CaricaFen("4k3/8/8/2p1n3/8/3N4/8/4K3 w - - 0 1"), 1);
  const Istantanea prima = aiuti::Fotografa();
  ASSERT_EQ(FaiMossa(M("d3", "e5", CavalloCatturaCavallo)), 1);
  EXPECT_EQ(HashPedoni, prima.hash_pedoni);
  // Without this the knight would already be on e5 and Black would be to move, so the second
  // capture would not start from d3.
  Ripristina(prima);
  ASSERT_EQ(FaiMossa(M("d3", "c5", CavalloCatturaPedone)), 1);
  // XOR undoes itself: applying the captured pawn's own entry again takes it out of the key.
  EXPECT_EQ(HashPedoni, prima.hash_pedoni ^ hash_pedone_nero_in[C("c5")]);
}

// Pawns listed a2, b2, e7, d2, e2 and one queen: promoting e7 appends queen 0x81 and moves the
// last pawn (e2) into index 2.
TEST(ListePromozione, NewPieceAppendedLastPawnFillsTheGap) {
  aiuti::PreparaTabelle();
  SvuotaScacchiera();
  // Placed by hand because the order of insertion sets the list indexes: e7 must get index 2, with
  // d2 and e2 after it. Loading a FEN, which starts from rank 8, would list e7 first.
  for (const char *s : {"a2", "b2", "e7", "d2", "e2"}) inserisci_pedone_bianco(C(s));
  inserisci_donna_bianco(C("a1"));
  inserisci_re_bianco(C("h1"));
  inserisci_re_nero(C("a8"));
  InfoPosizione = NessunoScacco;
  // Zero is even, which makes White the side to move.
  ContatoreMosse = 0;
  // From the lowest byte up: 5 pawns, no knights, bishops or rooks, 1 queen. The top two bytes
  // hold 2, the queen's heavy-piece weight, and 9, her points; pawns add no points.
  ASSERT_EQ(Materiale(materiale_del_bianco), 0x0902000100000005ull);

  ASSERT_EQ(FaiMossa(M("e7", "e8", PromozioneADonna)), 1);
  // 0x81 holds type 4, the queen, from bit 5 up, a clear bit 4 for White, and list index 1 in the
  // low four bits.
  EXPECT_EQ(PezzoIn[C("e8")], 0x81u);
  EXPECT_EQ(casa_donna_bianco[1], C("e8"));
  EXPECT_EQ(casa_pedone_bianco[2], C("e2"));
  // The pawn on e2 had index 4 and code 0x04. List entry and square code must change together, or
  // a later capture on e2 would look up the wrong entry.
  EXPECT_EQ(PezzoIn[C("e2")], 0x02u);
  EXPECT_EQ(ContaPezzi(materiale_del_bianco, Pedone), 4u);
  EXPECT_EQ(ContaPezzi(materiale_del_bianco, Donna), 2u);
  EXPECT_EQ(CampoMateriale(materiale_del_bianco, peso_pezzi_pesanti), 4u);
  // Two queens at 9 points each; the four remaining pawns count 0.
  EXPECT_EQ(CampoMateriale(materiale_del_bianco, punti_materiale), 18u);
  // Each list is read only up to its count, so whatever remains in pawn index 4 is not judged.
  EXPECT_EQ(Invarianti(), "");
}

// The promoting pawn is itself the last entry, index 2, so filling the gap from the end must leave
// a2 and b2 with their indexes.
TEST(ListePromozione, LastListedPawnMovesNoOtherPawn) {
  aiuti::PreparaTabelle();
  SvuotaScacchiera();
  for (const char *s : {"a2", "b2", "e7"}) inserisci_pedone_bianco(C(s));
  inserisci_re_bianco(C("h1"));
  inserisci_re_nero(C("a8"));
  InfoPosizione = NessunoScacco;
  ContatoreMosse = 0;
  ASSERT_EQ(FaiMossa(M("e7", "e8", PromozioneACavallo)), 1);
  EXPECT_EQ(casa_pedone_bianco[0], C("a2"));
  EXPECT_EQ(casa_pedone_bianco[1], C("b2"));
  // 0x00 is a real code, the white pawn with index 0, so an empty square has to be marked by some
  // other value.
  EXPECT_EQ(PezzoIn[C("a2")], 0x00u);
  EXPECT_EQ(PezzoIn[C("b2")], 0x01u);
  // Type 1, the knight, with index 0: the first entry in a list that was empty.
  EXPECT_EQ(PezzoIn[C("e8")], 0x20u);
  EXPECT_EQ(Invarianti(), "");
}

// Capturing an earlier entry of a list moves the last one into its index.
TEST(ListeCattura, LastEntryFillsTheCapturedIndex) {
  // Black rooks listed a3, c3, g3 (FEN order); a1xa3 takes index 0.
  ASSERT_EQ(aiuti::CaricaFen("4k3/8/8/8/8/r1r3r1/8/R6K w - - 0 1"), 1);
  // Removing index 0 leaves a gap, which g3, the last entry at index 2, fills. Its code drops from
  // 0x72 to 0x70, where bit 4 marks Black.
  ASSERT_EQ(FaiMossa(M("a1", "a3", TorreCatturaTorre)), 1);
  EXPECT_EQ(ContaPezzi(materiale_del_nero, Torre), 2u);
  EXPECT_EQ(casa_torre_nero[0], C("g3"));
  EXPECT_EQ(PezzoIn[C("g3")], 0x70u);
  // An entry that is neither captured nor last keeps its index and its code.
  EXPECT_EQ(casa_torre_nero[1], C("c3"));
  EXPECT_EQ(PezzoIn[C("c3")], 0x71u);
  EXPECT_EQ(Invarianti(), "");
}

}  // namespace
