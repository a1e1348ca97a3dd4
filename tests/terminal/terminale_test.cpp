// The backend on a pseudo-terminal: what it sends the terminal, what it makes of keys, its
// message boxes, and the terminal it leaves behind.
#include "platform/posix/terminale.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/piattaforma.h"

namespace {

// Just enough of a terminal to see what the backend drew: cursor placement, clearing, text.
struct Emulatore {
  // Plain characters with no terminators: a row is usable only together with its length,
  // terminale::Colonne.
  char celle[terminale::Righe][terminale::Colonne];
  // Counted from 0, while the terminal's own sequences count rows and columns from 1.
  int x = 0, y = 0;

  Emulatore() { std::memset(celle, ' ', sizeof celle); }

  // Cells and cursor carry over from call to call, but a half-read sequence does not, so `dati`
  // should end on a sequence boundary. Control bytes outside a sequence are skipped without moving
  // the cursor: a line feed in the output would not change `y` here.
  void Leggi(const std::string &dati) {
    for (size_t i = 0; i < dati.size(); ++i) {
      const char c = dati[i];
      if (c == '\x1b' && i + 1 < dati.size() && dati[i + 1] == '[') {
        // The parameters run up to the first byte between 0x40 and 0x7E, which names the command.
        size_t j = i + 2;
        while (j < dati.size() && !(dati[j] >= 0x40 && dati[j] <= 0x7E)) ++j;
        if (j >= dati.size()) return;
        const std::string parametri = dati.substr(i + 2, j - i - 2);
        if (dati[j] == 'H') {
          // The defaults stand when sscanf finds no numbers, so "\x1b[H" goes to (0, 0), while
          // "\x1b[3;6H" gives y = 2 and x = 5.
          int riga = 1, colonna = 1;
          std::sscanf(parametri.c_str(), "%d;%d", &riga, &colonna);
          y = riga - 1;
          x = colonna - 1;
        } else if (dati[j] == 'J' && parametri == "2") {
          std::memset(celle, ' ', sizeof celle);
        }
        // Leaves `i` on the command's last byte; the loop's own increment steps past it.
        i = j;
      } else if (c == '\x1b' && i + 1 < dati.size() && dati[i + 1] == ']') {
        while (i < dati.size() && dati[i] != '\x07') ++i;
      } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
        // Text beyond the grid is dropped but still advances `x`: there is no wrapping, so the
        // cursor changes row only through an explicit placement.
        if (y < terminale::Righe && x < terminale::Colonne) celle[y][x] = c;
        ++x;
      }
    }
  }
  // Leading blanks stay and trailing ones go. On a blank row find_last_not_of returns npos, which
  // plus one wraps to 0, so the whole string is erased and the result is "".
  std::string Riga(int r) const {
    std::string s(celle[r], terminale::Colonne);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }
};

// The test holds the master side, where it reads output and types keys; the backend works on the
// slave side as if it were its real terminal.
class Terminale : public ::testing::Test {
 protected:
  int master = -1;
  int slave = -1;
  // The settings before the backend touches them, the reference for every "as it was" check made
  // with Uguali.
  termios iniziale{};
  // One box at a time: assigning over a thread that has not been joined ends the process, so
  // Risposta must come before the next Apri.
  std::thread finestra_;
  // Written by the box's thread and read after its join, which is what makes the unlocked access
  // valid.
  RispostaFinestra risposta_ = RispostaFinestra::Nessuna;

  void SetUp() override {
    // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal, so
    // resizing it or hanging it up sends this process no signal.
    master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    // The size is set before the backend takes the descriptors, so the first one it can read is
    // the full screen.
    winsize w{};
    w.ws_row = terminale::Righe;
    w.ws_col = terminale::Colonne;
    ioctl(slave, TIOCSWINSZ, &w);
    ASSERT_EQ(tcgetattr(slave, &iniziale), 0);
    terminale::UsaDescrittori(slave, slave);
    // The backend takes the terminal over now: bytes typed before that would still go through
    // the line discipline (Enter read as a line feed).
    terminale::Svuota();
  }
  void TearDown() override {
    // Still joinable when a test stopped at a failed assertion with its box open; joining without
    // answering the box first would wait forever.
    if (finestra_.joinable()) {
      Digita("\x1b[27u");  // Escape, then No: whatever the box, it closes
      Digita("n");
      finestra_.join();
    }
    // The backend is moved to the standard descriptors before the ones it was using are closed.
    terminale::UsaDescrittori(STDIN_FILENO, STDOUT_FILENO);
    close(slave);
    close(master);
  }

