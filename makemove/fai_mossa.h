/*
 * Numbers every kind of chess move and uses that number as the index of tables giving its name,
 * its moving piece, its promotion piece, the routine that makes it and the probe that only tests
 * its legality. The colour-specific routines are instances of a few templates, bound to names and
 * placed in one table per side. A move goes through FaiMossa or ProvaMossa, which pick the side's
 * table, from a template argument or from the parity of ContatoreMosse, and call the slot of the
 * move's type. The probe tables are built from the numbering at compile time, while the make
 * tables are written out by hand, so a change to the enumeration must be carried into each of
 * them.
 */
#pragma once
// Move types and the per-type tables shared by the make and take-back routines.

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "makemove/modelli_fai_mossa.h"

// 61 move types. Captures are 10 + 5 * mover + captured; promotions are
// 41 + 5 * (new kind - 1) + captured, captured 0 meaning no capture.
enum TipoMossa : std::uint32_t {
  // Keeps slot 0 for "no move". Its make and probe entries are null pointers, so a move of this
  // type must not reach FaiMossa or ProvaMossa.
  MossaNulla = 0,
  // Both castlings count as king moves in TipoPezzoMossa, yet have routines of their own because a
  // rook moves as well.
  ArroccoCorto = 1,
  ArroccoLungo = 2,
  // The double step is kept apart from SpostaPedone so that it reaches its own make routine,
  // FaiMossaPedone2.
  PedoneAvanza2 = 3,
  // Quiet moves are 4 + kind of the mover, from pawn 0 to king 5: a rook step is 4 + 3 = 7.
  // TabelleTipoMossaCoerenti relies on this run being unbroken.
  SpostaPedone = 4,
  SpostaCavallo = 5,
  SpostaAlfiere = 6,
  SpostaTorre = 7,
  SpostaDonna = 8,
  SpostaRe = 9,
  // Captures fill blocks of five, one block per mover, in the order pawn, knight, bishop, rook,
  // queen. A rook taking a bishop is 10 + 5 * 3 + 2 = 27. There is no slot for a captured king,
  // which is why the step is 5 and not 6.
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
  // The king is mover 5, so its block starts at 10 + 25 = 35 and closes the capture range at 39.
  // Code below tests that range by its two ends, PedoneCatturaPedone and ReCatturaDonna.
  ReCatturaPedone = 35,
  ReCatturaCavallo = 36,
  ReCatturaAlfiere = 37,
  ReCatturaTorre = 38,
  ReCatturaDonna = 39,
  // Stands outside the capture formula because the pawn taken is not on the destination square.
  // The range tests on captures stop at 39, so this type has to be named explicitly wherever it
  // matters.
  CatturaEnpassant = 40,
  // Promotions also go in blocks of five, one per new piece. The first slot of a block can mean
  // "no capture" because a pawn cannot stand on the last rank, so captured kind 0 is free. A
  // promotion to rook taking a rook is 41 + 5 * 2 + 3 = 54.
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
  // The queen block starts at 41 + 5 * 3 = 56 and ends the numbering at 60. Tests for a promotion
  // only check the lower bound, t >= PromozioneACavallo, so a type added after this block would be
  // taken for a promotion.
  PromozioneADonna = 56,
  PromozioneADonnaCatturaCavallo = 57,
  PromozioneADonnaCatturaAlfiere = 58,
  PromozioneADonnaCatturaTorre = 59,
  PromozioneADonnaCatturaDonna = 60,
};

// The length of each per-type table here. An array given too few entries still compiles and fills
// its tail with zeros or null pointers, so a new type needs a new entry in each handwritten table.
inline constexpr int NumeroTipiMossa = 61;

