// The terminal key decoder on any byte stream: it must always make progress, never report more
// than it was given, and keep its queue within its capacity.
#include <cstdint>
#include <cstdlib>

#include "platform/posix/tastiera.h"

namespace {

using tastiera::Decodifica;
using tastiera::Decodificatore;
using tastiera::Esito;

// One call on the bytes left: what it answers must fit what it was given.
size_t Passo(const unsigned char *dati, size_t n, bool scaduto) {
  const tastiera::Risultato r = Decodifica(dati, n, scaduto);
  switch (r.esito) {
    case Esito::Tasto:
    case Esito::Scartato:
      if (r.consumati == 0 || r.consumati > n) std::abort();
      return r.consumati;
    case Esito::Incompleto:
      // A settled stream has nothing left waiting.
      if (scaduto || r.consumati != 0) std::abort();
      return 0;
  }
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t n) {
  // The decoder alone, as bytes arrive all at once.
  for (size_t i = 0; i < n;) {
    size_t preso = Passo(dati + i, n - i, false);
    if (preso == 0) preso = Passo(dati + i, n - i, true);
    i += preso;
  }

  // The queue, fed in pieces whose sizes the first bytes choose, with a timeout now and then.
  static Decodificatore coda;
  coda = Decodificatore{};
  size_t dato = 0, record = 0, pezzo = 0;
  while (dato < n) {
    const size_t voluto = 1 + dati[pezzo++ % n] % 64;
    const size_t offerti = voluto < n - dato ? voluto : n - dato;
    const size_t presi = coda.Aggiungi(dati + dato, offerti);
    if (presi > offerti || coda.Spazio() > Decodificatore::Capacita) std::abort();
    dato += presi;
    const bool scaduto = (dati[pezzo % n] & 1) != 0;
    RecordInput r;
    while (coda.Prossimo(r, scaduto))
      if (++record > dato) std::abort();  // every key takes at least one byte
    // A full queue must have been emptied by a timeout before more can come.
    if (presi == 0) {
      while (coda.Prossimo(r, true))
        if (++record > dato) std::abort();
      if (coda.Spazio() == 0) std::abort();
    }
  }
  RecordInput r;
  while (coda.Prossimo(r, true))
    if (++record > dato) std::abort();
  if (coda.InSospeso()) std::abort();
  return 0;
}
