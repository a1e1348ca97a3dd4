// A new game from FEN text, and the take-back of the last ply.
#include "clock/nuova_partita.h"

#include "clock/aggiudicazione.h"
#include "clock/campo_comando.h"
#include "clock/file_partita.h"
#include "clock/fuoco.h"
#include "clock/notazione.h"
#include "clock/orologio.h"
#include "clock/schermo.h"
#include "makemove/fai_mossa.h"
#include "position/posizione.h"
#include "takeback/ritira_mossa.h"

#include <cstring>

const char FenIniziale[] = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

void NuovaPartita(const char *fen) {
  SvuotaScacchiera();
  if (CaricaPosizioneDaStringaFen(fen) == 0) {
    Console_Stampa("errore in CaricaPosizioneDaStringaFen\nstringa fen: %s\n", fen);
    // The standard position is always accepted; the guard keeps a broken loader from recursing.
    if (std::strcmp(fen, FenIniziale) != 0) NuovaPartita(FenIniziale);
  }
  CaricaTempoDaiParametri();
  AlarmeSuonato[0] = 721;
  AlarmeSuonato[1] = 721;
  if (CharatteriInComando != 0) CancellaComando();
  InMoto = 0;
  PrimaVoltaInMoto = 0;
  std::strcpy(OraUTC, "?");
  std::strcpy(DataUTC, "?");
  RevocaAggiudicazione();
  PartitaNonSalvata = false;
  Ripetizioni = 0;
  if (ContatoreMosse < static_cast<uint64_t>(PliMassimi))
    PliReversibili[ContatoreMosse] = static_cast<int32_t>(InfoPosizione & 0x7f);
  GeneraMosseLegali();
  StampaPosizione();
  fuoco = FuocoComando;
  ImpostaFocus();
}

void comando_RitiraUltimaMossa() {
  if (ContatoreMosse == 0) {
    Avvisa("current position is the initial one: there is no move to take back.");
    return;
  }
  if (InMoto != 0) {
    Avvisa("in order to edit the position, you must first stop the clock.");
    return;
  }
  if (Result[0] != '*') {
    if (dom_AggiudicataModificaCMQ() == RispostaFinestra::No) return;
    RevocaAggiudicazione();
  }
  RitiraUltimaMossa();
  PartitaNonSalvata = true;
  RevocaAggiudicazione();
  GeneraMosseLegali();
  // The repetition line must describe the position now on the board, not the one taken back.
  CercaRipetizioni();
  StampaPosizione();
  Suona(3000, 5);
  Suona(50000, 3);
  Suona(3000, 5);
}