  // Everything the backend has sent the terminal since the last call.
  std::string Uscita() {
    std::string dati;
    char blocco[4096];
    pollfd p{master, POLLIN, 0};
    // Ends after 50 ms without output, so an empty answer costs about 50 ms. The loops that call
    // Uscita repeatedly take their pace and their time limit from this.
    while (poll(&p, 1, 50) > 0 && (p.revents & POLLIN)) {
      const ssize_t n = read(master, blocco, sizeof blocco);
      if (n <= 0) break;
      dati.append(blocco, static_cast<size_t>(n));
    }
    return dati;
  }
  // An ASSERT needs a function returning void; its failure leaves Digita alone, and the calling
  // test goes on.
  void Digita(const std::string &byte) {
    ASSERT_EQ(write(master, byte.data(), byte.size()), static_cast<ssize_t>(byte.size()));
  }
  // Waits (boundedly) until the keys typed have been decoded.
  uint32_t Attendi(uint32_t quanti) {
    uint32_t n = 0;
    // The body is empty: the only pause is whatever Console_EventiInAttesa takes. After 100 polls
    // the last count is returned even if it is short, so callers compare it with what they asked
    // for.
    for (int i = 0; i < 100 && (n = Console_EventiInAttesa()) < quanti; ++i) {
    }
    return n;
  }
  // Opens a box in a thread of its own, as the program's loop would, and returns once it shows:
  // the keys typed from then on are pressed after it appeared.
  void Apri(TipoFinestra tipo) {
    finestra_ = std::thread([this, tipo] {
      risposta_ = Finestra_Mostra(tipo, Console_Finestra(), "Attention!", "Text");
    });
    // Accumulated, because the caption may arrive split between two reads. A hundred quiet reads
    // of 50 ms give up after about five seconds, without failing the test here.
    std::string mostrato;
    for (int i = 0; i < 100 && mostrato.find("Attention!") == std::string::npos; ++i)
      mostrato += Uscita();
  }
  // Blocks until the box closes, so the keys typed before must be enough to answer it. What the
  // closing box draws is then discarded, and the next Apri looks at fresh output.
  RispostaFinestra Risposta() {
    finestra_.join();
    Uscita();
    return risposta_;
  }
  // Compares the flags and control characters one by one; a memcmp of the whole structure could
  // also see padding.
  static bool Uguali(const termios &a, const termios &b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
  }
};

TEST_F(Terminale, AllAvvioPrendeIlTerminaleEAllaFineLoRendeComeEra) {
  Console_ImpostaTitolo("Quadrivo1.0");
  // 0x18 has none of the three low bits (0x07) that stand for processed input, line mode and echo.
  Console_ImpostaModoInput(0x18);
  // Takes columns, then rows, while the sequence puts rows first: 100 by 50 becomes
  // "\x1b[8;50;100t".
  Console_ImpostaDimensioni(100, 50);
  terminale::Svuota();
  const std::string avvio = Uscita();
  for (const char *s : {"\x1b[?1049h", "\x1b[2J", "\x1b]0;Quadrivo1.0\x07", "\x1b[>4;2m",
                        "\x1b[>1u", "\x1b[?1036h", "\x1b[22;0t", "\x1b[8;50;100t"})
    EXPECT_NE(avvio.find(s), std::string::npos) << s;
  EXPECT_EQ(avvio.find("\x1b[?25l"), std::string::npos) << "the cursor is never hidden";
  termios grezzo;
  ASSERT_EQ(tcgetattr(slave, &grezzo), 0);
  // Without ICANON and ECHO keys arrive at once and are not echoed, and without ISIG Ctrl+C is a
  // byte like the others. With ICRNL off Enter stays "\r", and with IXON off Ctrl+S does not stop
  // the output.
  EXPECT_EQ(grezzo.c_lflag & (ECHO | ICANON | ISIG), 0u);
  EXPECT_EQ(grezzo.c_iflag & (ICRNL | IXON), 0u);

  terminale::Ripristina();
  const std::string fine = Uscita();
  // These undo the start-up sequences: keyboard modes off, alternate screen left, title popped,
  // and a size of 44 rows by 80 columns asked for in place of 50 by 100.
  for (const char *s :
       {"\x1b[<u", "\x1b[>4m", "\x1b[?1036r", "\x1b[?1049l", "\x1b[23;0t", "\x1b[8;44;80t"})
    EXPECT_NE(fine.find(s), std::string::npos) << s;
  termios dopo;
  ASSERT_EQ(tcgetattr(slave, &dopo), 0);
  EXPECT_TRUE(Uguali(dopo, iniziale));
}

TEST_F(Terminale, IlModoConInputElaboratoLasciaCheCtrlCInterrompa) {
  const uint32_t salvato = Console_LeggiModoInput();
  EXPECT_EQ(salvato & 0x07u, 0x07u) << "a terminal in line mode reads as processed, line, echo";
  Console_ImpostaModoInput(0x18);
  termios t;
  tcgetattr(slave, &t);
  EXPECT_EQ(t.c_lflag & ISIG, 0u);
  // The saved mode includes the line bit, yet only the signal keys come back: ISIG follows the
  // mode, ICANON stays off.
  Console_ImpostaModoInput(salvato);
  tcgetattr(slave, &t);
  EXPECT_NE(t.c_lflag & ISIG, 0u);
  EXPECT_EQ(t.c_lflag & ICANON, 0u) << "the decoder always reads raw bytes";
}

TEST_F(Terminale, IlTitoloNonPortaSequenzeAlTerminale) {
  // Two literals, because "\x07b" in one would be read as the single hexadecimal escape 0x7B.
  Console_ImpostaTitolo(
      "a\x1b]52;c;ZXZpbA==\x07"
      "b");
  terminale::Svuota();
  const std::string uscita = Uscita();
  // The ESC and the BEL inside the title each become a blank. Left as it was, that BEL would end
  // the title early and the ESC would open a sequence of its own.
  EXPECT_NE(uscita.find("\x1b]0;a ]52;c;ZXZpbA== b\x07"), std::string::npos);
  EXPECT_EQ(uscita.find("\x1b]52"), std::string::npos);
}

