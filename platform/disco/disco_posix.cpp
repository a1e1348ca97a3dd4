// The seam's files on a POSIX file system.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/disco/disco.h"
#include "platform/disco/temporaneo_e_lettura.h"

#if defined(__APPLE__)
#include <sys/random.h>
#endif

namespace disco {
namespace {

bool Consenti(Osservatore osservatore, Passo passo) {
  if (osservatore == nullptr || osservatore(passo)) return true;
  errno = EIO;
  return false;
}

// Bytes that no other program can foresee.
void Caso(unsigned char (&caso)[ByteCasuali]) {
  if (getentropy(caso, sizeof caso) == 0) return;
  timespec ora{};
  clock_gettime(CLOCK_REALTIME, &ora);
  CasoDiRiserva(static_cast<uint64_t>(ora.tv_nsec) ^ (static_cast<uint64_t>(ora.tv_sec) << 30) ^
                    (static_cast<uint64_t>(getpid()) << 17),
                caso);
}

// The folder that holds `nome`, for its sync.
void CartellaDi(const char *nome, char (&cartella)[sizeof FileNuovo::temporaneo]) {
  const char *barra = std::strrchr(nome, '/');
  if (barra == nullptr) {
    std::snprintf(cartella, sizeof cartella, ".");
  } else if (barra == nome) {
    std::snprintf(cartella, sizeof cartella, "/");
  } else {
    std::snprintf(cartella, sizeof cartella, "%.*s", static_cast<int>(barra - nome), nome);
  }
}

void Rimuovi(FileNuovo &file, Osservatore osservatore) {
  if (file.temporaneo[0] != '\0' && Consenti(osservatore, Passo::Rimuovi)) unlink(file.temporaneo);
  file.temporaneo[0] = '\0';
}

}  // namespace

bool Crea(FileNuovo &file, const char *nome, DestinoFile destino, bool privato,
          Osservatore osservatore) {
  file.maniglia = -1;
  file.temporaneo[0] = '\0';
  if (nome == nullptr || *nome == '\0') return false;
  // A file that the user has made read-only is not replaced behind their back; root and a
  // writable file pass, as a plain open for writing would. Where the new file takes a name of
  // its own, nothing is replaced: a file at the name only sends it to another name.
  struct stat stato;
  const bool esistente =
      destino == DestinoFile::Sostituisce && lstat(nome, &stato) == 0 && S_ISREG(stato.st_mode);
  if (esistente && faccessat(AT_FDCWD, nome, W_OK, AT_EACCESS) != 0 &&
      (errno == EACCES || errno == EROFS))
    return false;
  for (int tentativo = 0; tentativo < 16; ++tentativo) {
    unsigned char caso[ByteCasuali];
    Caso(caso);
    if (!ComponiTemporaneo(file, nome, caso)) break;
    if (!Consenti(osservatore, Passo::Crea)) break;
    // Created here and now, or not at all: an existing name, a link, a FIFO or a device planted
    // at it is never opened. The mode is that of any new file, less the umask, or the user's
    // alone.
    const int fd =
        open(file.temporaneo, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
             privato ? 0600 : 0666);
    if (fd >= 0) {
      // A file of the user's keeps the permissions they gave it (a private game stays private);
      // never those of a link's target, nor those that someone else chose.
      if (esistente && !privato && stato.st_uid == geteuid())
        (void)fchmod(fd, stato.st_mode & 0777);
      file.maniglia = fd;
      return true;
    }
    if (errno != EEXIST) break;
  }
  file.temporaneo[0] = '\0';
  return false;
}

bool Scrivi(FileNuovo &file, const char *dati, size_t lunghezza, Osservatore osservatore) {
  if (file.maniglia < 0) return false;
  while (lunghezza > 0) {
    if (!Consenti(osservatore, Passo::Scrivi)) return false;
    const ssize_t n = write(static_cast<int>(file.maniglia), dati, lunghezza);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    dati += n;
    lunghezza -= static_cast<size_t>(n);
  }
  return true;
}

namespace {

// Syncs and closes the temporary file; false when its text may not be on the disk.
bool ChiudiSincronizzato(FileNuovo &file, Osservatore osservatore) {
  const int fd = static_cast<int>(file.maniglia);
  bool fatto = Consenti(osservatore, Passo::Sincronizza) && fsync(fd) == 0;
  // Closed whatever happened; a failed close may be the first word of a lost write.
  if (!Consenti(osservatore, Passo::Chiudi)) fatto = false;
  if (close(fd) != 0) fatto = false;
  file.maniglia = -1;
  return fatto;
}

// The new entry of the folder reaches the disk too. A file system that cannot sync a folder says
// EINVAL: the file is in place, as far as it goes.
bool SincronizzaCartella(const char *nome, Osservatore osservatore) {
  char cartella[sizeof FileNuovo::temporaneo];
  CartellaDi(nome, cartella);
  if (!Consenti(osservatore, Passo::SincronizzaCartella)) return false;
  const int dir = open(cartella, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that this user may write but not read (a shared drop folder) cannot be opened to
  // be synced: the file is in place all the same.
  if (dir < 0) return errno == EACCES;
  const bool sincronizzata = fsync(dir) == 0 || errno == EINVAL;
  close(dir);
  return sincronizzata;
}

// Gives the file `da` the name `a` where nothing has that name, in one step; answers 0 or the
// error (EEXIST: the name is taken).
int NominaEsclusivo(const char *da, const char *a) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
  if (renameat2(AT_FDCWD, da, AT_FDCWD, a, RENAME_NOREPLACE) == 0) return 0;
  // Only a file system that has no such rename goes on to the link.
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
#endif
  // A link is made only where nothing has the name (a link planted there is not followed).
  if (link(da, a) != 0) return errno;
  unlink(da);
  return 0;
}

}  // namespace

bool Sostituisci(FileNuovo &file, const char *nome, Osservatore osservatore) {
  if (file.maniglia < 0) return false;
  bool fatto = ChiudiSincronizzato(file, osservatore);
  // rename() replaces the old file in one step: it is there, old or new, at every moment.
  if (fatto) fatto = Consenti(osservatore, Passo::Rinomina) && rename(file.temporaneo, nome) == 0;
  if (!fatto) {
    Rimuovi(file, osservatore);
    return false;
  }
  file.temporaneo[0] = '\0';
  return SincronizzaCartella(nome, osservatore);
}

EsitoNomina Nomina(FileNuovo &file, const char *nome, Osservatore osservatore) {
  if (file.temporaneo[0] == '\0') return EsitoNomina::Fallito;
  // Closed at the first call, and kept closed for another name.
  bool fatto = file.maniglia < 0 || ChiudiSincronizzato(file, osservatore);
  if (fatto) fatto = Consenti(osservatore, Passo::Rinomina);
  const int errore = fatto ? NominaEsclusivo(file.temporaneo, nome) : EIO;
  if (errore == EEXIST) return EsitoNomina::Occupato;
  if (errore != 0) {
    Rimuovi(file, osservatore);
    return EsitoNomina::Fallito;
  }
  file.temporaneo[0] = '\0';
  return SincronizzaCartella(nome, osservatore) ? EsitoNomina::Fatto : EsitoNomina::Fallito;
}

void Scarta(FileNuovo &file, Osservatore osservatore) {
  if (file.maniglia >= 0) {
    close(static_cast<int>(file.maniglia));
    file.maniglia = -1;
  }
  Rimuovi(file, osservatore);
}

EsitoLettura Leggi(const char *nome, char *destinazione, size_t capacita, size_t &letti) {
  letti = 0;
  // A look before opening: a FIFO or a device is never opened (opening may block, or act).
  struct stat stato;
  if (stat(nome, &stato) != 0) {
    if (errno == ENOENT) return EsitoLettura::Assente;
    if (errno == EACCES) return EsitoLettura::Negato;
    return EsitoLettura::NonApribile;
  }
  if (!S_ISREG(stato.st_mode)) return EsitoLettura::NonRegolare;
  if (stato.st_size > static_cast<off_t>(capacita)) return EsitoLettura::TroppoGrande;
  // Without waiting, should the name have become a FIFO since; a link to a regular file is
  // followed, since the user may keep the settings elsewhere.
  const int fd = open(nome, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return EsitoLettura::Assente;
    if (errno == EACCES || errno == EPERM) return EsitoLettura::Negato;
    if (errno == ETXTBSY) return EsitoLettura::InUso;
    return EsitoLettura::NonApribile;
  }
  EsitoLettura esito = EsitoLettura::Letto;
  if (fstat(fd, &stato) != 0) {
    esito = EsitoLettura::ErroreLettura;
  } else if (!S_ISREG(stato.st_mode)) {
    esito = EsitoLettura::NonRegolare;
  } else {
    // The size may have changed since the look: the room bounds the reading all the same.
    esito = LeggiTutto(
        [fd](char *dove, size_t spazio) -> long {
          for (;;) {
            const ssize_t n = read(fd, dove, spazio);
            if (n >= 0 || errno != EINTR) return static_cast<long>(n);
          }
        },
        destinazione, capacita, letti);
  }
  close(fd);
  if (esito != EsitoLettura::Letto) letti = 0;
  return esito;
}

uint32_t RimuoviTemporaneiVecchi(NomeDelProgramma proprio, uint32_t secondi) {
  DIR *cartella = opendir(".");
  if (cartella == nullptr) return 0;
  const int fd = dirfd(cartella);
  const time_t ora = time(nullptr);
  uint32_t rimossi = 0;
  while (const dirent *voce = readdir(cartella)) {
    const size_t base = BaseDelTemporaneo(voce->d_name);
    if (base == 0 || !proprio(voce->d_name, base)) continue;
    // The entry itself, never what a link at it leads to.
    struct stat stato;
    if (fstatat(fd, voce->d_name, &stato, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(stato.st_mode))
      continue;
    // A time ahead of the clock is no age.
    if (stato.st_mtime >= ora || static_cast<uint64_t>(ora - stato.st_mtime) <= secondi) continue;
    if (unlinkat(fd, voce->d_name, 0) == 0) ++rimossi;
  }
  closedir(cartella);
  return rimossi;
}

}  // namespace disco
