// The files of the seam on the system's own file system, shared by the backends: the native
// ones pass no observer, the scripted one records every step and can make one fail.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/piattaforma.h"

namespace disco {

enum class Passo : uint8_t {
  Crea,                 // the temporary file is created
  Scrivi,               // bytes are written to it
  Sincronizza,          // its text is flushed to the disk
  Chiudi,               // it is closed
  Rinomina,             // it is renamed over the file, or given a new name
  SincronizzaCartella,  // the folder's entry is flushed to the disk
  Rimuovi               // it is removed, after a failure
};

// Called before each step; an answer of false makes that step fail as the system's would.
using Osservatore = bool (*)(Passo passo);

// The observer of the seam's file functions; none until a backend sets one.
void ImpostaOsservatore(Osservatore osservatore);

bool Crea(FileNuovo &file, const char *nome, DestinoFile destino, bool privato,
          Osservatore osservatore);
bool Scrivi(FileNuovo &file, const char *dati, size_t lunghezza, Osservatore osservatore);
bool Sostituisci(FileNuovo &file, const char *nome, Osservatore osservatore);
EsitoNomina Nomina(FileNuovo &file, const char *nome, Osservatore osservatore);
void Scarta(FileNuovo &file, Osservatore osservatore);
EsitoLettura Leggi(const char *nome, char *destinazione, size_t capacita, size_t &letti);
uint32_t RimuoviTemporaneiVecchi(NomeDelProgramma proprio, uint32_t secondi);

}  // namespace disco
