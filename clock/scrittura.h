// Writing the program's text files: CR LF line ends on every platform, bounded formatting, the
// file replaced whole or not at all, and a notice naming the file when it cannot be written.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/piattaforma.h"

// Where the failure of a write is told.
enum class DoveAvviso : uint8_t { Finestra, Console, Nessuno /* the caller tells */ };

struct FileInScrittura {
  FileNuovo file;    // the temporary file that the text goes to first; its handle -1 once closed
  const char *nome;  // the file that the user knows
  bool errore;
  const char *avviso;  // the notice of a failure; null for "the file NAME could not be written."
  DoveAvviso dove;
  size_t in_blocco;
  char blocco[4096];  // text waiting to be written
};

// Starts writing `nome`: its text goes to a new temporary file beside it, which ChiudiScrittura
// renames over `nome` only when everything was written. `avviso`, when given, is the notice that
// a failure shows instead of the one that names the file; with DoveAvviso::Console it is written
// on the console, as the developer outputs are. A file to be closed with
// ChiudiScritturaInNomeNuovo is opened with DestinoFile::NomeProprio: then a file at `nome`, even
// a read-only one, is never refused, since it only sends the new file to the next name.
// `privato` makes the file the user's alone.
bool ApriInScrittura(FileInScrittura &f, const char *nome, const char *avviso = nullptr,
                     DoveAvviso dove = DoveAvviso::Finestra,
                     DestinoFile destino = DestinoFile::Sostituisce, bool privato = false);
// Formats at most 1023 characters and writes them, each "\n" as "\r\n".
void ScriviInFile(FileInScrittura &f, const char *formato, ...)
    __attribute__((format(printf, 2, 3)));
// Writes the bytes as they are.
void ScriviDatiInFile(FileInScrittura &f, const char *dati, size_t lunghezza);
// Puts the file in place; on any failure removes the temporary file, keeps the old one and gives
// the notice. Answers true when the file was written.
bool ChiudiScrittura(FileInScrittura &f);

// Names tried by ChiudiScritturaInNomeNuovo, at most.
constexpr int NomiNuoviMassimi = 99;
// As ChiudiScrittura, for a file opened with DestinoFile::NomeProprio: the file gets a name of its
// own, never one that a file (or anything else) has: `nome` if it is free, else the first free of
// NAME-2, NAME-3 ... up to `nomi` names (the number before the extension); with none free it is a
// failure. `nome` is the buffer given to ApriInScrittura, `capacita` characters; it is left
// holding the name used.
bool ChiudiScritturaInNomeNuovo(FileInScrittura &f, char *nome, size_t capacita,
                                int nomi = NomiNuoviMassimi);
// Removes the temporary files of the program's names that a killed run left over an hour ago.
void RimuoviTemporaneiAbbandonati();
