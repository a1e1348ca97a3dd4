// The command field and the interpreter: random legal moves lead to a position, then any
// sequence of accepted characters and Enter is typed there. Nothing may crash, and after every
// Enter the board model must be consistent and the legal-move list in bounds.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "tests/fuzz/cartella_propria.h"
#include "clock/aggiudicazione.h"
#include "clock/avvio.h"
#include "clock/campo_comando.h"
#include "clock/interprete.h"
#include "clock/notazione.h"
#include "clock/nuova_partita.h"
#include "clock/schermo.h"
#include "diagnostics/diagnostica.h"
#include "tests/fuzz/mossa_lunga.h"
#include "tests/fuzz/partita_coerente.h"
#include "tests/fuzz/stato_posizione.h"
#include "platform/scripted/copione.h"
#include "takeback/ritira_mossa.h"

namespace {

// What the field accepts; one more value stands for Enter.
constexpr char Ammessi[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-:=";
constexpr unsigned NumeroAmmessi = sizeof Ammessi - 1;

void Verifica() {
  if (!fuzz::PartitaCoerente()) std::abort();
}

// The long form of a move in the command field, as a player could type it.
void ScriviMossa(Mossa m) {
  std::snprintf(comando, sizeof comando, "%s", fuzz::MossaLunga(m).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzz::EntraInCartellaPropria("command");
  copione::Azzera();
  inizializza();
  return 0;
}

// Byte 0: plies to play first; bytes 1-4: the seed that picks them; then one byte per key:
// a character of the field or Enter, and after each Enter the answer to any question.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t n) {
  if (n < 5) return 0;
  copione::Azzera();
  NuovaPartita(FenIniziale);

  std::minstd_rand caso(uint32_t(dati[1]) | uint32_t(dati[2]) << 8 | uint32_t(dati[3]) << 16 |
                        uint32_t(dati[4]) << 24);
  for (unsigned pli = dati[0] % 160; pli > 0; --pli) {
    if (Result[0] != '*' || FineMosseGenerate == BufferMosseGenerate) break;
    ScriviMossa(BufferMosseGenerate[caso() % uint32_t(FineMosseGenerate - BufferMosseGenerate)]);
    copione::Rispondi(RispostaFinestra::No);
    const uint64_t prima = ContatoreMosse;
    InterpretaComando();
    if (ContatoreMosse != prima + 1) std::abort();
    Verifica();
  }

  for (size_t i = 5; i < n; ++i) {
    const unsigned tasto = dati[i] % (NumeroAmmessi + 1);
    if (tasto < NumeroAmmessi) {
      comando_digitazione(Ammessi[tasto]);
      continue;
    }
    if (i + 1 < n) copione::Rispondi(dati[++i] & 1 ? RispostaFinestra::Si : RispostaFinestra::No);
    comando_invio();
    Verifica();
  }
  return 0;
}
