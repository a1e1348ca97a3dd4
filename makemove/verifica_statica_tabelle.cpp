// Compile-time proof that every slot of the make tables holds the routine of its type, derived
// independently from the numbering of the move types.
#include "makemove/fai_mossa.h"

#include <utility>

namespace {

// For each colour, RoutineDelTipo maps a move type to a template instance, and TabellaCoerente
// compares its address with the table slot of that number. Both run at compile time inside the
// static_asserts, so a wrong slot stops the build and costs nothing at run time. Kinds turns a
// kind number into a template argument.
inline constexpr TipoPezzo Kinds[5] = {Pedone, Cavallo, Alfiere, Torre, Donna};

template <Colore C, std::uint32_t T>
consteval RoutineFaiMossa RoutineDelTipo() {
  constexpr std::int32_t mosso = TipoPezzoMossa[T];
  if constexpr (T == MossaNulla) {
    return nullptr;
  } else if constexpr (T == ArroccoCorto || T == ArroccoLungo) {
    static_assert(mosso == Re);
    return &FaiArrocco<C, T == ArroccoLungo>;
  } else if constexpr (T == PedoneAvanza2) {
    return &FaiMossaPedone2<C>;
  } else if constexpr (T == CatturaEnpassant) {
    return &FaiMossaEnpassant<C>;
  } else if constexpr (T >= PromozioneACavallo) {
    // An index outside Kinds is not a constant expression, so a wrong promotion number fails to
    // compile.
    return &FaiPromozione<C, Kinds[TipoPromozioneMossa[T]], CatturatoDelTipo(T)>;
  } else {
    // Kinds has no king, so the Re test must precede Kinds[mosso].
    constexpr int catturato = CatturatoDelTipo(T);
    if constexpr (mosso == Pedone)
      return &FaiMossaPedone<C, catturato>;
    else if constexpr (mosso == Re)
      return &FaiMossaRe<C, catturato>;
    else
      return &FaiMossaPezzo<C, Kinds[mosso], catturato>;
  }
}

template <Colore C, std::size_t... T>
consteval bool TabellaCoerente(const RoutineFaiMossa (&tabella)[NumeroTipiMossa],
                               std::index_sequence<T...>) {
  // The fold joins the comparisons for T = 0 to NumeroTipiMossa - 1 with &&: one differing slot
  // makes it false.
  return ((tabella[T] == RoutineDelTipo<C, T>()) && ...);
}

static_assert(TabellaCoerente<Bianco>(fai_mossa_del_bianco,
                                      std::make_index_sequence<NumeroTipiMossa>{}));
static_assert(TabellaCoerente<Nero>(fai_mossa_del_nero,
                                    std::make_index_sequence<NumeroTipiMossa>{}));

// Spot checks of the naming rule against the templates.
static_assert(fai_mossa_del_bianco[CavalloCatturaPedone] == &fai_cavallo_bianco_cattura_pedone);
static_assert(fai_mossa_del_nero[ArroccoLungo] == &fai_o_o_o_del_nero);
static_assert(fai_mossa_del_nero[PromozioneADonnaCatturaTorre] ==
              &fai_nero_promuove_donna_cattura_torre);
static_assert(fai_mossa_del_bianco[MossaNulla] == nullptr);

}  // namespace
