// The terminal's size: asked for, followed through resizes, and a notice while it is smaller
// than the screen.
#include <sys/ioctl.h>

#include <cstdint>
#include <cstring>

#include "platform/avviso_dimensione.h"
#include "platform/piattaforma.h"
#include "platform/posix/stato_terminale.h"
#include "platform/posix/terminale.h"

namespace terminale {
namespace {

// How long a terminal is given to answer the resize request, and how long a resize must rest
// (a window being dragged sends many) before the size is checked.
constexpr uint32_t AttesaRichiestaMs = 300;
constexpr uint32_t AttesaAssestamentoMs = 150;

void VerificaDopo(uint32_t attesa_ms) {
  stato.verifica_dovuta = true;
  stato.verifica_ms = AdessoMs() + attesa_ms;
}

}  // namespace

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

// The notice of a terminal smaller than the screen, composed here so that it follows a resize.
char testo_dimensione[256];

void ComponiAvvisoDimensione() {
  avviso_dimensione::Componi(testo_dimensione, sizeof testo_dimensione, stato.colonne_terminale,
                             stato.righe_terminale);
}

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

}  // namespace terminale

using terminale::stato;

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
