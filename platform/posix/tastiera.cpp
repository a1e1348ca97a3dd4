#include "platform/posix/tastiera.h"

#include <sys/ioctl.h>

#include <cstring>

#if defined(__linux__)
#include <linux/tiocl.h>
#endif

namespace tastiera {
namespace {

constexpr unsigned char Esc = 0x1B;
// A CSI longer than this is no key report: it is dropped as malformed.
constexpr size_t MassimoCsi = 40;
// A control string (OSC, DCS, SOS, PM, APC) is a terminal's reply, never a key, and is dropped
// whole however it is split across reads. One that has not ended within this many bytes is no
// reply the program can get: it is dropped up to here, so that a string never terminated cannot
// take the keys that follow for ever.
constexpr size_t MassimoStringa = 1024;
constexpr int MassimoParametri = 4;
// The kitty protocol's event type "release" (a subparameter of the modifiers).
constexpr uint32_t EventoRilascio = 3;

struct TastoUs {
  uint16_t vk;
  bool shift;
};

// The key that gives a printable ASCII character on a US layout.
TastoUs TastoAscii(unsigned char c) {
  if (c >= 'a' && c <= 'z') return {VkLettera(static_cast<char>(c)), false};
  if (c >= 'A' && c <= 'Z') return {VkLettera(static_cast<char>(c)), true};
  if (c >= '0' && c <= '9') return {VkCifra(c - '0'), false};
  // clang-format off
  static constexpr struct {
    char c;
    uint16_t vk;
    bool shift;
  } simboli[] = {
      {' ', VkSpazio, false},
      {'!', VkCifra(1), true},        {'@', VkCifra(2), true},
      {'#', VkCifra(3), true},        {'$', VkCifra(4), true},
      {'%', VkCifra(5), true},        {'^', VkCifra(6), true},
      {'&', VkCifra(7), true},        {'*', VkCifra(8), true},
      {'(', VkCifra(9), true},        {')', VkCifra(0), true},
      {'-', VkMeno, false},           {'_', VkMeno, true},
      {'=', VkPiu, false},            {'+', VkPiu, true},
      {'[', VkParentesiAperta, false}, {'{', VkParentesiAperta, true},
      {']', VkParentesiChiusa, false}, {'}', VkParentesiChiusa, true},
      {'\\', VkBarraRovescia, false}, {'|', VkBarraRovescia, true},
      {';', VkPuntoEVirgola, false},  {':', VkPuntoEVirgola, true},
      {'\'', VkApostrofo, false},     {'"', VkApostrofo, true},
      {',', VkVirgola, false},        {'<', VkVirgola, true},
      {'.', VkPunto, false},          {'>', VkPunto, true},
      {'/', VkBarra, false},          {'?', VkBarra, true},
      {'`', VkAccentoGrave, false},   {'~', VkAccentoGrave, true},
  };
  // clang-format on
  for (const auto &s : simboli)
    if (s.c == static_cast<char>(c)) return {s.vk, s.shift};
  return {0, false};
}

// The character that Shift gives with an unshifted key's character on a US layout.
unsigned char ConShift(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
  static constexpr char senza[] = "`1234567890-=[]\\;',./";
  static constexpr char con[] = "~!@#$%^&*()_+{}|:\"<>?";
  const char *p = std::strchr(senza, c);
  return p != nullptr && c != 0 ? static_cast<unsigned char>(con[p - senza]) : c;
}

// The character that Ctrl gives with a key's character, as a console reports it.
char ConCtrl(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 1);
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 1);
  switch (c) {
    case '@':
      return 0x00;
    case '[':
      return 0x1B;
    case '\\':
      return 0x1C;
    case ']':
      return 0x1D;
    case '^':
      return 0x1E;
    case '_':
      return 0x1F;
    case ' ':
      return ' ';
    default:
      return 0;
  }
}

RecordInput Record(uint16_t vk, char carattere, uint32_t stato) {
  RecordInput r{};
  r.tipo_evento = EventoTastiera;
  r.tasto_premuto = 1;
  r.codice_virtuale = vk;
  r.carattere = carattere;
  r.stato_controllo = stato;
  return r;
}

