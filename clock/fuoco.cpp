// The focus: the line where the cursor rests for the screen reader, and its navigation keys.
#include <cstdint>

#include "clock/orologio.h"
#include "clock/schermo.h"
#include "position/posizione.h"

int32_t fuoco;

namespace {

constexpr int32_t FuocoMassimo = 8;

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
  const bool tocca_al_nero = (ContatoreMosse & 1) != 0;
  if ((fuoco == 2 && !tocca_al_nero) || (fuoco == 1 && tocca_al_nero)) {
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
    InMessaggio = 0;
    AggiungiAMessaggio("%s", "Errore in InpostaFocus!");
    MostraMessaggio(TipoFinestra::Avviso);
    return;
  }
  gotoxy(fuoco == 0 ? x_comando + CharatteriInComando : 0, RigaFuoco[fuoco]);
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
  if (fuoco == 0) {
    BipFondo();
    return;
  }
  --fuoco;
  ImpostaFocus();
  if (fuoco == 0) {
    BipFondo();
    return;
  }
  BipSeTempoInMoto();
}

void comando_home() {
  BipCima();
  if (fuoco <= 7) {
    fuoco = FuocoMassimo;
    ImpostaFocus();
  }
}

void comando_end() {
  BipFondo();
  if (fuoco != 0) {
    fuoco = 0;
    ImpostaFocus();
  }
}
