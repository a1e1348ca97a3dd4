// The hidden "cs" command: the light and dark square masks, as defines and as pictures.
#pragma once

#include <cstdint>

void StampaChiaroScuro();
// 16 lower-case hexadecimal digits; the static buffer is overwritten by the next call.
char *str_esadecimale(uint64_t valore);
// The 8 x 8 picture of a bitmap; the static buffer is overwritten by the next call.
char *StringaBitmap(uint64_t bitmap);
