// Reading typed text into the parts of a move.
#include <gtest/gtest.h>

#include <cstring>

#include "clock/campo_comando.h"
#include "clock/interprete.h"

namespace {

// U stands for a part that the text does not give. It is compared like a real value, so a part the
// reader fills in without being told fails the row too: "Nf3" must leave both starting coordinates
// at U.
constexpr int8_t U = ValoreSconosciuto;

// A refused text has its campi written as {}, which makes six zeros. They are never compared, so
// they do not claim a pawn going to a8.
struct Caso {
  const char *testo;
  int32_t accettato;
  // tipo_pezzo, tipo_promozione, colonna_partenza, riga_partenza, colonna_destinazione,
  // riga_destinazione (row 0 is rank 8)
  int8_t campi[6];
};

// Rows: rank 8 is row 0, so rank r is row 8 - r. Files: a is 0.
const Caso casi[] = {
    {"e4", 1, {0, U, U, U, 4, 4}},
    {"E4", 1, {0, U, U, U, 4, 4}},
    {"e2e4", 1, {U, U, 4, 6, 4, 4}},
    {"e2-e4", 1, {U, U, 4, 6, 4, 4}},
    {"Nf3", 1, {1, U, U, U, 5, 5}},
    {"nf3", 1, {1, U, U, U, 5, 5}},
    {"NF3", 1, {1, U, U, U, 5, 5}},
    {"Ng1f3", 1, {1, U, 6, 7, 5, 5}},
    {"ng1-f3", 1, {1, U, 6, 7, 5, 5}},
    {"Nf3+", 1, {1, U, U, U, 5, 5}},
    {"exd5", 1, {0, U, 4, U, 3, 3}},
    {"ed5", 1, {0, U, 4, U, 3, 3}},
    {"Exd5", 1, {0, U, 4, U, 3, 3}},
    {"ed", 1, {0, U, 4, U, 3, U}},
    {"eg", 0, {}},
    {"e8", 1, {0, U, U, U, 4, 0}},
    {"e8Q", 1, {0, 4, U, U, 4, 0}},
    {"e8=Q", 1, {0, 4, U, U, 4, 0}},
    {"e8q", 1, {0, 4, U, U, 4, 0}},
    {"e8N", 1, {0, 1, U, U, 4, 0}},
    {"e8n", 1, {0, 1, U, U, 4, 0}},
    {"e8r", 1, {0, 3, U, U, 4, 0}},
    {"e8B", 1, {0, 2, U, U, 4, 0}},
    {"e8b", 0, {}},
    {"e8K", 1, {0, 5, U, U, 4, 0}},
    {"Bb5", 1, {2, U, U, U, 1, 3}},
    {"B-b5", 1, {2, U, U, U, 1, 3}},
    {"bb5", 1, {0, U, 1, U, 1, 3}},  // the bishop reading comes when the move is matched
    {"bxc3", 1, {0, U, 1, U, 2, 5}},
    {"0-0", 1, {5, U, 4, U, 6, U}},
    {"O-O", 1, {5, U, 4, U, 6, U}},
    {"o-o", 1, {5, U, 4, U, 6, U}},
    {"00", 1, {5, U, 4, U, 6, U}},
    {"0-0-0", 1, {5, U, 4, U, 2, U}},
    {"000", 1, {5, U, 4, U, 2, U}},
    {"0000", 0, {}},
    {"0-0+0-0", 0, {}},
    {"0e", 0, {}},
    {"Ke1g1", 1, {5, U, 4, 7, 6, 7}},
    {"Nbd7", 1, {1, U, 1, U, 3, 1}},
    {"R1e2", 1, {3, U, U, 7, 4, 6}},
    {"Qh4xe1", 1, {4, U, 7, 4, 4, 7}},
    {"e9", 0, {}},
    {"Pe4", 0, {}},
    {"pe4", 0, {}},
    {"e2e4e", 0, {}},
    {"e4Q7", 0, {}},
    {"4e", 0, {}},
    {"Nef", 0, {}},  // a piece letter before two files
    {"CS", 0, {}},
    {"Cs", 0, {}},
    {"N", 0, {}},
    {"e", 0, {}},
    {"4", 0, {}},
    {"+", 0, {}},
    {"==", 0, {}},
    {"e2e4e5", 0, {}},  // a sixth kept character
};

// The reader takes its text from the global comando and leaves its result in DettagliMossa. No
// position is set up here, so an accepted row says only that the text can be read: "e8K" passes,
// though no pawn may become a king.
TEST(LetturaMossa, TestiDigitatiEIlLoroSignificato) {
  for (const Caso &caso : casi) {
    std::snprintf(comando, sizeof comando, "%s", caso.testo);
    // A wrong acceptance ends the whole test at that row, because the fields would then mean
    // nothing; a wrong field is reported and the loop goes on.
    ASSERT_EQ(LeggiDettagliMossaDaComando(), caso.accettato) << caso.testo;
    if (!caso.accettato) continue;
    const StrutturaDettagliMossa &d = DettagliMossa;
    // The order must stay that of campi, since the two arrays are compared by index alone.
    const int8_t letti[6] = {d.tipo_pezzo,    d.tipo_promozione,      d.colonna_partenza,
                             d.riga_partenza, d.colonna_destinazione, d.riga_destinazione};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(letti[i], caso.campi[i]) << caso.testo << " field " << i;
  }
}

}  // namespace
