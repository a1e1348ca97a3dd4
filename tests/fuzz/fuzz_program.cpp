// The whole program on the scripted console: a random stream of key records, message-box
// answers and clock advances goes through the main loop, and after every key the board model
// must be consistent and the program's own bounds hold.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "tests/fuzz/cartella_propria.h"
#include "clock/avvio.h"
#include "clock/fuoco.h"
#include "clock/impostazioni.h"
#include "clock/nuova_partita.h"
#include "diagnostics/diagnostica.h"
#include "tests/fuzz/mossa_lunga.h"
#include "tests/fuzz/partita_coerente.h"
#include "tests/fuzz/stato_posizione.h"
#include "platform/scripted/copione.h"
#include "takeback/ritira_mossa.h"

namespace {

// The keys that the key table knows, and a few that it does not.
constexpr uint16_t Tasti[] = {
    0x0D, 0x08, 0x2E, 0x03, 0x24, 0x23, 0x26, 0x28, 0x6B, 0x6D, 0xBB, 0xBD, 0x70, 0x73, 0x74,
    0x77, 0x78, 0x7B, 0x54, 0x4E, 0x53, 0x41, 0x50, 0x4D, 0x31, 0x32, 0x33, 0x34, 0x35, 0x30,
    0x36, 0x37, 0x38, 0x39, 0x61, 0x62, 0x63, 0x64, 0x65, 0x60, 0x42, 0x43, 0x44, 0x45, 0x46,
    0x47, 0x48, 0x4B, 0x4F, 0x51, 0x52, 0x58, 0x1B, 0x20, 0x09, 0x25, 0x27, 0x71, 0x7A, 0xBA};
constexpr unsigned NumeroTasti = sizeof Tasti / sizeof Tasti[0];

constexpr RispostaFinestra Risposte[] = {RispostaFinestra::Si, RispostaFinestra::No,
                                         RispostaFinestra::Annulla, RispostaFinestra::Ok};

// The character that a US keyboard gives with the key, as a console reports it.
char CarattereDi(uint16_t vk, bool shift) {
  if (vk >= 0x41 && vk <= 0x5A) return static_cast<char>(shift ? vk : vk + 0x20);
  if (vk >= 0x30 && vk <= 0x39) return static_cast<char>(vk);
  if (vk >= 0x60 && vk <= 0x69) return static_cast<char>('0' + (vk - 0x60));
  switch (vk) {
    case 0x0D:
      return '\r';
    case 0x08:
      return '\b';
    case 0xBB:
      return shift ? '+' : '=';
    case 0xBD:
      return '-';
    case 0x6B:
      return '+';
    case 0x6D:
      return '-';
    case 0xBA:
      return shift ? ':' : ';';
    default:
      return 0;
  }
}

void Verifica() {
  if (!fuzz::PartitaCoerente()) std::abort();
  if (fuoco < 0 || fuoco > 8) std::abort();
  for (const Parametro &p : ParametroIni)
    if (p.valore < p.minimo || p.valore > p.massimo) std::abort();
}

void Premi(uint16_t vk, char c, uint32_t stato) {
  RecordInput record{};
  record.tipo_evento = EventoTastiera;
  record.tasto_premuto = 1;
  record.codice_virtuale = vk;
  record.carattere = c;
  record.stato_controllo = stato;
  copione::AggiungiRecord(record);
  PassoCicloPrincipale();
  Verifica();
}

// The long form of a legal move, key by key, and Enter: the way to games that go somewhere.
void DigitaMossa(Mossa m) {
  for (char c : fuzz::MossaLunga(m)) {
    if (c >= 'a' && c <= 'h')
      Premi(static_cast<uint16_t>(c - 0x20), c, 0);  // a file letter
    else if (c >= '1' && c <= '8')
      Premi(static_cast<uint16_t>(c), c, 0);  // a rank digit
    else
      Premi(static_cast<uint16_t>(c), c, TastoShift);  // the promotion letter
  }
  Premi(0x0D, '\r', 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzz::EntraInCartellaPropria("program");
  copione::Azzera();
  inizializza();
  return 0;
}

// Two bytes per event. A key: its index in Tasti, then Ctrl (bit 0), Alt (bit 1), Shift
// (bit 2), a release instead of a press (bit 6) and the raw second byte as the character
// (bit 7). 0xD0-0xDF: the legal move that the next byte picks, typed key by key. 0xE0-0xEF:
// an answer queued for the next box. 0xF0-0xFF: the clock advances by the next byte in quarter
// seconds, or in minutes when the low bit is set.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t n) {
  copione::Azzera();
  DefaultIni();
  NuovaPartita(FenIniziale);
  try {
    for (size_t i = 0; i + 1 < n; i += 2) {
      const uint8_t a = dati[i], b = dati[i + 1];
      if (a >= 0xF0) {
        copione::AvanzaMillisecondi(uint32_t(b) * (a & 1 ? 60000u : 250u));
        PassoCicloPrincipale();
        Verifica();
        continue;
      }
      if (a >= 0xD0 && a < 0xE0) {
        const auto mosse = uint32_t(FineMosseGenerate - BufferMosseGenerate);
        if (mosse > 0) DigitaMossa(BufferMosseGenerate[b % mosse]);
        continue;
      }
      if (a >= 0xE0) {
        copione::Rispondi(Risposte[a & 3]);
        continue;
      }
      const uint16_t vk = Tasti[a % NumeroTasti];
      uint32_t stato = 0;
      if (b & 1) stato |= CtrlSinistro;
      if (b & 2) stato |= AltSinistro;
      if (b & 4) stato |= TastoShift;
      RecordInput record{};
      record.tipo_evento = EventoTastiera;
      record.tasto_premuto = (b & 0x40) ? 0 : 1;
      record.codice_virtuale = vk;
      record.carattere = (b & 0x80) ? static_cast<char>(b) : CarattereDi(vk, (b & 4) != 0);
      record.stato_controllo = stato;
      copione::AggiungiRecord(record);
      PassoCicloPrincipale();
      Verifica();
    }
  } catch (const copione::UscitaProcesso &) {
    // The user left the program: the stream ends here.
  }
  return 0;
}
