// The settings table and its file "quadrivo.ini".
#pragma once

#include <cstddef>
#include <cstdint>

struct Parametro {
  char chiave[64];
  char descrizione[64];
  char unita[16];
  int32_t valore;
  int32_t predefinito;
  int32_t minimo;
  int32_t massimo;
};

constexpr int32_t NumeroParametri = 12;
extern Parametro ParametroIni[NumeroParametri];

// Rows of the table.
constexpr int32_t IniPeriodi = 0;
constexpr int32_t IniMossePrimoPeriodo = 1;
constexpr int32_t IniTempoPrimoPeriodo = 2;
constexpr int32_t IniIncrementoPrimoPeriodo = 3;
constexpr int32_t IniTempoSecondoPeriodo = 4;
constexpr int32_t IniIncrementoSecondoPeriodo = 5;
constexpr int32_t IniAggiornamentoAutomatico = 6;
constexpr int32_t IniAllarme1 = 7;  // the five alarms are rows 7 to 11

extern const char NomeFileIni[];         // "quadrivo.ini"
extern const char NomeFileIniRiserva[];  // "quadrivo.ini.bak": the first copy of the user's text
// Whether the first `lunghezza` characters of `nome` name a copy of the user's text:
// quadrivo.ini.bak, then quadrivo.ini.1.bak up to quadrivo.ini.99.bak, the highest the newest.
bool NomeCopiaIni(const char *nome, size_t lunghezza);

// A signed decimal number as the settings file and the command field give it.
struct Numero {
  bool trovato;  // at least one digit
  bool valido;   // trovato, and it fits in 32 bits
  int32_t valore;
};
// From a text: leading white space, one optional sign, digits; what follows is ignored.
Numero NumeroDaTesto(const char *testo);

void DefaultIni();
// Writes the whole table to the file (replacing it whole or not at all); a failure gets a notice
// and the values in memory stay.
void ScriviIni();
void LeggiIni();
void AvisaValoreIniErrato(int32_t riga);
void comando_ImpostaParametro(Parametro *parametro);