TEST_F(Terminale, LoSchermoScriveSoloCioCheCambiaELasciaIlCursoreDoveMesso) {
  // Column, then row, both from 0: (5, 2) is sent as "\x1b[3;6H".
  Console_PosizionaCursore(5, 2);
  Console_ScriviTesto("abc");
  terminale::Svuota();
  std::string uscita = Uscita();
  EXPECT_NE(uscita.find("\x1b[3;6Habc"), std::string::npos);

  // The same text again: nothing is written, and the cursor is already where it belongs.
  Console_PosizionaCursore(5, 2);
  Console_ScriviTesto("abc");
  terminale::Svuota();
  EXPECT_EQ(Uscita(), "");

  // One cell changed: that cell alone, then the cursor back where the program left it.
  Console_PosizionaCursore(5, 2);
  // "ab" is already on the screen, so only the "d" at column 7 is sent, after "\x1b[3;8H". The
  // line end goes to column 0 of row 3, hence "\x1b[4;1H", and the final position (0, 40) gives
  // "\x1b[41;1H".
  Console_ScriviTesto("abd\nxy");
  Console_PosizionaCursore(0, 40);
  terminale::Svuota();
  EXPECT_EQ(Uscita(), "\x1b[3;8Hd\x1b[4;1Hxy\x1b[41;1H");

  // Control characters never reach the terminal; line ends, returns and backspaces move.
  Console_PosizionaCursore(0, 5);
  // Traced: "q", a blank for the ESC, then "[2Jr". The return goes to column 0, "s" replaces "q",
  // the backspace steps back and "t" replaces "s", leaving "t [2Jr".
  Console_ScriviTesto("q\x1b[2Jr\rs\bt");
  terminale::Svuota();
  uscita = Uscita();
  EXPECT_EQ(uscita.find("\x1b[2J"), std::string::npos);
  Emulatore e;
  e.Leggi(uscita);
  EXPECT_EQ(e.Riga(5), "t [2Jr");
}

TEST_F(Terminale, ITastiArrivanoComeRecordEUnEscDaSoloDopoUnAttimo) {
  Console_ImpostaModoInput(0x18);
  // The last sequence is key 13 (Enter) with modifier 5, which is 1 plus 4 for Ctrl.
  Digita("e4\x1b[13;5u");
  ASSERT_EQ(Attendi(3), 3u);
  RecordInput r[8];
  ASSERT_EQ(Console_LeggiInput(r, 8), 3u);
  EXPECT_EQ(r[0].codice_virtuale, VkLettera('E'));
  EXPECT_EQ(r[0].carattere, 'e');
  EXPECT_EQ(r[1].codice_virtuale, VkCifra(4));
  EXPECT_EQ(r[2].codice_virtuale, VkInvio);
  EXPECT_EQ(r[2].stato_controllo, CtrlSinistro);

  // The same byte gives two answers in turn: nothing on the first poll, then an Escape key once no
  // more bytes have followed it.
  Digita("\x1b");
  EXPECT_EQ(Console_EventiInAttesa(), 0u) << "ESC may begin a sequence: wait for the rest";
  ASSERT_EQ(Attendi(1), 1u);
  ASSERT_EQ(Console_LeggiInput(r, 8), 1u);
  EXPECT_EQ(r[0].codice_virtuale, VkEscape);
  EXPECT_EQ(Console_EventiInAttesa(), 0u);
}

TEST_F(Terminale, LeRisposteDelleFinestre) {
  // Where a key should do nothing, a later one that does answer follows it. In "\x1b[27uc\x03n"
  // Escape, C and Ctrl+C come first, and the answer No shows that none of them closed the box. In
  // "yno" the notice ignores "y" and "n".
  const struct {
    const char *nome;
    TipoFinestra tipo;
    const char *tasti;
    RispostaFinestra risposta;
  } casi[] = {
      {"Y on a question", TipoFinestra::Domanda, "y", RispostaFinestra::Si},
      {"N on a question", TipoFinestra::Domanda, "N", RispostaFinestra::No},
      {"Enter takes the first button", TipoFinestra::Domanda, "\r", RispostaFinestra::Si},
      {"Escape and C do nothing without Cancel", TipoFinestra::Domanda, "\x1b[27uc\x03n",
       RispostaFinestra::No},
      {"Escape cancels a save offer", TipoFinestra::OffertaSalvataggio, "\x1b[27u",
       RispostaFinestra::Annulla},
      {"C cancels a save offer", TipoFinestra::OffertaSalvataggio, "c", RispostaFinestra::Annulla},
      {"Right then Enter", TipoFinestra::OffertaSalvataggio, "\x1b[C\r", RispostaFinestra::No},
      {"Tab twice then Enter", TipoFinestra::OffertaSalvataggio, "\t\t\r",
       RispostaFinestra::Annulla},
      {"Left from the first wraps to the last", TipoFinestra::OffertaSalvataggio, "\x1b[D ",
       RispostaFinestra::Annulla},
      {"Shift+Tab goes back", TipoFinestra::OffertaSalvataggio, "\t\t\x1b[Z\r",
       RispostaFinestra::No},
      {"Enter on a notice", TipoFinestra::Avviso, "\r", RispostaFinestra::Ok},
      {"O on a notice", TipoFinestra::Avviso, "yno", RispostaFinestra::Ok},
      {"a lone Escape on a notice", TipoFinestra::Avviso, "\x1b", RispostaFinestra::Ok},
  };
  // Every box opens with the first button chosen. "\t\t\x1b[Z\r" therefore goes Yes, No, Cancel,
  // back to No, and Enter takes No.
  for (const auto &c : casi) {
    SCOPED_TRACE(c.nome);
    Apri(c.tipo);
    Digita(c.tasti);
    EXPECT_EQ(Risposta(), c.risposta);
  }
}

