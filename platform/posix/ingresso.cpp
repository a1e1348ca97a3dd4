// The keys: the terminal's bytes read into the decoder, its keys queued for the program.
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/piattaforma.h"
#include "platform/posix/stato_terminale.h"
#include "platform/posix/terminale.h"

namespace terminale {
namespace {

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

void DecodificaInCoda() {
  RecordInput record;
  while (stato.coda_n < CapacitaCoda && stato.decodificatore.Prossimo(record, Scaduto()))
    Accoda(record);
}

}  // namespace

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

}  // namespace terminale

using terminale::stato;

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
