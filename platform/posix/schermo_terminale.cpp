// The screen as the program writes it, and what of it is sent to the terminal.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/piattaforma.h"
#include "platform/schermo_console.h"
#include "platform/posix/stato_terminale.h"
#include "platform/posix/terminale.h"

namespace terminale {
namespace {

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

}  // namespace

char segnaposto_finestra;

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

}  // namespace terminale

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
  // Control characters show as blanks: they must not reach the terminal as commands.
  schermo_console::Scrivi(stato.schermo, stato.x, stato.y, testo, lunghezza, true);
}
