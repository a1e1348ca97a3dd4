// Test-only stand-ins for symbols whose owners have not defined them yet. Each one goes as soon
// as the real definition lands (a duplicate then fails the link).
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/piattaforma.h"

struct Parametro {
  char chiave[64];
  char descrizione[64];
  char unita[16];
  int32_t valore;
  int32_t predefinito;
  int32_t minimo;
  int32_t massimo;
};
Parametro ParametroIni[12] = {
    {"periodi", "time phases", "phases", 1, 1, 1, 2},
    {"mosse_primo_periodo", "first phase moves", "moves", 40, 40, 10, 100},
    {"tempo_primo_periodo", "first phase time", "minutes", 120, 120, 1, 720},
    {"incremento_primo_periodo", "first phase increment", "seconds", 0, 0, 0, 600},
    {"tempo_secondo_periodo", "second phase time", "minutes", 30, 30, 1, 720},
    {"incremento_secondo_periodo", "second phase increment", "seconds", 0, 0, 0, 600},
    {"aggiornamento_automatico_a_schermo", "Auto refresh of the time of the clock that is running",
     "boolean value", 1, 1, 0, 1},
    {"allarme1", "first alarm", "minutes", 15, 15, 0, 720},
    {"allarme2", "second alarm", "minutes", 30, 30, 0, 720},
    {"allarme3", "third alarm", "minutes", 60, 60, 0, 720},
    {"allarme4", "fourth alarm", "minutes", 90, 90, 0, 720},
    {"allarme5", "fifth alarm", "minutes", 120, 120, 0, 720},
};

char messaggio[1024];
int32_t InMessaggio;
int32_t fuoco;
char comando[9];
int32_t CharatteriInComando;

void gotoxy(int32_t x, int32_t y) {
  Console_PosizionaCursore(static_cast<int16_t>(x), static_cast<int16_t>(y));
}

void ImpostaFocus() {
  static const int32_t righe[9] = {40, 38, 37, 21, 20, 19, 18, 17, 15};
  if (fuoco < 0 || fuoco > 8) return;
  gotoxy(fuoco == 0 ? 44 + CharatteriInComando : 0, righe[fuoco]);
}

namespace {
void Centrato(int32_t riga, const char *testo) {
  const int32_t lunghezza = static_cast<int32_t>(std::strlen(testo));
  const int32_t p = (80 - lunghezza) >> 1;
  char linea[256];
  std::snprintf(linea, sizeof linea, "%*s%s", p > 0 ? p : 0, "", testo);
  size_t primo = static_cast<size_t>(p > 0 ? p : 0);
  if (linea[primo] >= 'a' && linea[primo] <= 'z')
    linea[primo] = static_cast<char>(linea[primo] - 32);
  gotoxy(0, riga);
  Console_Stampa("%-80s", linea);
}
}  // namespace

extern char Result[8];
extern char CommentoRisultato[21];
extern int32_t InMoto;
extern char Cadenza[32];
uint64_t ContatoreMosse;

void StampaMossaCorrente() {
  static const char *const colore[2] = {"white", "black"};
  static const char *const stato[2] = {"clock stopped", "clock is running"};
  char testo[128];
  if (Result[0] == '*')
    std::snprintf(testo, sizeof testo, "move %d, %s's turn, %s",
                  static_cast<int>(ContatoreMosse / 2 + 1), colore[ContatoreMosse & 1],
                  stato[InMoto & 1]);
  else
    std::snprintf(testo, sizeof testo, "%s: game adjudicated ( %s )", CommentoRisultato, Result);
  Centrato(21, testo);
}

void StampaCadenza() {
  char testo[128];
  std::snprintf(testo, sizeof testo, "time control.: %s", Cadenza);
  Centrato(17, testo);
}

struct VoceComando {
  const char *tasti;
  const char *funzione;
};
extern const VoceComando Comandi[21];
const VoceComando Comandi[21] = {
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {"f4", "Black resins, adjudicate the game (1-0)"},
    {"f8", "White resins, adjudicate the game (0-1)"},
    {"f12", "Draw by agreement, adjudicate the game (1/2-1/2)"},
};

// The position as far as the adjudication reads it: material words, bishops, side to move.
uint64_t materiale_del_bianco;
uint64_t materiale_del_nero;
uint64_t btm_alfiere_bianco;
uint64_t btm_alfiere_nero;

void SvuotaScacchiera() {
  materiale_del_bianco = materiale_del_nero = 0;
  btm_alfiere_bianco = btm_alfiere_nero = 0;
  ContatoreMosse = 0;
}

int CaricaPosizioneDaStringaFen(const char *fen) {
  static const uint64_t incremento[5] = {0x1, 0x0300010000000100ULL, 0x0300010000010000ULL,
                                         0x0501000001000000ULL, 0x0902000100000000ULL};
  static const char pezzi[] = "pnbrq";
  int casa = 0;
  const char *c = fen;
  for (; *c && *c != ' '; ++c) {
    if (*c == '/') continue;
    if (*c >= '1' && *c <= '8') {
      casa += *c - '0';
      continue;
    }
    const bool bianco = *c >= 'A' && *c <= 'Z';
    const char minuscolo = bianco ? static_cast<char>(*c + 32) : *c;
    const char *tipo = std::strchr(pezzi, minuscolo);
    if (tipo != nullptr && *tipo != '\0') {
      const int k = static_cast<int>(tipo - pezzi);
      (bianco ? materiale_del_bianco : materiale_del_nero) += incremento[k];
      if (k == 2) (bianco ? btm_alfiere_bianco : btm_alfiere_nero) |= 1ULL << casa;
    }
    ++casa;
  }
  if (*c == ' ' && c[1] == 'b') ContatoreMosse = 1;
  return 1;
}