// Display names by move type. The order must follow the enumeration by hand, because
// TabelleTipoMossaCoerenti compares only the two kind tables. An index must be below
// NumeroTipiMossa; StampaMosseGenerate tests this before the lookup.
inline constexpr const char *StringaTipoMossa[NumeroTipiMossa] = {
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
  // Works out both kinds again from the arithmetic of the numbering and compares them with the
  // handwritten tables, slot by slot.
  for (std::uint32_t t = 0; t < NumeroTipiMossa; ++t) {
    // 255 stands for "no kind". MossaNulla matches none of the cases below and keeps it in both
    // values; the types that do not promote keep it in the second.
    std::int32_t pezzo = 255, promozione = 255;
    if (t == ArroccoCorto || t == ArroccoLungo) pezzo = 5;
    if (t == PedoneAvanza2 || t == CatturaEnpassant) pezzo = 0;
    // The offset in the quiet run is the kind itself: type 7 gives 7 - 4 = 3, the rook.
    if (t >= SpostaPedone && t <= SpostaRe) pezzo = static_cast<std::int32_t>(t - SpostaPedone);
    // The integer division drops the captured kind and leaves the mover: type 27 gives 17 / 5 = 3,
    // the rook.
    if (t >= PedoneCatturaPedone && t <= ReCatturaDonna)
      pezzo = static_cast<std::int32_t>((t - PedoneCatturaPedone) / 5);
    // The mover is a pawn whatever it becomes. The added 1 skips the pawn, which is not a
    // promotion choice: type 54 gives 1 + 13 / 5 = 3, the rook.
    if (t >= PromozioneACavallo) {
      pezzo = 0;
      promozione = static_cast<std::int32_t>(1 + (t - PromozioneACavallo) / 5);
    }
    if (TipoPezzoMossa[t] != pezzo || TipoPromozioneMossa[t] != promozione) return false;
  }
  return true;
}
// Stops the build when a table and the enumeration drift apart, so the check costs nothing at run
// time.
static_assert(TabelleTipoMossaCoerenti());

// ---------------------------------------------------------------------------------------------
// Make routines: take a generated move of the side to move, answer 1 when made, 0 when refused
// (nothing changed). The table is picked by the side to move and the slot by tipo_mossa; slot 0
// is empty. Callers go through FaiMossa below.

using RoutineFaiMossa = int (*)(Mossa);

// The white make routines, by move type.
inline constexpr auto &fai_o_o_del_bianco = FaiArrocco<Bianco, false>;
// These names are references to template instances, not new functions; placed in a table, each one
// turns into the address of its instance. The flag of FaiArrocco selects the side: false for short
// castling, true for long.
inline constexpr auto &fai_o_o_o_del_bianco = FaiArrocco<Bianco, true>;
inline constexpr auto &fai_sposta2pedone_bianco = FaiMossaPedone2<Bianco>;
// The second argument is the captured kind, so the quiet step and the five pawn captures below
// come from one template. SenzaCattura marks the case with nothing to take.
inline constexpr auto &fai_sposta_pedone_bianco = FaiMossaPedone<Bianco, SenzaCattura>;
// Knight, bishop, rook and queen share one template that takes the mover's kind and then the
// captured kind. Swapping the two still compiles but names a different move.
inline constexpr auto &fai_sposta_cavallo_bianco = FaiMossaPezzo<Bianco, Cavallo, SenzaCattura>;
inline constexpr auto &fai_sposta_alfiere_bianco = FaiMossaPezzo<Bianco, Alfiere, SenzaCattura>;
inline constexpr auto &fai_sposta_torre_bianco = FaiMossaPezzo<Bianco, Torre, SenzaCattura>;
inline constexpr auto &fai_sposta_donna_bianco = FaiMossaPezzo<Bianco, Donna, SenzaCattura>;
// The king has its own template. Its legality rests on whether the destination is attacked, while
// the other pieces need only the pin test, as the probes below show.
inline constexpr auto &fai_sposta_re_bianco = FaiMossaRe<Bianco, SenzaCattura>;
inline constexpr auto &fai_pedone_bianco_cattura_pedone = FaiMossaPedone<Bianco, Pedone>;
inline constexpr auto &fai_pedone_bianco_cattura_cavallo = FaiMossaPedone<Bianco, Cavallo>;
inline constexpr auto &fai_pedone_bianco_cattura_alfiere = FaiMossaPedone<Bianco, Alfiere>;
inline constexpr auto &fai_pedone_bianco_cattura_torre = FaiMossaPedone<Bianco, Torre>;
inline constexpr auto &fai_pedone_bianco_cattura_donna = FaiMossaPedone<Bianco, Donna>;
inline constexpr auto &fai_cavallo_bianco_cattura_pedone = FaiMossaPezzo<Bianco, Cavallo, Pedone>;
inline constexpr auto &fai_cavallo_bianco_cattura_cavallo = FaiMossaPezzo<Bianco, Cavallo, Cavallo>;
inline constexpr auto &fai_cavallo_bianco_cattura_alfiere = FaiMossaPezzo<Bianco, Cavallo, Alfiere>;
inline constexpr auto &fai_cavallo_bianco_cattura_torre = FaiMossaPezzo<Bianco, Cavallo, Torre>;
inline constexpr auto &fai_cavallo_bianco_cattura_donna = FaiMossaPezzo<Bianco, Cavallo, Donna>;
inline constexpr auto &fai_alfiere_bianco_cattura_pedone = FaiMossaPezzo<Bianco, Alfiere, Pedone>;
inline constexpr auto &fai_alfiere_bianco_cattura_cavallo = FaiMossaPezzo<Bianco, Alfiere, Cavallo>;
inline constexpr auto &fai_alfiere_bianco_cattura_alfiere = FaiMossaPezzo<Bianco, Alfiere, Alfiere>;
inline constexpr auto &fai_alfiere_bianco_cattura_torre = FaiMossaPezzo<Bianco, Alfiere, Torre>;
inline constexpr auto &fai_alfiere_bianco_cattura_donna = FaiMossaPezzo<Bianco, Alfiere, Donna>;
inline constexpr auto &fai_torre_bianco_cattura_pedone = FaiMossaPezzo<Bianco, Torre, Pedone>;
inline constexpr auto &fai_torre_bianco_cattura_cavallo = FaiMossaPezzo<Bianco, Torre, Cavallo>;
inline constexpr auto &fai_torre_bianco_cattura_alfiere = FaiMossaPezzo<Bianco, Torre, Alfiere>;
inline constexpr auto &fai_torre_bianco_cattura_torre = FaiMossaPezzo<Bianco, Torre, Torre>;
inline constexpr auto &fai_torre_bianco_cattura_donna = FaiMossaPezzo<Bianco, Torre, Donna>;
inline constexpr auto &fai_donna_bianco_cattura_pedone = FaiMossaPezzo<Bianco, Donna, Pedone>;
inline constexpr auto &fai_donna_bianco_cattura_cavallo = FaiMossaPezzo<Bianco, Donna, Cavallo>;
inline constexpr auto &fai_donna_bianco_cattura_alfiere = FaiMossaPezzo<Bianco, Donna, Alfiere>;
inline constexpr auto &fai_donna_bianco_cattura_torre = FaiMossaPezzo<Bianco, Donna, Torre>;
inline constexpr auto &fai_donna_bianco_cattura_donna = FaiMossaPezzo<Bianco, Donna, Donna>;
// King captures fill slots 35 to 39, with the captured kind running from pawn to queen as in the
// other blocks.
inline constexpr auto &fai_re_bianco_cattura_pedone = FaiMossaRe<Bianco, Pedone>;
inline constexpr auto &fai_re_bianco_cattura_cavallo = FaiMossaRe<Bianco, Cavallo>;
inline constexpr auto &fai_re_bianco_cattura_alfiere = FaiMossaRe<Bianco, Alfiere>;
inline constexpr auto &fai_re_bianco_cattura_torre = FaiMossaRe<Bianco, Torre>;
inline constexpr auto &fai_re_bianco_cattura_donna = FaiMossaRe<Bianco, Donna>;
// Takes no captured kind: an en passant capture can only take a pawn.
inline constexpr auto &fai_enpassant_del_bianco = FaiMossaEnpassant<Bianco>;
// The arguments are colour, new piece, captured piece. Where both kinds appear, as in Cavallo,
// Alfiere for type 43, the first is what the pawn becomes and the second what it takes.
inline constexpr auto &fai_bianco_promuove_cavallo = FaiPromozione<Bianco, Cavallo, SenzaCattura>;
inline constexpr auto &fai_bianco_promuove_cavallo_cattura_cavallo =
    FaiPromozione<Bianco, Cavallo, Cavallo>;
