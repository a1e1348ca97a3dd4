// The files of the seam for the native backends: the shared file-system code as it is.
#include "platform/disco/disco.h"

bool File_Crea(FileNuovo &file, const char *nome, bool privato) {
  return disco::Crea(file, nome, privato, nullptr);
}

bool File_Scrivi(FileNuovo &file, const char *dati, size_t lunghezza) {
  return disco::Scrivi(file, dati, lunghezza, nullptr);
}

bool File_Sostituisci(FileNuovo &file, const char *nome) {
  return disco::Sostituisci(file, nome, nullptr);
}

void File_Scarta(FileNuovo &file) {
  disco::Scarta(file, nullptr);
}

EsitoLettura File_Leggi(const char *nome, char *destinazione, size_t capacita, size_t &letti) {
  return disco::Leggi(nome, destinazione, capacita, letti);
}
