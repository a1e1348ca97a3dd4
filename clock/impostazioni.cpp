// The settings table and its file "quadrivo.ini": defaults, reading at start-up, writing after
// every change, and the command that changes one setting from the number in the command field.
#include "clock/impostazioni.h"

#include <cstdio>
#include <cstring>

#include "clock/campo_comando.h"
#include "clock/orologio.h"
#include "clock/schermo.h"
#include "clock/scrittura.h"

Parametro ParametroIni[NumeroParametri] = {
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

const char NomeFileIni[] = "quadrivo.ini";
const char NomeFileIniRiserva[] = "quadrivo.ini.bak";

namespace {

constexpr uint32_t TuttiTrovati = (1u << NumeroParametri) - 1;
constexpr size_t DimensioneChiave = 128;  // 127 characters and the terminator

// Far above any settings file: a longer one is no settings file, and is not read.
constexpr size_t DimensioneMassimaIni = 64 * 1024;
char TestoIni[DimensioneMassimaIni];    // the text read at start, then the user's text to copy
char TestoCopia[DimensioneMassimaIni];  // an earlier copy, to tell whether it holds the same

// quadrivo.ini stood there at start but was not read: its text cannot be kept, so it is not
// replaced in this run (unless it goes away).
bool IniIntoccabile = false;

// The copies are quadrivo.ini.bak, then quadrivo.ini.1.bak and on: the highest is the newest.
constexpr int MassimoCopie = 99;
char NomeCopia[32];

// The table's text as ScriviIni writes it.
char TestoTabella[4096];
// The text that the program last found or put at quadrivo.ini as its own: any other text there
// (the user may edit the file while the program runs) is the user's.
char TestoNostro[sizeof TestoTabella];
size_t LunghezzaNostro = 0;

void RicordaNostro(const char *testo, size_t lunghezza) {
  if (lunghezza > sizeof TestoNostro) lunghezza = 0;
  std::memcpy(TestoNostro, testo, lunghezza);
  LunghezzaNostro = lunghezza;
}

void ComponiNomeCopia(int numero, char (&nome)[32]) {
  if (numero == 0)
    std::snprintf(nome, sizeof nome, "%s", NomeFileIniRiserva);
  else
    std::snprintf(nome, sizeof nome, "%s.%d.bak", NomeFileIni, numero);
}

const char AvvisoIniNonScrittoAvvio[] =
    "quadrivo.ini could not be written.\nthe settings in use stay as they are.";
const char AvvisoIniNonScrittoComando[] =
    "quadrivo.ini could not be written.\n"
    "the new value is in use for this run, but it was not saved.";

// The settings file's text, read whole, one character at a time as from a file.
struct Lettura {
  const char *p;
  const char *fine;
  int Prossimo() { return p < fine ? static_cast<unsigned char>(*p++) : EOF; }
  void Indietro(int c) {
    if (c != EOF) --p;
  }
};

bool Spazio(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Accumulates digits without overflow: past 32 bits the number is only marked too large.
class LettoreNumero {
 public:
  void Segno(int c) { negativo_ = c == '-'; }
  void Cifra(int c) {
    cifre_ = true;
    if (grande_) return;
    assoluto_ = assoluto_ * 10 + static_cast<uint64_t>(c - '0');
    if (assoluto_ > (negativo_ ? 2147483648ULL : 2147483647ULL)) grande_ = true;
  }
  Numero Risultato() const {
    Numero n{cifre_, cifre_ && !grande_, 0};
    if (n.valido)
      n.valore = negativo_ ? static_cast<int32_t>(-static_cast<int64_t>(assoluto_))
                           : static_cast<int32_t>(assoluto_);
    return n;
  }

 private:
  bool negativo_ = false;
  bool cifre_ = false;
  bool grande_ = false;
  uint64_t assoluto_ = 0;
};

bool Cifra(int c) {
  return c >= '0' && c <= '9';
}

}  // namespace

Numero NumeroDaTesto(const char *testo) {
  LettoreNumero lettore;
  const char *p = testo;
  while (Spazio(static_cast<unsigned char>(*p))) ++p;
  if (*p == '+' || *p == '-') lettore.Segno(*p++);
  while (Cifra(*p)) lettore.Cifra(*p++);
  return lettore.Risultato();
}

namespace {

// From the file, the same rules as NumeroDaTesto; the first character after the number stays
// unread.
Numero NumeroDaFile(Lettura &f) {
  LettoreNumero lettore;
  int c = f.Prossimo();
  while (c != EOF && Spazio(c)) c = f.Prossimo();
  if (c == '+' || c == '-') {
    lettore.Segno(c);
    c = f.Prossimo();
  }
  while (c != EOF && Cifra(c)) {
    lettore.Cifra(c);
    c = f.Prossimo();
  }
  f.Indietro(c);
  return lettore.Risultato();
}

// The key word after a "$": white space skipped, then everything up to the next white space.
// Answers its length, or -1 when there is no word or it is longer than the buffer holds: such a
// word names no setting.
int LeggiChiave(Lettura &f, char (&chiave)[DimensioneChiave]) {
  int c = f.Prossimo();
  while (c != EOF && Spazio(c)) c = f.Prossimo();
  size_t lunghezza = 0;
  bool troppo_lunga = false;
  while (c != EOF && !Spazio(c)) {
    if (lunghezza < DimensioneChiave - 1)
      chiave[lunghezza++] = static_cast<char>(c);
    else
      troppo_lunga = true;
    c = f.Prossimo();
  }
  chiave[lunghezza] = '\0';
  f.Indietro(c);
  if (lunghezza == 0 || troppo_lunga) return -1;
  return static_cast<int>(lunghezza);
}

int RigaDellaChiave(const char *chiave, int lunghezza) {
  if (lunghezza < 0) return -1;
  for (int n = 0; n < NumeroParametri; ++n) {
    // The length too: a NUL inside the word must not make a prefix match.
    if (std::strlen(ParametroIni[n].chiave) == static_cast<size_t>(lunghezza) &&
        std::memcmp(ParametroIni[n].chiave, chiave, static_cast<size_t>(lunghezza)) == 0)
      return n;
  }
  return -1;
}

// "<first words> '<description>'\nthe valid range is from ( min - max).\n"
void ComponiIntervallo(const char *inizio, const Parametro &p) {
  InMessaggio = 0;
  AggiungiAMessaggio("%s", inizio);
  AggiungiAMessaggio(" '%s'\n", p.descrizione);
  AggiungiAMessaggio("%s ", "the valid range is from");
  AggiungiAMessaggio("( %d ", p.minimo);
  AggiungiAMessaggio("- %d).\n", p.massimo);
}

}  // namespace

bool NomeCopiaIni(const char *nome, size_t lunghezza) {
  for (int numero = 0; numero <= MassimoCopie; ++numero) {
    char copia[32];
    ComponiNomeCopia(numero, copia);
    if (std::strlen(copia) == lunghezza && std::memcmp(copia, nome, lunghezza) == 0) return true;
  }
  return false;
}

void DefaultIni() {
  for (Parametro &p : ParametroIni) p.valore = p.predefinito;
}

namespace {

// The file's text for the table as it stands, CR LF line ends included; its length.
size_t ComponiTabella() {
  size_t lunghezza = 0;
  for (const Parametro &p : ParametroIni) {
    const int n =
        std::snprintf(TestoTabella + lunghezza, sizeof TestoTabella - lunghezza,
                      "\r\n%s (%s) min: %d max: %d default: %d\r\n$\t%s\t%d\r\n", p.descrizione,
                      p.unita, p.minimo, p.massimo, p.predefinito, p.chiave, p.valore);
    // The table's texts are bounded, and so is the text: it always fits.
    if (n < 0 || static_cast<size_t>(n) >= sizeof TestoTabella - lunghezza) break;
    lunghezza += static_cast<size_t>(n);
  }
  return lunghezza;
}

// The whole table, through the one file writer; `avviso` is the notice of a failure.
bool ScriviIniConAvviso(const char *avviso) {
  FileInScrittura f;
  if (!ApriInScrittura(f, NomeFileIni, avviso)) return false;
  const size_t lunghezza = ComponiTabella();
  ScriviDatiInFile(f, TestoTabella, lunghezza);
  if (!ChiudiScrittura(f)) return false;
  RicordaNostro(TestoTabella, lunghezza);
  return true;
}

// Keeps the user's text (the first `lunghezza` bytes of TestoIni) in a copy of its own: the newest
// copy when it holds the same bytes, else a new one numbered above it, put only where nothing
// stands. The copy is the user's alone: the text may be that of a private file that a link at the
// name led to. Answers the copy's name, or null when none could be kept.
const char *ConservaTesto(size_t lunghezza) {
  int ultima = -1;
  for (int numero = 0; numero <= MassimoCopie; ++numero) {
    ComponiNomeCopia(numero, NomeCopia);
    size_t letti = 0;
    if (File_Leggi(NomeCopia, TestoCopia, 0, letti) != EsitoLettura::Assente) ultima = numero;
  }
  if (ultima >= 0) {
    ComponiNomeCopia(ultima, NomeCopia);
    size_t letti = 0;
    if (File_Leggi(NomeCopia, TestoCopia, sizeof TestoCopia, letti) == EsitoLettura::Letto &&
        letti == lunghezza && std::memcmp(TestoCopia, TestoIni, letti) == 0)
      return NomeCopia;
  }
  if (ultima >= MassimoCopie) return nullptr;
  ComponiNomeCopia(ultima + 1, NomeCopia);
  FileInScrittura copia;
  if (!ApriInScrittura(copia, NomeCopia, nullptr, DoveAvviso::Nessuno, DestinoFile::NomeProprio,
                       true))
    return nullptr;
  ScriviDatiInFile(copia, TestoIni, lunghezza);
  // This name alone: the copies' own numbering has chosen it.
  return ChiudiScritturaInNomeNuovo(copia, NomeCopia, sizeof NomeCopia, 1) ? NomeCopia : nullptr;
}

// Illeggibile: the text at quadrivo.ini could not be read whole just now, so nothing tells
// whether it is the user's, and no copy could hold it.
enum class Riscrittura : uint8_t { Libera, Conservata, NonConservata, Negata, Illeggibile };

// Before the table replaces the file: a text of the user's there is kept first (NomeCopia names
// the copy); a file that was not read, or whose text could not be read or kept, is not replaced.
// `esito` is what the reading of the file found.
Riscrittura PreparaRiscrittura(EsitoLettura &esito) {
  size_t letti = 0;
  esito = File_Leggi(NomeFileIni, TestoCopia, sizeof TestoCopia, letti);
  // Nothing at the name: nothing to lose.
  if (esito == EsitoLettura::Assente) {
    IniIntoccabile = false;
    return Riscrittura::Libera;
  }
  if (IniIntoccabile) return Riscrittura::Negata;
  // No text at all (a folder, a FIFO, a device): no text of the user's to copy. The writer
  // refuses what it must not replace, with its own notice.
  if (esito == EsitoLettura::NonRegolare) return Riscrittura::Libera;
  // A text that cannot be read whole may be the user's: it is left as it is at this rewrite, and
  // the next one reads it again.
  if (esito != EsitoLettura::Letto) return Riscrittura::Illeggibile;
  // A text that is not the program's own is the user's, whatever stood there at start: the file
  // may be edited while the program runs.
  const bool nostro =
      letti == 0 || (letti == LunghezzaNostro && std::memcmp(TestoCopia, TestoNostro, letti) == 0);
  if (nostro) return Riscrittura::Libera;
  // ConservaTesto reads the earlier copies into TestoCopia.
  std::memcpy(TestoIni, TestoCopia, letti);
  return ConservaTesto(letti) != nullptr ? Riscrittura::Conservata : Riscrittura::NonConservata;
}

// A file that exists but was not read: its text cannot be kept, so the defaults serve this run
// and the file is left for the user, never replaced in this run (a change by command says so).
void AvvisaIniNonLetto(EsitoLettura esito) {
  switch (esito) {
    case EsitoLettura::NonRegolare:
      Avvisa(
          "'quadrivo.ini' not readable.\nit is not an ordinary file, and is left as it is.\n"
          "changed settings are not saved in it.\nloading default values.");
      return;
    case EsitoLettura::TroppoGrande:
      Avvisa(
          "'quadrivo.ini' not readable.\nit is longer than 64 KB, and is left as it is.\n"
          "changed settings are not saved in it.\nloading default values.");
      return;
    case EsitoLettura::Negato:
      Avvisa(
          "quadrivo.ini could not be opened: permission denied.\nit is left as it is.\n"
          "changed settings are not saved in it.\nloading default values.");
      return;
    case EsitoLettura::InUso:
      Avvisa(
          "quadrivo.ini could not be opened: another program is using it.\n"
          "it is left as it is.\nchanged settings are not saved in it.\nloading default values.");
      return;
    case EsitoLettura::ErroreLettura:
      Avvisa(
          "quadrivo.ini could not be read: the disk reported an error.\n"
          "it is left as it is.\nchanged settings are not saved in it.\nloading default values.");
      return;
    default:
      Avvisa(
          "quadrivo.ini could not be opened.\nit is left as it is.\n"
          "changed settings are not saved in it.\nloading default values.");
      return;
  }
}

// Why a change could not be saved in the text at quadrivo.ini that could not be read whole.
const char *PercheNonRiscritto(EsitoLettura esito) {
  switch (esito) {
    case EsitoLettura::TroppoGrande:
      return "quadrivo.ini is longer than 64 KB, so it is left as it is.";
    case EsitoLettura::Negato:
      return "quadrivo.ini could not be opened: permission denied, so it is left as it is.";
    case EsitoLettura::InUso:
      return "quadrivo.ini could not be opened: another program is using it, so it is left as it "
             "is.";
    case EsitoLettura::ErroreLettura:
      return "quadrivo.ini could not be read: the disk reported an error, so it is left as it is.";
    default:
      return "quadrivo.ini could not be opened, so it is left as it is.";
  }
}

// The rewrite at start-up of a text that the reader could not take whole (`primo` is the
// notice's first line): the user's text is kept before the table replaces it, and the notice
// names the copy; without a copy the file is left as it is for the whole run. `predefiniti`:
// every value read is dropped.
void SostituisciTesto(const char *primo, bool predefiniti) {
  EsitoLettura esito;
  const Riscrittura riscrittura = PreparaRiscrittura(esito);
  InMessaggio = 0;
  AggiungiAMessaggio("%s\n", primo);
  if (riscrittura == Riscrittura::Conservata)
    AggiungiAMessaggio("your text is kept in %s.\n", NomeCopia);
  else if (riscrittura != Riscrittura::Libera)
    AggiungiAMessaggio(
        "no copy of it could be kept, so it is left as it is.\n"
        "changed settings are not saved in it.\n");
  AggiungiAMessaggio("loading default values.");
  MostraMessaggio(TipoFinestra::Avviso);
  if (predefiniti) DefaultIni();
  if (riscrittura == Riscrittura::Libera || riscrittura == Riscrittura::Conservata) ScriviIni();
}

}  // namespace

void ScriviIni() {
  ScriviIniConAvviso(AvvisoIniNonScrittoAvvio);
}

void AvisaValoreIniErrato(int32_t riga) {
  if (riga < 0 || riga >= NumeroParametri) return;
  const Parametro &p = ParametroIni[riga];
  InMessaggio = 0;
  AggiungiAMessaggio("%s ", "error found in quadrivo.ini: - invalid parameter for");
  AggiungiAMessaggio("\"%s\".\n", p.descrizione);
  AggiungiAMessaggio("%s ", "the valid range is from");
  AggiungiAMessaggio("( %d ", p.minimo);
  AggiungiAMessaggio("- %d).\n", p.massimo);
  AggiungiAMessaggio("%s ", "It'll take its default parameter");
  AggiungiAMessaggio("( %d ", p.predefinito);
  AggiungiAMessaggio("%s ).", p.unita);
  MostraMessaggio(TipoFinestra::Avviso);
}

void LeggiIni() {
  DefaultIni();
  IniIntoccabile = false;
  LunghezzaNostro = 0;
  uint32_t trovati = 0;
  size_t letti = 0;
  const EsitoLettura esito = File_Leggi(NomeFileIni, TestoIni, sizeof TestoIni, letti);
  if (esito == EsitoLettura::Assente) {
    Avvisa("quadrivo.ini not found.\nloading default values.");
    ScriviIni();
    return;
  }
  if (esito != EsitoLettura::Letto) {
    IniIntoccabile = true;
    AvvisaIniNonLetto(esito);
    return;
  }
  Lettura f{TestoIni, TestoIni + letti};
  for (int c = f.Prossimo(); c != EOF; c = f.Prossimo()) {
    if (c != '$') continue;
    char chiave[DimensioneChiave];
    const int lunghezza = LeggiChiave(f, chiave);
    const Numero numero = NumeroDaFile(f);
    const int n = RigaDellaChiave(chiave, lunghezza);
    if (n < 0) {
      SostituisciTesto("'quadrivo.ini' not readable.", true);
      return;
    }
    trovati |= 1u << n;
    Parametro &p = ParametroIni[n];
    if (!numero.valido || numero.valore < p.minimo || numero.valore > p.massimo) {
      AvisaValoreIniErrato(n);
      p.valore = p.predefinito;
    } else {
      p.valore = numero.valore;
    }
  }
  if (trovati != TuttiTrovati) {
    SostituisciTesto("some parameters are missing in quadrivo.ini.", false);
    return;
  }
  // Exactly the text that the program writes for these values is its own, which a change of a
  // setting may replace; any other (comments of the user's, a refused value) is the user's, kept
  // first by the rewrite, which reads the file anew.
  if (ComponiTabella() == letti && std::memcmp(TestoTabella, TestoIni, letti) == 0)
    RicordaNostro(TestoIni, letti);
}

void comando_ImpostaParametro(Parametro *parametro) {
  if (parametro == nullptr) return;
  Parametro &p = *parametro;
  if (InMoto != 0) {
    Avvisa("To change the parameters related to the time you must first stop the clock.");
    return;
  }
  if (CharatteriInComando <= 0) {
    ComponiIntervallo("No value specified for", p);
    MostraMessaggio(TipoFinestra::Avviso);
    return;
  }
  const Numero numero = NumeroDalComando();
  if (!numero.trovato) {
    ComponiIntervallo("No value specified for", p);
    MostraMessaggio(TipoFinestra::Avviso);
    return;
  }
  // A number too large for 32 bits is out of every range.
  if (!numero.valido || numero.valore < p.minimo || numero.valore > p.massimo) {
    ComponiIntervallo("Not valid value for", p);
    MostraMessaggio(TipoFinestra::Avviso);
    return;
  }
  InMessaggio = 0;
  AggiungiAMessaggio("%s", "Set");
  AggiungiAMessaggio(" '%s' ", p.descrizione);
  AggiungiAMessaggio("%d ", numero.valore);
  AggiungiAMessaggio("%s?", p.unita);
  if (MostraMessaggio(TipoFinestra::Domanda) == RispostaFinestra::No) return;
  // The value is in use whatever the file says; the beep confirms that it was saved too.
  p.valore = numero.valore;
  EsitoLettura esito;
  const Riscrittura riscrittura = PreparaRiscrittura(esito);
  if (riscrittura == Riscrittura::Negata) {
    Avvisa(
        "quadrivo.ini is left as it is, as the notice at start said.\n"
        "the new value is in use for this run, but it was not saved.");
    return;
  }
  if (riscrittura == Riscrittura::Illeggibile) {
    Avvisa("%s\nthe new value is in use for this run, but it was not saved.",
           PercheNonRiscritto(esito));
    return;
  }
  if (riscrittura == Riscrittura::NonConservata) {
    Avvisa(
        "no copy of your text in quadrivo.ini could be kept, so it is left as it is.\n"
        "the new value is in use for this run, but it was not saved.");
    return;
  }
  if (!ScriviIniConAvviso(AvvisoIniNonScrittoComando)) return;
  if (riscrittura == Riscrittura::Conservata) {
    Avvisa("your text in quadrivo.ini is kept in %s.\nthe new value is saved.", NomeCopia);
  }
  Suona(3000, 5);
}
