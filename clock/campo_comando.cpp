// The command field: eight characters on row 40, echoed with a beep, handed to the interpreter
// on Enter.
#include "clock/campo_comando.h"

#include <cstdint>

#include "clock/fuoco.h"
#include "clock/interprete.h"
#include "clock/schermo.h"
#include "platform/piattaforma.h"

char comando[LunghezzaComando + 1];
int32_t CharatteriInComando;
const char CaratteriExtra[] = "+-:=";

namespace {

bool Accettato(int32_t c) {
  if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  // Never the terminator: only the four real characters of the table count.
  for (const char *p = CaratteriExtra; *p != '\0'; ++p)
    if (c == *p) return true;
  return false;
}

}  // namespace

void CancellaComando() {
  gotoxy(x_comando + CharatteriInComando, y_comando);
  while (CharatteriInComando > 0) {
    --CharatteriInComando;
    Console_ScriviTesto("\b \b");
  }
  CharatteriInComando = 0;
}

Numero NumeroDalComando() {
  if (CharatteriInComando > LunghezzaComando) CharatteriInComando = LunghezzaComando;
  comando[CharatteriInComando] = '\0';
  const Numero numero = NumeroDaTesto(comando);
  CancellaComando();
  // Emptying the field left the cursor there; the focus may name a status or time line.
  ImpostaFocus();
  return numero;
}

void comando_digitazione(int32_t carattere) {
  if (!Accettato(carattere)) return;
  if (CharatteriInComando >= LunghezzaComando) {
    Avvisa("The command can'nt be longer than 8 characters.");
    return;
  }
  if (CharatteriInComando < 0) CharatteriInComando = 0;
  const char c = static_cast<char>(carattere);
  fuoco = FuocoComando;
  gotoxy(x_comando + CharatteriInComando, y_comando);
  Console_Scrivi(&c, 1);
  comando[CharatteriInComando++] = c;
  Suona(1500, 4);
}

void comando_backspace() {
  if (CharatteriInComando <= 0) return;
  fuoco = FuocoComando;
  gotoxy(x_comando + CharatteriInComando, y_comando);
  --CharatteriInComando;
  Console_ScriviTesto("\b \b");
}

void comando_invio() {
  if (CharatteriInComando <= 0) return;
  comando[CharatteriInComando] = '\0';
  fuoco = FuocoComando;
  CancellaComando();
  InterpretaComando();
}
