// Terminal bytes to console key records.
//
// A terminal reports a key as a byte, a UTF-8 character, or an escape sequence: the legacy CSI
// and SS3 forms (with an xterm modifier parameter), xterm's modifyOtherKeys form
// CSI 27 ; mod ; code ~, and the kitty keyboard protocol's CSI code ; mod u. Each becomes the
// record that a Windows console gives for the same key on a US layout: the virtual-key code, the
// character and the Ctrl/Alt/Shift bits.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/piattaforma.h"

namespace tastiera {

// Virtual-key codes used by the decoder (the Windows values).
constexpr uint16_t VkInterruzione = 0x03;  // Break
constexpr uint16_t VkBackspace = 0x08;
constexpr uint16_t VkTab = 0x09;
constexpr uint16_t VkClear = 0x0C;
constexpr uint16_t VkInvio = 0x0D;
constexpr uint16_t VkPausa = 0x13;
constexpr uint16_t VkEscape = 0x1B;
constexpr uint16_t VkSpazio = 0x20;
constexpr uint16_t VkPaginaSu = 0x21;
constexpr uint16_t VkPaginaGiu = 0x22;
constexpr uint16_t VkFine = 0x23;
constexpr uint16_t VkInizio = 0x24;
constexpr uint16_t VkSinistra = 0x25;
constexpr uint16_t VkSu = 0x26;
constexpr uint16_t VkDestra = 0x27;
constexpr uint16_t VkGiu = 0x28;
constexpr uint16_t VkStampa = 0x2C;
constexpr uint16_t VkInserisci = 0x2D;
constexpr uint16_t VkCancella = 0x2E;
constexpr uint16_t VkMenu = 0x5D;
constexpr uint16_t VkTastierino0 = 0x60;  // numeric pad 0; 1 to 9 follow
constexpr uint16_t VkMoltiplica = 0x6A;
constexpr uint16_t VkAggiungi = 0x6B;
constexpr uint16_t VkSeparatore = 0x6C;
constexpr uint16_t VkSottrai = 0x6D;
constexpr uint16_t VkDecimale = 0x6E;
constexpr uint16_t VkDividi = 0x6F;
constexpr uint16_t VkF1 = 0x70;  // F2 to F24 follow

enum class Esito : uint8_t {
  Tasto,      // a key: `record` holds it
  Scartato,   // bytes that are no key (a terminal report, a malformed or unknown sequence)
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