TEST_F(Terminale, UnaFinestraScartaITastiDigitatiPrimaDiAprirsi) {
  Console_ImpostaModoInput(0x18);
  Digita("e4\r");
  ASSERT_EQ(Attendi(3), 3u) << "decoded, waiting for the program";
  // No console call follows before the box, so this key is still in the terminal's queue while the
  // first three are already records: the box has to empty both places.
  Digita("y");
  // Polls the slave without reading, which proves that the byte has arrived and leaves it there.
  pollfd p{slave, POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 2000), 1) << "delivered to the terminal, not yet read";
  Apri(TipoFinestra::Domanda);
  Digita("n");
  EXPECT_EQ(Risposta(), RispostaFinestra::No) << "the y typed before the box answered it";
  EXPECT_EQ(Console_EventiInAttesa(), 0u) << "the keys typed before the box run after it";
}

TEST_F(Terminale, UnaFinestraIgnoraITastiDelTempoChiesto) {
  Finestra_IgnoraTastiPer(1000);
  // Taken after the request, so the 1200 ms below are measured from a moment no earlier than it
  // and fall past the 1000 ms asked for.
  const auto inizio = std::chrono::steady_clock::now();
  Apri(TipoFinestra::Domanda);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  Digita("y");
  std::this_thread::sleep_until(inizio + std::chrono::milliseconds(1200));
  Digita("n");
  EXPECT_EQ(Risposta(), RispostaFinestra::No) << "the y typed within the time ignored answered";
  // Only that box: the next one takes its first key.
  Apri(TipoFinestra::Domanda);
  Digita("y");
  EXPECT_EQ(Risposta(), RispostaFinestra::Si);
}

TEST_F(Terminale, LaFinestraSiLeggeRigaPerRigaERestituisceLoSchermo) {
  Console_PosizionaCursore(0, 20);
  Console_ScriviTesto("under the box");
  Console_PosizionaCursore(3, 30);
  terminale::Svuota();
  Emulatore e;
  e.Leggi(Uscita());
  // A full copy, cells and cursor, to compare with the screen once the box has closed.
  const Emulatore prima = e;

  RispostaFinestra risposta = RispostaFinestra::Nessuna;
  // Not opened through Apri, which would swallow the output that the emulator has to follow from
  // the first byte.
  std::thread finestra([&] {
    risposta = Finestra_Mostra(TipoFinestra::OffertaSalvataggio, Console_Finestra(), "Attention!",
                               "First line\nSecond line");
  });
  // Reads until the box shows, then checks where the cursor stands after each key.
  auto Dopo = [&](const std::string &tasti) {
    // Returns after the first output that arrives, or after about two seconds (40 quiet reads) if
    // a key draws nothing.
    if (!tasti.empty()) Digita(tasti);
    for (int i = 0; i < 40; ++i) {
      std::string dati = Uscita();
      if (!dati.empty()) {
        e.Leggi(dati);
        return;
      }
    }
  };
  Dopo("");
  int riga_testo = -1;
  for (int y = 0; y < terminale::Righe; ++y)
    if (e.Riga(y) == "  First line") riga_testo = y;
  // The caption is read two rows higher, so a text row below 2, or the -1 of a text not found,
  // would index outside the grid.
  ASSERT_GE(riga_testo, 2);
  EXPECT_EQ(e.Riga(riga_testo - 2), "  Attention!");
  EXPECT_EQ(e.Riga(riga_testo + 1), "  Second line");
  EXPECT_EQ(e.Riga(riga_testo + 3), "  [Yes]    No     Cancel");
  EXPECT_EQ(e.y, riga_testo) << "the cursor starts on the first text line";
  Dopo("\x1b[B");
  EXPECT_EQ(e.y, riga_testo + 1);
  // The row between text and buttons is blank and is skipped: one key moves the cursor two rows.
  Dopo("\x1b[B");
  EXPECT_EQ(e.y, riga_testo + 3) << "then the buttons";
  // Column 2 holds the bracket and column 3 the "Y". After Right the bracket of "[No]" is at
  // column 10, so the cursor stands at 11.
  EXPECT_EQ(e.x, 3) << "on the chosen one";
  Dopo("\x1b[C");
  EXPECT_EQ(e.Riga(riga_testo + 3), "   Yes    [No]    Cancel");
  EXPECT_EQ(e.x, 11);
  Dopo("\x1b[A");
  EXPECT_EQ(e.y, riga_testo + 1);
  // From the second line to the first, then over the blank row to the caption.
  Dopo("\x1b[A\x1b[A");
  EXPECT_EQ(e.y, riga_testo - 2) << "and up to the caption";
  // Moving the cursor up did not change the chosen button: Enter still takes No from the row of
  // buttons.
  Dopo("\r");
  finestra.join();
  EXPECT_EQ(risposta, RispostaFinestra::No);

  for (int y = 0; y < terminale::Righe; ++y) EXPECT_EQ(e.Riga(y), prima.Riga(y)) << "row " << y;
  // The cursor is back at column 3, row 30, where the program had put it before the box.
  EXPECT_EQ(e.x, 3);
  EXPECT_EQ(e.y, 30);
}

TEST_F(Terminale, UnaFinestraSenzaTerminaleNonRisponde) {
  // Reading /dev/null gives end of file at once, so no key can ever come; the box must return
  // instead of waiting for one.
  terminale::UsaDescrittori(open("/dev/null", O_RDONLY), slave);
  EXPECT_EQ(Finestra_Mostra(TipoFinestra::Domanda, Console_Finestra(), "Attention!", "?"),
            RispostaFinestra::Nessuna);
}

