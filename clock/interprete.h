// The command interpreter: the hidden "cs" command, the loose algebraic move reader, matching
// against the legal-move list and making the one move that fits.
#pragma once

#include <cstdint>

constexpr int8_t ValoreSconosciuto = 8;

struct StrutturaDettagliMossa {
  int8_t tipo_pezzo;
  int8_t tipo_promozione;
  int8_t colonna_partenza;
  int8_t riga_partenza;
  int8_t colonna_destinazione;
  int8_t riga_destinazione;
};
extern StrutturaDettagliMossa DettagliMossa;

extern const char CaratteriUtili[];      // "12345678abcdefghNBRQK0"
extern const char ColonnaInMaiuscolo[];  // "ACDEFGH"
extern const char PezzoInMinuscolo[];    // "nrqk"
extern const char Oo[];                  // "Oo"

void InterpretaComando();
int32_t LeggiDettagliMossaDaComando();
uint64_t TrovaMossaCompatibile();
uint64_t FaiMossaInComando();
