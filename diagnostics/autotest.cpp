// The recursive make-and-take-back walks, checked and timed, and the leaf-counting walk.

#include "diagnostics/diagnostica.h"
#include "makemove/fai_mossa.h"
#include "takeback/ritira_mossa.h"

uint64_t PosizioniValutate;

namespace {

// One move list per level, indexed by the level's ply, so that a deeper level never writes
// into the list of a level above it.
// Each row one cache line longer than the capacity: rows of exactly 4 KiB would put the same
// entry of every level at the same page offset.
Mossa ListeLivello[DimensionePile][CapacitaGeneratore + 8];

template <Colore C>
inline Mossa *Genera(Mossa *p) {
  if constexpr (C == Bianco)
    return genera_TutteLeMosse_del_bianco(p);
  else
    return genera_TutteLeMosse_del_nero(p);
}

// Generates this level's list and, unless told otherwise, stores the three per-ply values;
// answers the list's end, or the list's start when the level lies beyond the stacks.
template <Colore C, bool Salva = true>
inline Mossa *PreparaLivello(Mossa *&lista) {
  const uint64_t n = ContatoreMosse;
  if (n >= DimensionePile) {
    lista = nullptr;
    return nullptr;
  }
  lista = ListeLivello[n];
  Mossa *fine = Genera<C>(lista);
  if constexpr (Salva) SalvaPly();
  return fine;
}

template <Colore C>
void Test(int32_t profondita) {
  if (profondita <= 0) return;
  Mossa *lista;
  Mossa *const fine = PreparaLivello<C>(lista);
  for (Mossa *p = lista; p < fine; ++p) {
    if (!FaiMossa<C>(*p)) continue;
    ControllaPosizione(0);
    if (ReportControlloPosizione.LunghezzaReport) return;
    Test<Avversario(C)>(profondita - 1);
    if (ReportControlloPosizione.LunghezzaReport) return;
    RitiraMossa<C>(ElencoMosse[ContatoreMosse]);
    ControllaPosizione(1);
    if (ReportControlloPosizione.LunghezzaReport) return;
  }
}

// The walks that count take back the word they made: a make that answers 1 stored exactly that
// word at ElencoMosse[ContatoreMosse], and sparing the reload pays on every leaf.
template <Colore C>
void Velocita(int32_t profondita) {
  ++PosizioniValutate;
  if (profondita <= 0) return;
  Mossa *lista;
  Mossa *const fine = PreparaLivello<C>(lista);
  if (profondita == 1) {
    // The children are leaves: each would only count itself.
    uint64_t foglie = 0;
    for (Mossa *p = lista; p < fine; ++p) {
      const Mossa m = *p;
      if (FaiMossa<C>(m)) {
        ++foglie;
        RitiraMossa<C>(m);
      }
    }
    PosizioniValutate += foglie;
    return;
  }
  for (Mossa *p = lista; p < fine; ++p) {
    const Mossa m = *p;
    if (FaiMossa<C>(m)) {
      Velocita<Avversario(C)>(profondita - 1);
      RitiraMossa<C>(m);
    }
  }
}

// The last ply is counted, not made: a word counts when its make routine's own legality
// decision would accept it. A move whose decision is the pin test alone, from a square that the
// test dismisses at once, is accepted without asking.
template <Colore C>
uint64_t Foglie(int32_t profondita) {
  if (profondita <= 0) return 1;
  Mossa *lista;
  if (profondita == 1) {
    Mossa *const fine = PreparaLivello<C, false>(lista);
    const Bitmap sospette = fai_mossa_interno::CaseForseInchiodate<C>();
    uint64_t foglie = 0;
    for (Mossa *p = lista; p < fine; ++p) {
      const Mossa m = *p;
      if (ProvaSoloInchiodatura[tipo_mossa(m)] && !((sospette >> casa_partenza(m)) & 1))
        ++foglie;
      else
        foglie += uint64_t(ProvaMossa<C>(m));
    }
    return foglie;
  }
  Mossa *const fine = PreparaLivello<C>(lista);
  uint64_t foglie = 0;
  for (Mossa *p = lista; p < fine; ++p) {
    const Mossa m = *p;
    if (FaiMossa<C>(m)) {
      foglie += Foglie<Avversario(C)>(profondita - 1);
      RitiraMossa<C>(m);
    }
  }
  return foglie;
}

}  // namespace

void test_del_bianco(int32_t profondita) {
  Test<Bianco>(profondita);
}
void test_del_nero(int32_t profondita) {
  Test<Nero>(profondita);
}
void TestVelocita_del_bianco(int32_t profondita) {
  Velocita<Bianco>(profondita);
}
void TestVelocita_del_nero(int32_t profondita) {
  Velocita<Nero>(profondita);
}
uint64_t ContaFoglie(int32_t profondita) {
  return (ContatoreMosse & 1) ? Foglie<Nero>(profondita) : Foglie<Bianco>(profondita);
}