TEST_F(Terminale, UnSegnaleDiFineRendeIlTerminaleComeEra) {
  for (int segnale : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(segnale);
    int pronto[2];
    ASSERT_EQ(pipe(pronto), 0);
    const pid_t figlio = fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
      terminale::UsaDescrittori(slave, slave);
      Console_ImpostaModoInput(0x18);
      Console_ScriviTesto("running");
      terminale::Svuota();
      (void)!write(pronto[1], "x", 1);
      // The child never ends by itself, so its end can only come from the signal.
      for (;;) pause();
    }
    char c;
    // Blocks until the child has taken the terminal over and drawn; a signal sent earlier would
    // find nothing to put back.
    ASSERT_EQ(read(pronto[0], &c, 1), 1);
    // Discards the start-up output, so what is searched below was written after the signal.
    Uscita();
    kill(figlio, segnale);
    int esito = 0;
    ASSERT_EQ(waitpid(figlio, &esito, 0), figlio);
    // The child must die of the signal itself, not exit with a code, so that whoever waits for it
    // learns the real cause.
    EXPECT_TRUE(WIFSIGNALED(esito) && WTERMSIG(esito) == segnale);
    EXPECT_NE(Uscita().find("\x1b[?1049l"), std::string::npos);
    termios dopo;
    ASSERT_EQ(tcgetattr(slave, &dopo), 0);
    EXPECT_TRUE(Uguali(dopo, iniziale));
    close(pronto[0]);
    close(pronto[1]);
  }
}

// The routine of the child processes below: says, through a pipe, that it ran, and whether it ran
// inside a signal handler (where the signal being handled is blocked).
int tubo_routine = -1;
// 0 when no signal is involved; the routine then reports 'S' whatever the mask holds.
int segnale_routine = 0;
void RoutineDiProva() {
  sigset_t maschera;
  // With a null set the call changes nothing and only reads the current mask.
  sigprocmask(SIG_BLOCK, nullptr, &maschera);
  const char c = segnale_routine != 0 && sigismember(&maschera, segnale_routine) ? 'H' : 'S';
  (void)!write(tubo_routine, &c, 1);
}

// Waits at most five seconds for the child; kills it if it is still there.
bool AttendiFiglio(pid_t figlio, int &esito) {
  for (int i = 0; i < 500; ++i) {
    if (waitpid(figlio, &esito, WNOHANG) == figlio) return true;
    usleep(10000);
  }
  // After 500 waits of 10 ms. The second waitpid reaps the killed child, so `esito` then describes
  // the SIGKILL.
  kill(figlio, SIGKILL);
  waitpid(figlio, &esito, 0);
  return false;
}

// A termination signal, or a terminal that is gone, while a routine is registered: the routine
// runs once on the program's own thread (at the loop's wait or a box's), the terminal is put
// back, and the process ends as the signal ends it.
TEST_F(Terminale, UnaFineChiestaEsegueLaRoutineSulFiloDelProgramma) {
  const struct {
    const char *nome;
    int segnale;  // 0: the terminal is closed instead
    bool in_finestra;
  } casi[] = {
      {"SIGTERM at the loop's wait", SIGTERM, false},
      {"SIGHUP in a box", SIGHUP, true},
      {"SIGINT at the loop's wait", SIGINT, false},
      {"the terminal closed, no signal", 0, true},  // last: the terminal is gone after it
  };
  for (const auto &c : casi) {
    SCOPED_TRACE(c.nome);
    int pronto[2], routine[2];
    ASSERT_EQ(pipe(pronto), 0);
    ASSERT_EQ(pipe(routine), 0);
    // Set before the fork, since the child gets its own copy of both variables.
    tubo_routine = routine[1];
    segnale_routine = c.segnale;
    const pid_t figlio = fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
      close(master);  // the terminal's side stays with the test alone, which may close it
      terminale::UsaDescrittori(slave, slave);
      Console_ImpostaModoInput(0x18);
      Processo_AllUscitaImposta(RoutineDiProva);
      Console_ScriviTesto("running");
      terminale::Svuota();
      (void)!write(pronto[1], "x", 1);
      if (c.in_finestra)
        Finestra_Mostra(TipoFinestra::OffertaSalvataggio, Console_Finestra(), "Attention!",
                        "the box");
      else
        for (;;) Console_EventiInAttesa();
      // Reached only if the box returns; an ordinary exit then fails the check for an end by
      // signal.
      _exit(99);
    }
    // With this copy closed, the child's end closes the pipe too: if the routine never ran, the
    // read below returns 0 instead of blocking.
    close(routine[1]);
    char x;
    ASSERT_EQ(read(pronto[0], &x, 1), 1);
    // Only the cells that change are sent: the caption is one word.
    std::string mostrato = Uscita();
    // Waits for the caption, so that the end is requested while the box is open and not before it.
    for (int i = 0; i < 40 && c.in_finestra && mostrato.find("Attention!") == std::string::npos;
         ++i)
      mostrato += Uscita();
    if (c.segnale != 0) {
      kill(figlio, c.segnale);
    } else {
      close(master);
      // Keeps TearDown from closing a descriptor number that may have been reused meanwhile.
      master = -1;
    }
    int esito = 0;
    ASSERT_TRUE(AttendiFiglio(figlio, esito)) << "the process did not end";
    // With the terminal closed no signal is sent, yet the process must still end as SIGHUP would
    // end it.
    EXPECT_TRUE(WIFSIGNALED(esito) && WTERMSIG(esito) == (c.segnale != 0 ? c.segnale : SIGHUP))
        << "status " << esito;
    // Room for more than one byte, so a routine that ran twice would make the read return 2.
    char fatto[4] = {};
    EXPECT_EQ(read(routine[0], fatto, sizeof fatto), 1) << "the routine ran once";
    EXPECT_EQ(fatto[0], 'S') << "the routine ran inside the signal handler";
    // Once the master is closed there is neither output to read nor a terminal whose settings
    // could be compared.
    if (c.segnale != 0) {
      EXPECT_NE(Uscita().find("\x1b[?1049l"), std::string::npos);
      termios dopo;
      ASSERT_EQ(tcgetattr(slave, &dopo), 0);
      EXPECT_TRUE(Uguali(dopo, iniziale));
    }
    for (int fd : {pronto[0], pronto[1], routine[0]}) close(fd);
  }
}

