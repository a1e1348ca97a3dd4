// Tones through Beep.
#include <windows.h>

#include <cstdint>

#include "platform/piattaforma.h"

namespace {

// Beep plays only this range; anything else is silence of the same length.
constexpr uint32_t FrequenzaMinima = 37;
constexpr uint32_t FrequenzaMassima = 32767;

}  // namespace

void Suona(uint32_t frequenza, uint32_t durata) {
  // Beep is asked with every frequency as given; where it cannot play one it returns at once,
  // and the caller still gets the pause it counts on.
  if (!Beep(frequenza, durata) || frequenza < FrequenzaMinima || frequenza > FrequenzaMassima)
    Sleep(durata);
}
