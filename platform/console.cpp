/*
 * Turns formatted or NUL-terminated text into the pointer and length that Console_Scrivi takes.
 */
#include "platform/piattaforma.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

void Console_Stampa(const char *formato, ...) {
  char testo[1024];
  va_list argomenti;
  va_start(argomenti, formato);
  int n = std::vsnprintf(testo, sizeof testo, formato, argomenti);
  va_end(argomenti);
  if (n < 0) return;
  // vsnprintf returns the uncut length, so n = 2000 still sends only the 1023 characters stored
  // before the NUL.
  size_t lunghezza = static_cast<size_t>(n) < sizeof testo ? static_cast<size_t>(n) : sizeof testo - 1;
  Console_Scrivi(testo, lunghezza);
}

void Console_ScriviTesto(const char *testo) { Console_Scrivi(testo, std::strlen(testo)); }