// A write that cannot be made (a shell's file-size limit, a reader that is gone) fails: the
// process lives on, and the file's writer leaves no temporary file.
TEST_F(Terminale, UnaScritturaImpossibileFallisceSenzaFinireIlProcesso) {
  char modello[] = "/tmp/quadrivo-limite-XXXXXX";
  ASSERT_NE(mkdtemp(modello), nullptr);
  const std::string cartella = modello;
  int tubo[2];
  ASSERT_EQ(pipe(tubo), 0);
  const pid_t figlio = fork();
  ASSERT_GE(figlio, 0);
  if (figlio == 0) {
    terminale::UsaDescrittori(slave, slave);
    Console_ImpostaModoInput(0x18);
    // 100 bytes against a write of 1000. Going past this limit raises SIGXFSZ, whose default
    // action ends the process.
    rlimit limite{100, 100};
    setrlimit(RLIMIT_FSIZE, &limite);
    const std::string nome = cartella + "/game.pgn";
    const std::string testo(1000, 'x');
    FileNuovo file;
    // Each failing step has its own exit code, which the parent prints as part of the status.
    if (!File_Crea(file, nome.c_str())) _exit(2);
    if (File_Scrivi(file, testo.data(), testo.size())) _exit(3);
    File_Scarta(file);
    // Now the screen, to a pipe that no one reads.
    close(tubo[0]);
    terminale::UsaDescrittori(slave, tubo[1]);
    Console_ScriviTesto("nobody reads this");
    terminale::Svuota();
    _exit(0);
  }
  close(tubo[1]);
  // The parent's reading end must go as well: while any copy is open the pipe still has a reader,
  // and the child's write would not fail.
  close(tubo[0]);
  int esito = 0;
  ASSERT_TRUE(AttendiFiglio(figlio, esito));
  EXPECT_TRUE(WIFEXITED(esito) && WEXITSTATUS(esito) == 0) << "status " << esito;
  // rmdir refuses a directory that is not empty, which is how a leftover temporary file shows.
  EXPECT_EQ(std::system(("rmdir " + cartella).c_str()), 0) << "a file was left in " << cartella;
}

TEST_F(Terminale, TerminaProcessoRendeIlTerminaleEdEsceColCodice) {
  const pid_t figlio = fork();
  ASSERT_GE(figlio, 0);
  if (figlio == 0) {
    terminale::UsaDescrittori(slave, slave);
    Console_ImpostaModoInput(0x18);
    TerminaProcesso(3);
  }
  int esito = 0;
  ASSERT_EQ(waitpid(figlio, &esito, 0), figlio);
  EXPECT_TRUE(WIFEXITED(esito) && WEXITSTATUS(esito) == 3);
  EXPECT_NE(Uscita().find("\x1b[?1049l"), std::string::npos);
  termios dopo;
  ASSERT_EQ(tcgetattr(slave, &dopo), 0);
  EXPECT_TRUE(Uguali(dopo, iniziale));
}

// PATH is reduced to a new, empty directory, so the only opener that can be found through it is
// one the test puts there.
class Apertura : public Terminale {
 protected:
  std::string cartella;
  std::string path_salvato;

  void SetUp() override {
    Terminale::SetUp();
    char modello[] = "/tmp/quadrivo-apertura-XXXXXX";
    ASSERT_NE(mkdtemp(modello), nullptr);
    cartella = modello;
    const char *path = std::getenv("PATH");
    // Copied into a string, because the setenv below may invalidate the pointer from getenv.
    path_salvato = path ? path : "";
    setenv("PATH", cartella.c_str(), 1);
  }
  void TearDown() override {
    // Restored first: the shell started on the next line finds `rm` through PATH.
    setenv("PATH", path_salvato.c_str(), 1);
    std::system(("rm -rf " + cartella).c_str());
    Terminale::TearDown();
  }
};

TEST_F(Apertura, SenzaApritoreUnAvvisoNonUnBlocco) {
  // In a thread of its own, because the call does not return until the notice is answered, and the
  // answer is typed from here.
  std::thread apertura([] { ApriFileAssociato("start game.pgn", "game.pgn"); });
  Emulatore e;
  auto Mostrato = [&] {
    bool trovato = false;
    for (int y = 0; y < terminale::Righe; ++y)
      trovato |= e.Riga(y).find("Cannot open game.pgn") != std::string::npos;
    return trovato;
  };
  for (int i = 0; i < 100 && !Mostrato(); ++i) e.Leggi(Uscita());
  EXPECT_TRUE(Mostrato());
  Digita("\r");
  apertura.join();
  e.Leggi(Uscita());
  // The notice was shown, answered by the Enter typed, and taken away again.
  EXPECT_FALSE(Mostrato());
  // The Enter was consumed by the notice and did not reach the program as a key.
  EXPECT_EQ(Console_EventiInAttesa(), 0u);
}

