// The consistency check: silence on a sound position, the exact findings on faulty ones, the
// console report after a make and after a take-back, and the report's bound.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "clock/schermo.h"
#include "diagnostics/diagnostica.h"
#include "platform/scripted/copione.h"
#include "takeback/aiuti_ritira.h"

using namespace aiuti;

namespace {

std::string Report() {
  return std::string(ReportControlloPosizione.TestoReport,
                     size_t(ReportControlloPosizione.LunghezzaReport));
}

TEST(ControlloPosizione, PosizioneSanaNonStampaNulla) {
  for (const char *fen : {FenIniziale, FenKiwipete, "8/8/8/KPp4r/8/8/8/7k w - c6 0 1"}) {
    ASSERT_EQ(CaricaFen(fen), 1);
    copione::Azzera();
    ControllaPosizione(0);
    EXPECT_EQ(ReportControlloPosizione.LunghezzaReport, 0) << fen << ": " << Report();
    EXPECT_EQ(copione::Scritto(), "") << fen;
  }
}

// Each fault is made in the start position; the report must be exactly these lines.
TEST(ControlloPosizione, Reperti) {
  struct Caso {
    const char *nome;
    std::function<void()> guasto;
    const char *atteso;
  };
  const Caso casi[] = {
      {"knight code with another index", [] { PezzoIn[C("b1")] = 0x21; },
       "ControllaPosizione_cavallo_bianco in b1\n"},
      {"king code left on an empty square", [] { PezzoIn[C("e4")] = 0xa0; },
       "nella casa e4 non dovrebbe esserci 5\n"},
      {"key still holds a right that is gone", [] { InfoPosizione &= ~arrocco_corto_bianco; },
       "chiave hash scorretta\n"},
      {"pawn bit missing from its bitboard", [] { btm_pedone_nero &= ~(Bitmap(1) << C("d7")); },
       "(BitmapMioPezzo != btm) ControllaPosizione_pedone_nero in h7\n"},
      {"king square without the king's code", [] { PezzoIn[C("e8")] = 0xa0; },
       "(PezzoIn[CasaMioRe] != MioRe) - ControllaPosizione_re_nero in e8\n"},
      {"king missing from its colour", [] { btm_bianco &= ~(Bitmap(1) << C("e1")); },
       "(!(BitmapMieiPezzi & (1ull<<CasaMioRe))) ControllaPosizione_re_bianco in e1\n"},
      // Two list entries on b1 cancel in the occupancy: b1 and g1 both count as empty.
      {"two knights listed on one square", [] { casa_cavallo_bianco[1] = C("b1"); },
       "ControllaPosizione_cavallo_bianco in b1\n"
       "(BitmapMioPezzo != btm) ControllaPosizione_cavallo_bianco in b1\n"
       "chiave hash scorretta\n"
       "nella casa b1 non dovrebbe esserci 1\n"
       "nella casa g1 non dovrebbe esserci 1\n"},
      {"queen missing from its colour", [] { btm_nero &= ~(Bitmap(1) << C("d8")); },
       "((BitmapMieiPezzi&btm) != btm) ControllaPosizione_donna_nero in d8\n"},
  };
  for (const Caso &caso : casi) {
    ASSERT_EQ(CaricaFen(FenIniziale), 1);
    caso.guasto();
    ControllaPosizione(0);
    EXPECT_EQ(Report(), caso.atteso) << caso.nome;
    EXPECT_EQ(size_t(ReportControlloPosizione.LunghezzaReport),
              std::strlen(ReportControlloPosizione.TestoReport));
  }
}

TEST(ControlloPosizione, StampaIlPlyELaMossa) {
  struct Caso {
    int32_t dopo_ritira;
    const char *riga;
  };
  for (const Caso caso : {Caso{0, "DopoFaiLaMossa 1 pedone avanza2, e2e4\n"},
                          Caso{1, "DopoRitiraMossa 1 pedone avanza2, e2e4\n"}}) {
    ASSERT_EQ(CaricaFen(FenIniziale), 1);
    SalvaPly();
    ASSERT_EQ(FaiMossa(CreaMossa(C("e2"), C("e4"), PedoneAvanza2)), 1);
    if (caso.dopo_ritira) RitiraUltimaMossa();
    PezzoIn[C("a5")] = 0x40;
    copione::Azzera();
    ControllaPosizione(caso.dopo_ritira);
    const std::string atteso =
        "Errore!\n nella casa a5 non dovrebbe esserci 2\n\n" + std::string(caso.riga);
    EXPECT_EQ(copione::Scritto().substr(0, atteso.size()), atteso);
    // The position is drawn again and the cursor goes back to the focus line.
    EXPECT_GT(copione::Scritto().size(), atteso.size());
    EXPECT_EQ(copione::CursoreY(), y_comando);
  }
}

// Every list entry of every kind names a8 with the wrong code: far more than the text holds.
TEST(ControlloPosizione, IlReportSiFermaA4095Caratteri) {
  ASSERT_EQ(CaricaFen(FenIniziale), 1);
  materiale_del_bianco = materiale_del_nero = 0x090a0a0a08;
  for (Casa *lista : {casa_pedone_bianco, casa_pedone_nero}) std::fill(lista, lista + 8, 0);
  for (Casa *lista : {casa_cavallo_bianco, casa_alfiere_bianco, casa_torre_bianco,
                      casa_cavallo_nero, casa_alfiere_nero, casa_torre_nero})
    std::fill(lista, lista + 10, 0);
  for (Casa *lista : {casa_donna_bianco, casa_donna_nero}) std::fill(lista, lista + 9, 0);
  for (Casa q = 0; q < 64; ++q) PezzoIn[q] = 0x60;
  copione::Azzera();
  ControllaPosizione(0);
  EXPECT_EQ(ReportControlloPosizione.LunghezzaReport, DimensioneTestoReport - 1);
  EXPECT_EQ(std::strlen(ReportControlloPosizione.TestoReport), size_t(DimensioneTestoReport - 1));
  EXPECT_NE(copione::Scritto().find(ReportControlloPosizione.TestoReport), std::string::npos);
}

}  // namespace