// The xterm modifier parameter (1 + bits: Shift 1, Alt 2, Ctrl 4, Meta 32) as control-key bits.
uint32_t Modificatori(uint32_t parametro) {
  if (parametro < 1) return 0;
  uint32_t bit = parametro - 1;
  uint32_t stato = 0;
  if (bit & 1) stato |= TastoShift;
  if (bit & (2 | 32)) stato |= AltSinistro;
  if (bit & 4) stato |= CtrlSinistro;
  return stato;
}

// A key without a character (arrows, editing keys, function keys).
bool RecordSpeciale(uint16_t vk, uint32_t stato, RecordInput &record) {
  if (vk == 0) return false;
  record = Record(vk, 0, stato);
  return true;
}

// Keys of the kitty protocol's private-use code points.
uint16_t TastoKitty(uint32_t codice, char &carattere) {
  carattere = 0;
  if (codice >= 57399 && codice <= 57408) {  // numeric pad 0 to 9
    carattere = static_cast<char>('0' + (codice - 57399));
    return static_cast<uint16_t>(VkTastierino0 + (codice - 57399));
  }
  if (codice >= 57376 && codice <= 57387)  // F13 to F24
    return static_cast<uint16_t>(VkF1 + 12 + (codice - 57376));
  static constexpr struct {
    uint32_t codice;
    uint16_t vk;
    char carattere;
  } tabella[] = {
      {57409, VkDecimale, '.'},   {57410, VkDividi, '/'},   {57411, VkMoltiplica, '*'},
      {57412, VkSottrai, '-'},    {57413, VkAggiungi, '+'}, {57414, VkInvio, '\r'},
      {57416, VkSeparatore, ','}, {57417, VkSinistra, 0},   {57418, VkDestra, 0},
      {57419, VkSu, 0},           {57420, VkGiu, 0},        {57421, VkPaginaSu, 0},
      {57422, VkPaginaGiu, 0},    {57423, VkInizio, 0},     {57424, VkFine, 0},
      {57425, VkInserisci, 0},    {57426, VkCancella, 0},   {57427, VkClear, 0},
      {57361, VkStampa, 0},       {57362, VkPausa, 0},      {57363, VkMenu, 0},
  };
  for (const auto &t : tabella) {
    if (t.codice == codice) {
      carattere = t.carattere;
      return t.vk;
    }
  }
  return 0;
}

// The record of a key reported by its Unicode code point (CSI u, CSI 27 ; mod ; code ~).
bool RecordDiCodice(uint32_t codice, uint32_t stato, RecordInput &record) {
  const bool ctrl = (stato & TastiCtrl) != 0;
  switch (codice) {
    case 13:
      record = Record(VkInvio, ctrl ? '\n' : '\r', stato);
      return true;
    case 9:
      record = Record(VkTab, '\t', stato);
      return true;
    case 27:
      record = Record(VkEscape, 0x1B, stato);
      return true;
    case 8:
    case 127:
      record = Record(VkBackspace, ctrl ? 0x7F : 0x08, stato);
      return true;
    default:
      break;
  }
  if (codice >= 0x20 && codice < 0x7F) {
    const unsigned char c = static_cast<unsigned char>(codice);
    const TastoUs t = TastoAscii(c);
    unsigned char base = c;
    if ((stato & TastoShift) && !t.shift) base = ConShift(c);
    record = Record(t.vk, ctrl ? ConCtrl(base) : static_cast<char>(base),
                    stato | (t.shift ? TastoShift : 0));
    return true;
  }
  if (codice < 0x20) return RecordDiCarattere(static_cast<unsigned char>(codice), stato, record);
  if (codice <= 0xFF) {
    record = Record(0, static_cast<char>(codice), stato);
    return true;
  }
  char carattere;
  uint16_t vk = TastoKitty(codice, carattere);
  if (vk == VkPausa && ctrl) vk = VkInterruzione;  // Ctrl+Pause is Break, as on a console
  if (vk != 0) {
    record = Record(vk, ctrl && carattere != '\r' ? 0 : carattere, stato);
    return true;
  }
  if (codice >= 57344 && codice <= 63743) return false;  // other private keys: lock keys, media
  if (codice > 0x10FFFF) return false;
  record = Record(0, '?', stato);  // outside the 8-bit code page, as an ANSI console reads it
  return true;
}

