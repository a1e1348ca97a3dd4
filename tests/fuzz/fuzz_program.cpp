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

// The keys that the key table knows, and a few that it does not. An input picks one by its index,
// so the order stays as the corpus has it.
// clang-format off
constexpr uint16_t Tasti[] = {
    VkInvio, VkBackspace, VkCancella, VkInterruzione, VkInizio, VkFine, VkSu, VkGiu,
    VkAggiungi, VkSottrai, VkPiu, VkMeno,
    VkF1, VkF(4), VkF(5), VkF(8), VkF(9), VkF(12),
    VkLettera('T'), VkLettera('N'), VkLettera('S'), VkLettera('A'), VkLettera('P'), VkLettera('M'),
    VkCifra(1), VkCifra(2), VkCifra(3), VkCifra(4), VkCifra(5), VkCifra(0), VkCifra(6), VkCifra(7),
    VkCifra(8), VkCifra(9),
    VkTastierino(1), VkTastierino(2), VkTastierino(3), VkTastierino(4), VkTastierino(5),
    VkTastierino(0),
    VkLettera('B'), VkLettera('C'), VkLettera('D'), VkLettera('E'), VkLettera('F'), VkLettera('G'),
    VkLettera('H'), VkLettera('K'), VkLettera('O'), VkLettera('Q'), VkLettera('R'), VkLettera('X'),
    VkEscape, VkSpazio, VkTab, VkSinistra, VkDestra, VkF(2), VkF(11), VkPuntoEVirgola};
// clang-format on
constexpr unsigned NumeroTasti = sizeof Tasti / sizeof Tasti[0];

constexpr RispostaFinestra Risposte[] = {RispostaFinestra::Si, RispostaFinestra::No,
                                         RispostaFinestra::Annulla, RispostaFinestra::Ok};

// The character that a US keyboard gives with the key, as a console reports it.
char CarattereDi(uint16_t vk, bool shift) {
  if (vk >= VkLettera('A') && vk <= VkLettera('Z'))
    return static_cast<char>(shift ? vk : vk - VkLettera('A') + 'a');
  if (vk >= VkCifra(0) && vk <= VkCifra(9)) return static_cast<char>('0' + (vk - VkCifra(0)));
  if (vk >= VkTastierino(0) && vk <= VkTastierino(9))
    return static_cast<char>('0' + (vk - VkTastierino(0)));
  switch (vk) {
    case VkInvio:
      return '\r';
    case VkBackspace:
      return '\b';
    case VkPiu:
      return shift ? '+' : '=';
    case VkMeno:
      return '-';
    case VkAggiungi:
      return '+';
    case VkSottrai:
      return '-';
    case VkPuntoEVirgola:
      return shift ? ':' : ';';
    default:
      return 0;
  }
}

void Verifica() {
  if (!fuzz::PartitaCoerente()) std::abort();
  if (fuoco < 0 || fuoco > FuocoMassimo) std::abort();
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
      Premi(VkLettera(c), c, 0);  // a file letter
    else if (c >= '1' && c <= '8')
      Premi(VkCifra(c - '0'), c, 0);  // a rank digit
    else
      Premi(VkLettera(c), c, TastoShift);  // the promotion letter
  }
  Premi(VkInvio, '\r', 0);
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
