#include "clock/orologio.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>

#include "clock/aggiudicazione.h"
#include "clock/campo_comando.h"
#include "clock/fuoco.h"
#include "clock/impostazioni.h"
#include "clock/schermo.h"
#include "position/posizione.h"

int32_t TempoRimasto[2];
int32_t InizioTempo;
int32_t InMoto;
int32_t PrimaVoltaInMoto;
int32_t TempoVisualizzato[2];
int32_t AlarmeSuonato[2] = {721, 721};
int32_t SecondoPeriodoConcesso[2];
int32_t BandieraGestita[2];
char Cadenza[DimensioneCadenza];
char DataUTC[DimensioneDataUTC] = "?";
char OraUTC[DimensioneOraUTC] = "?";

namespace {

constexpr int32_t ColonnaSegnoTempo = x_tempo - 1;

int32_t Valore(int riga) {
  return ParametroIni[riga].valore;
}

// 32-bit arithmetic that wraps instead of overflowing, as the millisecond readings do.
int32_t Somma32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t Differenza32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

int32_t LatoCheMuove() {
  return static_cast<int32_t>(ContatoreMosse & 1);
}

// A time that grows above zero can fall again: its flag is asked about anew.
void RiarmaBandiera(int32_t lato) {
  if (TempoRimasto[lato] > 0) BandieraGestita[lato] = 0;
}

// Whether the side has made the first phase's moves: white's n-th move is ply 2n - 1, black's
// ply 2n, the same count that the press compares with the phase's limit.
bool PrimoPeriodoCompiuto(int32_t lato) {
  return static_cast<int64_t>(ContatoreMosse) >=
         2 * static_cast<int64_t>(Valore(IniMossePrimoPeriodo)) - 1 + lato;
}

void ConcediSecondoPeriodo(int32_t lato) {
  SecondoPeriodoConcesso[lato] = 1;
  TempoRimasto[lato] = Somma32(TempoRimasto[lato], Valore(IniTempoSecondoPeriodo) * 60000);
  Suona(3000, 5);
  Suona(1000, 100);
  Suona(3000, 5);
}

// Appends a formatted piece to Cadenza; a piece that does not fit is cut.
__attribute__((format(printf, 2, 3))) void AccodaCadenza(size_t &lunghezza, const char *formato,
                                                         ...) {
  if (lunghezza + 1 >= sizeof Cadenza) return;
  va_list argomenti;
  va_start(argomenti, formato);
  const int scritti =
      std::vsnprintf(Cadenza + lunghezza, sizeof Cadenza - lunghezza, formato, argomenti);
  va_end(argomenti);
  if (scritti > 0) {
    lunghezza += static_cast<size_t>(scritti);
    if (lunghezza >= sizeof Cadenza) lunghezza = sizeof Cadenza - 1;
  }
}

// The flag of `lato`, whose time is at or below zero: two beeps and the question of the
// adjudication, once until its time is above zero again.
void GestisciBandiera(int32_t lato) {
  BandieraGestita[lato] = 1;
  Suona(1000, 100);
  Suona(1000, 100);
  // No key asked for this question: the keys of a move being typed must not answer it.
  Finestra_IgnoraTastiPer(500);
  const int32_t altro = lato ^ 1;
  if (TempoRimasto[altro] > 0) {
    const int puo_vincere = lato == 0 ? PuoVincereIl_nero() : PuoVincereIl_bianco();
    if (!puo_vincere) {
      if (dom_AggiudicaPattaPerTempo(lato) == RispostaFinestra::No) return;
      InMessaggio = 0;
      AggiungiAMessaggio("%s's flag falls", StringaColore[lato]);
      Aggiudica("time forfeit", messaggio, "1/2-1/2");
      RistampaMossaCorrente();
    } else {
      if (dom_AggiudicaPerTempo(lato) != RispostaFinestra::Si) return;
      InMessaggio = 0;
      AggiungiAMessaggio("%s's flag falls", StringaColore[lato]);
      Aggiudica("time forfeit", messaggio, StringaSconfitta[lato]);
      RistampaMossaCorrente();
    }
    return;
  }
  InMessaggio = 0;
  AggiungiAMessaggio("both flags fallen.\nadjudicate a draw??");
  if (MostraMessaggio(TipoFinestra::Domanda) == RispostaFinestra::No) return;
  Aggiudica("both flags fallen", "both flags fallen", "1/2-1/2");
  RistampaMossaCorrente();
}

// A stop or a press charges the side up to that instant, which may lie past zero though the last
// look at the clock found time left: the flag falls there, before any time is added. Answers
// whether it was handled.
bool BandieraAllAddebito(int32_t lato) {
  const int32_t secondi = SecondiInMillisecondi(TempoRimasto[lato]);
  if (secondi > 0 || BandieraGestita[lato] != 0) return false;
  StampaTempo(lato, secondi);
  GestisciBandiera(lato);
  return true;
}

}  // namespace

