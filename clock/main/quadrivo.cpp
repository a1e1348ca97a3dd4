#include "clock/partita.h"

int main() {
  EseguiProgramma();
}