TEST_F(Apertura, LApritoreRiceveIlFileSenzaShellEFuoriDalTerminale) {
  const std::string registro = cartella + "/registro";
  const std::string apritore = cartella + "/xdg-open";
  {
    // The inner block closes the script before it is run; Linux refuses to execute a file still
    // open for writing.
    std::ofstream f(apritore);
    // The script writes to a temporary name and then renames it, so the test never reads half a
    // line. It calls /bin/mv by full path because PATH holds nothing but the test's directory.
    f << "#!/bin/sh\n"
      << "if [ -t 0 ] || [ -t 1 ]; then t=tty; else t=notty; fi\n"
      << "printf '%s|%s\\n' \"$1\" \"$t\" > '" << registro << ".tmp'\n"
      << "/bin/mv '" << registro << ".tmp' '" << registro << "'\n";
  }
  chmod(apritore.c_str(), 0755);
  // Blank, semicolon and "$(...)" would each change meaning in a shell; the opener must get the
  // name whole, as its first argument.
  ApriFileAssociato("start x", "a file; $(touch oops).txt");
  std::string riga;
  // The opener runs as a separate process, so its record is awaited for about two seconds.
  for (int i = 0; i < 200 && riga.empty(); ++i) {
    std::ifstream f(registro);
    std::getline(f, riga);
    if (riga.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(riga, "a file; $(touch oops).txt|notty");
  EXPECT_NE(access((cartella + "/oops").c_str(), F_OK), 0);
}

TEST_F(Terminale, SenzaSuonoIlCampanelloPerIToniUdibiliESilenzioPerGliAltri) {
  // No sound server and no ALSA configuration: this process has no sound at all.
  setenv("PULSE_SERVER", "unix:/nonexistent/quadrivo", 1);
  setenv("ALSA_CONFIG_PATH", "/nonexistent/quadrivo", 1);
  // After both variables are set, so that the reopened output is looked for under them.
  suono::Riapri();
  Console_PosizionaCursore(1, 1);
  Console_ScriviTesto("k");
  const auto inizio = std::chrono::steady_clock::now();
  Suona(50000, 40);
  // Measured before Uscita, whose own 50 ms of waiting would otherwise be enough to pass the 40 ms
  // check.
  const auto passati = std::chrono::steady_clock::now() - inizio;
  std::string uscita = Uscita();
  EXPECT_NE(uscita.find("\x1b[2;2Hk"), std::string::npos) << "the screen before the tone";
  EXPECT_EQ(uscita.find('\x07'), std::string::npos);
  EXPECT_GE(passati, std::chrono::milliseconds(40)) << "silence of the tone's length";
  Suona(800, 5);
  EXPECT_NE(Uscita().find('\x07'), std::string::npos);
}

TEST(Suono, ToniAllaLibreriaDiSistemaCaricataAlMomento) {
  char conf[] = "/tmp/quadrivo-alsa-XXXXXX";
  const int fd = mkstemp(conf);
  ASSERT_GE(fd, 0);
  const char nulla[] = "pcm.!default {\n  type null\n}\n";
  // Without the terminating zero, which does not belong in the configuration file.
  ASSERT_EQ(write(fd, nulla, sizeof nulla - 1), static_cast<ssize_t>(sizeof nulla - 1));
  close(fd);
  const struct {
    const char *nome;
    const char *configurazione;
    bool suono;
  } casi[] = {
      {"ALSA's null device", conf, true},
      {"no device at all", "/nonexistent/quadrivo", false},
  };
  for (const auto &c : casi) {
    SCOPED_TRACE(c.nome);
    // A process of its own for each: the sound output is chosen once per run.
    const pid_t figlio = fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
      setenv("PULSE_SERVER", "unix:/nonexistent/quadrivo", 1);
      setenv("ALSA_CONFIG_PATH", c.configurazione, 1);
      suono::Riapri();
      const bool tono = suono::Suona(800, 30);
      const bool silenzio = suono::Suona(50000, 30);
      // Two results in one exit code: 1 for the audible tone, 2 for the inaudible one. With the
      // null device both succeed, giving 3; with no device both fail, giving 0.
      _exit((tono ? 1 : 0) | (silenzio ? 2 : 0));
    }
    int esito = 0;
    ASSERT_EQ(waitpid(figlio, &esito, 0), figlio);
    ASSERT_TRUE(WIFEXITED(esito));
    EXPECT_EQ(WEXITSTATUS(esito), c.suono ? 3 : 0);
  }
  unlink(conf);
}

TEST_F(Terminale, DopoUnRidimensionamentoTuttoSiRidisegnaNelloSpazioCheCe) {
  Console_PosizionaCursore(0, 3);
  Console_ScriviTesto("left");
  Console_PosizionaCursore(70, 3);
  Console_ScriviTesto("right");
  Console_PosizionaCursore(0, 30);
  Console_ScriviTesto("below");
  terminale::Svuota();
  Uscita();

  winsize w{};
  w.ws_row = 20;
  w.ws_col = 60;
  ASSERT_EQ(ioctl(slave, TIOCSWINSZ, &w), 0);
  // The pseudo-terminal does not control this process, so the resize sends no SIGWINCH. raise
  // returns after the handler has run, and the next flush already knows of it.
  raise(SIGWINCH);
  Console_PosizionaCursore(2, 3);
  terminale::Svuota();
  const std::string uscita = Uscita();
  // rfind with position 0 tries only the start of the string: this is a test for a prefix.
  EXPECT_EQ(uscita.rfind("\x1b[H\x1b[2J", 0), 0u) << "a resized terminal is cleared first";
  // A blank emulator, so "left" can be found only if it was sent again after the clearing.
  Emulatore e;
  e.Leggi(uscita);
  EXPECT_EQ(e.Riga(3), "left");
  EXPECT_EQ(uscita.find("right"), std::string::npos) << "nothing past the last column";
  EXPECT_EQ(uscita.find("below"), std::string::npos) << "nothing past the last row";
  EXPECT_EQ(e.x, 2);
  EXPECT_EQ(e.y, 3);
}

}  // namespace