// Editing and function keys of the CSI n ~ form.
uint16_t TastoTilde(uint32_t n) {
  switch (n) {
    case 1:
    case 7:
      return VkInizio;
    case 2:
      return VkInserisci;
    case 3:
      return VkCancella;
    case 4:
    case 8:
      return VkFine;
    case 5:
      return VkPaginaSu;
    case 6:
      return VkPaginaGiu;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return static_cast<uint16_t>(VkF1 + n - 11);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return static_cast<uint16_t>(VkF1 + 5 + n - 17);
    case 23:
    case 24:
    case 25:
    case 26:
      return static_cast<uint16_t>(VkF1 + 10 + n - 23);
    case 28:
    case 29:
      return static_cast<uint16_t>(VkF1 + 14 + n - 28);
    case 31:
    case 32:
    case 33:
    case 34:
      return static_cast<uint16_t>(VkF1 + 16 + n - 31);
    default:
      return 0;
  }
}

// Keys of the CSI letter and SS3 letter forms.
uint16_t TastoLettera(unsigned char f) {
  switch (f) {
    case 'A':
      return VkSu;
    case 'B':
      return VkGiu;
    case 'C':
      return VkDestra;
    case 'D':
      return VkSinistra;
    case 'E':
      return VkClear;
    case 'F':
      return VkFine;
    case 'H':
      return VkInizio;
    case 'P':
      return VkF1;
    case 'Q':
      return VkF(2);
    case 'R':
      return VkF(3);
    case 'S':
      return VkF(4);
    default:
      return 0;
  }
}

// The numeric pad in application mode (SS3 forms).
bool TastoTastierinoSs3(unsigned char f, uint32_t stato, RecordInput &record) {
  if (f >= 'p' && f <= 'y') {
    record = Record(static_cast<uint16_t>(VkTastierino0 + (f - 'p')),
                    static_cast<char>('0' + (f - 'p')), stato);
    return true;
  }
  static constexpr struct {
    unsigned char f;
    uint16_t vk;
    char carattere;
  } tabella[] = {{'j', VkMoltiplica, '*'}, {'k', VkAggiungi, '+'}, {'l', VkSeparatore, ','},
                 {'m', VkSottrai, '-'},    {'n', VkDecimale, '.'}, {'o', VkDividi, '/'},
                 {'M', VkInvio, '\r'},     {'X', VkPiu, '='}};
  for (const auto &t : tabella) {
    if (t.f == f) {
      record = Record(t.vk, t.carattere, stato);
      return true;
    }
  }
  return false;
}

Risultato Tasto(size_t consumati, const RecordInput &record) {
  return {Esito::Tasto, consumati, record};
}
Risultato Scarto(size_t consumati) {
  return {Esito::Scartato, consumati, {}};
}
Risultato Attesa() {
  return {Esito::Incompleto, 0, {}};
}

// How a C1 control came: ESC and a letter, one byte (0x80 to 0x9F), or its code point in UTF-8.
// A string's ST is looked for in the form of its introducer.
enum class FormaC1 : uint8_t { SetteBit, OttoBit, Utf8 };

// A control string whose introducer takes the first `inizio` bytes: dropped up to and with its
// BEL or ST. An ESC that begins no ST ends the string before it, and begins what follows.
Risultato DecodificaStringa(const unsigned char *dati, size_t n, size_t inizio, FormaC1 forma) {
  for (size_t i = inizio; i < n; ++i) {
    if (i >= MassimoStringa) return Scarto(i);
    const unsigned char b = dati[i];
    if (b == 0x07) return Scarto(i + 1);
    if (b == Esc) {
      if (i + 1 >= n) return Attesa();
      return Scarto(dati[i + 1] == '\\' ? i + 2 : i);
    }
    if (forma == FormaC1::OttoBit && b == 0x9C) return Scarto(i + 1);
    if (forma == FormaC1::Utf8 && b == 0xC2) {
      if (i + 1 >= n) return Attesa();
      if (dati[i + 1] == 0x9C) return Scarto(i + 2);
    }
  }
  return Attesa();
}

