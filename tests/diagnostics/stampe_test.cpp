// The debug printers and the key-table self-check.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "clock/chiaroscuro.h"
#include "clock/interprete.h"
#include "diagnostics/diagnostica.h"
#include "platform/scripted/copione.h"
#include "takeback/aiuti_ritira.h"

using namespace aiuti;

namespace {

// Binary mode keeps each "\r\n" as written, so the exact comparisons below see both characters. An
// empty file and one that cannot be opened both give an empty string.
std::string LeggiFile(const char *nome) {
  std::ifstream f(nome, std::ios::binary);
  std::ostringstream o;
  o << f.rdbuf();
  return o.str();
}

TEST(Stampe, DettagliMossaConValoriSconosciuti) {
  // The last four values are start column, start row, destination column and destination row.
  // Columns count from a = 0 and rows from the eighth rank = 0, so column 4 prints as e and row 4
  // as 8 - 4 = 4.
  DettagliMossa = {Pedone, ValoreSconosciuto, ValoreSconosciuto, ValoreSconosciuto, 4, 4};
  copione::Azzera();
  ScriviDettagliMossa();
  EXPECT_EQ(copione::Scritto(),
            "\ntipo pezzo: Pedone\ntipo promozione: valore sconosciuto\n"
            "colonna partenza: valore sconosciuto\nriga partenza: valore sconosciuto\n"
            "colonna destinazione: e\nriga destinazione: 4\n");
  DettagliMossa = {Re, Donna, 7, 0, 0, 7};
  copione::Azzera();
  ScriviDettagliMossa();
  EXPECT_EQ(copione::Scritto(),
            "\ntipo pezzo: Re\ntipo promozione: Donna\ncolonna partenza: h\nriga partenza: 8\n"
            "colonna destinazione: a\nriga destinazione: 1\n");
}

TEST(Stampe, BitDiUnCodicePezzo) {
  struct Caso {
    uint8_t codice;
    const char *atteso;
  };
  // Bits print lowest first, O for set, in groups of four, one and three. For 0x13, bits 0 and 1
  // give OO__, bit 4 gives O (black) and bits 5 to 7 give ___.
  const Caso casi[] = {
      {0xff, "nessun pezzo\tOOOO\tO\tOOO\n"},
      {0x13, "Pedone nero\tOO__\tO\t___\n"},
      {0xa0, "Re bianco\t____\t_\tO_O\n"},
      {0x62, "Torre bianco\t_O__\t_\tOO_\n"},
  };
  for (const Caso &caso : casi) {
    copione::Azzera();
    StampaBitmapPezzo(caso.codice);
    EXPECT_EQ(copione::Scritto(), caso.atteso) << int(caso.codice);
  }
}

TEST(Stampe, EsadecimaleComeCostante) {
  copione::Azzera();
  StampaEsadecimale(255);
  StampaEsadecimale(0x0123456789abcdefull);
  EXPECT_EQ(copione::Scritto(), "0x00000000000000ffull0x0123456789abcdefull");
}

TEST(Stampe, MosseGenerateInDibag) {
  // Stalemate: the queen covers g8, g7 and h7 but does not attack h8, so the legal list is empty.
  ASSERT_EQ(CaricaFen("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1"), 1);
  GeneraMosseLegali();
  ASSERT_EQ(FineMosseGenerate, BufferMosseGenerate);
  StampaMosseGenerate();
  EXPECT_EQ(LeggiFile("dibag.txt"), "");

  ASSERT_EQ(CaricaFen(aiuti::FenIniziale), 1);
  GeneraMosseLegali();
  StampaMosseGenerate();
  const std::string testo = LeggiFile("dibag.txt");
  std::string atteso;
  for (const Mossa *p = BufferMosseGenerate; p < FineMosseGenerate; ++p)
    atteso += std::string(StringaTipoMossa[tipo_mossa(*p)]) + ' ' + StringaCasa[casa_partenza(*p)] +
              ' ' + StringaCasa[casa_destinazione(*p)] + "\r\n";
  EXPECT_EQ(testo, atteso);
  // The expected text above takes its names from the shared string tables; these literal lines pin
  // the wording itself.
  EXPECT_NE(testo.find("pedone avanza2 e2 e4\r\n"), std::string::npos);
  EXPECT_NE(testo.find("sposta cavallo g1 f3\r\n"), std::string::npos);
}

TEST(Stampe, ChiaviPrecombinateCoerenti) {
  copione::Azzera();
  ControllaChiaviHash();
  EXPECT_EQ(copione::Scritto(), "");
}

}  // namespace
