// The files of the seam: the shared file-system code, watched by the observer a backend sets
// (the scripted one, for its record); the native backends set none.
#include "platform/disco/disco.h"

namespace {

disco::Osservatore osservatore = nullptr;

}  // namespace

void disco::ImpostaOsservatore(Osservatore nuovo) {
  osservatore = nuovo;
}

bool File_Crea(FileNuovo &file, const char *nome, DestinoFile destino, bool privato) {
  return disco::Crea(file, nome, destino, privato, osservatore);
}

bool File_Scrivi(FileNuovo &file, const char *dati, size_t lunghezza) {
  return disco::Scrivi(file, dati, lunghezza, osservatore);
}

bool File_Sostituisci(FileNuovo &file, const char *nome) {
  return disco::Sostituisci(file, nome, osservatore);
}

EsitoNomina File_Nomina(FileNuovo &file, const char *nome) {
  return disco::Nomina(file, nome, osservatore);
}

void File_Scarta(FileNuovo &file) {
  disco::Scarta(file, osservatore);
}

EsitoLettura File_Leggi(const char *nome, char *destinazione, size_t capacita, size_t &letti) {
  return disco::Leggi(nome, destinazione, capacita, letti);
}

uint32_t File_RimuoviTemporaneiVecchi(NomeDelProgramma proprio, uint32_t secondi) {
  return disco::RimuoviTemporaneiVecchi(proprio, secondi);
}