Risultato DecodificaCsi(const unsigned char *dati, size_t n, size_t inizio);
Risultato DecodificaSs3(const unsigned char *dati, size_t n, size_t inizio);

// A C1 control, `controllo`, whose introducer takes `inizio` bytes. Never a character: in UTF-8
// a byte 0x80 to 0x9F only continues a character (and those are taken whole with their lead
// byte), and ISO 8859 has no characters there. CSI and SS3 carry keys; the strings and every
// other C1 control are dropped.
Risultato DecodificaC1(const unsigned char *dati, size_t n, size_t inizio, uint32_t controllo,
                       FormaC1 forma, bool scaduto) {
  Risultato r;
  switch (controllo) {
    case 0x9B:
      r = DecodificaCsi(dati, n, inizio);
      break;
    case 0x8F:
      r = DecodificaSs3(dati, n, inizio);
      break;
    case 0x90:  // DCS
    case 0x98:  // SOS
    case 0x9D:  // OSC
    case 0x9E:  // PM
    case 0x9F:  // APC
      r = DecodificaStringa(dati, n, inizio, forma);
      break;
    default:
      return Scarto(inizio);
  }
  if (r.esito == Esito::Incompleto && scaduto) return Scarto(n);  // cut short: dropped
  return r;
}

// One plain byte or UTF-8 character.
Risultato DecodificaSemplice(const unsigned char *dati, size_t n, bool scaduto) {
  const unsigned char c = dati[0];
  RecordInput record;
  if (c < 0x80) {
    if (RecordDiCarattere(c, 0, record)) return Tasto(1, record);
    return Scarto(1);
  }
  if (c <= 0x9F) return DecodificaC1(dati, n, 1, c, FormaC1::OttoBit, scaduto);
  size_t lunghezza = 0;
  uint32_t codice = 0;
  if (c >= 0xC2 && c <= 0xDF) {
    lunghezza = 2;
    codice = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    lunghezza = 3;
    codice = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    lunghezza = 4;
    codice = c & 0x07;
  }
  // Not a UTF-8 lead, or a lead without its continuation bytes: an 8-bit character.
  const Risultato otto_bit = Tasto(1, Record(0, static_cast<char>(c), 0));
  if (lunghezza == 0) return otto_bit;
  for (size_t i = 1; i < lunghezza; ++i) {
    if (i >= n) return scaduto ? otto_bit : Attesa();
    if ((dati[i] & 0xC0) != 0x80) return otto_bit;
    codice = (codice << 6) | (dati[i] & 0x3F);
  }
  if (codice >= 0x80 && codice <= 0x9F)
    return DecodificaC1(dati, n, lunghezza, codice, FormaC1::Utf8, scaduto);
  if (RecordDiCodice(codice, 0, record)) return Tasto(lunghezza, record);
  return Scarto(lunghezza);
}

