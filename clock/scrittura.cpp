#include "clock/scrittura.h"

#include <cstdarg>
#include <cstring>

#include "clock/schermo.h"

namespace {

void AvvisaFileNonScritto(const FileInScrittura &f) {
  InMessaggio = 0;
  if (f.avviso != nullptr)
    AggiungiAMessaggio("%s", f.avviso);
  else
    AggiungiAMessaggio("the file %s could not be written.", f.nome);
  MostraMessaggio(TipoFinestra::Avviso);
}

}  // namespace

bool ApriInScrittura(FileInScrittura &f, const char *nome, bool sostituzione, const char *avviso) {
  f.nome = nome;
  f.avviso = avviso;
  f.errore = false;
  f.temporaneo[0] = '\0';
  const char *percorso = nome;
  if (sostituzione) {
    std::snprintf(f.temporaneo, sizeof f.temporaneo, "%s.tmp", nome);
    percorso = f.temporaneo;
  }
  // Binary mode: the line ends are written as CR LF by ScriviInFile on every platform.
  f.file = std::fopen(percorso, "wb");
  if (f.file == nullptr) {
    f.errore = true;
    AvvisaFileNonScritto(f);
    return false;
  }
  return true;
}

void ScriviInFile(FileInScrittura &f, const char *formato, ...) {
  if (f.file == nullptr || f.errore) return;
  char testo[1024];
  va_list argomenti;
  va_start(argomenti, formato);
  int n = std::vsnprintf(testo, sizeof testo, formato, argomenti);
  va_end(argomenti);
  if (n < 0) {
    f.errore = true;
    return;
  }
  size_t lunghezza =
      static_cast<size_t>(n) < sizeof testo ? static_cast<size_t>(n) : sizeof testo - 1;
  size_t inizio = 0;
  for (size_t i = 0; i <= lunghezza; ++i) {
    if (i == lunghezza || testo[i] == '\n') {
      if (i > inizio && std::fwrite(testo + inizio, 1, i - inizio, f.file) != i - inizio)
        f.errore = true;
      if (i < lunghezza && std::fwrite("\r\n", 1, 2, f.file) != 2) f.errore = true;
      inizio = i + 1;
    }
  }
}

bool ChiudiScrittura(FileInScrittura &f) {
  if (f.file == nullptr) return false;
  if (std::fflush(f.file) != 0 || std::ferror(f.file)) f.errore = true;
  if (std::fclose(f.file) != 0) f.errore = true;
  f.file = nullptr;
  if (f.temporaneo[0] != '\0') {
    if (!f.errore && std::rename(f.temporaneo, f.nome) != 0) {
      // Some systems refuse to rename over an existing file.
      // If even then it fails, the complete text stays in the temporary file.
      std::remove(f.nome);
      if (std::rename(f.temporaneo, f.nome) != 0) {
        AvvisaFileNonScritto(f);
        return false;
      }
    }
    if (f.errore) std::remove(f.temporaneo);
  }
  if (f.errore) {
    AvvisaFileNonScritto(f);
    return false;
  }
  return true;
}