inline constexpr auto &fai_bianco_promuove_cavallo_cattura_alfiere =
    FaiPromozione<Bianco, Cavallo, Alfiere>;
inline constexpr auto &fai_bianco_promuove_cavallo_cattura_torre =
    FaiPromozione<Bianco, Cavallo, Torre>;
inline constexpr auto &fai_bianco_promuove_cavallo_cattura_donna =
    FaiPromozione<Bianco, Cavallo, Donna>;
// No promotion is instantiated with a captured Pedone, since no pawn can be standing on the
// promotion rank.
inline constexpr auto &fai_bianco_promuove_alfiere = FaiPromozione<Bianco, Alfiere, SenzaCattura>;
inline constexpr auto &fai_bianco_promuove_alfiere_cattura_cavallo =
    FaiPromozione<Bianco, Alfiere, Cavallo>;
inline constexpr auto &fai_bianco_promuove_alfiere_cattura_alfiere =
    FaiPromozione<Bianco, Alfiere, Alfiere>;
inline constexpr auto &fai_bianco_promuove_alfiere_cattura_torre =
    FaiPromozione<Bianco, Alfiere, Torre>;
inline constexpr auto &fai_bianco_promuove_alfiere_cattura_donna =
    FaiPromozione<Bianco, Alfiere, Donna>;
inline constexpr auto &fai_bianco_promuove_torre = FaiPromozione<Bianco, Torre, SenzaCattura>;
inline constexpr auto &fai_bianco_promuove_torre_cattura_cavallo =
    FaiPromozione<Bianco, Torre, Cavallo>;
