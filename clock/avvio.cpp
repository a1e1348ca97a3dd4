// Start-up, the main loop, the key table, leaving and the new-game command.
#include <cstdio>

#include "clock/aggiudicazione.h"
#include "clock/impostazioni.h"
#include "clock/orologio.h"
#include "clock/partita.h"
#include "clock/schermo.h"
#include "position/posizione.h"

ManigliaFinestra hWindow;
uint32_t fdwSaveOldMode;
char ComandoVisualizzaListaMosse[DimensioneComandoVisualizza];
char ComandoVisualizzaListaComandi[DimensioneComandoVisualizza];
char ComandoVisualizzaPartitaPgn[DimensioneComandoVisualizza];

namespace {

void ImpostaRiga(int riga) {
  comando_ImpostaParametro(&ParametroIni[riga]);
}

void TastoConCtrl(uint16_t codice, bool shift) {
  switch (codice) {
    case 0x0D:
      if (shift)
        comando_FermaOrologio();
      else
        comando_OrologioInMoto();
      return;
    case 0x31:
    case 0x61:
      ImpostaRiga(shift ? IniIncrementoPrimoPeriodo : IniTempoPrimoPeriodo);
      return;
    case 0x32:
    case 0x62:
      ImpostaRiga(shift ? IniIncrementoSecondoPeriodo : IniTempoSecondoPeriodo);
      return;
    case 0x41:
      ImpostaRiga(IniAggiornamentoAutomatico);
      return;
    case 0x50:
      ImpostaRiga(IniPeriodi);
      return;
    case 0x4D:
      ImpostaRiga(IniMossePrimoPeriodo);
      return;
    case 0x03:
    case 0x2E:
      comando_RitiraUltimaMossa();
      return;
    case 0x6B:
    case 0xBB:
      comando_ModificaTempo(0);
      return;
    case 0x6D:
    case 0xBD:
      comando_ModificaTempo(1);
      return;
    default:
      return;
  }
}

void TastoConAlt(uint16_t codice) {
  if (codice == 0x73) {
    comando_esci();
  } else if (codice == 0x4E) {
    comando_NuovaPartita();
  } else if (codice == 0x53) {
    comandoSalvaPartita();
  } else if (codice >= 0x31 && codice <= 0x35) {
    ImpostaRiga(IniAllarme1 + (codice - 0x31));
  } else if (codice >= 0x61 && codice <= 0x65) {
    ImpostaRiga(IniAllarme1 + (codice - 0x61));
  }
}

void TastoSemplice(uint16_t codice, char carattere) {
  switch (codice) {
    case 0x54:
      AggiornaTempoASchermo();
      return;
    case 0x73:
      Abbandona(1);
      return;
    case 0x77:
      Abbandona(0);
      return;
    case 0x7B:
      PattaDaccordo();
      return;
    case 0x70:
      ApriFileAssociato(ComandoVisualizzaListaComandi, "readme.html");
      return;
    case 0x74:
      // A file that could not be written is not shown: the notice has said why.
      if (ScriviElencoMosse()) ApriFileAssociato(ComandoVisualizzaListaMosse, "MoveList.txt");
      return;
    case 0x78:
      if (SalvaPartita()) ApriFileAssociato(ComandoVisualizzaPartitaPgn, "game.pgn");
      return;
    case 0x24:
      comando_home();
      return;
    case 0x23:
      comando_end();
      return;
    case 0x26:
      comando_FrecciaSu();
      return;
    case 0x28:
      comando_FrecciaGiu();
      return;
    case 0x08:
      comando_backspace();
      return;
    case 0x0D:
      comando_invio();
      return;
    default:
      if ((codice >= 0x30 && codice <= 0x5A) || (codice >= 0x60 && codice <= 0x69))
        comando_digitazione(static_cast<int32_t>(static_cast<signed char>(carattere)));
      return;
  }
}

// Yes and No go on to the next step; Cancel (and a box that failed) keeps everything as it was.
// A Yes whose save fails keeps everything too: going on would lose the game that the user wanted
// kept, and the failure notice has told them why nothing happened.
bool OffertaDiSalvare(const char *domanda) {
  const RispostaFinestra risposta =
      Finestra_Mostra(TipoFinestra::OffertaSalvataggio, hWindow, "Attention!", domanda);
  if (risposta == RispostaFinestra::Si) {
    if (!SalvaPartita()) return false;
    Suona(3000, 5);
    return true;
  }
  return risposta == RispostaFinestra::No;
}

}  // namespace

void inizializza() {
  std::snprintf(ComandoVisualizzaListaMosse, sizeof ComandoVisualizzaListaMosse, "start %s",
                "MoveList.txt");
  std::snprintf(ComandoVisualizzaListaComandi, sizeof ComandoVisualizzaListaComandi, "start %s",
                "readme.html");
  std::snprintf(ComandoVisualizzaPartitaPgn, sizeof ComandoVisualizzaPartitaPgn, "start %s",
                "game.pgn");
  Console_ImpostaTitolo("Quadrivo1.0");
  InizializzaInfoTraiettorie();
  InizializzaDbMobilita();
  hWindow = Console_Finestra();
  fdwSaveOldMode = Console_LeggiModoInput();
  Console_ImpostaModoInput(ModoInputFinestra | ModoInputMouse);
  ScriviElencoComandi();
  LeggiIni();
  DisegnaIntestazione();
  StampaPannelloPrincipale();
}

void ChiudiIlProgramma() {
  Console_ImpostaModoInput(fdwSaveOldMode);
  TerminaProcesso(0);
}

void comando_esci() {
  if (OffertaDiSalvare("Do you want to save this game, before closing the app?"))
    ChiudiIlProgramma();
}

void comando_NuovaPartita() {
  if (OffertaDiSalvare("save current game?")) NuovaPartita(FenIniziale);
}

void EseguiTasto(const RecordInput &record) {
  const uint32_t stato = record.stato_controllo;
  if (stato & TastiCtrl)
    TastoConCtrl(record.codice_virtuale, (stato & TastoShift) != 0);
  else if (stato & TastiAlt)
    TastoConAlt(record.codice_virtuale);
  else
    TastoSemplice(record.codice_virtuale, record.carattere);
}

void PassoCicloPrincipale() {
  if (InMoto != 0) AggiornaTempoVisualizzato(static_cast<int32_t>(ContatoreMosse & 1));
  if (Console_EventiInAttesa() == 0) return;
  RecordInput records[RecordPerPasso];
  const uint32_t letti = Console_LeggiInput(records, RecordPerPasso);
  const uint32_t finestre = Finestra_Aperte();
  for (uint32_t i = 0; i < letti && i < RecordPerPasso; ++i) {
    const RecordInput &record = records[i];
    if (record.tipo_evento == EventoTastiera && record.tasto_premuto != 0) EseguiTasto(record);
    // A key opened a box: the rest of the batch was typed before it, and goes as the box's did.
    if (Finestra_Aperte() != finestre) return;
  }
}

void EseguiProgramma() {
  inizializza();
  NuovaPartita(FenIniziale);
  for (;;) PassoCicloPrincipale();
}
