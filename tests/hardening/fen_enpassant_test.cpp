// En passant granted by a FEN text: only after a double step that a legal game could have made.
// Otherwise the capture could uncover the capturer's king along a line through the taken pawn,
// and the legal-move list would hold a move that leaves its own king in check.
#include <gtest/gtest.h>

#include <string>

#include "position/posizione.h"
#include "takeback/ritira_mossa.h"
#include "tests/fuzz/stato_posizione.h"

namespace {

struct Caso {
  const char *nome;
  const char *fen;
  int accettato;
  bool enpassant;
};

void PrintTo(const Caso &c, std::ostream *os) {
  *os << c.nome;
}

class FenEnPassant : public ::testing::TestWithParam<Caso> {
 protected:
  static void SetUpTestSuite() {
    InizializzaInfoTraiettorie();
    InizializzaDbMobilita();
  }
};

TEST_P(FenEnPassant, GrantedOnlyAfterAPossibleDoubleStep) {
  const Caso &c = GetParam();
  SvuotaScacchiera();
  ASSERT_EQ(CaricaPosizioneDaStringaFen(c.fen), c.accettato);
  if (!c.accettato) return;
  EXPECT_EQ((InfoPosizione & permesso_enpassant) != 0, c.enpassant);

  // No listed move leaves the mover's king attacked.
  GeneraMosseLegali();
  for (const Mossa *p = BufferMosseGenerate; p < FineMosseGenerate; ++p) {
    ASSERT_EQ(FaiMossa(*p), 1);
    EXPECT_TRUE(fuzz::StatoCoerente()) << "move type " << tipo_mossa(*p);
    RitiraUltimaMossa();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Casi, FenEnPassant,
    ::testing::Values(
        // Before f7-f5 the queen on h7 would have given check to b1 with Black to move.
        Caso{"QueenWouldHaveChecked", "4k3/7q/8/4Pp2/8/8/8/1K6 w - f6 0 1", 0, false},
        Caso{"QueenWouldHaveCheckedOnAFullBoard",
             "rnbqkbnr/1pppp1pq/8/3pPp2/8/8/4BPPR/RK32R w qq f6 3", 0, false},
        // The mirror: before f2-f4 the queen on h2 would have given check to b8.
        Caso{"BlackQueenWouldHaveChecked", "1k6/8/8/8/4pP2/8/7Q/4K3 b - f3 0 1", 0, false},
        // The same placements without the en passant field are legal positions.
        Caso{"QueenWithoutEnPassant", "4k3/7q/8/4Pp2/8/8/8/1K6 w - - 0 1", 1, false},
        Caso{"BlackQueenWithoutEnPassant", "1k6/8/8/8/4pP2/8/7Q/4K3 b - - 0 1", 1, false},
        // A check that the double step neither gave nor uncovered: it stood before the step,
        // played with the other king in check. Without en passant the position is legal.
        Caso{"CheckBeforeTheStep", "4k3/8/8/3pP3/8/8/8/r3K3 w - d6 0 1", 0, false},
        Caso{"CheckWithoutEnPassant", "4k3/8/8/3pP3/8/8/8/r3K3 w - - 0 1", 1, false},
        // A file that the pawn's start square closed before it and its new square still closes.
        Caso{"FileClosedBeforeAndAfter", "5r2/8/8/4Pp2/8/8/8/k4K2 w - f6 0 1", 1, true},
        // A queen on no line through the taken pawn leaves the grant as it was.
        Caso{"QueenOffTheLines", "q3k3/8/8/4Pp2/8/8/8/1K6 w - f6 0 1", 1, true},
        Caso{"BlackQueenOffTheLines", "1k6/8/8/8/4pP2/8/8/Q3K3 b - f3 0 1", 1, true}),
    [](const ::testing::TestParamInfo<Caso> &info) { return info.param.nome; });

}  // namespace
