// The console screen: the shared message buffer, the header, the fixed panel, the five status
// lines and the board; the focus and the one routine that places the cursor; the command field.
#pragma once

#include <cstdint>

#include "platform/piattaforma.h"

// ---------------------------------------------------------------------------------------------
// Message buffer: every notice, question and status line is composed here.

constexpr int32_t DimensioneMessaggio = 1024;
extern char messaggio[DimensioneMessaggio];
extern int32_t InMessaggio;  // length of the text composed in messaggio

// Appends one formatted piece at messaggio + InMessaggio and adds its length to InMessaggio. A
// piece that does not fit is cut; the buffer always stays terminated.
void AggiungiAMessaggio(const char *formato, ...) __attribute__((format(printf, 1, 2)));

// Shows the text of messaggio in a box of that kind, owned by the console window, with the
// caption "Attention!".
RispostaFinestra MostraMessaggio(TipoFinestra tipo);

// ---------------------------------------------------------------------------------------------
// Layout: rows and columns of the screen.

constexpr int32_t y_bordo_superiore = 15;
constexpr int32_t y_cadenza = 17;
constexpr int32_t y_ripetizioni = 18;
constexpr int32_t y_diritti_arrocco = 19;
constexpr int32_t y_semimosse = 20;
constexpr int32_t y_mossa_corrente = 21;
constexpr int32_t y_scacchiera = 24;
constexpr int32_t y_tempo[2] = {37, 38};  // indexed by colour
constexpr int32_t y_comando = 40;
constexpr int32_t x_comando = 44;
constexpr int32_t x_tempo = 44;

// Name tables read by the status printers.
extern const char CaratterePezzo[];                   // "pnbrqk", indexed by the piece kind
extern const char *const stringa_diritti_arrocco[4];  // by short (1) + long (2) right held
extern const char *const StringaRipetizioni[3];
extern const char *const StringaStatoOrologio[2];  // indexed by InMoto

void DisegnaIntestazione();
void StampaPannelloPrincipale();
// Prints messaggio centred on the row, first letter upper-cased, blanks up to column 79.
void StampaMessaggioCentrato(int32_t riga);
void StampaCadenza();
void StampaRipetizioni();
void StampaDirittiArrocco();
void StampaSemimosse();
void StampaMossaCorrente();
// The current-move line on its own, then the cursor back on the focus line: the line fills its
// row and would leave the cursor at the start of the next one.
void RistampaMossaCorrente();
void StampaScacchiera();
// The four position lines and the board, then the cursor back on the focus line.
void StampaPosizione();

// ---------------------------------------------------------------------------------------------
// Focus: where the cursor rests for the screen reader, 0 (command field) to 8 (top).

extern int32_t fuoco;

void gotoxy(int32_t x, int32_t y);
void ImpostaFocus();
void comando_home();
void comando_end();
void comando_FrecciaSu();
void comando_FrecciaGiu();

// ---------------------------------------------------------------------------------------------
// Command field: up to 8 characters on row 40 from column 44.

constexpr int32_t LunghezzaComando = 8;
extern char comando[LunghezzaComando + 1];  // not terminated while the user types
extern int32_t CharatteriInComando;
extern const char CaratteriExtra[];  // "+-:=", accepted besides letters and digits

void comando_digitazione(int32_t carattere);
void comando_backspace();
void comando_invio();
// Erases the field from the screen: the count goes to 0 and the cursor to column 44; the
// characters stored in comando are left as they are.
void CancellaComando();
