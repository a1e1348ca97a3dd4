// Writing the program's text files: CR LF line ends on every platform, bounded formatting, and a
// notice naming the file when it cannot be created or written.
#pragma once

#include <cstdint>
#include <cstdio>

struct FileInScrittura {
  std::FILE *file;
  const char *nome;     // the file that the user knows
  char temporaneo[64];  // where the text goes first when it replaces a good file; else empty
  bool errore;
  const char *avviso;  // the notice of a failure; null for "the file NAME could not be written."
};

// Opens `nome` for writing. With `sostituzione` the text goes to a temporary file beside it,
// which ChiudiScrittura renames over `nome` only when everything was written. `avviso`, when
// given, is the notice that a failure shows instead of the one that names the file.
bool ApriInScrittura(FileInScrittura &f, const char *nome, bool sostituzione,
                     const char *avviso = nullptr);
// Formats at most 1023 characters and writes them, each "\n" as "\r\n".
void ScriviInFile(FileInScrittura &f, const char *formato, ...)
    __attribute__((format(printf, 2, 3)));
// Closes the file; on any failure removes the temporary file, keeps the old one and shows a
// notice naming the file. Answers true when the file was written.
bool ChiudiScrittura(FileInScrittura &f);
