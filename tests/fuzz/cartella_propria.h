// A fresh folder of this run's own under the temporary directory (TMPDIR, else /tmp), made the
// working directory and removed when the run ends. No other run's folder is ever touched, so
// runs side by side on one machine keep their files.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "tests/supporto/cartella.h"

namespace fuzz {

inline void EntraInCartellaPropria(const char *nome) {
  static std::filesystem::path cartella;
  cartella = supporto::NuovaCartellaTemporanea(std::string("quadrivo_fuzz_") + nome + "_");
  std::filesystem::current_path(cartella);
  // At a normal end; after a finding the caller's own temporary directory is there to clear.
  std::atexit([] {
    std::error_code errore;
    std::filesystem::remove_all(cartella, errore);
  });
}

}  // namespace fuzz
