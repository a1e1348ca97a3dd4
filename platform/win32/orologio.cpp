// The seam's clocks on Windows.
#include <windows.h>

#include <cstdint>

#include "platform/piattaforma.h"

namespace {

// 100-ns intervals from 1601-01-01 (FILETIME's epoch) to 1970-01-01.
constexpr uint64_t InizioEpocaUnix = 116444736000000000ULL;

}  // namespace

// The performance counter, and GetTickCount where it fails: both count the time that the
// machine spends in sleep or hibernation, so a running clock goes on across a suspend.
uint32_t Orologio_Millisecondi() {
  static const LONGLONG frequenza = [] {
    LARGE_INTEGER f;
    return QueryPerformanceFrequency(&f) ? f.QuadPart : 0;
  }();
  LARGE_INTEGER contatore;
  if (frequenza <= 0 || !QueryPerformanceCounter(&contatore)) return GetTickCount();
  // Split so that the product cannot overflow however long the machine has run.
  const uint64_t c = static_cast<uint64_t>(contatore.QuadPart);
  const uint64_t f = static_cast<uint64_t>(frequenza);
  return static_cast<uint32_t>(c / f * 1000 + c % f * 1000 / f);
}

int64_t Orologio_SecondiUtc() {
  FILETIME ora;
  GetSystemTimeAsFileTime(&ora);
  const uint64_t intervalli = (static_cast<uint64_t>(ora.dwHighDateTime) << 32) | ora.dwLowDateTime;
  return static_cast<int64_t>((intervalli - InizioEpocaUnix) / 10000000ULL);
}