// The CSI forms: ESC [, or CSI in C1 form, whose introducer takes the first `inizio` bytes.
Risultato DecodificaCsi(const unsigned char *dati, size_t n, size_t inizio) {
  if (n <= inizio) return Attesa();
  if (dati[0] == Esc && dati[2] == '[') {  // the Linux console's F1 to F5: ESC [ [ A .. E
    if (n < 4) return Attesa();
    if (dati[3] >= 'A' && dati[3] <= 'E')
      return Tasto(4, Record(static_cast<uint16_t>(VkF1 + (dati[3] - 'A')), 0, 0));
    return Scarto(3);
  }
  uint32_t parametri[MassimoParametri] = {};
  uint32_t evento = 0;  // the kitty event type, a subparameter of the modifiers
  int conteggio = 0;    // parameters seen, counting the one being read
  int sottoparametro = 0;
  bool privato = false;
  bool intermedio = false;
  size_t i = inizio;
  for (;; ++i) {
    if (i >= n) return Attesa();
    if (i >= MassimoCsi) return Scarto(i);
    const unsigned char b = dati[i];
    if (b >= 0x40 && b <= 0x7E) break;
    if (b == '$' && !privato && !intermedio && i > inizio) break;  // rxvt's Shift form: CSI n $
    if (b >= 0x20 && b <= 0x2F) {
      intermedio = true;
    } else if (b >= 0x30 && b <= 0x3F) {
      if (intermedio) return Scarto(i);
      if (conteggio == 0) conteggio = 1;
      if (b >= '0' && b <= '9') {
        uint32_t *p = nullptr;
        if (sottoparametro == 0 && conteggio <= MassimoParametri) p = &parametri[conteggio - 1];
        if (sottoparametro == 1 && conteggio == 2) p = &evento;
        if (p != nullptr && *p < 10000000) *p = *p * 10 + (b - '0');
      } else if (b == ';') {
        ++conteggio;
        sottoparametro = 0;
      } else if (b == ':') {
        ++sottoparametro;
      } else {
        privato = true;  // '<', '=', '>', '?': a terminal's report, not a key
      }
    } else {
      // A control or 8-bit byte inside the sequence: the sequence is broken, the byte is kept.
      return Scarto(i);
    }
  }
  const size_t consumati = i + 1;
  const unsigned char finale = dati[i];
  if (privato || intermedio) return Scarto(consumati);
  const uint32_t stato = conteggio >= 2 ? Modificatori(parametri[1]) : 0;
  RecordInput record;
  switch (finale) {
    case 'u':
      if (evento == EventoRilascio) return Scarto(consumati);
      if (RecordDiCodice(parametri[0], stato, record)) return Tasto(consumati, record);
      return Scarto(consumati);
    case '~':
      if (parametri[0] == 27 && conteggio >= 3) {
        if (RecordDiCodice(parametri[2], stato, record)) return Tasto(consumati, record);
        return Scarto(consumati);
      }
      if (RecordSpeciale(TastoTilde(parametri[0]), stato, record)) return Tasto(consumati, record);
      return Scarto(consumati);
    case '^':  // rxvt: Ctrl, Shift, Ctrl+Shift on the CSI n ~ keys
    case '$':
    case '@': {
      if (conteggio != 1) return Scarto(consumati);
      const uint32_t rxvt = finale == '^'   ? CtrlSinistro
                            : finale == '$' ? TastoShift
                                            : CtrlSinistro | TastoShift;
      if (RecordSpeciale(TastoTilde(parametri[0]), rxvt, record)) return Tasto(consumati, record);
      return Scarto(consumati);
    }
    case 'Z':
      return Tasto(consumati, Record(VkTab, '\t', stato | TastoShift));
    default: {
      // Old xterms put the modifier first: CSI 5 A.
      uint32_t s = stato;
      if (conteggio == 1 && parametri[0] > 1) s = Modificatori(parametri[0]);
      if (RecordSpeciale(TastoLettera(finale), s, record)) return Tasto(consumati, record);
      return Scarto(consumati);
    }
  }
}

// The SS3 forms: ESC O, or SS3 in C1 form, whose introducer takes the first `inizio` bytes.
Risultato DecodificaSs3(const unsigned char *dati, size_t n, size_t inizio) {
  size_t i = inizio;
  uint32_t modificatore = 0;
  // Some terminals put a modifier digit before the final: ESC O 5 P.
  while (i < n && dati[i] >= '0' && dati[i] <= '9' && i < inizio + 2) {
    modificatore = modificatore * 10 + (dati[i] - '0');
    ++i;
  }
  if (i >= n) return Attesa();
  const unsigned char f = dati[i];
  const uint32_t stato = Modificatori(modificatore);
  RecordInput record;
  if (RecordSpeciale(TastoLettera(f), stato, record)) return Tasto(i + 1, record);
  if (TastoTastierinoSs3(f, stato, record)) return Tasto(i + 1, record);
  // No SS3 key: ESC O was Alt+Shift+O, and what follows is its own key.
  if (dati[0] == Esc) return Tasto(2, Record(VkLettera('O'), 'O', AltSinistro | TastoShift));
  return Scarto(inizio);
}

