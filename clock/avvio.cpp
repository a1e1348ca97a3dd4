// Start-up, the main loop, the key table, leaving and the new-game command.
#include "clock/avvio.h"

#include <cstdio>

#include "clock/aggiudicazione.h"
#include "clock/campo_comando.h"
#include "clock/file_partita.h"
#include "clock/fuoco.h"
#include "clock/impostazioni.h"
#include "clock/nuova_partita.h"
#include "clock/orologio.h"
#include "clock/schermo.h"
#include "clock/scrittura.h"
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
    case VkInvio:
      if (shift)
        comando_FermaOrologio();
      else
        comando_OrologioInMoto();
      return;
    case VkCifra(1):
    case VkTastierino(1):
      ImpostaRiga(shift ? IniIncrementoPrimoPeriodo : IniTempoPrimoPeriodo);
      return;
    case VkCifra(2):
    case VkTastierino(2):
      ImpostaRiga(shift ? IniIncrementoSecondoPeriodo : IniTempoSecondoPeriodo);
      return;
    case VkLettera('A'):
      ImpostaRiga(IniAggiornamentoAutomatico);
      return;
    case VkLettera('P'):
      ImpostaRiga(IniPeriodi);
      return;
    case VkLettera('M'):
      ImpostaRiga(IniMossePrimoPeriodo);
      return;
    case VkInterruzione:
    case VkCancella:
      comando_RitiraUltimaMossa();
      return;
    case VkAggiungi:
    case VkPiu:
      comando_ModificaTempo(0);
      return;
    case VkSottrai:
    case VkMeno:
      comando_ModificaTempo(1);
      return;
    default:
      return;
  }
}

void TastoConAlt(uint16_t codice) {
  if (codice == VkF(4)) {
    comando_esci();
  } else if (codice == VkLettera('N')) {
    comando_NuovaPartita();
  } else if (codice == VkLettera('S')) {
    comandoSalvaPartita();
  } else if (codice >= VkCifra(1) && codice <= VkCifra(5)) {
    ImpostaRiga(IniAllarme1 + (codice - VkCifra(1)));
  } else if (codice >= VkTastierino(1) && codice <= VkTastierino(5)) {
    ImpostaRiga(IniAllarme1 + (codice - VkTastierino(1)));
  }
}

void TastoSemplice(uint16_t codice, char carattere) {
  switch (codice) {
    case VkLettera('T'):
      AggiornaTempoASchermo();
      return;
    case VkF(4):
      Abbandona(1);
      return;
    case VkF(8):
      Abbandona(0);
      return;
    case VkF(12):
      PattaDaccordo();
      return;
    case VkF1:
      ApriFileAssociato(ComandoVisualizzaListaComandi, "readme.html");
      return;
    case VkF(5):
      // A file that could not be written is not shown: the notice has said why.
      if (ScriviElencoMosse()) ApriFileAssociato(ComandoVisualizzaListaMosse, "MoveList.txt");
      return;
    case VkF(9):
      if (SalvaPartita()) ApriFileAssociato(ComandoVisualizzaPartitaPgn, "game.pgn");
      return;
    case VkInizio:
      comando_home();
      return;
    case VkFine:
      comando_end();
      return;
    case VkSu:
      comando_FrecciaSu();
      return;
    case VkGiu:
      comando_FrecciaGiu();
      return;
    case VkBackspace:
      comando_backspace();
      return;
    case VkInvio:
      comando_invio();
      return;
    default:
      if ((codice >= VkCifra(0) && codice <= VkLettera('Z')) ||
          (codice >= VkTastierino(0) && codice <= VkTastierino(9)))
        comando_digitazione(static_cast<int32_t>(static_cast<signed char>(carattere)));
      return;
  }
}

// Yes and No go on to the next step; Cancel (and a box that failed) keeps everything as it was.
// A Yes whose save fails keeps everything too: going on would lose the game that the user wanted
// kept, and the failure notice has told them why nothing happened.
bool OffertaDiSalvare(const char *domanda) {
  // A game without a move or a result holds nothing to keep, and saving it would replace the
  // last one saved.
  if (!PartitaDaTenere()) return true;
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
  RimuoviTemporaneiAbbandonati();
  ScriviElencoComandi();
  Processo_AllUscitaImposta(SalvaPartitaDiEmergenza);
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
  const uint32_t finestre = Finestra_Aperte();
  RecordInput records[RecordPerPasso];
  const uint32_t letti = Console_LeggiInput(records, RecordPerPasso);
  for (uint32_t i = 0; i < letti && i < RecordPerPasso; ++i) {
    const RecordInput &record = records[i];
    if (record.tipo_evento != EventoTastiera || record.tasto_premuto == 0) continue;
    // Each key meets the clock as it stands when it is handled, not as it stood when the batch
    // was read (a paste, or keys that each beep, take time): a time that passed zero meanwhile
    // meets its flag first, and its question drops the rest.
    if (InMoto != 0) AggiornaTempoVisualizzato(static_cast<int32_t>(ContatoreMosse & 1));
    if (Finestra_Aperte() != finestre) return;
    EseguiTasto(record);
    // A key opened a box: the rest of the batch was typed before it, and goes as the box's did.
    if (Finestra_Aperte() != finestre) return;
  }
}

void EseguiProgramma() {
  inizializza();
  NuovaPartita(FenIniziale);
  for (;;) PassoCicloPrincipale();
}
