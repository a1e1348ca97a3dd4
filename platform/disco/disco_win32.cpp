// The seam's files on a Windows file system.
#include <windows.h>
#include <bcrypt.h>

#include <cstdio>
#include <cstring>

#include "platform/disco/disco.h"
#include "platform/disco/temporaneo_e_lettura.h"

namespace disco {
namespace {

bool Consenti(Osservatore osservatore, Passo passo) {
  if (osservatore == nullptr || osservatore(passo)) return true;
  SetLastError(ERROR_WRITE_FAULT);
  return false;
}

HANDLE Maniglia(const FileNuovo &file) {
  return reinterpret_cast<HANDLE>(file.maniglia);
}

// Bytes that no other program can foresee.
void Caso(unsigned char (&caso)[ByteCasuali]) {
  if (BCryptGenRandom(nullptr, caso, sizeof caso, BCRYPT_USE_SYSTEM_PREFERRED_RNG) == 0) return;
  LARGE_INTEGER ora;
  QueryPerformanceCounter(&ora);
  CasoDiRiserva(
      static_cast<uint64_t>(ora.QuadPart) ^ (static_cast<uint64_t>(GetCurrentProcessId()) << 32),
      caso);
}

// What a failed look at the file, or a failed opening, says of it.
EsitoLettura EsitoDiErrore(DWORD errore) {
  if (errore == ERROR_FILE_NOT_FOUND || errore == ERROR_PATH_NOT_FOUND)
    return EsitoLettura::Assente;
  if (errore == ERROR_ACCESS_DENIED) return EsitoLettura::Negato;
  if (errore == ERROR_SHARING_VIOLATION || errore == ERROR_LOCK_VIOLATION)
    return EsitoLettura::InUso;
  return EsitoLettura::NonApribile;
}

void Rimuovi(FileNuovo &file, Osservatore osservatore) {
  if (file.temporaneo[0] != '\0' && Consenti(osservatore, Passo::Rimuovi))
    DeleteFileA(file.temporaneo);
  file.temporaneo[0] = '\0';
}

}  // namespace

bool Crea(FileNuovo &file, const char *nome, DestinoFile destino, bool privato,
          Osservatore osservatore) {
  // A new file takes the folder's access list, as every file of the program does.
  (void)privato;
  file.maniglia = -1;
  file.temporaneo[0] = '\0';
  if (nome == nullptr || *nome == '\0') return false;
  // A file that the user has made read-only is not replaced behind their back (the replacing
  // move would fail on Windows, and replace it under wine). A file that will not be replaced
  // only sends the new one to another name.
  const DWORD attributi =
      destino == DestinoFile::Sostituisce ? GetFileAttributesA(nome) : INVALID_FILE_ATTRIBUTES;
  if (attributi != INVALID_FILE_ATTRIBUTES && !(attributi & FILE_ATTRIBUTE_DIRECTORY) &&
      (attributi & FILE_ATTRIBUTE_READONLY)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  for (int tentativo = 0; tentativo < 16; ++tentativo) {
    unsigned char caso[ByteCasuali];
    Caso(caso);
    if (!ComponiTemporaneo(file, nome, caso)) break;
    if (!Consenti(osservatore, Passo::Crea)) break;
    // A new file or none: whatever stands at the name is never opened.
    const HANDLE h = CreateFileA(file.temporaneo, GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      file.maniglia = reinterpret_cast<intptr_t>(h);
      return true;
    }
    if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  file.temporaneo[0] = '\0';
  return false;
}

bool Scrivi(FileNuovo &file, const char *dati, size_t lunghezza, Osservatore osservatore) {
  if (file.maniglia == -1) return false;
  while (lunghezza > 0) {
    if (!Consenti(osservatore, Passo::Scrivi)) return false;
    const DWORD blocco = lunghezza > 65536 ? 65536 : static_cast<DWORD>(lunghezza);
    DWORD scritti = 0;
    if (!WriteFile(Maniglia(file), dati, blocco, &scritti, nullptr) || scritti == 0) return false;
    dati += scritti;
    lunghezza -= scritti;
  }
  return true;
}

namespace {

// Flushes and closes the temporary file; false when its text may not be on the disk.
bool ChiudiSincronizzato(FileNuovo &file, Osservatore osservatore) {
  bool fatto = Consenti(osservatore, Passo::Sincronizza) && FlushFileBuffers(Maniglia(file));
  if (!Consenti(osservatore, Passo::Chiudi)) fatto = false;
  if (!CloseHandle(Maniglia(file))) fatto = false;
  file.maniglia = -1;
  return fatto;
}

}  // namespace

bool Sostituisci(FileNuovo &file, const char *nome, Osservatore osservatore) {
  if (file.maniglia == -1) return false;
  bool fatto = ChiudiSincronizzato(file, osservatore);
  // The replacing move, written through: it returns once the new entry is on the disk, and a
  // folder at the name refuses it (a read-only file was refused before its temporary file).
  if (fatto)
    fatto = Consenti(osservatore, Passo::Rinomina) &&
            MoveFileExA(file.temporaneo, nome, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!fatto) {
    Rimuovi(file, osservatore);
    return false;
  }
  file.temporaneo[0] = '\0';
  // MOVEFILE_WRITE_THROUGH has flushed the folder's entry already.
  return Consenti(osservatore, Passo::SincronizzaCartella);
}

EsitoNomina Nomina(FileNuovo &file, const char *nome, Osservatore osservatore) {
  if (file.temporaneo[0] == '\0') return EsitoNomina::Fallito;
  // Closed at the first call, and kept closed for another name.
  bool fatto = file.maniglia == -1 || ChiudiSincronizzato(file, osservatore);
  if (fatto) fatto = Consenti(osservatore, Passo::Rinomina);
  // Without MOVEFILE_REPLACE_EXISTING the move refuses any name that is taken.
  if (fatto && !MoveFileExA(file.temporaneo, nome, MOVEFILE_WRITE_THROUGH)) {
    const DWORD errore = GetLastError();
    if (errore == ERROR_ALREADY_EXISTS || errore == ERROR_FILE_EXISTS) return EsitoNomina::Occupato;
    fatto = false;
  }
  if (!fatto) {
    Rimuovi(file, osservatore);
    return EsitoNomina::Fallito;
  }
  file.temporaneo[0] = '\0';
  return Consenti(osservatore, Passo::SincronizzaCartella) ? EsitoNomina::Fatto
                                                           : EsitoNomina::Fallito;
}

void Scarta(FileNuovo &file, Osservatore osservatore) {
  if (file.maniglia != -1) {
    CloseHandle(Maniglia(file));
    file.maniglia = -1;
  }
  Rimuovi(file, osservatore);
}

EsitoLettura Leggi(const char *nome, char *destinazione, size_t capacita, size_t &letti) {
  letti = 0;
  const DWORD attributi = GetFileAttributesA(nome);
  if (attributi == INVALID_FILE_ATTRIBUTES) return EsitoDiErrore(GetLastError());
  if (attributi & FILE_ATTRIBUTE_DIRECTORY) return EsitoLettura::NonRegolare;
  const HANDLE h = CreateFileA(nome, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return EsitoDiErrore(GetLastError());
  EsitoLettura esito = EsitoLettura::Letto;
  LARGE_INTEGER dimensione;
  // A device (NUL, CON) or a pipe is no disk file: it is not read.
  if (GetFileType(h) != FILE_TYPE_DISK) {
    esito = EsitoLettura::NonRegolare;
  } else if (!GetFileSizeEx(h, &dimensione)) {
    esito = EsitoLettura::ErroreLettura;
  } else if (static_cast<uint64_t>(dimensione.QuadPart) > capacita) {
    esito = EsitoLettura::TroppoGrande;
  } else {
    esito = LeggiTutto(
        [h](char *dove, size_t spazio) -> long {
          DWORD n = 0;
          if (!ReadFile(h, dove, spazio > 65536 ? 65536 : static_cast<DWORD>(spazio), &n, nullptr))
            return -1;
          return static_cast<long>(n);
        },
        destinazione, capacita, letti);
  }
  CloseHandle(h);
  if (esito != EsitoLettura::Letto) letti = 0;
  return esito;
}

uint32_t RimuoviTemporaneiVecchi(NomeDelProgramma proprio, uint32_t secondi) {
  WIN32_FIND_DATAA voce;
  const HANDLE ricerca = FindFirstFileA("*.tmp", &voce);
  if (ricerca == INVALID_HANDLE_VALUE) return 0;
  FILETIME adesso;
  GetSystemTimeAsFileTime(&adesso);
  const auto centinaia_di_ns = [](const FILETIME &t) {
    return static_cast<uint64_t>(t.dwHighDateTime) << 32 | t.dwLowDateTime;
  };
  const uint64_t ora = centinaia_di_ns(adesso);
  uint32_t rimossi = 0;
  do {
    // Files alone: no folder, and no link or other reparse point, whatever it leads to.
    if (voce.dwFileAttributes &
        (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE))
      continue;
    const size_t base = BaseDelTemporaneo(voce.cFileName);
    if (base == 0 || !proprio(voce.cFileName, base)) continue;
    const uint64_t scritto = centinaia_di_ns(voce.ftLastWriteTime);
    if (scritto >= ora || (ora - scritto) / 10000000u <= secondi) continue;
    if (DeleteFileA(voce.cFileName)) ++rimossi;
  } while (FindNextFileA(ricerca, &voce));
  FindClose(ricerca);
  return rimossi;
}

}  // namespace disco
