// The seam's clocks: milliseconds that no change of the wall clock moves, and its seconds.
#include <time.h>

#include <cstdint>

#include "platform/piattaforma.h"
#include "platform/posix/stato_terminale.h"

namespace terminale {

// A clock that no change of the wall clock moves. On Linux it also counts the time the machine
// is suspended, as a clock on the table does; elsewhere CLOCK_MONOTONIC, whatever that system's
// does across a suspend.
uint32_t AdessoMs() {
  timespec t;
#ifdef CLOCK_BOOTTIME
  // Kernels before 2.6.39 lack it: fall back for the whole run, so that readings never mix.
  static const clockid_t orologio = [] {
    timespec prova;
    return clock_gettime(CLOCK_BOOTTIME, &prova) == 0 ? CLOCK_BOOTTIME : CLOCK_MONOTONIC;
  }();
  clock_gettime(orologio, &t);
#else
  clock_gettime(CLOCK_MONOTONIC, &t);
#endif
  return static_cast<uint32_t>(static_cast<uint64_t>(t.tv_sec) * 1000u +
                               static_cast<uint64_t>(t.tv_nsec) / 1000000u);
}

}  // namespace terminale

uint32_t Orologio_Millisecondi() {
  return terminale::AdessoMs();
}

int64_t Orologio_SecondiUtc() {
  timespec t;
  clock_gettime(CLOCK_REALTIME, &t);
  return static_cast<int64_t>(t.tv_sec);
}