inline constexpr auto &fai_bianco_promuove_torre_cattura_alfiere =
    FaiPromozione<Bianco, Torre, Alfiere>;
inline constexpr auto &fai_bianco_promuove_torre_cattura_torre =
    FaiPromozione<Bianco, Torre, Torre>;
inline constexpr auto &fai_bianco_promuove_torre_cattura_donna =
    FaiPromozione<Bianco, Torre, Donna>;
inline constexpr auto &fai_bianco_promuove_donna = FaiPromozione<Bianco, Donna, SenzaCattura>;
inline constexpr auto &fai_bianco_promuove_donna_cattura_cavallo =
    FaiPromozione<Bianco, Donna, Cavallo>;
inline constexpr auto &fai_bianco_promuove_donna_cattura_alfiere =
    FaiPromozione<Bianco, Donna, Alfiere>;
inline constexpr auto &fai_bianco_promuove_donna_cattura_torre =
    FaiPromozione<Bianco, Donna, Torre>;
inline constexpr auto &fai_bianco_promuove_donna_cattura_donna =
    FaiPromozione<Bianco, Donna, Donna>;

// The black make routines, by move type.
inline constexpr auto &fai_o_o_del_nero = FaiArrocco<Nero, false>;
// The black names repeat the white ones in the same order, and only the colour argument of each
// template changes. An instance added or altered for one side needs its twin on the other.
inline constexpr auto &fai_o_o_o_del_nero = FaiArrocco<Nero, true>;
inline constexpr auto &fai_sposta2pedone_nero = FaiMossaPedone2<Nero>;
inline constexpr auto &fai_sposta_pedone_nero = FaiMossaPedone<Nero, SenzaCattura>;
inline constexpr auto &fai_sposta_cavallo_nero = FaiMossaPezzo<Nero, Cavallo, SenzaCattura>;
inline constexpr auto &fai_sposta_alfiere_nero = FaiMossaPezzo<Nero, Alfiere, SenzaCattura>;
inline constexpr auto &fai_sposta_torre_nero = FaiMossaPezzo<Nero, Torre, SenzaCattura>;
inline constexpr auto &fai_sposta_donna_nero = FaiMossaPezzo<Nero, Donna, SenzaCattura>;
// As for White, king moves go through the template whose legality decision is the attack test.
inline constexpr auto &fai_sposta_re_nero = FaiMossaRe<Nero, SenzaCattura>;
inline constexpr auto &fai_pedone_nero_cattura_pedone = FaiMossaPedone<Nero, Pedone>;
inline constexpr auto &fai_pedone_nero_cattura_cavallo = FaiMossaPedone<Nero, Cavallo>;
inline constexpr auto &fai_pedone_nero_cattura_alfiere = FaiMossaPedone<Nero, Alfiere>;
inline constexpr auto &fai_pedone_nero_cattura_torre = FaiMossaPedone<Nero, Torre>;
inline constexpr auto &fai_pedone_nero_cattura_donna = FaiMossaPedone<Nero, Donna>;
inline constexpr auto &fai_cavallo_nero_cattura_pedone = FaiMossaPezzo<Nero, Cavallo, Pedone>;
inline constexpr auto &fai_cavallo_nero_cattura_cavallo = FaiMossaPezzo<Nero, Cavallo, Cavallo>;
inline constexpr auto &fai_cavallo_nero_cattura_alfiere = FaiMossaPezzo<Nero, Cavallo, Alfiere>;
inline constexpr auto &fai_cavallo_nero_cattura_torre = FaiMossaPezzo<Nero, Cavallo, Torre>;
inline constexpr auto &fai_cavallo_nero_cattura_donna = FaiMossaPezzo<Nero, Cavallo, Donna>;
inline constexpr auto &fai_alfiere_nero_cattura_pedone = FaiMossaPezzo<Nero, Alfiere, Pedone>;
inline constexpr auto &fai_alfiere_nero_cattura_cavallo = FaiMossaPezzo<Nero, Alfiere, Cavallo>;
inline constexpr auto &fai_alfiere_nero_cattura_alfiere = FaiMossaPezzo<Nero, Alfiere, Alfiere>;
inline constexpr auto &fai_alfiere_nero_cattura_torre = FaiMossaPezzo<Nero, Alfiere, Torre>;
inline constexpr auto &fai_alfiere_nero_cattura_donna = FaiMossaPezzo<Nero, Alfiere, Donna>;
inline constexpr auto &fai_torre_nero_cattura_pedone = FaiMossaPezzo<Nero, Torre, Pedone>;
inline constexpr auto &fai_torre_nero_cattura_cavallo = FaiMossaPezzo<Nero, Torre, Cavallo>;
inline constexpr auto &fai_torre_nero_cattura_alfiere = FaiMossaPezzo<Nero, Torre, Alfiere>;
inline constexpr auto &fai_torre_nero_cattura_torre = FaiMossaPezzo<Nero, Torre, Torre>;
inline constexpr auto &fai_torre_nero_cattura_donna = FaiMossaPezzo<Nero, Torre, Donna>;
inline constexpr auto &fai_donna_nero_cattura_pedone = FaiMossaPezzo<Nero, Donna, Pedone>;
inline constexpr auto &fai_donna_nero_cattura_cavallo = FaiMossaPezzo<Nero, Donna, Cavallo>;
inline constexpr auto &fai_donna_nero_cattura_alfiere = FaiMossaPezzo<Nero, Donna, Alfiere>;
inline constexpr auto &fai_donna_nero_cattura_torre = FaiMossaPezzo<Nero, Donna, Torre>;
inline constexpr auto &fai_donna_nero_cattura_donna = FaiMossaPezzo<Nero, Donna, Donna>;
inline constexpr auto &fai_re_nero_cattura_pedone = FaiMossaRe<Nero, Pedone>;
inline constexpr auto &fai_re_nero_cattura_cavallo = FaiMossaRe<Nero, Cavallo>;
inline constexpr auto &fai_re_nero_cattura_alfiere = FaiMossaRe<Nero, Alfiere>;
inline constexpr auto &fai_re_nero_cattura_torre = FaiMossaRe<Nero, Torre>;
inline constexpr auto &fai_re_nero_cattura_donna = FaiMossaRe<Nero, Donna>;
// The black twin of slot 40; the colour argument alone separates it from the white routine.
inline constexpr auto &fai_enpassant_del_nero = FaiMossaEnpassant<Nero>;
// Black promotions follow the same order of new piece, then captured piece, so slots 41 to 60 line
// up with the white ones.
inline constexpr auto &fai_nero_promuove_cavallo = FaiPromozione<Nero, Cavallo, SenzaCattura>;
inline constexpr auto &fai_nero_promuove_cavallo_cattura_cavallo =
    FaiPromozione<Nero, Cavallo, Cavallo>;