// The size notice: the program's poll runs in a thread of its own, as the main loop would run it,
// while the test reads the terminal and types.
class Dimensione : public Terminale {
 protected:
  // Written by the test and read by the loop's thread, hence atomic.
  std::atomic<bool> fine{false};
  std::thread ciclo;
  // Kept across waits: the backend sends only what changes, so a single read rarely holds the
  // whole screen.
  Emulatore e;

  // Changes the size without announcing it; the tests then hand the descriptors over again or send
  // SIGWINCH themselves.
  void Ridimensiona(int colonne, int righe) {
    winsize w{};
    w.ws_row = static_cast<unsigned short>(righe);
    w.ws_col = static_cast<unsigned short>(colonne);
    ASSERT_EQ(ioctl(slave, TIOCSWINSZ, &w), 0);
  }
  void Avvia() {
    ciclo = std::thread([this] {
      while (!fine) Console_EventiInAttesa();
    });
  }
  // May be called twice, by the test and again by TearDown: joinable is false the second time.
  void Ferma() {
    fine = true;
    if (ciclo.joinable()) ciclo.join();
  }
  void TearDown() override {
    // The loop must stop before the base class changes and closes the descriptors it polls.
    Ferma();
    Terminale::TearDown();
  }
  // Reads the terminal until a row shows (or, with `assente`, no longer shows) the text.
  bool Attendi(const std::string &testo, bool assente = false) {
    // About three seconds at most when nothing arrives.
    for (int i = 0; i < 60; ++i) {
      e.Leggi(Uscita());
      bool visto = false;
      for (int y = 0; y < terminale::Righe; ++y)
        visto |= e.Riga(y).find(testo) != std::string::npos;
      // Without `assente` this is true once the text is seen; with it, once no row holds the text.
      if (visto != assente) return true;
    }
    return false;
  }
};

TEST_F(Dimensione, UnTerminalePiccoloLoDiceInUnAvvisoSenzaScrivereFuori) {
  const struct {
    int colonne, righe;
    const char *testo;  // the start of the notice, as wide as the terminal lets it be
  } casi[] = {
      {80, 24, "The terminal is 80 x 24, but Quadrivo needs 80 x 44."},
      {40, 10, "The terminal is 40 x 10, but"},
      {14, 4, "The"},
  };
  for (const auto &c : casi) {
    SCOPED_TRACE(c.colonne);
    Ridimensiona(c.colonne, c.righe);
    terminale::UsaDescrittori(slave, slave);
    terminale::Svuota();
    Console_PosizionaCursore(0, 30);
    Console_ScriviTesto("row thirty");
    Console_ImpostaDimensioni(80, 44);
    // Ferma left it true in the previous case; still set, it would end the new loop at once.
    fine = false;
    e = Emulatore();
    Avvia();
    ASSERT_TRUE(Attendi(c.testo));
    const std::string schermo = [&] {
      std::string s;
      for (int y = 0; y < terminale::Righe; ++y) s += e.Riga(y) + "\n";
      return s;
    }();
    // The emulator keeps its full grid however small the terminal is, so text sent outside the
    // terminal shows up here instead of vanishing.
    for (int y = 0; y < terminale::Righe; ++y) {
      EXPECT_LE(e.Riga(y).size(), static_cast<size_t>(c.colonne)) << schermo;
      if (y >= c.righe) {
        EXPECT_EQ(e.Riga(y), "") << schermo;
      }
    }
    EXPECT_LT(e.y, c.righe);
    EXPECT_LT(e.x, c.colonne);
    Digita("\r");
    ASSERT_TRUE(Attendi(c.testo, true)) << "Enter closes the notice";
    Ferma();
  }
}

TEST_F(Dimensione, LAvvisoSegueIlTerminaleESiChiudeQuandoCiSta) {
  Ridimensiona(80, 24);
  terminale::UsaDescrittori(slave, slave);
  terminale::Svuota();
  Console_PosizionaCursore(0, 30);
  Console_ScriviTesto("row thirty");
  // Row 40 does not exist on a terminal of 24 rows; the position must survive until the terminal
  // has grown.
  Console_PosizionaCursore(44, 40);
  Console_ImpostaDimensioni(80, 44);
  Avvia();
  ASSERT_TRUE(Attendi("The terminal is 80 x 24"));

  // Larger, still too small: the same notice, with the new size.
  Ridimensiona(80, 36);
  // Sent to the loop's thread and not to the whole process, so the signal arrives where the
  // terminal is being polled.
  pthread_kill(ciclo.native_handle(), SIGWINCH);
  ASSERT_TRUE(Attendi("The terminal is 80 x 36"));

  // Large enough: the notice closes by itself and the whole screen is drawn again.
  Ridimensiona(80, 44);
  pthread_kill(ciclo.native_handle(), SIGWINCH);
  ASSERT_TRUE(Attendi("row thirty"));
  EXPECT_TRUE(Attendi("The terminal is", true));
  EXPECT_EQ(e.x, 44);
  EXPECT_EQ(e.y, 40);

  // No second notice follows, and keys reach the program again.
  Digita("e");
  // Half a second in which a second notice would have time to appear.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  // The loop is stopped before the keys are read, so only one thread uses the input at a time. It
  // only counted the events and removed none, hence the single record for "e".
  Ferma();
  e.Leggi(Uscita());
  for (int y = 0; y < terminale::Righe; ++y)
    EXPECT_EQ(e.Riga(y).find("The terminal is"), std::string::npos) << "row " << y;
  RecordInput r[4];
  EXPECT_EQ(Console_LeggiInput(r, 4), 1u);
}
