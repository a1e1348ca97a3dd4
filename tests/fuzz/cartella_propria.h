// A fresh folder of this run's own under the temporary directory (TMPDIR, else /tmp), made the
// working directory and removed when the run ends. No other run's folder is ever touched, so
// runs side by side on one machine keep their files.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fuzz {

inline void EntraInCartellaPropria(const char *nome) {
  static std::string cartella;
  const char *base = std::getenv("TMPDIR");
  cartella = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/quadrivo_fuzz_" +
             nome + "_XXXXXX";
  if (mkdtemp(cartella.data()) == nullptr || chdir(cartella.c_str()) != 0) std::abort();
  // At a normal end; after a finding the caller's own temporary directory is there to clear.
  std::atexit([] {
    std::error_code errore;
    std::filesystem::remove_all(cartella, errore);
  });
}

}  // namespace fuzz
