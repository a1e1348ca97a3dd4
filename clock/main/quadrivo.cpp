/*
 * Hands control to EseguiProgramma, which never returns, so main needs no exit code.
 */
#include "clock/avvio.h"

int main() {
  EseguiProgramma();
}
