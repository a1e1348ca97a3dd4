// Shared fixture of the clock tests: a fresh game on the scripted console.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "clock/aggiudicazione.h"
#include "clock/campo_comando.h"
#include "clock/fuoco.h"
#include "clock/impostazioni.h"
#include "clock/orologio.h"
#include "clock/schermo.h"
#include "position/posizione.h"
#include "platform/scripted/copione.h"

namespace banco {

constexpr const char *PosizioneIniziale =
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
constexpr int RigaBianco = 37;
constexpr int RigaNero = 38;

// A status row's text without the blanks that centre it.
inline std::string TestoRiga(int riga) {
  const std::string r = copione::RigaSenzaSpazi(riga);
  return r.substr(std::min(r.size(), r.find_first_not_of(' ')));
}

inline void Imposta(int riga, int32_t valore) {
  ParametroIni[riga].valore = valore;
}

// Builds the geometry and slider tables once, as the start-up does before any position is loaded.
inline void CaricaPosizione(const char *fen) {
  static const bool tabelle = [] {
    InizializzaInfoTraiettorie();
    InizializzaDbMobilita();
    return true;
  }();
  (void)tabelle;
  SvuotaScacchiera();
  ASSERT_EQ(CaricaPosizioneDaStringaFen(fen), 1) << fen;
}

// The clock's part of a new game, on the given position, with the default settings.
inline void NuovaPartita(const char *fen = PosizioneIniziale) {
  copione::Azzera();
  copione::ImpostaMillisecondi(1000000);
  for (Parametro &p : ParametroIni) p.valore = p.predefinito;
  CaricaPosizione(fen);
  InMoto = 0;
  PrimaVoltaInMoto = 0;
  fuoco = 0;
  CharatteriInComando = 0;
  RevocaAggiudicazione();
  CaricaTempoDaiParametri();
  AlarmeSuonato[0] = AlarmeSuonato[1] = 721;
  DataUTC[0] = OraUTC[0] = '?';
  DataUTC[1] = OraUTC[1] = '\0';
  copione::SvuotaBips();
  copione::SvuotaFinestre();
  copione::SvuotaScritto();
}

// The time shown on a side's line (columns 43 to 53).
inline std::string TempoMostrato(int riga) {
  return copione::Riga(riga).substr(43, 11);
}

// Puts the text in the command field and on its row, as typing does.
inline void Digita(const std::string &testo) {
  for (char c : testo) {
    Console_PosizionaCursore(static_cast<int16_t>(44 + CharatteriInComando), 40);
    Console_Scrivi(&c, 1);
    comando[CharatteriInComando++] = c;
  }
}

constexpr copione::Bip BipAllarme{1000, 100};

// Runs the main loop's refresh of the side to move every `passo` ms for `durata` ms.
inline void Scorri(uint32_t durata, uint32_t passo) {
  for (uint32_t t = 0; t < durata && InMoto; t += passo) {
    copione::AvanzaMillisecondi(passo);
    AggiornaTempoVisualizzato(static_cast<int32_t>(ContatoreMosse & 1));
  }
}

inline int Conta(const std::vector<copione::Bip> &bips, copione::Bip bip) {
  int n = 0;
  for (const copione::Bip &b : bips) n += b == bip;
  return n;
}

class Orologio : public ::testing::Test {
 protected:
  void SetUp() override { NuovaPartita(); }
};

}  // namespace banco
