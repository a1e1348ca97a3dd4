// Terminal bytes to console key records.
//
// A terminal reports a key as a byte, a UTF-8 character, or an escape sequence: the legacy CSI
// and SS3 forms (with an xterm modifier parameter), xterm's modifyOtherKeys form
// CSI 27 ; mod ; code ~, and the kitty keyboard protocol's CSI code ; mod u. Each becomes the
// record that a Windows console gives for the same key on a US layout: the virtual-key code, the
// character and the Ctrl/Alt/Shift bits. Alt+X gives the record of Alt+F4, which desktops take
// for themselves. A terminal's replies (reports, OSC, DCS, APC, PM and SOS strings, in 7-bit or
// 8-bit form) give no record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/piattaforma.h"

namespace tastiera {

enum class Esito : uint8_t {
  Tasto,      // a key: `record` holds it
  Scartato,   // bytes that are no key (a terminal's report or string, a malformed sequence)
  Incompleto  // the bytes begin a sequence whose end has not arrived yet
};

struct Risultato {
  Esito esito;
  size_t consumati;  // bytes taken (0 only when Incompleto)
  RecordInput record;
};

// Decodes the first key of `dati` (n > 0). With `scaduto`, no more bytes will come soon: a
// sequence that is still incomplete is settled now (a lone ESC is the Escape key, ESC and one
// byte is that key with Alt, anything longer is dropped).
Risultato Decodifica(const unsigned char *dati, size_t n, bool scaduto);

// The record of a printable ASCII character typed on a US layout, or of a control byte; with the
// extra control-key bits. Answers false for a byte that gives no key.
bool RecordDiCarattere(unsigned char c, uint32_t stato, RecordInput &record);

// The modifier keys that the Linux console reports held (its shift state, TIOCLINUX 6).
constexpr uint8_t ConsoleShift = 0x01;
constexpr uint8_t ConsoleAltGr = 0x02;
constexpr uint8_t ConsoleCtrl = 0x04;
constexpr uint8_t ConsoleAlt = 0x08;

// A source of the modifier keys held at this moment on the terminal `descrittore`; answers false
// where there is none to ask (any terminal but a Linux virtual console).
using FonteModificatori = bool (*)(int descrittore, uint8_t &stato);

// The Linux console's own source; false on every other terminal and system.
bool ModificatoriConsoleLinux(int descrittore, uint8_t &stato);

// A bounded byte queue in front of Decodifica.
class Decodificatore {
 public:
  static constexpr size_t Capacita = 4096;

  // From now on each batch of bytes is tagged with what `fonte` answers as it arrives. The Linux
  // console sends the same bytes for a key with and without Ctrl, Alt or Shift (Enter and
  // Ctrl+Enter, 1 and Ctrl+1): the keys of tagged bytes take those modifiers from the tag.
  void UsaFonte(FonteModificatori fonte, int descrittore) {
    fonte_ = fonte;
    descrittore_ = descrittore;
  }
  // Takes as many bytes as fit; answers how many were taken.
  size_t Aggiungi(const unsigned char *dati, size_t n);
  // The next key, if one is complete. With `scaduto`, an incomplete sequence is settled now.
  bool Prossimo(RecordInput &record, bool scaduto);
  // Drops every byte held, a sequence begun included.
  void Scarta() { inizio_ = fine_ = 0; }
  // Bytes wait for the rest of a sequence.
  bool InSospeso() const { return fine_ > inizio_; }
  size_t Spazio() const { return Capacita - (fine_ - inizio_); }

 private:
  unsigned char dati_[Capacita];
  // Per byte: the console's modifier state as the byte arrived, with Annotato set; 0 untagged.
  // FineLettura marks the last byte of each read.
  uint8_t stati_[Capacita];
  static constexpr uint8_t Annotato = 0x80;
  static constexpr uint8_t FineLettura = 0x40;
  FonteModificatori fonte_ = nullptr;
  int descrittore_ = -1;
  size_t inizio_ = 0;
  size_t fine_ = 0;
};

}  // namespace tastiera