int32_t Adesso() {
  return static_cast<int32_t>(Orologio_Millisecondi());
}

int32_t SecondiInMillisecondi(int32_t millisecondi) {
  // Division truncates towards zero, which is already the ceiling for negative values.
  int32_t secondi = millisecondi / 1000;
  if (millisecondi % 1000 > 0) ++secondi;
  return secondi;
}

void CaricaTempoDaiParametri() {
  const int32_t minuti = Valore(IniTempoPrimoPeriodo);
  TempoRimasto[0] = TempoRimasto[1] = minuti * 60000;
  TempoVisualizzato[0] = TempoVisualizzato[1] = 0;
  SecondoPeriodoConcesso[0] = SecondoPeriodoConcesso[1] = 0;
  BandieraGestita[0] = BandieraGestita[1] = 0;
  StampaTempo(0, minuti * 60);
  StampaTempo(1, minuti * 60);
  ScriviCadenza();
  StampaCadenza();
  ImpostaFocus();
}

void ScriviCadenza() {
  size_t lunghezza = 0;
  Cadenza[0] = '\0';
  const int32_t incremento1 = Valore(IniIncrementoPrimoPeriodo);
  if (Valore(IniPeriodi) == 1) {
    AccodaCadenza(lunghezza, "%d", Valore(IniTempoPrimoPeriodo) * 60);
    if (incremento1 != 0) AccodaCadenza(lunghezza, "+%d", incremento1);
    return;
  }
  const int32_t incremento2 = Valore(IniIncrementoSecondoPeriodo);
  AccodaCadenza(lunghezza, "%d", Valore(IniMossePrimoPeriodo));
  AccodaCadenza(lunghezza, "/%d", Valore(IniTempoPrimoPeriodo) * 60);
  if (incremento1 != 0) AccodaCadenza(lunghezza, "+%d", incremento1);
  AccodaCadenza(lunghezza, ":%d", Valore(IniTempoSecondoPeriodo) * 60);
  if (incremento2 != 0) AccodaCadenza(lunghezza, "+%d", incremento2);
}

void comando_OrologioInMoto() {
  if (InMoto == 1) {
    Avvisa("the clock is already running.");
    return;
  }
  if (Result[0] != '*') {
    if (dom_AggiudicataInMotoCMQ() == RispostaFinestra::No) return;
    RevocaAggiudicazione();
  }
  OrologioInMoto();
}

void OrologioInMoto() {
  InizioTempo = Adesso();
  if (PrimaVoltaInMoto == 0) {
    StampaTempoUTC();
    PrimaVoltaInMoto = 1;
    // The new game's 721 only says that no second has been handled yet: the alarms count down
    // from the times that the game starts with.
    for (int32_t lato = 0; lato < 2; ++lato)
      AlarmeSuonato[lato] = SecondiInMillisecondi(TempoRimasto[lato]);
  }
  InMoto = 1;
  RistampaMossaCorrente();
  Suona(50000, 3);
  Suona(1000, 100);
  // A move that completed the first phase while the clock was stopped pressed nothing: the side
  // gets its second phase before its time runs again.
  for (int32_t lato = 0; lato < 2; ++lato) {
    if (Valore(IniPeriodi) == 1 || SecondoPeriodoConcesso[lato] != 0 || !PrimoPeriodoCompiuto(lato))
      continue;
    ConcediSecondoPeriodo(lato);
    RiarmaBandiera(lato);
    StampaTempo(lato, SecondiInMillisecondi(TempoRimasto[lato]));
  }
}

