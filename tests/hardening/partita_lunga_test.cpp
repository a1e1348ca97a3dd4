// Random legal games typed key by key up to the longest game the program holds, with take-backs
// mixed in and the board model checked after every ply.
#include <random>
#include <string>
#include <vector>

#include "app/banco_app.h"
#include "diagnostics/diagnostica.h"
#include "tests/fuzz/mossa_lunga.h"
#include "tests/fuzz/stato_posizione.h"

namespace {

using banco::Istantanea;

const char AvvisoLimite[] = "the game has reached its longest length: no further move can be made.";

using fuzz::MossaLunga;

bool Cattura(Mossa m) {
  const uint64_t tipo = tipo_mossa(m);
  return (tipo >= PedoneCatturaPedone && tipo <= CatturaEnpassant) ||
         (tipo >= PromozioneACavallo && (tipo - PromozioneACavallo) % 5 != 0);
}

class PartitaLunga : public banco::Programma, public ::testing::WithParamInterface<uint32_t> {
 protected:
  static std::string Report() {
    return std::string(ReportControlloPosizione.TestoReport,
                       size_t(ReportControlloPosizione.LunghezzaReport));
  }
  // The check after every ply: the board model agrees with itself.
  static void Coerente(int32_t dopo_ritira) {
    ControllaPosizione(dopo_ritira);
    ASSERT_EQ(ReportControlloPosizione.LunghezzaReport, 0) << Report();
    ASSERT_TRUE(fuzz::StatoCoerente())
        << "checkers, castling rights or en passant at ply " << ContatoreMosse;
  }
  // One pending No at most: it answers the next fifty-move or repetition question.
  static void UnNoInAttesa() {
    if (copione::RisposteInAttesa() == 0) copione::Rispondi(RispostaFinestra::No);
  }
  void RitiraE_Confronta(const Istantanea &attesa) {
    copione::PremiTasto(VkCancella, 0, CtrlSinistro);
    Esegui();
    ASSERT_TRUE(Istantanea::Prendi() == attesa) << "take-back at ply " << ContatoreMosse;
    ASSERT_EQ(Result[0], '*');
    ASSERT_NO_FATAL_FAILURE(Coerente(1));
  }
};

TEST_P(PartitaLunga, ReachesTheLastPlyAndRefusesTheNext) {
  std::mt19937 caso(GetParam());
  std::vector<Istantanea> prima;  // the position before each ply of the game
  int ritiri = 0;

  for (int passo = 0; passo < 20000 && ContatoreMosse < uint64_t(PliMassimi - 1); ++passo) {
    if (Result[0] != '*') {
      // An ended game: a typed move gets the question, and No leaves everything as it is.
      const Istantanea finita = Istantanea::Prendi();
      UnNoInAttesa();
      Gioca("e4");
      ASSERT_EQ(copione::RisposteInAttesa(), 0u);
      ASSERT_TRUE(Istantanea::Prendi() == finita);
      ASSERT_NE(Result[0], '*');
      // Then the take-back, after Yes to its question.
      copione::Rispondi(RispostaFinestra::Si);
      ASSERT_NO_FATAL_FAILURE(RitiraE_Confronta(prima.back()));
      ASSERT_EQ(copione::RisposteInAttesa(), 0u);
      prima.pop_back();
      ++ritiri;
      continue;
    }
    if (ContatoreMosse > 0 && caso() % 8 == 0) {
      ASSERT_NO_FATAL_FAILURE(RitiraE_Confronta(prima.back()));
      prima.pop_back();
      ++ritiri;
      continue;
    }

    ASSERT_GT(banco::MosseLegali(), 0u);
    std::vector<Mossa> quiete, catture;
    for (const Mossa *p = BufferMosseGenerate; p < FineMosseGenerate; ++p)
      (Cattura(*p) ? catture : quiete).push_back(*p);
    // Few captures: the material that is left keeps the game from ending too soon.
    const std::vector<Mossa> &scelta = quiete.empty() || caso() % 16 == 0 ? catture : quiete;
    const Mossa m = scelta.empty() ? BufferMosseGenerate[0] : scelta[caso() % scelta.size()];

    prima.push_back(Istantanea::Prendi());
    const uint64_t pli = ContatoreMosse;
    UnNoInAttesa();
    copione::SvuotaFinestre();
    Gioca(MossaLunga(m));
    ASSERT_EQ(ContatoreMosse, pli + 1) << MossaLunga(m) << ": " << banco::TestiFinestre()[0];
    ASSERT_EQ(ElencoMosse[ContatoreMosse], m);
    ASSERT_NE(ElencoStringaMossa[ContatoreMosse][0], '\0');
    ASSERT_NO_FATAL_FAILURE(Coerente(0));
  }

  ASSERT_EQ(ContatoreMosse, uint64_t(PliMassimi - 1));
  EXPECT_GT(ritiri, 0);
  EXPECT_EQ(copione::FinestreInattese(), 0u);

  // Ply 512 would pass every per-ply table: refused with its notice, nothing changed.
  if (Result[0] != '*') {
    copione::Rispondi(RispostaFinestra::Si);
    ASSERT_NO_FATAL_FAILURE(RitiraE_Confronta(prima.back()));
    prima.pop_back();
    UnNoInAttesa();
    Gioca(MossaLunga(BufferMosseGenerate[0]));
    ASSERT_EQ(ContatoreMosse, uint64_t(PliMassimi - 1));
  }
  ASSERT_GT(banco::MosseLegali(), 0u);
  const Istantanea ultima = Istantanea::Prendi();
  copione::SvuotaFinestre();
  Gioca(MossaLunga(BufferMosseGenerate[0]));
  EXPECT_TRUE(Istantanea::Prendi() == ultima);
  ASSERT_EQ(copione::Finestre().size(), 1u);
  EXPECT_EQ(copione::Finestre()[0].testo, AvvisoLimite);
  ASSERT_NO_FATAL_FAILURE(Coerente(0));

  // The whole game reaches the file.
  Premi(VkLettera('S'), AltSinistro);
  const std::string pgn = banco::LeggiFile("game.pgn");
  EXPECT_NE(pgn.find("[PlyCount \"511\"]"), std::string::npos);
  EXPECT_NE(pgn.find(std::string(" 256. ") + ElencoStringaMossa[511]), std::string::npos) << pgn;
}

INSTANTIATE_TEST_SUITE_P(Semi, PartitaLunga, ::testing::Values(1u, 7u, 2027u),
                         [](const auto &info) { return "Seed" + std::to_string(info.param); });

}  // namespace
