#pragma once
// Move types and the per-type tables shared by the make and take-back routines.

#include <cstdint>

// 61 move types. Captures are 10 + 5 * mover + captured; promotions are
// 41 + 5 * (new kind - 1) + captured, captured 0 meaning no capture.
enum TipoMossa : std::uint32_t {
  MossaNulla = 0,
  ArroccoCorto = 1,
  ArroccoLungo = 2,
  PedoneAvanza2 = 3,
  SpostaPedone = 4,
  SpostaCavallo = 5,
  SpostaAlfiere = 6,
  SpostaTorre = 7,
  SpostaDonna = 8,
  SpostaRe = 9,
  PedoneCatturaPedone = 10,
  PedoneCatturaCavallo = 11,
  PedoneCatturaAlfiere = 12,
  PedoneCatturaTorre = 13,
  PedoneCatturaDonna = 14,
  CavalloCatturaPedone = 15,
  CavalloCatturaCavallo = 16,
  CavalloCatturaAlfiere = 17,
  CavalloCatturaTorre = 18,
  CavalloCatturaDonna = 19,
  AlfiereCatturaPedone = 20,
  AlfiereCatturaCavallo = 21,
  AlfiereCatturaAlfiere = 22,
  AlfiereCatturaTorre = 23,
  AlfiereCatturaDonna = 24,
  TorreCatturaPedone = 25,
  TorreCatturaCavallo = 26,
  TorreCatturaAlfiere = 27,
  TorreCatturaTorre = 28,
  TorreCatturaDonna = 29,
  DonnaCatturaPedone = 30,
  DonnaCatturaCavallo = 31,
  DonnaCatturaAlfiere = 32,
  DonnaCatturaTorre = 33,
  DonnaCatturaDonna = 34,
  ReCatturaPedone = 35,
  ReCatturaCavallo = 36,
  ReCatturaAlfiere = 37,
  ReCatturaTorre = 38,
  ReCatturaDonna = 39,
  CatturaEnpassant = 40,
  PromozioneACavallo = 41,
  PromozioneACavalloCatturaCavallo = 42,
  PromozioneACavalloCatturaAlfiere = 43,
  PromozioneACavalloCatturaTorre = 44,
  PromozioneACavalloCatturaDonna = 45,
  PromozioneAdAlfiere = 46,
  PromozioneAdAlfiereCatturaCavallo = 47,
  PromozioneAdAlfiereCatturaAlfiere = 48,
  PromozioneAdAlfiereCatturaTorre = 49,
  PromozioneAdAlfiereCatturaDonna = 50,
  PromozioneATorre = 51,
  PromozioneATorreCatturaCavallo = 52,
  PromozioneATorreCatturaAlfiere = 53,
  PromozioneATorreCatturaTorre = 54,
  PromozioneATorreCatturaDonna = 55,
  PromozioneADonna = 56,
  PromozioneADonnaCatturaCavallo = 57,
  PromozioneADonnaCatturaAlfiere = 58,
  PromozioneADonnaCatturaTorre = 59,
  PromozioneADonnaCatturaDonna = 60,
};

inline constexpr int NumeroTipiMossa = 61;

