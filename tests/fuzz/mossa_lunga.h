// The long form of a move as a player could type it, for the tests that play random games
// through the command field.
#pragma once

#include <string>

#include "makemove/fai_mossa.h"
#include "position/posizione.h"

namespace fuzz {

// From and to square, then the promotion letter where the move promotes ("e7e8Q").
inline std::string MossaLunga(Mossa m) {
  std::string t;
  for (Casa s : {casa_partenza(m), casa_destinazione(m)}) {
    t += static_cast<char>('a' + (s & 7));
    t += static_cast<char>('8' - (s >> 3));
  }
  const int32_t promozione = TipoPromozioneMossa[tipo_mossa(m)];
  if (promozione != 255) t += "NBRQ"[promozione - 1];
  return t;
}

}  // namespace fuzz
