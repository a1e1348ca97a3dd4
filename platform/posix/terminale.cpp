// The POSIX terminal backend: console, input, message boxes, process and time.
#include "platform/posix/terminale.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>

#include "platform/avviso_dimensione.h"
#include "platform/piattaforma.h"
#include "platform/posix/tastiera.h"

namespace terminale {
namespace {

constexpr size_t CapacitaCoda = 1024;
constexpr size_t CapacitaUscita = 16384;
constexpr size_t CapacitaRipristino = 256;

struct Stato {
  int ingresso = STDIN_FILENO;
  int uscita = STDOUT_FILENO;
  bool avviato = false;
  bool terminale_ingresso = false;
  bool terminale_uscita = false;
  termios originale{};
  termios grezzo{};
  uint32_t modo = 0;
  // The terminal's size as found, and whether the program asked for another.
  int righe_originali = 0, colonne_originali = 0;
  bool dimensione_chiesta = false;
  int righe_terminale = Righe, colonne_terminale = Colonne;
  // Whether the terminal's size is to be checked against the screen's once the resize request
  // or a resize has settled (at the reading verifica_ms), and whether that notice is open.
  bool verifica_dovuta = false;
  uint32_t verifica_ms = 0;
  bool avviso_dimensione_aperto = false;

  // The screen as the program wrote it, and as the terminal shows it.
  char schermo[Righe][Colonne];
  char mostrato[Righe][Colonne];
  int x = 0, y = 0;                    // the program's cursor
  int cursore_x = -1, cursore_y = -1;  // the terminal's cursor (-1: not known)

  char uscita_dati[CapacitaUscita];
  size_t uscita_n = 0;

  tastiera::Decodificatore decodificatore;
  RecordInput coda[CapacitaCoda];
  size_t coda_testa = 0, coda_n = 0;
  uint32_t ultimo_byte_ms = 0;
  bool fine_input = false;

