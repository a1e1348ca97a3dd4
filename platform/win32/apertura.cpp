// Opening a written file through the command interpreter.
#include <cstdlib>

#include "platform/piattaforma.h"

void ApriFileAssociato(const char *comando, const char *nome_file) {
  (void)nome_file;
  if (comando == nullptr || *comando == '\0') return;
  // The command is composed by the program from a constant file name; its outcome is not looked
  // at and the program goes on when the interpreter returns.
  std::system(comando);
}
