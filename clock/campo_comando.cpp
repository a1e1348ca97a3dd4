// The command field: eight characters on row 40, echoed with a beep, handed to the interpreter
// on Enter.
#include <cstdint>

#include "clock/partita.h"
#include "clock/schermo.h"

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

void comando_digitazione(int32_t carattere) {
  if (!Accettato(carattere)) return;
  if (CharatteriInComando >= LunghezzaComando) {
    InMessaggio = 0;
    AggiungiAMessaggio("%s", "The command can'nt be longer than 8 characters.");
    MostraMessaggio(TipoFinestra::Avviso);
    return;
  }
  if (CharatteriInComando < 0) CharatteriInComando = 0;
  const char c = static_cast<char>(carattere);
  fuoco = 0;
  gotoxy(x_comando + CharatteriInComando, y_comando);
  Console_Scrivi(&c, 1);
  comando[CharatteriInComando++] = c;
  Suona(1500, 4);
}

void comando_backspace() {
  if (CharatteriInComando <= 0) return;
  fuoco = 0;
  gotoxy(x_comando + CharatteriInComando, y_comando);
  --CharatteriInComando;
  Console_ScriviTesto("\b \b");
}

void comando_invio() {
  if (CharatteriInComando <= 0) return;
  comando[CharatteriInComando] = '\0';
  fuoco = 0;
  CancellaComando();
  InterpretaComando();
}
