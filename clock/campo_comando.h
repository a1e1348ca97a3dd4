// The command field: eight characters on row 40, echoed with a beep, handed to the interpreter
// on Enter.
#pragma once

#include <cstdint>

#include "clock/impostazioni.h"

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
// The one reader of a number typed in the field (for a setting or a time correction): the text
// typed (at least one character) read by NumeroDaTesto; the field is then erased and the cursor
// goes back to the focus line.
Numero NumeroDalComando();
