// Shared fixtures of the program's tests: a fresh temporary working directory per test, and a
// program started on the scripted console.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>
#include <string>

#include "platform/scripted/copione.h"
#include "supporto/cartella.h"

namespace banco {

inline std::string LeggiFile(const char *nome) {
  std::ifstream file(nome, std::ios::binary);
  std::ostringstream testo;
  testo << file.rdbuf();
  return testo.str();
}

inline bool EsisteFile(const char *nome) {
  return std::ifstream(nome).good();
}

// The temporary files left in the working directory.
inline std::vector<std::string> FileTemporanei() {
  std::vector<std::string> nomi;
  for (const auto &voce : std::filesystem::directory_iterator("."))
    if (voce.path().extension() == ".tmp") nomi.push_back(voce.path().filename().string());
  return nomi;
}

// Every test runs in a directory of its own: ctest runs tests in parallel.
class CartellaTemporanea : public ::testing::Test {
 protected:
  void SetUp() override {
    prima_ = std::filesystem::current_path();
    cartella_ = supporto::NuovaCartellaTemporanea("quadrivo_app_");
    std::filesystem::current_path(cartella_);
    copione::Azzera();
  }
  void TearDown() override {
    std::filesystem::current_path(prima_);
    std::filesystem::permissions(cartella_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    std::filesystem::remove_all(cartella_);
  }
  std::filesystem::path prima_;
  std::filesystem::path cartella_;
};

// The texts of the notices and questions shown, in order.
inline std::vector<std::string> TestiFinestre() {
  std::vector<std::string> testi;
  for (const copione::Finestra &f : copione::Finestre()) testi.push_back(f.testo);
  return testi;
}

}  // namespace banco

#include <cstring>

#include "clock/aggiudicazione.h"
#include "clock/avvio.h"
#include "clock/campo_comando.h"
#include "clock/chiaroscuro.h"
#include "clock/file_partita.h"
#include "clock/fuoco.h"
#include "clock/interprete.h"
#include "clock/notazione.h"
#include "clock/nuova_partita.h"
#include "clock/orologio.h"
#include "clock/schermo.h"
#include "position/posizione.h"
#include "takeback/ritira_mossa.h"

namespace banco {

constexpr uint16_t Invio = VkInvio;

// The program started on the scripted console, in a directory of its own, with the start-up's
// own boxes and beeps (the missing settings file) already cleared.
class Programma : public CartellaTemporanea {
 protected:
  void SetUp() override {
    CartellaTemporanea::SetUp();
    inizializza();
    NuovaPartita(FenIniziale);
    copione::SvuotaFinestre();
    copione::SvuotaBips();
  }
  // Runs passes of the main loop until every waiting record has been handled.
  static void Esegui() {
    while (copione::RecordInAttesa() > 0) PassoCicloPrincipale();
  }
  static void Premi(uint16_t codice, uint32_t stato = 0, char carattere = 0) {
    copione::PremiTasto(codice, carattere, stato);
    Esegui();
  }
  // Types the text key by key and presses Enter.
  static void Gioca(const std::string &testo) {
    copione::Digita(testo);
    copione::PremiTasto(Invio, '\r');
    Esegui();
  }
  static void GiocaTutte(std::initializer_list<const char *> mosse) {
    for (const char *m : mosse) Gioca(m);
  }
  // Texts with signs that no typing key of the key table gives ("-", "+", "="): straight to the
  // interpreter, as Enter hands them over.
  static void Interpreta(const char *testo) {
    std::snprintf(comando, sizeof comando, "%s", testo);
    InterpretaComando();
  }
  static std::string Ultima() { return ElencoStringaMossa[ContatoreMosse]; }
};

// Everything that a take-back must restore.
struct Istantanea {
  uint64_t pezzi[65];
  uint64_t info, chiave, pedoni, pli, bianco, nero, occupazione;
  static Istantanea Prendi() {
    Istantanea i;
    // Kind and colour of each square: the order of the square lists is not kept.
    for (int s = 0; s < 65; ++s)
      i.pezzi[s] = PezzoIn[s] == CasaVuota ? CasaVuota : PezzoIn[s] & 0xf0;
    i.info = InfoPosizione;
    i.chiave = ChiaveHash;
    i.pedoni = HashPedoni;
    i.pli = ContatoreMosse;
    i.bianco = materiale_del_bianco;
    i.nero = materiale_del_nero;
    i.occupazione = btm_occupazione;
    return i;
  }
  bool operator==(const Istantanea &o) const {
    return std::memcmp(pezzi, o.pezzi, sizeof pezzi) == 0 && info == o.info && chiave == o.chiave &&
           pedoni == o.pedoni && pli == o.pli && bianco == o.bianco && nero == o.nero &&
           occupazione == o.occupazione;
  }
};

inline size_t MosseLegali() {
  return static_cast<size_t>(FineMosseGenerate - BufferMosseGenerate);
}

}  // namespace banco