inline constexpr auto &fai_nero_promuove_cavallo_cattura_alfiere =
    FaiPromozione<Nero, Cavallo, Alfiere>;
inline constexpr auto &fai_nero_promuove_cavallo_cattura_torre =
    FaiPromozione<Nero, Cavallo, Torre>;
inline constexpr auto &fai_nero_promuove_cavallo_cattura_donna =
    FaiPromozione<Nero, Cavallo, Donna>;
inline constexpr auto &fai_nero_promuove_alfiere = FaiPromozione<Nero, Alfiere, SenzaCattura>;
inline constexpr auto &fai_nero_promuove_alfiere_cattura_cavallo =
    FaiPromozione<Nero, Alfiere, Cavallo>;
inline constexpr auto &fai_nero_promuove_alfiere_cattura_alfiere =
    FaiPromozione<Nero, Alfiere, Alfiere>;
inline constexpr auto &fai_nero_promuove_alfiere_cattura_torre =
    FaiPromozione<Nero, Alfiere, Torre>;
inline constexpr auto &fai_nero_promuove_alfiere_cattura_donna =
    FaiPromozione<Nero, Alfiere, Donna>;
inline constexpr auto &fai_nero_promuove_torre = FaiPromozione<Nero, Torre, SenzaCattura>;
inline constexpr auto &fai_nero_promuove_torre_cattura_cavallo =
    FaiPromozione<Nero, Torre, Cavallo>;
inline constexpr auto &fai_nero_promuove_torre_cattura_alfiere =
    FaiPromozione<Nero, Torre, Alfiere>;
inline constexpr auto &fai_nero_promuove_torre_cattura_torre = FaiPromozione<Nero, Torre, Torre>;
inline constexpr auto &fai_nero_promuove_torre_cattura_donna = FaiPromozione<Nero, Torre, Donna>;
inline constexpr auto &fai_nero_promuove_donna = FaiPromozione<Nero, Donna, SenzaCattura>;
inline constexpr auto &fai_nero_promuove_donna_cattura_cavallo =
    FaiPromozione<Nero, Donna, Cavallo>;
inline constexpr auto &fai_nero_promuove_donna_cattura_alfiere =
    FaiPromozione<Nero, Donna, Alfiere>;
inline constexpr auto &fai_nero_promuove_donna_cattura_torre = FaiPromozione<Nero, Donna, Torre>;
inline constexpr auto &fai_nero_promuove_donna_cattura_donna = FaiPromozione<Nero, Donna, Donna>;

