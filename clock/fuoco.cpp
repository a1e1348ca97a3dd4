// The focus: the line where the cursor rests for the screen reader, and its navigation keys.
#include "clock/fuoco.h"

#include <cstdint>

#include "clock/campo_comando.h"
#include "clock/orologio.h"
#include "clock/schermo.h"
#include "position/posizione.h"

int32_t fuoco;

namespace {

// Rows of the focus positions, from the command field (0) up to the blank row under the header.
constexpr int32_t RigaFuoco[FuocoMassimo + 1] = {
    y_comando,         y_tempo[1],    y_tempo[0], y_mossa_corrente,  y_semimosse,
    y_diritti_arrocco, y_ripetizioni, y_cadenza,  y_bordo_superiore,
};

void BipCima() {
  Suona(50000, 3);
}
void BipFondo() {
  Suona(700, 9);
}

// Two short beeps when the line just reached is the time of the clock that runs.
void BipSeTempoInMoto() {
  if (InMoto == 0) return;
  if (fuoco == FuocoTempo[ContatoreMosse & 1]) {
    Suona(1500, 4);
    Suona(1500, 4);
  }
}

}  // namespace

void gotoxy(int32_t x, int32_t y) {
  Console_PosizionaCursore(static_cast<int16_t>(x), static_cast<int16_t>(y));
}

void ImpostaFocus() {
  if (fuoco < 0 || fuoco > FuocoMassimo) {
    Avvisa("Errore in InpostaFocus!");
    return;
  }
  gotoxy(fuoco == FuocoComando ? x_comando + CharatteriInComando : 0, RigaFuoco[fuoco]);
}

void comando_FrecciaSu() {
  if (fuoco == FuocoMassimo) {
    BipCima();
    return;
  }
  ++fuoco;
  ImpostaFocus();
  if (fuoco == FuocoMassimo) {
    BipCima();
    return;
  }
  BipSeTempoInMoto();
}

void comando_FrecciaGiu() {
  if (fuoco == FuocoComando) {
    BipFondo();
    return;
  }
  --fuoco;
  ImpostaFocus();
  if (fuoco == FuocoComando) {
    BipFondo();
    return;
  }
  BipSeTempoInMoto();
}

void comando_home() {
  BipCima();
  if (fuoco < FuocoMassimo) {
    fuoco = FuocoMassimo;
    ImpostaFocus();
  }
}

void comando_end() {
  BipFondo();
  if (fuoco != FuocoComando) {
    fuoco = FuocoComando;
    ImpostaFocus();
  }
}
