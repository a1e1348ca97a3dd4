// Opening a written file in the desktop's application for it.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/piattaforma.h"

namespace {

#ifdef __APPLE__
constexpr const char *Apritore = "open";
#else
constexpr const char *Apritore = "xdg-open";
#endif

// The opener's full path from PATH, or false when there is none.
bool TrovaApritore(char *percorso, size_t dimensione) {
  const char *path = std::getenv("PATH");
  if (path == nullptr || *path == '\0') path = "/usr/bin:/bin";
  while (*path != '\0') {
    const char *fine = std::strchr(path, ':');
    const size_t lunghezza = fine != nullptr ? static_cast<size_t>(fine - path) : std::strlen(path);
    if (lunghezza > 0) {
      const int n = std::snprintf(percorso, dimensione, "%.*s/%s", static_cast<int>(lunghezza),
                                  path, Apritore);
      if (n > 0 && static_cast<size_t>(n) < dimensione && access(percorso, X_OK) == 0) return true;
    }
    if (fine == nullptr) break;
    path = fine + 1;
  }
  return false;
}

}  // namespace

void ApriFileAssociato(const char *comando, const char *nome_file) {
  (void)comando;  // composed for the Windows command interpreter; no shell is used here
  if (nome_file == nullptr || *nome_file == '\0') return;
  char percorso[4096];
  if (!TrovaApritore(percorso, sizeof percorso)) {
    char testo[512];
    std::snprintf(testo, sizeof testo, "Cannot open %s: %s was not found.", nome_file, Apritore);
    Finestra_Mostra(TipoFinestra::Avviso, Console_Finestra(), "Attention!", testo);
    return;
  }
  // A name that begins with "-" would read as an option.
  char argomento[4096];
  std::snprintf(argomento, sizeof argomento, "%s%s", nome_file[0] == '-' ? "./" : "", nome_file);

  // Twice forked, in a session of its own and without the terminal: the opener never reads the
  // program's keys, never writes over its screen, and is not left behind as a zombie.
  const pid_t figlio = fork();
  if (figlio < 0) return;
  if (figlio == 0) {
    setsid();
    const pid_t nipote = fork();
    if (nipote != 0) _exit(0);
    const int nulla = open("/dev/null", O_RDWR);
    if (nulla >= 0) {
      dup2(nulla, STDIN_FILENO);
      dup2(nulla, STDOUT_FILENO);
      dup2(nulla, STDERR_FILENO);
      if (nulla > STDERR_FILENO) close(nulla);
    }
    // Nor does it keep the program's other descriptors (the sound server's socket).
    for (int fd = STDERR_FILENO + 1; fd < 1024; ++fd) close(fd);
    char *const argomenti[] = {const_cast<char *>(Apritore), argomento, nullptr};
    execv(percorso, argomenti);
    _exit(127);
  }
  while (waitpid(figlio, nullptr, 0) < 0 && errno == EINTR) {
  }
}