// The position in this list is the move type, so the order must match TipoMossa exactly: slot 27
// holds the rook taking a bishop. The entries share one function type, so two swapped lines would
// still compile and would make the wrong move. Slot 0 is null because MossaNulla has no routine.
inline constexpr RoutineFaiMossa fai_mossa_del_bianco[NumeroTipiMossa] = {
    nullptr,
    fai_o_o_del_bianco,
    fai_o_o_o_del_bianco,
    fai_sposta2pedone_bianco,
    fai_sposta_pedone_bianco,
    fai_sposta_cavallo_bianco,
    fai_sposta_alfiere_bianco,
    fai_sposta_torre_bianco,
    fai_sposta_donna_bianco,
    fai_sposta_re_bianco,
    fai_pedone_bianco_cattura_pedone,
    fai_pedone_bianco_cattura_cavallo,
    fai_pedone_bianco_cattura_alfiere,
    fai_pedone_bianco_cattura_torre,
    fai_pedone_bianco_cattura_donna,
    fai_cavallo_bianco_cattura_pedone,
    fai_cavallo_bianco_cattura_cavallo,
    fai_cavallo_bianco_cattura_alfiere,
    fai_cavallo_bianco_cattura_torre,
    fai_cavallo_bianco_cattura_donna,
    fai_alfiere_bianco_cattura_pedone,
    fai_alfiere_bianco_cattura_cavallo,
    fai_alfiere_bianco_cattura_alfiere,
    fai_alfiere_bianco_cattura_torre,
    fai_alfiere_bianco_cattura_donna,
    fai_torre_bianco_cattura_pedone,
    fai_torre_bianco_cattura_cavallo,
    fai_torre_bianco_cattura_alfiere,
    fai_torre_bianco_cattura_torre,
    fai_torre_bianco_cattura_donna,
    fai_donna_bianco_cattura_pedone,
    fai_donna_bianco_cattura_cavallo,
    fai_donna_bianco_cattura_alfiere,
    fai_donna_bianco_cattura_torre,
    fai_donna_bianco_cattura_donna,
    fai_re_bianco_cattura_pedone,
    fai_re_bianco_cattura_cavallo,
    fai_re_bianco_cattura_alfiere,
    fai_re_bianco_cattura_torre,
    fai_re_bianco_cattura_donna,
    fai_enpassant_del_bianco,
    fai_bianco_promuove_cavallo,
    fai_bianco_promuove_cavallo_cattura_cavallo,
    fai_bianco_promuove_cavallo_cattura_alfiere,
    fai_bianco_promuove_cavallo_cattura_torre,
    fai_bianco_promuove_cavallo_cattura_donna,
    fai_bianco_promuove_alfiere,
    fai_bianco_promuove_alfiere_cattura_cavallo,
    fai_bianco_promuove_alfiere_cattura_alfiere,
    fai_bianco_promuove_alfiere_cattura_torre,
    fai_bianco_promuove_alfiere_cattura_donna,
    fai_bianco_promuove_torre,
    fai_bianco_promuove_torre_cattura_cavallo,
    fai_bianco_promuove_torre_cattura_alfiere,
    fai_bianco_promuove_torre_cattura_torre,
    fai_bianco_promuove_torre_cattura_donna,
    fai_bianco_promuove_donna,
    fai_bianco_promuove_donna_cattura_cavallo,
    fai_bianco_promuove_donna_cattura_alfiere,
    fai_bianco_promuove_donna_cattura_torre,
    fai_bianco_promuove_donna_cattura_donna,
};

