// Taking the terminal over and giving it back: its modes, the alternate screen, the signals and
// the ways out of the process.
#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>

#include "platform/piattaforma.h"
#include "platform/posix/stato_terminale.h"
#include "platform/posix/terminale.h"

namespace terminale {
namespace {

constexpr size_t CapacitaRipristino = 256;

// What the signal handlers need, kept apart from the rest and filled before they are installed.
char ripristino[CapacitaRipristino];
size_t ripristino_n = 0;
volatile sig_atomic_t ripristino_pronto = 0;
int ripristino_uscita = STDOUT_FILENO;
int ripristino_ingresso = STDIN_FILENO;
bool ripristino_termios = false;
termios ripristino_originale{};

// The routine that keeps the game when the process is told to end (Processo_AllUscitaImposta).
// A termination signal only asks for it: the signal's number, noticed at the next wait for input,
// where the routine runs on the program's own thread; a byte in the pipe wakes that wait.
void (*routine_all_uscita)() = nullptr;

void AggiungiRipristino(const char *testo) {
  const size_t n = std::strlen(testo);
  if (ripristino_n + n > CapacitaRipristino) return;
  std::memcpy(ripristino + ripristino_n, testo, n);
  ripristino_n += n;
}

// Async-signal-safe: only write and tcsetattr.
void RipristinaGrezzo() {
  if (!ripristino_pronto) return;
  ripristino_pronto = 0;
  size_t fatto = 0;
  while (fatto < ripristino_n) {
    ssize_t n = write(ripristino_uscita, ripristino + fatto, ripristino_n - fatto);
    if (n > 0) {
      fatto += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  if (ripristino_termios) tcsetattr(ripristino_ingresso, TCSANOW, &ripristino_originale);
}

// Async-signal-safe. Ends as the signal would have ended the process, so that the parent sees
// why (inside a handler the raised signal waits until the handler returns).
void TerminaColSegnale(int segnale) {
  RipristinaGrezzo();
  signal(segnale, SIG_DFL);
  raise(segnale);
}

// SIGQUIT: the terminal back and the end now, without keeping the game.
void GestoreImmediato(int segnale) {
  const int errno_salvato = errno;
  TerminaColSegnale(segnale);
  errno = errno_salvato;
}

// SIGTERM, SIGHUP, SIGINT: the end is asked for, once; a second signal (a session's end sends
// SIGTERM and SIGHUP together) does not cut the first one's save short.
void GestoreFine(int segnale) {
  const int errno_salvato = errno;
  if (!routine_presente) {
    TerminaColSegnale(segnale);
  } else if (!fine_chiesta) {
    fine_chiesta = segnale;
    if (sveglia[1] >= 0) (void)!write(sveglia[1], "", 1);
  }
  errno = errno_salvato;
}

// SIGPIPE and SIGXFSZ: a write to a reader that is gone, or past a shell's file-size limit, fails
// with an error instead of ending the process with the terminal raw. Caught rather than ignored,
// so that the programs started by F1, F5 and F9 do not inherit them ignored.
void GestoreNullo(int) {}

void GestoreRidimensione(int) {
  ridimensionato = 1;
}

void RipristinaAllUscita() {
  Ripristina();
}

}  // namespace

Stato stato;
volatile sig_atomic_t ridimensionato = 0;
// Whether that routine is set, and the signal that asked for the end; both read at the wait for
// input, which the pipe wakes.
volatile sig_atomic_t routine_presente = 0;
volatile sig_atomic_t fine_chiesta = 0;
int sveglia[2] = {-1, -1};

// The sequence that undoes what Avvia asked of the terminal, ready for a signal handler.
void PreparaRipristino() {
  ripristino_pronto = 0;
  ripristino_n = 0;
  ripristino_uscita = stato.uscita;
  ripristino_ingresso = stato.ingresso;
  ripristino_termios = stato.terminale_ingresso;
  ripristino_originale = stato.originale;
  if (stato.terminale_uscita) {
    AggiungiRipristino("\x1b[<u");      // pop the kitty keyboard flags
    AggiungiRipristino("\x1b[>4m");     // modifyOtherKeys back to its initial value
    AggiungiRipristino("\x1b[?1036r");  // metaSendsEscape as saved
    AggiungiRipristino("\x1b[?1049l");  // the main screen and its cursor
    AggiungiRipristino("\x1b[23;0t");   // the title as pushed
    if (stato.dimensione_chiesta && stato.righe_originali > 0 && stato.colonne_originali > 0) {
      char dimensione[32];
      std::snprintf(dimensione, sizeof dimensione, "\x1b[8;%d;%dt", stato.righe_originali,
                    stato.colonne_originali);
      AggiungiRipristino(dimensione);
    }
  }
  ripristino_pronto = 1;
}

// The end asked for by a signal, or a terminal that is gone: the game kept, the terminal put
// back, the process ended by that signal. A terminal that is gone fails every write at once.
[[noreturn]] void ConcludiSuRichiesta() {
  const int segnale = fine_chiesta;
  if (routine_all_uscita != nullptr) routine_all_uscita();
  Ripristina();
  std::fflush(nullptr);
  signal(segnale, SIG_DFL);
  raise(segnale);
  _exit(128 + segnale);
}

void Avvia() {
  if (stato.avviato) return;
  stato.avviato = true;
  std::memset(stato.schermo, ' ', sizeof stato.schermo);
  std::memset(stato.mostrato, ' ', sizeof stato.mostrato);
  stato.terminale_ingresso = isatty(stato.ingresso) == 1;
  stato.terminale_uscita = isatty(stato.uscita) == 1;

  if (stato.terminale_ingresso && tcgetattr(stato.ingresso, &stato.originale) == 0) {
    const termios &o = stato.originale;
    stato.modo = ((o.c_lflag & ISIG) ? 0x01u : 0u) | ((o.c_lflag & ICANON) ? 0x02u : 0u) |
                 ((o.c_lflag & ECHO) ? 0x04u : 0u);
    // No echo, no line editing, no signal or flow-control keys: every key arrives as bytes.
    termios g = o;
    g.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                        IXON | IXOFF);
    g.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    g.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    g.c_cflag |= CS8;
    g.c_cc[VMIN] = 1;
    g.c_cc[VTIME] = 0;
    stato.grezzo = g;
    tcsetattr(stato.ingresso, TCSANOW, &g);
    // On a Linux virtual console the modifiers held tell keys apart that send the same bytes.
    stato.decodificatore.UsaFonte(tastiera::ModificatoriConsoleLinux, stato.ingresso);
  } else {
    stato.terminale_ingresso = false;
  }

  LeggiDimensione(stato.righe_originali, stato.colonne_originali);
  stato.righe_terminale = stato.righe_originali > 0 ? stato.righe_originali : Righe;
  stato.colonne_terminale = stato.colonne_originali > 0 ? stato.colonne_originali : Colonne;

  if (stato.terminale_uscita) {
    // The alternate screen, cleared once; the title pushed; modified keys reported.
    Emetti("\x1b[?1049h\x1b[H\x1b[2J");
    Emetti("\x1b[22;0t");
    Emetti("\x1b[>4;2m\x1b[>1u\x1b[?1036s\x1b[?1036h");
    stato.cursore_x = 0;
    stato.cursore_y = 0;
  }
  PreparaRipristino();

  if (sveglia[0] < 0 && pipe(sveglia) == 0) {
    for (int fd : sveglia) {
      fcntl(fd, F_SETFD, FD_CLOEXEC);
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
  }
  struct sigaction azione {};
  sigemptyset(&azione.sa_mask);
  azione.sa_handler = GestoreFine;
  for (int segnale : {SIGTERM, SIGHUP, SIGINT}) sigaction(segnale, &azione, nullptr);
  azione.sa_handler = GestoreImmediato;
  sigaction(SIGQUIT, &azione, nullptr);
  azione.sa_handler = GestoreNullo;
  for (int segnale : {SIGPIPE, SIGXFSZ}) sigaction(segnale, &azione, nullptr);
  azione.sa_handler = GestoreRidimensione;
  azione.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &azione, nullptr);

  static bool registrato = false;
  if (!registrato) {
    registrato = true;
    std::atexit(RipristinaAllUscita);
  }
  Flush();
}

void UsaDescrittori(int ingresso, int uscita) {
  Ripristina();
  stato.~Stato();
  new (&stato) Stato();
  stato.ingresso = ingresso;
  stato.uscita = uscita;
  ridimensionato = 0;
}

void Ripristina() {
  if (!stato.avviato) return;
  stato.uscita_n = 0;  // what was not shown belongs to the alternate screen, now left
  RipristinaGrezzo();
  stato.avviato = false;
}

}  // namespace terminale

void Processo_AllUscitaImposta(void (*salva)()) {
  terminale::routine_presente = 0;
  terminale::routine_all_uscita = salva;
  terminale::routine_presente = salva != nullptr;
}

void TerminaProcesso(uint32_t codice) {
  terminale::Ripristina();
  std::fflush(nullptr);
  std::exit(static_cast<int>(codice));
}