inline constexpr const char* StringaTipoMossa[NumeroTipiMossa] = {
    "mossa nulla",
    "arrocco corto",
    "arrocco lungo",
    "pedone avanza2",
    "sposta pedone",
    "sposta cavallo",
    "sposta alfiere",
    "sposta torre",
    "sposta donna",
    "sposta re",
    "pedone cattura pedone",
    "pedone cattura cavallo",
    "pedone cattura alfiere",
    "pedone cattura torre",
    "pedone cattura donna",
    "cavallo cattura pedone",
    "cavallo cattura cavallo",
    "cavallo cattura alfiere",
    "cavallo cattura torre",
    "cavallo cattura donna",
    "alfiere cattura pedone",
    "alfiere cattura cavallo",
    "alfiere cattura alfiere",
    "alfiere cattura torre",
    "alfiere cattura donna",
    "torre cattura pedone",
    "torre cattura cavallo",
    "torre cattura alfiere",
    "torre cattura torre",
    "torre cattura donna",
    "donna cattura pedone",
    "donna cattura cavallo",
    "donna cattura alfiere",
    "donna cattura torre",
    "donna cattura donna",
    "re cattura pedone",
    "re cattura cavallo",
    "re cattura alfiere",
    "re cattura torre",
    "re cattura donna",
    "cattura enpassant",
    "promozione a cavallo",
    "promozione a cavallo cattura cavallo",
    "promozione a cavallo cattura alfiere",
    "promozione a cavallo cattura torre",
    "promozione a cavallo cattura donna",
    "promozione ad alfiere",
    "promozione ad alfiere cattura cavallo",
    "promozione ad alfiere cattura alfiere",
    "promozione ad alfiere cattura torre",
    "promozione ad alfiere cattura donna",
    "promozione a torre",
    "promozione a torre cattura cavallo",
    "promozione a torre cattura alfiere",
    "promozione a torre cattura torre",
    "promozione a torre cattura donna",
    "promozione a donna",
    "promozione a donna cattura cavallo",
    "promozione a donna cattura alfiere",
    "promozione a donna cattura torre",
    "promozione a donna cattura donna",
};

// The kind of the piece that moves; 255 for MossaNulla.
inline constexpr std::int32_t TipoPezzoMossa[NumeroTipiMossa] = {
    255, 5, 5, 0, 0, 1, 2, 3, 4, 5,     // 0-9
    0,   0, 0, 0, 0, 1, 1, 1, 1, 1,     // 10-19
    2,   2, 2, 2, 2, 3, 3, 3, 3, 3,     // 20-29
    4,   4, 4, 4, 4, 5, 5, 5, 5, 5,     // 30-39
    0,   0, 0, 0, 0, 0, 0, 0, 0, 0,     // 40-49
    0,   0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 50-60
};

// The kind that a promotion creates; 255 for every other type.
inline constexpr std::int32_t TipoPromozioneMossa[NumeroTipiMossa] = {
    255, 255, 255, 255, 255, 255, 255, 255, 255, 255,     // 0-9
    255, 255, 255, 255, 255, 255, 255, 255, 255, 255,     // 10-19
    255, 255, 255, 255, 255, 255, 255, 255, 255, 255,     // 20-29
    255, 255, 255, 255, 255, 255, 255, 255, 255, 255,     // 30-39
    255, 1,   1,   1,   1,   1,   2,   2,   2,   2,       // 40-49
    2,   3,   3,   3,   3,   3,   4,   4,   4,   4,   4,  // 50-60
};

// The per-type tables agree with the numbering of the enumeration.
consteval bool TabelleTipoMossaCoerenti() {
  for (std::uint32_t t = 0; t < NumeroTipiMossa; ++t) {
    std::int32_t pezzo = 255, promozione = 255;
    if (t == ArroccoCorto || t == ArroccoLungo) pezzo = 5;
    if (t == PedoneAvanza2 || t == CatturaEnpassant) pezzo = 0;
    if (t >= SpostaPedone && t <= SpostaRe) pezzo = static_cast<std::int32_t>(t - SpostaPedone);
    if (t >= PedoneCatturaPedone && t <= ReCatturaDonna)
      pezzo = static_cast<std::int32_t>((t - PedoneCatturaPedone) / 5);
    if (t >= PromozioneACavallo) {
      pezzo = 0;
      promozione = static_cast<std::int32_t>(1 + (t - PromozioneACavallo) / 5);
    }
    if (TipoPezzoMossa[t] != pezzo || TipoPromozioneMossa[t] != promozione) return false;
  }
  return true;
}
static_assert(TabelleTipoMossaCoerenti());