void StampaTempoUTC() {
  const std::time_t adesso = static_cast<std::time_t>(Orologio_SecondiUtc());
  const std::tm *utc = std::gmtime(&adesso);
  if (utc == nullptr || std::strftime(DataUTC, DimensioneDataUTC, "%Y.%m.%d", utc) == 0) {
    std::snprintf(DataUTC, sizeof DataUTC, "?");
    std::snprintf(OraUTC, sizeof OraUTC, "?");
    return;
  }
  std::snprintf(OraUTC, sizeof OraUTC, "%02d:%02d:%02d", utc->tm_hour, utc->tm_min, utc->tm_sec);
}

void comando_FermaOrologio() {
  if (InMoto == 0) {
    Avvisa("the clock is already stopped.");
    return;
  }
  FermaOrologio();
  BandieraAllAddebito(LatoCheMuove());
}

void FermaOrologio() {
  const int32_t adesso = Adesso();
  const int32_t lato = LatoCheMuove();
  TempoRimasto[lato] = Somma32(TempoRimasto[lato], Differenza32(InizioTempo, adesso));
  StampaTempo(lato, SecondiInMillisecondi(TempoRimasto[lato]));
  InMoto = 0;
  RistampaMossaCorrente();
  Suona(1000, 100);
  Suona(50000, 3);
}

void PremiOrologio(int32_t lato) {
  const int32_t adesso = Adesso();
  TempoRimasto[lato] = Somma32(TempoRimasto[lato], Differenza32(InizioTempo, adesso));
  InizioTempo = adesso;
  // A flag that ended the game stopped the clock: no increment or second phase follows it.
  if (BandieraAllAddebito(lato) && InMoto == 0) return;
  if (Valore(IniPeriodi) == 1) {
    TempoRimasto[lato] = Somma32(TempoRimasto[lato], Valore(IniIncrementoPrimoPeriodo) * 1000);
  } else {
    const int64_t numero = static_cast<int64_t>(ContatoreMosse / 2) + 1;
    const int64_t limite = static_cast<int64_t>(Valore(IniMossePrimoPeriodo)) + lato;
    const int32_t incremento =
        numero > limite ? Valore(IniIncrementoSecondoPeriodo) : Valore(IniIncrementoPrimoPeriodo);
    TempoRimasto[lato] = Somma32(TempoRimasto[lato], incremento * 1000);
    if (numero == limite && SecondoPeriodoConcesso[lato] == 0) ConcediSecondoPeriodo(lato);
  }
  RiarmaBandiera(lato);
  StampaTempo(lato, SecondiInMillisecondi(TempoRimasto[lato]));
}

void AggiornaTempoVisualizzato(int32_t lato) {
  AggiornaTempoVisualizzato(lato, Valore(IniAggiornamentoAutomatico) == 1);
}

void AggiornaTempoVisualizzato(int32_t lato, bool stampa) {
  const int32_t secondi =
      SecondiInMillisecondi(Somma32(Differenza32(InizioTempo, Adesso()), TempoRimasto[lato]));
  // The print and the alarms skip a value already handled. The flag is looked at on every pass
  // and falls at or below zero, so a time that crossed zero while a box was open or the loop was
  // held up, or that a correction set to zero or below, still meets it.
  if (stampa) StampaTempo(lato, secondi);
  SuonaAlarme(lato, secondi);
  if (secondi <= 0 && BandieraGestita[lato] == 0) GestisciBandiera(lato);
}