  uint32_t finestre_aperte = 0;
  uint32_t ignora_ms = 0;  // for the next box
};

Stato stato;

// What the signal handlers need, kept apart from the rest and filled before they are installed.
char ripristino[CapacitaRipristino];
size_t ripristino_n = 0;
volatile sig_atomic_t ripristino_pronto = 0;
volatile sig_atomic_t ridimensionato = 0;
int ripristino_uscita = STDOUT_FILENO;
int ripristino_ingresso = STDIN_FILENO;
bool ripristino_termios = false;
termios ripristino_originale{};

// The routine that keeps the game when the process is told to end (Processo_AllUscitaImposta).
// A termination signal only asks for it: the signal's number, noticed at the next wait for input,
// where the routine runs on the program's own thread; a byte in the pipe wakes that wait.
void (*routine_all_uscita)() = nullptr;
volatile sig_atomic_t routine_presente = 0;
volatile sig_atomic_t fine_chiesta = 0;
int sveglia[2] = {-1, -1};

char segnaposto_finestra;

// How long a terminal is given to answer the resize request, and how long a resize must rest
// (a window being dragged sends many) before the size is checked.
constexpr uint32_t AttesaRichiestaMs = 300;
constexpr uint32_t AttesaAssestamentoMs = 150;

// A clock that no change of the wall clock moves. On Linux it also counts the time the machine
// is suspended, as a clock on the table does; elsewhere CLOCK_MONOTONIC, whatever that system's
// does across a suspend.
uint32_t AdessoMs() {
  timespec t;
#ifdef CLOCK_BOOTTIME
  // Kernels before 2.6.39 lack it: fall back for the whole run, so that readings never mix.
  static const clockid_t orologio = [] {
    timespec prova;
    return clock_gettime(CLOCK_BOOTTIME, &prova) == 0 ? CLOCK_BOOTTIME : CLOCK_MONOTONIC;
  }();
  clock_gettime(orologio, &t);
#else
  clock_gettime(CLOCK_MONOTONIC, &t);
#endif
  return static_cast<uint32_t>(static_cast<uint64_t>(t.tv_sec) * 1000u +
                               static_cast<uint64_t>(t.tv_nsec) / 1000000u);
}

void ScriviTutto(int fd, const char *dati, size_t n) {
  int tentativi = 0;
  while (n > 0) {
    ssize_t scritti = write(fd, dati, n);
    if (scritti > 0) {
      dati += scritti;
      n -= static_cast<size_t>(scritti);
      continue;
    }
    if (scritti < 0 && errno == EINTR) continue;
    if (scritti < 0 && errno == EAGAIN && ++tentativi < 50) {
      pollfd p{fd, POLLOUT, 0};
      poll(&p, 1, 100);
      continue;
    }
    return;  // the terminal is gone: nothing more can be shown
  }
}

void Flush() {
  if (stato.uscita_n > 0) ScriviTutto(stato.uscita, stato.uscita_dati, stato.uscita_n);
  stato.uscita_n = 0;
}

void Emetti(const char *dati, size_t n) {
  if (stato.uscita_n + n > CapacitaUscita) Flush();
  if (n > CapacitaUscita) {
    ScriviTutto(stato.uscita, dati, n);
    return;
  }
  std::memcpy(stato.uscita_dati + stato.uscita_n, dati, n);
  stato.uscita_n += n;
}

void Emetti(const char *testo) {
  Emetti(testo, std::strlen(testo));
}

__attribute__((format(printf, 1, 2))) void EmettiFormato(const char *formato, ...) {
  char testo[256];
  va_list argomenti;
  va_start(argomenti, formato);
  int n = std::vsnprintf(testo, sizeof testo, formato, argomenti);
  va_end(argomenti);
  if (n <= 0) return;
  Emetti(testo, static_cast<size_t>(n) < sizeof testo ? static_cast<size_t>(n) : sizeof testo - 1);
}

void AggiungiRipristino(const char *testo) {
  const size_t n = std::strlen(testo);
  if (ripristino_n + n > CapacitaRipristino) return;
  std::memcpy(ripristino + ripristino_n, testo, n);
  ripristino_n += n;
}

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

void GestoreRidimensione(int) {
  ridimensionato = 1;
}

void LeggiDimensione(int &righe, int &colonne) {
  winsize w{};
  if (ioctl(stato.uscita, TIOCGWINSZ, &w) == 0 && w.ws_row > 0 && w.ws_col > 0) {
    righe = w.ws_row;
    colonne = w.ws_col;
  } else {
    righe = 0;
    colonne = 0;
  }
}

void RipristinaAllUscita() {
  Ripristina();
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

void PosizionaTerminale(int x, int y) {
  if (x == stato.cursore_x && y == stato.cursore_y) return;
  EmettiFormato("\x1b[%d;%dH", y + 1, x + 1);
  stato.cursore_x = x;
  stato.cursore_y = y;
}

// One cell as the terminal is given it: 8-bit characters of the code page as UTF-8.
void EmettiCella(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  if (u < 0x80) {
    Emetti(&c, 1);
  } else if (u >= 0xA0) {
    const char utf8[2] = {static_cast<char>(0xC0 | (u >> 6)), static_cast<char>(0x80 | (u & 0x3F))};
    Emetti(utf8, 2);
  } else {
    Emetti("?", 1);
  }
}

void AvanzaRiga() {
  stato.x = 0;
  if (stato.y < Righe - 1) {
    ++stato.y;
    return;
  }
  // The bottom row scrolls the screen up, as a console buffer of this height would.
  std::memmove(stato.schermo[0], stato.schermo[1], sizeof stato.schermo[0] * (Righe - 1));
  std::memset(stato.schermo[Righe - 1], ' ', Colonne);
}

// No more input. A terminal that gives none is gone (closed without its SIGHUP reaching us, or
// the program left in the background of a session that ended): as after SIGHUP.
void FineInput() {
  stato.fine_input = true;
  if (stato.terminale_ingresso && routine_presente && !fine_chiesta) {
    fine_chiesta = SIGHUP;
    ConcludiSuRichiesta();
  }
}

void Accoda(const RecordInput &record) {
  stato.coda[(stato.coda_testa + stato.coda_n) % CapacitaCoda] = record;
  ++stato.coda_n;
}

// Reads what the terminal has sent into the decoder, waiting at most `attesa_ms` for it (less
// while a sequence waits for its end). An end asked for by a signal is carried out here, at
// every wait of the loop and of the boxes, and never returns.
void Raccogli(int attesa_ms) {
  if (fine_chiesta) ConcludiSuRichiesta();
  int timeout = attesa_ms;
  if (stato.decodificatore.InSospeso()) {
    const uint32_t passati = AdessoMs() - stato.ultimo_byte_ms;
    const int resto = passati >= AttesaEscMs ? 0 : static_cast<int>(AttesaEscMs - passati);
    if (resto < timeout) timeout = resto;
  }
  // With the input at its end, only the signals' pipe is waited on.
  pollfd p[2] = {{stato.fine_input ? -1 : stato.ingresso, POLLIN, 0}, {sveglia[0], POLLIN, 0}};
  const int pronti = poll(p, 2, stato.fine_input ? attesa_ms : timeout);
  if (fine_chiesta) ConcludiSuRichiesta();
  if (stato.fine_input) return;
  if (pronti > 0 && (p[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL))) {
    unsigned char blocco[CapacitaCoda];
    size_t massimo = stato.decodificatore.Spazio();
    if (massimo > sizeof blocco) massimo = sizeof blocco;
    // Each byte gives at most one key: never read more than the queue can take.
    if (massimo > CapacitaCoda - stato.coda_n) massimo = CapacitaCoda - stato.coda_n;
    if (massimo > 0) {
      const ssize_t letti = read(stato.ingresso, blocco, massimo);
      if (letti > 0) {
        stato.decodificatore.Aggiungi(blocco, static_cast<size_t>(letti));
        stato.ultimo_byte_ms = AdessoMs();
      } else if (letti == 0 || (errno != EINTR && errno != EAGAIN)) {
        FineInput();
      }
    }
  } else if (pronti < 0 && errno != EINTR) {
    FineInput();
  }
}

bool Scaduto() {
  return stato.fine_input || AdessoMs() - stato.ultimo_byte_ms >= AttesaEscMs;
}

void DecodificaInCoda() {
  RecordInput record;
  while (stato.coda_n < CapacitaCoda && stato.decodificatore.Prossimo(record, Scaduto()))
    Accoda(record);
}

void VerificaDopo(uint32_t attesa_ms) {
  stato.verifica_dovuta = true;
  stato.verifica_ms = AdessoMs() + attesa_ms;
}

bool TroppoPiccolo() {
  return stato.righe_terminale < Righe || stato.colonne_terminale < Colonne;
}

// After a resize signal: the new size read, everything to be drawn anew, a size check due.
void AggiornaDimensione() {
  if (!ridimensionato) return;
  ridimensionato = 0;
  int r, c;
  LeggiDimensione(r, c);
  if (r > 0 && c > 0) {
    stato.righe_terminale = r;
    stato.colonne_terminale = c;
  }
  // A terminal may reflow or clear on a resize: draw everything anew.
  Emetti("\x1b[H\x1b[2J");
  std::memset(stato.mostrato, ' ', sizeof stato.mostrato);
  stato.cursore_x = 0;
  stato.cursore_y = 0;
  VerificaDopo(AttesaAssestamentoMs);
}

void VerificaDimensione();

}  // namespace

void UsaDescrittori(int ingresso, int uscita) {
  Ripristina();
  stato.~Stato();
  new (&stato) Stato();
  stato.ingresso = ingresso;
  stato.uscita = uscita;
  ridimensionato = 0;
}

void Svuota() {
  Avvia();
  AggiornaDimensione();
  const int righe = stato.righe_terminale < Righe ? stato.righe_terminale : Righe;
  const int colonne = stato.colonne_terminale < Colonne ? stato.colonne_terminale : Colonne;
  for (int y = 0; y < righe; ++y) {
    for (int x = 0; x < colonne;) {
      if (stato.schermo[y][x] == stato.mostrato[y][x]) {
        ++x;
        continue;
      }
      PosizionaTerminale(x, y);
      while (x < colonne && stato.schermo[y][x] != stato.mostrato[y][x]) {
        EmettiCella(stato.schermo[y][x]);
        stato.mostrato[y][x] = stato.schermo[y][x];
        ++x;
      }
      // After the last column a terminal holds the cursor there until the next character.
      stato.cursore_x = x < stato.colonne_terminale ? x : -1;
    }
  }
  int cx = stato.x < colonne ? stato.x : colonne - 1;
  int cy = stato.y < righe ? stato.y : righe - 1;
  if (stato.terminale_uscita) PosizionaTerminale(cx, cy);
  Flush();
}

void Ripristina() {
  if (!stato.avviato) return;
  stato.uscita_n = 0;  // what was not shown belongs to the alternate screen, now left
  RipristinaGrezzo();
  stato.avviato = false;
}

}  // namespace terminale

// ---------------------------------------------------------------------------------------------
// The seam.

using terminale::stato;

ManigliaFinestra Console_Finestra() {
  return &terminale::segnaposto_finestra;
}

void Console_ImpostaTitolo(const char *titolo) {
  terminale::Avvia();
  if (!stato.terminale_uscita || titolo == nullptr) return;
  // Control characters would end the sequence early and reach the terminal as commands.
  char pulito[256];
  size_t n = 0;
  for (const char *p = titolo; *p != '\0' && n < sizeof pulito - 1; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    pulito[n++] = (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) ? ' ' : *p;
  }
  pulito[n] = '\0';
  terminale::Emetti("\x1b]0;");
  terminale::Emetti(pulito, n);
  terminale::Emetti("\x07");
}

void Console_ImpostaDimensioni(int32_t colonne, int32_t righe) {
  terminale::Avvia();
  if (!stato.terminale_uscita || colonne <= 0 || righe <= 0 || colonne > 1000 || righe > 1000)
    return;
  if (colonne == stato.colonne_terminale && righe == stato.righe_terminale) return;
  terminale::EmettiFormato("\x1b[8;%d;%dt", static_cast<int>(righe), static_cast<int>(colonne));
  stato.dimensione_chiesta = true;
  terminale::PreparaRipristino();
  terminale::VerificaDopo(terminale::AttesaRichiestaMs);
}

uint32_t Console_LeggiModoInput() {
  terminale::Avvia();
  return stato.modo;
}

void Console_ImpostaModoInput(uint32_t modo) {
  terminale::Avvia();
  stato.modo = modo;
  if (!stato.terminale_ingresso) return;
  // Input stays raw for the decoder; processed input alone maps onto the terminal: Ctrl+C then
  // interrupts, as it does on a console in that mode.
  termios t = stato.grezzo;
  if (modo & 0x01) t.c_lflag |= ISIG;
  tcsetattr(stato.ingresso, TCSANOW, &t);
}

void Console_PosizionaCursore(int16_t x, int16_t y) {
  terminale::Avvia();
  // A console refuses a position outside its buffer and leaves the cursor where it was.
  if (x < 0 || x >= terminale::Colonne || y < 0 || y >= terminale::Righe) return;
  stato.x = x;
  stato.y = y;
}

void Console_Scrivi(const char *testo, size_t lunghezza) {
  terminale::Avvia();
  if (testo == nullptr) return;
  for (size_t i = 0; i < lunghezza; ++i) {
    const char c = testo[i];
    if (c == '\n') {
      terminale::AvanzaRiga();
    } else if (c == '\r') {
      stato.x = 0;
    } else if (c == '\b') {
      if (stato.x > 0) --stato.x;
    } else {
      const unsigned char u = static_cast<unsigned char>(c);
      // Other control characters show as blanks: they must not reach the terminal as commands.
      stato.schermo[stato.y][stato.x] = (u < 0x20 || u == 0x7F) ? ' ' : c;
      if (++stato.x == terminale::Colonne) terminale::AvanzaRiga();
    }
  }
}

uint32_t Console_EventiInAttesa() {
  terminale::Svuota();
  terminale::VerificaDimensione();
  if (stato.coda_n == 0) {
    terminale::Raccogli(terminale::AttesaInputMs);
    terminale::DecodificaInCoda();
  }
  return static_cast<uint32_t>(stato.coda_n);
}

uint32_t Console_LeggiInput(RecordInput *destinazione, uint32_t massimo) {
  terminale::Svuota();
  if (stato.coda_n == 0) {
    terminale::Raccogli(0);
    terminale::DecodificaInCoda();
  }
  uint32_t n = 0;
  while (n < massimo && stato.coda_n > 0) {
    destinazione[n++] = stato.coda[stato.coda_testa];
    stato.coda_testa = (stato.coda_testa + 1) % terminale::CapacitaCoda;
    --stato.coda_n;
  }
  return n;
}

// ---------------------------------------------------------------------------------------------
// Message boxes: a band across the middle of the screen, drawn over the program's text and
// taken away again when answered. The band is laid out in the part of the screen that the
// terminal shows, and laid out anew when the terminal is resized while it is open.

namespace {

constexpr int RientroBox = 2;
constexpr int MassimoRigheTesto = terminale::Righe - 6;

struct Pulsante {
  const char *etichetta;
  char lettera;
  RispostaFinestra risposta;
  int colonna;  // where its label starts on the buttons' row
};

// Where the parts of an open box stand.
struct Disposizione {
  const char *inizi[MassimoRigheTesto];
  int lunghezze[MassimoRigheTesto];
  int righe_testo;
  int riga_titolo, prima_testo, riga_pulsanti;
};

char salvato[terminale::Righe][terminale::Colonne];  // the screen under the open box

void ScriviRiga(int y, int x, const char *testo, size_t n) {
  if (y < 0 || y >= terminale::Righe) return;
  for (size_t i = 0; i < n && x + static_cast<int>(i) < terminale::Colonne; ++i) {
    const unsigned char u = static_cast<unsigned char>(testo[i]);
    stato.schermo[y][x + i] = (u < 0x20 || u == 0x7F) ? ' ' : testo[i];
  }
}

void RigaPiena(int y, char c) {
  if (y >= 0 && y < terminale::Righe) std::memset(stato.schermo[y], c, terminale::Colonne);
}

// Breaks the text at its line ends, and a line wider than `larghezza` at its last blank.
int SpezzaTesto(const char *testo, int larghezza, const char *inizi[], int lunghezze[]) {
  int righe = 0;
  const char *p = testo;
  while (righe < MassimoRigheTesto) {
    const char *fine = p;
    while (*fine != '\0' && *fine != '\n' && *fine != '\r') ++fine;
    const char *riga = p;
    while (fine - riga > larghezza && righe < MassimoRigheTesto) {
      const char *taglio = riga + larghezza;
      while (taglio > riga && *taglio != ' ') --taglio;
      if (taglio == riga) taglio = riga + larghezza;
      inizi[righe] = riga;
      lunghezze[righe++] = static_cast<int>(taglio - riga);
      riga = *taglio == ' ' ? taglio + 1 : taglio;
    }
    if (righe == MassimoRigheTesto) break;
    inizi[righe] = riga;
    lunghezze[righe++] = static_cast<int>(fine - riga);
    if (*fine == '\0') break;
    p = fine + (fine[0] == '\r' && fine[1] == '\n' ? 2 : 1);
  }
  return righe;
}

// Puts the screen under the box back and draws the box, but for its buttons, in the rows and
// columns that the terminal shows. Rows: rule, caption, blank, text..., blank, buttons, rule.
void Disponi(Disposizione &d, const char *titolo, const char *testo) {
  std::memcpy(stato.schermo, salvato, sizeof salvato);
  const int visibili =
      stato.righe_terminale < terminale::Righe ? stato.righe_terminale : terminale::Righe;
  const int colonne =
      stato.colonne_terminale < terminale::Colonne ? stato.colonne_terminale : terminale::Colonne;
  const int larghezza = colonne - 2 * RientroBox > 8 ? colonne - 2 * RientroBox : 8;
  d.righe_testo = SpezzaTesto(testo, larghezza, d.inizi, d.lunghezze);
  if (d.righe_testo > visibili - 6) d.righe_testo = visibili - 6 > 1 ? visibili - 6 : 1;
  const int altezza = d.righe_testo + 6;
  const int alto = visibili > altezza ? (visibili - altezza) / 2 : 0;
  d.riga_titolo = alto + 1;
  d.prima_testo = alto + 3;
  d.riga_pulsanti = d.prima_testo + d.righe_testo + 1;
  for (int y = alto; y < alto + altezza; ++y) RigaPiena(y, ' ');
  RigaPiena(alto, '-');
  RigaPiena(alto + altezza - 1, '-');
  ScriviRiga(d.riga_titolo, RientroBox, titolo, std::strlen(titolo));
  for (int i = 0; i < d.righe_testo; ++i)
    ScriviRiga(d.prima_testo + i, RientroBox, d.inizi[i], static_cast<size_t>(d.lunghezze[i]));
}

void DisegnaPulsanti(int y, Pulsante pulsanti[], int n, int scelto) {
  RigaPiena(y, ' ');
  int x = RientroBox;
  for (int i = 0; i < n; ++i) {
    const size_t l = std::strlen(pulsanti[i].etichetta);
    ScriviRiga(y, x, i == scelto ? "[" : " ", 1);
    pulsanti[i].colonna = x + 1;
    ScriviRiga(y, x + 1, pulsanti[i].etichetta, l);
    ScriviRiga(y, x + 1 + static_cast<int>(l), i == scelto ? "]" : " ", 1);
    x += static_cast<int>(l) + 5;
  }
}

// The notice of a terminal smaller than the screen, composed here so that it follows a resize.
char testo_dimensione[256];

void ComponiAvvisoDimensione() {
  avviso_dimensione::Componi(testo_dimensione, sizeof testo_dimensione, stato.colonne_terminale,
                             stato.righe_terminale);
}

}  // namespace

RispostaFinestra Finestra_Mostra(TipoFinestra tipo, ManigliaFinestra proprietario,
                                 const char *titolo, const char *testo) {
  (void)proprietario;
  terminale::Avvia();
  const uint32_t ignora = stato.ignora_ms;
  stato.ignora_ms = 0;
  if (!stato.terminale_ingresso || !stato.terminale_uscita || stato.fine_input)
    return RispostaFinestra::Nessuna;
  ++stato.finestre_aperte;
  // Only keys pressed from now on answer the box: what the terminal has delivered, what the
  // decoder holds and what waits for the program were typed before it.
  tcflush(stato.ingresso, TCIFLUSH);
  stato.decodificatore.Scarta();
  stato.coda_testa = stato.coda_n = 0;
  const uint32_t aperta_ms = terminale::AdessoMs();
  if (testo == nullptr) testo = "";
  if (titolo == nullptr) titolo = "";

  Pulsante pulsanti[3];
  int n_pulsanti = 0;
  if (tipo == TipoFinestra::Avviso) {
    pulsanti[n_pulsanti++] = {"OK", 'O', RispostaFinestra::Ok, 0};
  } else {
    pulsanti[n_pulsanti++] = {"Yes", 'Y', RispostaFinestra::Si, 0};
    pulsanti[n_pulsanti++] = {"No", 'N', RispostaFinestra::No, 0};
    if (tipo == TipoFinestra::OffertaSalvataggio)
      pulsanti[n_pulsanti++] = {"Cancel", 'C', RispostaFinestra::Annulla, 0};
  }

  std::memcpy(salvato, stato.schermo, sizeof salvato);
  const int salvato_x = stato.x, salvato_y = stato.y;
  Disposizione d;
  Disponi(d, titolo, testo);

  int scelto = 0;
  int riga = d.prima_testo;  // the cursor's row: caption, a text line or the buttons
  RispostaFinestra risposta = RispostaFinestra::Nessuna;
  bool chiusa = false;
  while (!chiusa) {
    DisegnaPulsanti(d.riga_pulsanti, pulsanti, n_pulsanti, scelto);
    stato.y = riga;
    stato.x = riga == d.riga_pulsanti ? pulsanti[scelto].colonna : RientroBox;
    terminale::Svuota();

    RecordInput tasto;
    bool preso = false;
    bool ridisposta = false;
    while (!preso && !ridisposta) {
      // The box reads the keys typed while it is open.
      if (stato.decodificatore.Prossimo(tasto, terminale::Scaduto())) {
        // Dropped while the box ignores its first keys: timed by the arrival of their bytes.
        if (static_cast<int32_t>(stato.ultimo_byte_ms - aperta_ms) < static_cast<int32_t>(ignora))
          continue;
        preso = true;
        break;
      }
      if (stato.fine_input) break;
      terminale::Raccogli(
          stato.decodificatore.InSospeso() ? static_cast<int>(terminale::AttesaEscMs) : 1000);
      if (terminale::ridimensionato) {
        terminale::AggiornaDimensione();
        if (stato.avviso_dimensione_aperto) {
          // This notice follows the size itself; no second one is due once it is answered.
          stato.verifica_dovuta = false;
          if (!terminale::TroppoPiccolo()) {
            risposta = RispostaFinestra::Ok;
            chiusa = true;
            break;
          }
          ComponiAvvisoDimensione();
        }
        // Laid out anew, read anew from its first text line.
        Disponi(d, titolo, testo);
        riga = d.prima_testo;
        ridisposta = true;
      }
    }
    if (chiusa || ridisposta) continue;
    if (!preso) break;  // the terminal is gone: the box answers nothing

    const bool ctrl = (tasto.stato_controllo & TastiCtrl) != 0;
    const bool shift = (tasto.stato_controllo & TastoShift) != 0;
    const int ultima_testo = d.prima_testo + d.righe_testo - 1;
    switch (tasto.codice_virtuale) {
      case VkSu:
        if (riga == d.riga_pulsanti)
          riga = ultima_testo;
        else if (riga > d.prima_testo)
          --riga;
        else
          riga = d.riga_titolo;
        break;
      case VkGiu:
        if (riga == d.riga_titolo)
          riga = d.prima_testo;
        else if (riga < ultima_testo)
          ++riga;
        else
          riga = d.riga_pulsanti;
        break;
      case VkSinistra:
        scelto = (scelto + n_pulsanti - 1) % n_pulsanti;
        riga = d.riga_pulsanti;
        break;
      case VkDestra:
        scelto = (scelto + 1) % n_pulsanti;
        riga = d.riga_pulsanti;
        break;
      case VkTab:
        scelto = (scelto + (shift ? n_pulsanti - 1 : 1)) % n_pulsanti;
        riga = d.riga_pulsanti;
        break;
      case VkInvio:
      case VkSpazio:
        risposta = pulsanti[scelto].risposta;
        chiusa = true;
        break;
      case VkEscape:
        for (int i = 0; i < n_pulsanti; ++i) {
          if (pulsanti[i].risposta == RispostaFinestra::Annulla ||
              pulsanti[i].risposta == RispostaFinestra::Ok) {
            risposta = pulsanti[i].risposta;
            chiusa = true;
          }
        }
        break;
      default:
        if (ctrl) break;
        for (int i = 0; i < n_pulsanti; ++i) {
          if (tasto.codice_virtuale == static_cast<uint16_t>(pulsanti[i].lettera)) {
            risposta = pulsanti[i].risposta;
            chiusa = true;
          }
        }
        break;
    }
  }

  std::memcpy(stato.schermo, salvato, sizeof salvato);
  stato.x = salvato_x;
  stato.y = salvato_y;
  terminale::Svuota();
  return risposta;
}

namespace terminale {
namespace {

// At the main loop's poll, never inside another box: a terminal still smaller than the screen
// once the resize request or a resize has settled is told so in a notice.
void VerificaDimensione() {
  if (!stato.verifica_dovuta || static_cast<int32_t>(AdessoMs() - stato.verifica_ms) < 0) return;
  stato.verifica_dovuta = false;
  if (!stato.terminale_ingresso || !stato.terminale_uscita) return;
  // A size that changed without a signal reaching us is taken as a resize too.
  int r, c;
  LeggiDimensione(r, c);
  if (r > 0 && c > 0 && (r != stato.righe_terminale || c != stato.colonne_terminale)) {
    ridimensionato = 1;
    Svuota();
    stato.verifica_dovuta = false;
  }
  if (!TroppoPiccolo()) return;
  ComponiAvvisoDimensione();
  stato.avviso_dimensione_aperto = true;
  Finestra_Mostra(TipoFinestra::Avviso, &segnaposto_finestra, "Attention!", testo_dimensione);
  stato.avviso_dimensione_aperto = false;
}

}  // namespace
}  // namespace terminale

uint32_t Finestra_Aperte() {
  return stato.finestre_aperte;
}

void Finestra_IgnoraTastiPer(uint32_t millisecondi) {
  stato.ignora_ms = millisecondi;
}

// ---------------------------------------------------------------------------------------------
// Sound, process, time.

void Suona(uint32_t frequenza, uint32_t durata) {
  // The screen first: the key that caused the tone shows before it sounds.
  terminale::Svuota();
  if (suono::Suona(frequenza, durata)) return;
  // No sound at all: the terminal's bell for a tone, and the pause that the caller counts on.
  if (frequenza >= suono::FrequenzaMinima && frequenza <= suono::FrequenzaMassima &&
      stato.terminale_uscita) {
    terminale::ScriviTutto(stato.uscita, "\x07", 1);
  }
  timespec t{static_cast<time_t>(durata / 1000), static_cast<long>(durata % 1000) * 1000000L};
  while (nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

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

uint32_t Orologio_Millisecondi() {
  return terminale::AdessoMs();
}

int64_t Orologio_SecondiUtc() {
  timespec t;
  clock_gettime(CLOCK_REALTIME, &t);
  return static_cast<int64_t>(t.tv_sec);
}