// The black counterpart, slot for slot. FaiMossa uses the same index for both sides, so the two
// lists must stay parallel.
inline constexpr RoutineFaiMossa fai_mossa_del_nero[NumeroTipiMossa] = {
    nullptr,
    fai_o_o_del_nero,
    fai_o_o_o_del_nero,
    fai_sposta2pedone_nero,
    fai_sposta_pedone_nero,
    fai_sposta_cavallo_nero,
    fai_sposta_alfiere_nero,
    fai_sposta_torre_nero,
    fai_sposta_donna_nero,
    fai_sposta_re_nero,
    fai_pedone_nero_cattura_pedone,
    fai_pedone_nero_cattura_cavallo,
    fai_pedone_nero_cattura_alfiere,
    fai_pedone_nero_cattura_torre,
    fai_pedone_nero_cattura_donna,
    fai_cavallo_nero_cattura_pedone,
    fai_cavallo_nero_cattura_cavallo,
    fai_cavallo_nero_cattura_alfiere,
    fai_cavallo_nero_cattura_torre,
    fai_cavallo_nero_cattura_donna,
    fai_alfiere_nero_cattura_pedone,
    fai_alfiere_nero_cattura_cavallo,
    fai_alfiere_nero_cattura_alfiere,
    fai_alfiere_nero_cattura_torre,
    fai_alfiere_nero_cattura_donna,
    fai_torre_nero_cattura_pedone,
    fai_torre_nero_cattura_cavallo,
    fai_torre_nero_cattura_alfiere,
    fai_torre_nero_cattura_torre,
    fai_torre_nero_cattura_donna,
    fai_donna_nero_cattura_pedone,
    fai_donna_nero_cattura_cavallo,
    fai_donna_nero_cattura_alfiere,
    fai_donna_nero_cattura_torre,
    fai_donna_nero_cattura_donna,
    fai_re_nero_cattura_pedone,
    fai_re_nero_cattura_cavallo,
    fai_re_nero_cattura_alfiere,
    fai_re_nero_cattura_torre,
    fai_re_nero_cattura_donna,
    fai_enpassant_del_nero,
    fai_nero_promuove_cavallo,
    fai_nero_promuove_cavallo_cattura_cavallo,
    fai_nero_promuove_cavallo_cattura_alfiere,
    fai_nero_promuove_cavallo_cattura_torre,
    fai_nero_promuove_cavallo_cattura_donna,
    fai_nero_promuove_alfiere,
    fai_nero_promuove_alfiere_cattura_cavallo,
    fai_nero_promuove_alfiere_cattura_alfiere,
    fai_nero_promuove_alfiere_cattura_torre,
    fai_nero_promuove_alfiere_cattura_donna,
    fai_nero_promuove_torre,
    fai_nero_promuove_torre_cattura_cavallo,
    fai_nero_promuove_torre_cattura_alfiere,
    fai_nero_promuove_torre_cattura_torre,
    fai_nero_promuove_torre_cattura_donna,
    fai_nero_promuove_donna,
    fai_nero_promuove_donna_cattura_cavallo,
    fai_nero_promuove_donna_cattura_alfiere,
    fai_nero_promuove_donna_cattura_torre,
    fai_nero_promuove_donna_cattura_donna,
};

// Makes m, a generated move of colour C, through C's table; answers as the routine does.
template <Colore C>
inline int FaiMossa(Mossa m) {
  // C is known at compile time, so the choice of table is a constant and only the slot depends on
  // the move. The type of m must be from 1 to 60: slot 0 is a null pointer, and the index is not
  // tested here.
  return (C == Bianco ? fai_mossa_del_bianco : fai_mossa_del_nero)[tipo_mossa(m)](m);
}
// The same for the side to move (even ContatoreMosse: White).
inline int FaiMossa(Mossa m) {
  // The parity is read at the moment of the call, so m must belong to the side to move in the
  // current position. Code that already knows the colour can name it, as in FaiMossa<Nero>, and
  // skip this test.
  return (ContatoreMosse & 1) ? FaiMossa<Nero>(m) : FaiMossa<Bianco>(m);
}

// ---------------------------------------------------------------------------------------------
// Probes: the legality decision of each make routine, without the move. The entry of a type
// answers 1 exactly when the make routine in the same slot would make the move, and changes
// nothing; slot 0 is empty. The leaf-counting walk asks them at its last ply.

using RoutineProvaMossa = int (*)(Mossa);

// The kind a move type captures where it lands; SenzaCattura for castling, steps, en passant
// (its pawn is taken behind the destination) and promotions without a capture.
consteval int CatturatoDelTipo(std::uint32_t t) {
  // For promotions the remainder is the captured kind: type 59 gives 18 % 5 = 3, a rook.
  if (t >= PromozioneACavallo) {
    const int catturato = int((t - PromozioneACavallo) % 5);
    // Remainder 0 has to be translated here. Passed on as it is, it would read as kind 0, a
    // captured pawn, when the promotion takes nothing.
    return catturato == 0 ? SenzaCattura : catturato;
  }
  // In this range remainder 0 really is a pawn: type 25 gives 15 % 5 = 0, while type 27 gives 17 %
  // 5 = 2, a bishop.
  if (t >= PedoneCatturaPedone && t <= ReCatturaDonna) return int((t - PedoneCatturaPedone) % 5);
  // Reached by types 0 to 9 and by en passant, which at 40 lies just between the two ranges tested
  // above.
  return SenzaCattura;
}

// The types whose legality decision is the pin test alone: every move but the king's, castling
// and en passant.
consteval bool SoloInchiodatura(std::uint32_t t) {
  // MossaNulla and en passant must be named, because their table kinds, 255 and 0, would pass the
  // king test at the end. Castling is already a king move in the table, so naming it only spells
  // the rule out.
  return t != MossaNulla && t != ArroccoCorto && t != ArroccoLungo && t != CatturaEnpassant &&
         TipoPezzoMossa[t] != Re;
}

