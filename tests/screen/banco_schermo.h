// Fixtures of the screen tests: a position from a board picture, and the state of a new game.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "clock/aggiudicazione.h"
#include "clock/avvio.h"
#include "clock/campo_comando.h"
#include "clock/chiaroscuro.h"
#include "clock/file_partita.h"
#include "clock/fuoco.h"
#include "clock/interprete.h"
#include "clock/notazione.h"
#include "clock/nuova_partita.h"
#include "clock/orologio.h"
#include "clock/schermo.h"
#include "platform/scripted/copione.h"
#include "position/posizione.h"

namespace banco {

// 64 characters from a8 to h1: "." an empty square, FEN letters for the pieces.
inline void Scacchiera(const char *caselle) {
  static const char lettere[] = "pnbrqk";
  int indici[2][6] = {};
  for (int casa = 0; casa < 64; ++casa) {
    const char c = caselle[casa];
    PezzoIn[casa] = CasaVuota;
    for (int tipo = 0; tipo < 6; ++tipo) {
      const int colore = c == lettere[tipo] ? 1 : c == lettere[tipo] - 32 ? 0 : -1;
      if (colore < 0) continue;
      PezzoIn[casa] = static_cast<CodicePezzo>(tipo << 5 | colore << 4 | indici[colore][tipo]++);
    }
  }
  PezzoIn[64] = CasaVuota;
}

inline constexpr const char *CaselleIniziali =
    "rnbqkbnr"
    "pppppppp"
    "........"
    "........"
    "........"
    "........"
    "PPPPPPPP"
    "RNBQKBNR";

// The state right after a new game with the default settings; screen, beeps and boxes cleared.
inline void NuovoInizio() {
  copione::Azzera();
  Scacchiera(CaselleIniziali);
  InfoPosizione = 0xf << 7;  // all four castling rights, half-move clock 0
  ContatoreMosse = 0;
  PliReversibili[0] = 0;
  std::snprintf(Result, sizeof Result, "*");
  CommentoRisultato[0] = '\0';
  InMoto = 0;
  std::snprintf(Cadenza, sizeof Cadenza, "7200");
  Ripetizioni = 0;
  PosizioneRipetuta[0] = PosizioneRipetuta[1] = 0;
  fuoco = 0;
  CharatteriInComando = 0;
  InMessaggio = 0;
  messaggio[0] = '\0';
}

// Plays a list of notations as the plies 1, 2, ... of the game (only the texts and the count).
inline void Mosse(std::initializer_list<const char *> notazioni) {
  ContatoreMosse = 0;
  for (const char *n : notazioni) {
    ++ContatoreMosse;
    std::snprintf(ElencoStringaMossa[ContatoreMosse], sizeof ElencoStringaMossa[0], "%s", n);
  }
}

}  // namespace banco