Risultato DecodificaDa(const unsigned char *dati, size_t n, bool scaduto, bool dopo_esc) {
  if (dati[0] != Esc) return DecodificaSemplice(dati, n, scaduto);
  if (n == 1) return scaduto ? Tasto(1, Record(VkEscape, 0x1B, 0)) : Attesa();
  const unsigned char secondo = dati[1];
  if (secondo == Esc) {
    // ESC ESC: Alt with the key that the second ESC begins; a third ESC starts anew.
    if (dopo_esc) return Tasto(1, Record(VkEscape, 0x1B, 0));
    Risultato r = DecodificaDa(dati + 1, n - 1, scaduto, true);
    if (r.esito == Esito::Incompleto) return r;
    r.consumati += 1;
    r.record.stato_controllo |= AltSinistro;
    return r;
  }
  Risultato r;
  if (secondo == '[') {
    r = DecodificaCsi(dati, n, 2);
  } else if (secondo == 'O') {
    r = DecodificaSs3(dati, n, 2);
  } else if (secondo == ']' || secondo == 'P' || secondo == 'X' || secondo == '^' ||
             secondo == '_') {
    // OSC, DCS, SOS, PM, APC. Alone they are Alt with that key once the wait is over.
    r = DecodificaStringa(dati, n, 2, FormaC1::SetteBit);
  } else {
    // ESC and a character: that key with Alt.
    r = DecodificaSemplice(dati + 1, n - 1, scaduto);
    if (r.esito != Esito::Incompleto) {
      r.consumati += 1;
      if (r.esito == Esito::Tasto) r.record.stato_controllo |= AltSinistro;
    }
    return r;
  }
  if (r.esito == Esito::Incompleto && scaduto) {
    if (n == 2) {
      RecordInput record;
      RecordDiCarattere(secondo, AltSinistro, record);
      return Tasto(2, record);
    }
    return Scarto(n);  // a sequence cut short: dropped
  }
  return r;
}

// Desktops take Alt+F4 to close the terminal's window, and the Linux console to switch to
// console 4: Alt+X stands for it on every terminal. Ctrl+Alt+X stays itself.
void AltXPerAltF4(RecordInput &record) {
  const uint32_t stato = record.stato_controllo;
  if (record.codice_virtuale == VkLettera('X') && (stato & TastiAlt) && !(stato & TastiCtrl)) {
    record.codice_virtuale = VkF(4);
    record.carattere = 0;
  }
}

// The console's keymaps give some keys the bytes of another key: what is held tells which one
// the user meant. `dati` are the key's bytes, `stato` the console's modifiers as they arrived.
void AdattaAllaConsole(const unsigned char *dati, size_t n, uint8_t stato, RecordInput &record) {
  // AltGr is the console's third level: what it types is already in the character.
  if (stato & ConsoleShift) record.stato_controllo |= TastoShift;
  if (stato & ConsoleCtrl) record.stato_controllo |= CtrlSinistro;
  if (stato & ConsoleAlt) record.stato_controllo |= AltSinistro;
  const bool ctrl = (record.stato_controllo & TastiCtrl) != 0;
  if (dati[n - 1] == 0x00 && n <= 2) {
    // Ctrl+2 is NUL there (as are Ctrl+Space and Ctrl+Break, which no command needs).
    record.codice_virtuale = VkCifra(2);
    record.carattere = 0;
  } else if (n == 2 && dati[0] == Esc && dati[1] == '\r' && ctrl) {
    // Ctrl+M is CR, as Enter is, so with Ctrl it reads as Ctrl+Enter; Ctrl+Alt+M is ESC CR.
    record.codice_virtuale = VkLettera('M');
  } else if (record.codice_virtuale == VkInvio && ctrl && record.carattere == '\r') {
    record.carattere = '\n';  // as a console gives Ctrl+Enter
  }
  // Alt held on the console itself, not sent as ESC.
  AltXPerAltF4(record);
}

}  // namespace

bool ModificatoriConsoleLinux(int descrittore, uint8_t &stato) {
#if defined(__linux__)
  char richiesta = TIOCL_GETSHIFTSTATE;
  if (ioctl(descrittore, TIOCLINUX, &richiesta) != 0) return false;
  stato = static_cast<uint8_t>(richiesta);
  return true;
#else
  (void)descrittore;
  (void)stato;
  return false;
#endif
}

