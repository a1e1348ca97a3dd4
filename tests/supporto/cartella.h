// A fresh directory of a test's own, on every platform the tests run on.
#pragma once

#include <chrono>
#include <filesystem>
#include <random>
#include <string>

namespace supporto {

// Creates a new, empty directory under the system's temporary directory and answers its path.
inline std::filesystem::path NuovaCartellaTemporanea(const std::string &prefisso) {
  static std::mt19937_64 caso(
      std::random_device{}() ^
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (;;) {
    std::filesystem::path cartella = base / (prefisso + std::to_string(caso() % 1000000000000u));
    if (std::filesystem::create_directory(cartella)) return cartella;
  }
}

}  // namespace supporto