void SuonaAlarme(int32_t lato, int32_t secondi) {
  const int32_t precedente = AlarmeSuonato[lato];
  AlarmeSuonato[lato] = secondi;
  if (secondi == precedente) return;
  // Every threshold reached or passed on the way down since the last value handled, which a box
  // or a held-up loop may have skipped, sounds in one pair of beeps. An alarm of 0 is off. The
  // last seconds beep only for a value actually seen.
  bool allarme = false;
  for (int i = 0; i < 5 && !allarme; ++i) {
    const int32_t soglia = Valore(IniAllarme1 + i) * 60;
    allarme = soglia > 0 && secondi <= soglia && soglia < precedente;
  }
  if (allarme) {
    Suona(1000, 100);
    Suona(1000, 100);
  } else if (secondi >= 1 && secondi <= 3) {
    Suona(1000, 100);
  }
}

void StampaTempo(int32_t lato, int32_t secondi) {
  if (secondi == TempoVisualizzato[lato]) return;
  TempoVisualizzato[lato] = secondi;
  const char segno = secondi < 0 ? '-' : ' ';
  const int64_t assoluto = secondi < 0 ? -static_cast<int64_t>(secondi) : secondi;
  const int ore = static_cast<int>(assoluto >= 3600 ? assoluto / 3600 : 0);
  const int minuti = static_cast<int>((assoluto % 3600) / 60);
  const int sec = static_cast<int>(assoluto % 60);
  gotoxy(ColonnaSegnoTempo, y_tempo[lato]);
  Console_Stampa("%11s", "");
  gotoxy(ColonnaSegnoTempo, y_tempo[lato]);
  Console_Stampa("%c%02d:%02d:%02d", segno, ore, minuti, sec);
  ImpostaFocus();
}

void AggiornaTempoASchermo() {
  if (InMoto == 0 || Valore(IniAggiornamentoAutomatico) == 1) return;
  AggiornaTempoVisualizzato(LatoCheMuove(), true);
  fuoco = FuocoTempo[LatoCheMuove()];
  ImpostaFocus();
}

void comando_ModificaTempo(int32_t sottrai) {
  static const char *const NessunValore =
      "no valid input for minutes has been entered.\nthe accepted range is from 1 up to 30.";
  if (InMoto != 0) {
    Avvisa("To change the parameters related to the time you must first stop the clock.");
    return;
  }
  if (CharatteriInComando <= 0) {
    Avvisa("%s", NessunValore);
    return;
  }
  const Numero numero = NumeroDalComando();
  if (!numero.trovato) {
    Avvisa("%s", NessunValore);
    return;
  }
  // A number too large for 32 bits is out of the range too.
  if (!numero.valido || numero.valore < 1 || numero.valore > 30) {
    Avvisa(
        "the entered value for minutes is out of range.\n"
        "a correct input should be from 1 up to 30.");
    return;
  }
  int32_t lato;
  if (fuoco == FuocoTempoBianco) {
    lato = 0;
  } else if (fuoco == FuocoTempoNero) {
    lato = 1;
  } else {
    Avvisa("to edit time, you must choose first what color you want to modify");
    return;
  }
  const int32_t minuti = numero.valore;
  if (dom_ModificareTempo(sottrai, lato, minuti) == RispostaFinestra::No) return;
  ModificaTempo(lato, sottrai ? -minuti : minuti);
}

RispostaFinestra dom_ModificareTempo(int32_t sottrai, int32_t lato, int32_t minuti) {
  InMessaggio = 0;
  AggiungiAMessaggio("%s ", sottrai ? "subtract to" : "add to");
  AggiungiAMessaggio("%s", StringaColore[lato]);
  AggiungiAMessaggio(" %d ", minuti);
  AggiungiAMessaggio("%s?", "minutes");
  return MostraMessaggio(TipoFinestra::Domanda);
}

void ModificaTempo(int32_t lato, int32_t minuti) {
  TempoRimasto[lato] = Somma32(TempoRimasto[lato], minuti * 60000);
  RiarmaBandiera(lato);
  const int32_t secondi = SecondiInMillisecondi(TempoRimasto[lato]);
  // A correction sounds no alarm: they count down from the corrected time.
  AlarmeSuonato[lato] = secondi;
  StampaTempo(lato, secondi);
}
