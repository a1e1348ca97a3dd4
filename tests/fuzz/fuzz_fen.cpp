// The FEN loader on any bytes. It must answer 0 or 1; after 1 the board model must be
// consistent, the legal-move list must build without changing the position, every generated
// move's legality probe must agree with its make routine, and every legal move must make and
// take back cleanly.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "diagnostics/diagnostica.h"
#include "tests/fuzz/stato_posizione.h"
#include "position/posizione.h"
#include "takeback/ritira_mossa.h"

namespace {

constexpr size_t TestoMassimo = 4096;

struct Fotografia {
  uint8_t tipi[65];
  uint64_t info, chiave, pedoni, pli, bianco, nero, occupazione;
  bool operator==(const Fotografia &) const = default;
};

Fotografia Scatta() {
  Fotografia f{};
  // Kind and colour per square: a make and its take-back need not keep the list order.
  for (int s = 0; s < 65; ++s) f.tipi[s] = PezzoIn[s] == CasaVuota ? CasaVuota : PezzoIn[s] & 0xf0;
  f.info = InfoPosizione;
  f.chiave = ChiaveHash;
  f.pedoni = HashPedoni;
  f.pli = ContatoreMosse;
  f.bianco = materiale_del_bianco;
  f.nero = materiale_del_nero;
  f.occupazione = btm_occupazione;
  return f;
}

void Coerente(int32_t dopo_ritira) {
  ControllaPosizione(dopo_ritira);
  if (ReportControlloPosizione.LunghezzaReport != 0) std::abort();
  if (!fuzz::StatoCoerente()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  InizializzaInfoTraiettorie();
  InizializzaDbMobilita();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t n) {
  static char testo[TestoMassimo + 1];
  if (n > TestoMassimo) n = TestoMassimo;
  std::memcpy(testo, dati, n);
  testo[n] = '\0';

  SvuotaScacchiera();
  const int esito = CaricaPosizioneDaStringaFen(testo);
  if (esito != 0 && esito != 1) std::abort();
  if (esito == 0) return 0;

  Coerente(0);
  const Fotografia prima = Scatta();
  GeneraMosseLegali();
  if (!(Scatta() == prima)) std::abort();
  const size_t mosse = size_t(FineMosseGenerate - BufferMosseGenerate);
  if (mosse > size_t(DimensioneBufferMosse)) std::abort();

  // Every generated word: its probe changes nothing and answers what its make routine answers.
  static Mossa generate[CapacitaGeneratore];
  const Mossa *const fine_generate = (ContatoreMosse & 1)
                                         ? genera_TutteLeMosse_del_nero(generate)
                                         : genera_TutteLeMosse_del_bianco(generate);
  for (const Mossa *p = generate; p < fine_generate; ++p) {
    const int risposta = ProvaMossa(*p);
    if (!(Scatta() == prima)) std::abort();
    if (FaiMossa(*p) != risposta) std::abort();
    if (risposta) RitiraUltimaMossa();
    if (!(Scatta() == prima)) std::abort();
  }
  for (size_t i = 0; i < mosse; ++i) {
    const Mossa m = BufferMosseGenerate[i];
    // The list holds only moves that the make routine accepts.
    if (FaiMossa(m) != 1) std::abort();
    Coerente(0);
    RitiraUltimaMossa();
    Coerente(1);
    if (!(Scatta() == prima)) std::abort();
  }
  return 0;
}
