// The console screen: the shared message buffer and the boxes shown from it, the header, the
// fixed panel, the five status lines and the board.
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

// A notice, the one way that every notice is shown: composes messaggio afresh from the format
// (a text that does not fit is cut) and shows it with the information icon.
void Avvisa(const char *formato, ...) __attribute__((format(printf, 1, 2)));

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