// The probe of a type: the decision of its make routine's family (Pedone to Donna and the
// promotions share the pin test; the king asks the attack test).
template <Colore C, std::uint32_t T>
consteval RoutineProvaMossa ProvaDelTipo() {
  // The branches run from the special cases to the general ones, and what remains for the last is
  // the king's own types, 9 and 35 to 39. The mover's kind is not passed on: a rook or a queen
  // taking a bishop, types 27 and 32, get the same probe, ProvaMossaSpostamento with captured kind
  // 2. A type whose make routine decides legality in another way needs its own branch here.
  if constexpr (T == MossaNulla)
    return nullptr;
  else if constexpr (T == ArroccoCorto || T == ArroccoLungo)
    return &ProvaArrocco<C, T == ArroccoLungo>;
  else if constexpr (T == CatturaEnpassant)
    return &ProvaMossaEnpassant<C>;
  else if constexpr (SoloInchiodatura(T))
    return &ProvaMossaSpostamento<C, CatturatoDelTipo(T)>;
  else
    return &ProvaMossaRe<C, CatturatoDelTipo(T)>;
}

// T is deduced from the index sequence as 0, 1, 2 and so on up to 60; its values are both the move
// types and the slots they fill.
template <Colore C, std::size_t... T>
consteval std::array<RoutineProvaMossa, NumeroTipiMossa> TabellaProve(std::index_sequence<T...>) {
  // The pack expands in order, so the probe of type T lands in slot T without a handwritten list
  // that could fall out of step.
  return {ProvaDelTipo<C, T>()...};
}

// Built during compilation from the same numbering as the make table, which is what lets one
// tipo_mossa value index both. The sequence length and the array length come from the same
// constant.
inline constexpr std::array<RoutineProvaMossa, NumeroTipiMossa> prova_mossa_del_bianco =
    TabellaProve<Bianco>(std::make_index_sequence<NumeroTipiMossa>{});
// Only the colour argument differs, so a type has the same family of probe on both sides.
inline constexpr std::array<RoutineProvaMossa, NumeroTipiMossa> prova_mossa_del_nero =
    TabellaProve<Nero>(std::make_index_sequence<NumeroTipiMossa>{});

// Asks colour C's probe of m's type about m.
template <Colore C>
inline int ProvaMossa(Mossa m) {
  // Looks up the slot just as FaiMossa does, with the same precondition: a type from 1 to 60.
  // Since a probe leaves the position as it was, no take-back follows a call, whatever the answer.
  return (C == Bianco ? prova_mossa_del_bianco : prova_mossa_del_nero)[tipo_mossa(m)](m);
}
// The same for the side to move.
inline int ProvaMossa(Mossa m) {
  // Uses the same parity rule as FaiMossa, so both ask about the same side in the same position.
  return (ContatoreMosse & 1) ? ProvaMossa<Nero>(m) : ProvaMossa<Bianco>(m);
}

// By type: whether the probe is the pin test alone, which answers 1 for a move from outside
// CaseForseInchiodate.
template <std::size_t... T>
consteval std::array<bool, NumeroTipiMossa> TabellaSoloInchiodatura(std::index_sequence<T...>) {
  // One flag per type in numbering order, taken from the predicate that also picks the probe in
  // ProvaDelTipo, so the flag and the probe cannot disagree.
  return {SoloInchiodatura(T)...};
}
// Lets a caller count a move as legal without calling its probe when the flag is set and the move
// starts outside CaseForseInchiodate. Types with a false flag must be probed from any square: a
// king may step into attack, and en passant removes two pawns from their squares at once.
// MossaNulla is false too, so the shortcut does not accept it.
inline constexpr std::array<bool, NumeroTipiMossa> ProvaSoloInchiodatura =
    TabellaSoloInchiodatura(std::make_index_sequence<NumeroTipiMossa>{});
// Compile-time samples from each family: pawn steps and a capturing promotion must be set; king
// moves, en passant and castling must not. A flag wrongly set would let illegal moves be counted
// without a test.
static_assert(ProvaSoloInchiodatura[SpostaPedone] && ProvaSoloInchiodatura[PedoneAvanza2] &&
              ProvaSoloInchiodatura[PromozioneADonnaCatturaTorre] &&
              !ProvaSoloInchiodatura[SpostaRe] && !ProvaSoloInchiodatura[ReCatturaDonna] &&
              !ProvaSoloInchiodatura[CatturaEnpassant] && !ProvaSoloInchiodatura[ArroccoCorto]);