bool RecordDiCarattere(unsigned char c, uint32_t stato, RecordInput &record) {
  switch (c) {
    case 0x0D:
      record = Record(VkInvio, '\r', stato);
      return true;
    case 0x09:
      record = Record(VkTab, '\t', stato);
      return true;
    case 0x08:
    case 0x7F:
      record = Record(VkBackspace, 0x08, stato);
      return true;
    case 0x1B:
      record = Record(VkEscape, 0x1B, stato);
      return true;
    case 0x00:
      record = Record(VkSpazio, 0, stato | CtrlSinistro);
      return true;
    case 0x1C:
      record = Record(VkBarraRovescia, 0x1C, stato | CtrlSinistro);
      return true;
    case 0x1D:
      record = Record(VkParentesiChiusa, 0x1D, stato | CtrlSinistro);
      return true;
    case 0x1E:
      record = Record(VkCifra(6), 0x1E, stato | CtrlSinistro | TastoShift);
      return true;
    case 0x1F:
      record = Record(VkMeno, 0x1F, stato | CtrlSinistro | TastoShift);
      return true;
    default:
      break;
  }
  if (c >= 0x01 && c <= 0x1A) {
    record = Record(VkLettera(static_cast<char>('A' + c - 1)), static_cast<char>(c),
                    stato | CtrlSinistro);
    return true;
  }
  if (c >= 0x20 && c < 0x7F) {
    const TastoUs t = TastoAscii(c);
    record = Record(t.vk, static_cast<char>(c), stato | (t.shift ? TastoShift : 0));
    return true;
  }
  return false;
}

Risultato Decodifica(const unsigned char *dati, size_t n, bool scaduto) {
  if (n == 0) return Attesa();
  Risultato r = DecodificaDa(dati, n, scaduto, false);
  if (r.esito == Esito::Tasto) AltXPerAltF4(r.record);
  return r;
}

size_t Decodificatore::Aggiungi(const unsigned char *dati, size_t n) {
  if (fine_ + n > Capacita && inizio_ > 0) {
    std::memmove(dati_, dati_ + inizio_, fine_ - inizio_);
    std::memmove(stati_, stati_ + inizio_, fine_ - inizio_);
    fine_ -= inizio_;
    inizio_ = 0;
  }
  // Asked as the bytes arrive, while the keys that sent them are still held.
  uint8_t stato = 0;
  const uint8_t annotazione = fonte_ != nullptr && fonte_(descrittore_, stato)
                                  ? static_cast<uint8_t>(Annotato | (stato & 0x0F))
                                  : 0;
  const size_t presi = n < Capacita - fine_ ? n : Capacita - fine_;
  std::memcpy(dati_ + fine_, dati, presi);
  std::memset(stati_ + fine_, annotazione, presi);
  if (presi > 0) stati_[fine_ + presi - 1] |= FineLettura;
  fine_ += presi;
  return presi;
}

bool Decodificatore::Prossimo(RecordInput &record, bool scaduto) {
  while (fine_ > inizio_) {
    Risultato r = Decodifica(dati_ + inizio_, fine_ - inizio_, scaduto);
    if (r.esito == Esito::Incompleto) {
      // A full queue that is still incomplete can never complete: settle it.
      if (fine_ - inizio_ < Capacita) return false;
      r = Decodifica(dati_ + inizio_, fine_ - inizio_, true);
    }
    const size_t inizio = inizio_;
    inizio_ += r.consumati;
    if (r.esito != Esito::Tasto) continue;
    record = r.record;
    if (stati_[inizio] & Annotato) {
      // What is held when a read returns belongs to its last key only: keys typed ahead of it
      // in the same read go by their bytes.
      bool ultimo = false;
      for (size_t i = inizio; i < inizio_; ++i) ultimo = ultimo || (stati_[i] & FineLettura) != 0;
      AdattaAllaConsole(dati_ + inizio, r.consumati, ultimo ? stati_[inizio] & 0x0F : 0, record);
    }
    if (inizio_ == fine_) inizio_ = fine_ = 0;
    return true;
  }
  inizio_ = fine_ = 0;
  return false;
}

}  // namespace tastiera
