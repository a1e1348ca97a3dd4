// The settings reader on any file content. Every value must end within its range, nothing but
// the values may change, and a file that the reader rewrites must read back without a notice.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/fuzz/cartella_propria.h"
#include "clock/impostazioni.h"
#include "platform/scripted/copione.h"

namespace {

Parametro Tabella[NumeroParametri];

std::string Leggi(const char *nome) {
  std::string testo;
  if (std::FILE *f = std::fopen(nome, "rb")) {
    char blocco[4096];
    size_t n;
    while ((n = std::fread(blocco, 1, sizeof blocco, f)) > 0) testo.append(blocco, n);
    std::fclose(f);
  }
  return testo;
}

void Scrivi(const uint8_t *dati, size_t n) {
  std::FILE *f = std::fopen(NomeFileIni, "wb");
  if (f == nullptr) std::abort();
  if (n > 0 && std::fwrite(dati, 1, n, f) != n) std::abort();
  if (std::fclose(f) != 0) std::abort();
}

void ValoriNeiLimiti() {
  for (int n = 0; n < NumeroParametri; ++n) {
    const Parametro &p = ParametroIni[n];
    const Parametro &t = Tabella[n];
    if (p.valore < p.minimo || p.valore > p.massimo) std::abort();
    if (std::strcmp(p.chiave, t.chiave) || std::strcmp(p.descrizione, t.descrizione) ||
        std::strcmp(p.unita, t.unita) || p.predefinito != t.predefinito || p.minimo != t.minimo ||
        p.massimo != t.massimo)
      std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  // The reader works in the current directory: give it one of its own.
  fuzz::EntraInCartellaPropria("settings");
  std::memcpy(Tabella, ParametroIni, sizeof Tabella);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t n) {
  // The copies of earlier inputs: each input's own copy is then the first.
  std::remove(NomeFileIniRiserva);
  Scrivi(dati, n);
  copione::Azzera();
  LeggiIni();
  ValoriNeiLimiti();

  const std::string dopo = Leggi(NomeFileIni);
  if (dopo.size() == n && std::memcmp(dopo.data(), dati, n) == 0) return 0;

  // Rewritten: the text read is kept first, and the new file holds the values in use and
  // brings no notice.
  if (n > 0 && Leggi(NomeFileIniRiserva) != std::string(reinterpret_cast<const char *>(dati), n))
    std::abort();
  int32_t valori[NumeroParametri];
  for (int i = 0; i < NumeroParametri; ++i) valori[i] = ParametroIni[i].valore;
  copione::Azzera();
  LeggiIni();
  if (!copione::Finestre().empty()) std::abort();
  for (int i = 0; i < NumeroParametri; ++i)
    if (ParametroIni[i].valore != valori[i]) std::abort();
  if (Leggi(NomeFileIni) != dopo) std::abort();
  return 0;
}
