// Test-only stand-ins for symbols whose owners have not defined them yet. Each one goes as soon
// as the real definition lands (a duplicate then fails the link).
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "clock/aggiudicazione.h"
#include "clock/impostazioni.h"
#include "clock/orologio.h"
#include "clock/partita.h"
#include "clock/schermo.h"
#include "position/posizione.h"

// ---- settings
Parametro ParametroIni[NumeroParametri] = {
    {"periodi", "time phases", "phases", 1, 1, 1, 2},
    {"mosse_primo_periodo", "first phase moves", "moves", 40, 40, 10, 100},
    {"tempo_primo_periodo", "first phase time", "minutes", 120, 120, 1, 720},
    {"incremento_primo_periodo", "first phase increment", "seconds", 0, 0, 0, 600},
    {"tempo_secondo_periodo", "second phase time", "minutes", 30, 30, 1, 720},
    {"incremento_secondo_periodo", "second phase increment", "seconds", 0, 0, 0, 600},
    {"aggiornamento_automatico_a_schermo", "Auto refresh of the time of the clock that is running",
     "boolean value", 1, 1, 0, 1},
    {"allarme1", "first alarm", "minutes", 15, 15, 0, 720},
    {"allarme2", "second alarm", "minutes", 30, 30, 0, 720},
    {"allarme3", "third alarm", "minutes", 60, 60, 0, 720},
    {"allarme4", "fourth alarm", "minutes", 90, 90, 0, 720},
    {"allarme5", "fifth alarm", "minutes", 120, 120, 0, 720},
};

// ---- screen, focus, command field
char messaggio[DimensioneMessaggio];
// Length of the text in messaggio and the offset where the next append starts. Setting it to 0
// begins a new message without clearing the bytes.
int32_t InMessaggio;
int32_t fuoco;
char comando[LunghezzaComando + 1];
int32_t CharatteriInComando;

// Appends at InMessaggio, so a caller that wants a fresh message sets that to 0 first. With room
// for the terminator only, the call changes nothing.
void AggiungiAMessaggio(const char *formato, ...) {
  const int32_t spazio = DimensioneMessaggio - InMessaggio;
  if (spazio <= 1) return;
  va_list argomenti;
  va_start(argomenti, formato);
  const int scritti = std::vsnprintf(messaggio + InMessaggio, spazio, formato, argomenti);
  va_end(argomenti);
  // vsnprintf returns the length the whole text needed, even when it was cut. With 10 bytes free
  // and a 25-character text, 9 are stored and 9 added, so InMessaggio stays on the terminator. A
  // negative return adds nothing.
  if (scritti > 0) InMessaggio += scritti < spazio ? scritti : spazio - 1;
}

// Shows whatever has been built up in messaggio and leaves InMessaggio as it was, so a later
// append continues the same text.
RispostaFinestra MostraMessaggio(TipoFinestra tipo) {
  return Finestra_Mostra(tipo, Console_Finestra(), "Attention!", messaggio);
}

void gotoxy(int32_t x, int32_t y) {
  Console_PosizionaCursore(static_cast<int16_t>(x), static_cast<int16_t>(y));
}

void ImpostaFocus() {
  static const int32_t righe[9] = {40, 38, 37, 21, 20, 19, 18, 17, 15};
  // Keeps the index inside righe; with any other value the cursor stays where it is.
  if (fuoco < 0 || fuoco > 8) return;
  // Only row 40 has a column that follows the typed text: with 3 characters in the command, the
  // cursor goes to column 47.
  gotoxy(fuoco == 0 ? 44 + CharatteriInComando : 0, righe[fuoco]);
}

// Rubs the command out on screen from its last character back, leaving the count at 0. The bytes
// in comando are not touched.
void CancellaComando() {
  gotoxy(x_comando + CharatteriInComando, y_comando);
  while (CharatteriInComando != 0) {
    --CharatteriInComando;
    Console_ScriviTesto("\b \b");
  }
}

// Fills the 80-column row so that a longer earlier text leaves no remains: 29 characters get 25
// blanks before and 26 after.
void StampaMessaggioCentrato(int32_t riga) {
  const int32_t p = (80 - InMessaggio) >> 1;
  gotoxy(0, riga);
  // A negative width would make printf pad on the right, so a text over 80 characters skips the
  // padding.
  if (p > 0) Console_Stampa("%*s", p, "");
  char primo = messaggio[0];
  if (primo >= 'a' && primo <= 'z') primo = static_cast<char>(primo - 'a' + 'A');
  Console_Stampa("%c%s", primo, messaggio + 1);
  const int32_t resto = 80 - (p > 0 ? p : 0) - InMessaggio;
  if (resto > 0) Console_Stampa("%*s", resto, "");
}

void StampaMossaCorrente() {
  static const char *const stato[2] = {"clock stopped", "clock is running"};
  InMessaggio = 0;
  if (Result[0] == '*') {
    // ContatoreMosse counts half-moves: 5 gives move 3 and colour index 1.
    AggiungiAMessaggio("move %d, %s's turn, %s", static_cast<int>(ContatoreMosse / 2 + 1),
                       StringaColore[ContatoreMosse & 1], stato[InMoto & 1]);
  } else {
    AggiungiAMessaggio("%s: game adjudicated ( %s )", CommentoRisultato, Result);
  }
  StampaMessaggioCentrato(y_mossa_corrente);
}

void StampaCadenza() {
  InMessaggio = 0;
  AggiungiAMessaggio("time control.: %s", Cadenza);
  StampaMessaggioCentrato(y_cadenza);
}

// ---- guide table: only the rows that the adjudication questions read
const VoceComando Comandi[NumeroComandi] = {
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {"f4", "Black resins, adjudicate the game (1-0)"},
    {"f8", "White resins, adjudicate the game (0-1)"},
    {"f12", "Draw by agreement, adjudicate the game (1/2-1/2)"},
};
