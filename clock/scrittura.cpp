/*
 * Gathers formatted or raw text in a 4096-byte block, spills it to a temporary file, and touches
 * the user's file only at closing. A writer is opened, fed by writes, then closed by one of the
 * two closing functions. A failed write only sets errore, which turns later writes into no-ops and
 * brings the notice at closing, so callers need not test each write. A handle of -1 makes writes
 * and closings return without a notice.
 */
#include "clock/scrittura.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "clock/file_partita.h"
#include "clock/impostazioni.h"
#include "clock/schermo.h"

namespace {

void AvvisaFileNonScritto(const FileInScrittura &f) {
  if (f.dove == DoveAvviso::Nessuno) return;
  if (f.dove == DoveAvviso::Console) {
    // With no avviso the console gets nothing: the sentence naming the file is used for the window
    // alone.
    if (f.avviso != nullptr) Console_ScriviTesto(f.avviso);
    return;
  }
  if (f.avviso != nullptr)
    Avvisa("%s", f.avviso);
  else
    Avvisa("the file %s could not be written.", f.nome);
}

bool Aperto(const FileInScrittura &f) {
  return f.file.maniglia != -1;
}

void Svuota(FileInScrittura &f) {
  // The block counts as empty afterwards even if the write failed or was skipped; the lost text
  // does not matter, since errore already keeps the file from being put in place.
  if (f.in_blocco > 0 && !f.errore && !File_Scrivi(f.file, f.blocco, f.in_blocco)) f.errore = true;
  f.in_blocco = 0;
}

void Aggiungi(FileInScrittura &f, const char *dati, size_t lunghezza) {
  while (lunghezza > 0 && !f.errore) {
    // A full block goes out only when more text arrives. With 4090 bytes held and 10 coming, 6 are
    // copied, the block is flushed, and the other 4 start the next one.
    if (f.in_blocco == sizeof f.blocco) Svuota(f);
    size_t n = sizeof f.blocco - f.in_blocco;
    if (n > lunghezza) n = lunghezza;
    std::memcpy(f.blocco + f.in_blocco, dati, n);
    f.in_blocco += n;
    dati += n;
    lunghezza -= n;
  }
}

}  // namespace

bool ApriInScrittura(FileInScrittura &f, const char *nome, const char *avviso, DoveAvviso dove,
                     DestinoFile destino, bool privato) {
  f.nome = nome;
  f.avviso = avviso;
  f.dove = dove;
  f.errore = false;
  f.in_blocco = 0;
  if (!File_Crea(f.file, nome, destino, privato)) {
    f.errore = true;
    AvvisaFileNonScritto(f);
    return false;
  }
  return true;
}

void ScriviInFile(FileInScrittura &f, const char *formato, ...) {
  if (!Aperto(f) || f.errore) return;
  char testo[1024];
  va_list argomenti;
  va_start(argomenti, formato);
  int n = std::vsnprintf(testo, sizeof testo, formato, argomenti);
  va_end(argomenti);
  if (n < 0) {
    f.errore = true;
    return;
  }
  // vsnprintf answers the length it wanted, so a text of 2000 characters gives n = 2000 while
  // testo holds 1023.
  size_t lunghezza =
      static_cast<size_t>(n) < sizeof testo ? static_cast<size_t>(n) : sizeof testo - 1;
  size_t inizio = 0;
  // Runs one step past the text so that a tail without a line end is written too: "a\nb" gives
  // "a", CR LF at i = 1 and "b" at i = 3.
  for (size_t i = 0; i <= lunghezza; ++i) {
    if (i == lunghezza || testo[i] == '\n') {
      Aggiungi(f, testo + inizio, i - inizio);
      if (i < lunghezza) Aggiungi(f, "\r\n", 2);
      inizio = i + 1;
    }
  }
}

void ScriviDatiInFile(FileInScrittura &f, const char *dati, size_t lunghezza) {
  if (Aperto(f)) Aggiungi(f, dati, lunghezza);
}

namespace {

// The text written out whole; otherwise the temporary file given up.
bool TestoScritto(FileInScrittura &f) {
  // The last partial block must go out before errore is judged, since this write may be the one
  // that fails.
  Svuota(f);
  if (f.errore) File_Scarta(f.file);
  return !f.errore;
}

bool Fallita(FileInScrittura &f) {
  f.errore = true;
  AvvisaFileNonScritto(f);
  return false;
}

}  // namespace

bool ChiudiScrittura(FileInScrittura &f) {
  if (!Aperto(f)) return false;
  if (!TestoScritto(f) || !File_Sostituisci(f.file, f.nome)) return Fallita(f);
  return true;
}

bool ChiudiScritturaInNomeNuovo(FileInScrittura &f, char *nome, size_t capacita, int nomi) {
  if (!Aperto(f)) return false;
  if (!TestoScritto(f)) return Fallita(f);
  // The loop overwrites nome, so each candidate is built from this copy; otherwise the third name
  // would grow out of the second.
  char primo[sizeof f.file.temporaneo];
  std::snprintf(primo, sizeof primo, "%s", nome);
  const char *punto = std::strrchr(primo, '.');
  const int base = static_cast<int>(punto != nullptr ? punto - primo : std::strlen(primo));
  for (int numero = 1; numero <= nomi; ++numero) {
    if (numero > 1) {
      // "game.pgn" has base 4, so number 2 gives "game-2.pgn"; without a dot the number goes at
      // the end. A name that would be cut ends the search.
      const int n = std::snprintf(nome, capacita, "%.*s-%d%s", base, primo, numero, primo + base);
      if (n < 0 || static_cast<size_t>(n) >= capacita) break;
    }
    const EsitoNomina esito = File_Nomina(f.file, nome);
    if (esito == EsitoNomina::Fatto) return true;
    if (esito == EsitoNomina::Fallito) return Fallita(f);
  }
  File_Scarta(f.file);
  return Fallita(f);
}

namespace {

bool FileDelProgramma(const char *nome, size_t lunghezza) {
  static const char *const nomi[] = {"readme.html",  "quadrivo.ini",    "game.pgn",
                                     "MoveList.txt", "ChiaroScuro.txt", "dibag.txt"};
  for (const char *n : nomi)
    if (std::strlen(n) == lunghezza && std::memcmp(n, nome, lunghezza) == 0) return true;
  return NomeCopiaIni(nome, lunghezza) || NomePartitaTenuta(nome, lunghezza);
}

}  // namespace

void RimuoviTemporaneiAbbandonati() {
  // A fresh one may be another running program's, in the middle of a save.
  constexpr uint32_t UnOra = 3600;
  File_RimuoviTemporaneiVecchi(FileDelProgramma, UnOra);
}
