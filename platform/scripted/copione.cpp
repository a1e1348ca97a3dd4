/*
 * Stands in for the real console, message boxes, clock and sound with in-memory state that a test
 * scripts and inspects. The copione functions load input records, box answers, clock values and
 * disk failures; the seam functions below consume them and record what the program did. Both sides
 * meet in the one object returned by S(), so an effect is visible to the test as soon as the call
 * returns. Disk steps come in through an observer registered during static initialisation, while
 * the files themselves stay real.
 */
#include "platform/scripted/copione.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/schermo_console.h"

namespace copione {
namespace {

// Everything a run can change lives here with its starting value, so that Azzera can reset it by
// assigning a fresh object. A field kept elsewhere would leak from one test into the next.
struct Stato {
  char schermo[Righe][Colonne];
  int x = 0, y = 0;
  std::string scritto;
  std::string titolo;
  int colonne = 0, righe = 0;
  uint32_t modo_input = 0x1f7;
  std::deque<RecordInput> input;
  struct Risposta {
    RispostaFinestra risposta;
    bool a_tempo;  // pressed dopo_ms after the box opened; else whenever the box takes keys
    uint32_t dopo_ms;
  };
  std::deque<Risposta> risposte;
  std::vector<Finestra> finestre;
  size_t inattese = 0;
  uint32_t aperte = 0;
  uint32_t ignora_ms = 0;
  std::vector<Bip> bips;
  uint32_t ms = 0;
  uint32_t passo = 0;
  int64_t utc = 0;
  std::vector<Apertura> aperture;
  std::vector<disco::Passo> passi;
  uint32_t guasti = 0;  // bit n: step n fails
  void (*all_uscita)() = nullptr;
  bool terminato = false;
  uint32_t codice = 0;
};

// The object is built on first use, so code that runs during static initialisation can already
// reach it.
Stato &S() {
  static Stato stato;
  return stato;
}

// Only its address matters: it gives a non-null handle that stays the same for the whole run.
char segnaposto_finestra;

// The virtual-key code and Shift state that a US keyboard gives a character.
void TastoDi(char c, uint16_t &vk, uint32_t &stato) {
  stato = 0;
  unsigned char u = static_cast<unsigned char>(c);
  if (std::isdigit(u)) {
    vk = VkCifra(c - '0');
  } else if (std::islower(u)) {
    vk = VkLettera(c);
  } else if (std::isupper(u)) {
    vk = VkLettera(c);
    stato = TastoShift;
  } else {
    switch (c) {
      case '+':
        vk = VkPiu;
        stato = TastoShift;
        break;
      case '=':
        vk = VkPiu;
        break;
      case '-':
        vk = VkMeno;
        break;
      case ':':
        vk = VkPuntoEVirgola;
        stato = TastoShift;
        break;
      case ' ':
        vk = VkSpazio;
        break;
      case '\r':
      // Both line endings map to the same key, but Digita still puts the original character in the
      // record.
      case '\n':
        vk = VkInvio;
        break;
      case '\b':
        vk = VkBackspace;
        break;
      default:
        // A character not listed here is still queued by Digita, with key code 0 and no Shift.
        vk = 0;
        break;
    }
  }
}

}  // namespace

ManigliaFinestra FinestraConsole() {
  return &segnaposto_finestra;
}

void Azzera() {
  S() = Stato{};
  // A fresh Stato has zero bytes in its cells, which RigaSenzaSpazi would not trim; an empty
  // screen has to be spaces.
  std::memset(S().schermo, ' ', sizeof(S().schermo));
}

char Cella(int x, int y) {
  if (x < 0 || x >= Colonne || y < 0 || y >= Righe) return '\0';
  return S().schermo[y][x];
}
std::string Riga(int y) {
  if (y < 0 || y >= Righe) return {};
  return std::string(S().schermo[y], Colonne);
}
std::string RigaSenzaSpazi(int y) {
  std::string r = Riga(y);
  // For "ab" followed by blanks the last other character is at 1, so erasing starts at 2. On a
  // blank row the search gives npos, and npos + 1 wraps to 0, which empties the string.
  r.erase(r.find_last_not_of(' ') + 1);
  return r;
}
std::string Schermo() {
  std::string tutto;
  for (int y = 0; y < Righe; ++y) {
    tutto += RigaSenzaSpazi(y);
    if (y + 1 < Righe) tutto += '\n';
  }
  return tutto;
}
int CursoreX() {
  return S().x;
}
int CursoreY() {
  return S().y;
}
const std::string &Scritto() {
  return S().scritto;
}
void SvuotaScritto() {
  S().scritto.clear();
}
const std::string &Titolo() {
  return S().titolo;
}
int DimensioneColonne() {
  return S().colonne;
}
int DimensioneRighe() {
  return S().righe;
}
uint32_t ModoInput() {
  return S().modo_input;
}
void ImpostaModoInput(uint32_t modo) {
  S().modo_input = modo;
}

void AggiungiRecord(const RecordInput &record) {
  S().input.push_back(record);
}
void PremiTasto(uint16_t codice_virtuale, char carattere, uint32_t stato, bool con_rilascio) {
  AggiungiRecord({EventoTastiera, 1, codice_virtuale, carattere, stato});
  if (con_rilascio) AggiungiRecord({EventoTastiera, 0, codice_virtuale, carattere, stato});
}
void Digita(const std::string &testo) {
  for (char c : testo) {
    uint16_t vk;
    uint32_t stato;
    TastoDi(c, vk, stato);
    PremiTasto(vk, c, stato);
  }
}
size_t RecordInAttesa() {
  return S().input.size();
}

void Rispondi(RispostaFinestra risposta) {
  // An untimed answer is never dropped by the ignore period and leaves the clock alone, since its
  // delay is 0.
  S().risposte.push_back({risposta, false, 0});
}
void Rispondi(RispostaFinestra risposta, uint32_t dopo_ms) {
  S().risposte.push_back({risposta, true, dopo_ms});
}
void Rispondi(std::initializer_list<RispostaFinestra> risposte) {
  for (RispostaFinestra r : risposte) Rispondi(r);
}
size_t RisposteInAttesa() {
  return S().risposte.size();
}
const std::vector<Finestra> &Finestre() {
  return S().finestre;
}
size_t FinestreInattese() {
  return S().inattese;
}
void SvuotaFinestre() {
  S().finestre.clear();
  S().inattese = 0;
}

const std::vector<Bip> &Bips() {
  return S().bips;
}
void SvuotaBips() {
  S().bips.clear();
}

void ImpostaMillisecondi(uint32_t ms) {
  S().ms = ms;
}
void AvanzaMillisecondi(uint32_t ms) {
  S().ms += ms;
}
uint32_t Millisecondi() {
  return S().ms;
}
void ImpostaSecondiUtc(int64_t secondi) {
  S().utc = secondi;
}
void ImpostaPassoAutomatico(uint32_t ms) {
  S().passo = ms;
}

const std::vector<disco::Passo> &PassiDisco() {
  return S().passi;
}
void SvuotaPassiDisco() {
  S().passi.clear();
}
void GuastaPasso(disco::Passo passo) {
  // Failures add up, one bit per step, and last until RiparaDisco or Azzera; the step's value must
  // stay below 32.
  S().guasti |= 1u << static_cast<unsigned>(passo);
}
void RiparaDisco() {
  S().guasti = 0;
}
const std::vector<Apertura> &Aperture() {
  return S().aperture;
}
bool Terminato() {
  return S().terminato;
}
uint32_t CodiceUscita() {
  return S().codice;
}
bool ChiusuraEsterna() {
  // The registered function stays in place after it runs, so a second call runs it again.
  if (S().all_uscita == nullptr) return false;
  S().all_uscita();
  return true;
}

}  // namespace copione

// ---------------------------------------------------------------------------------------------
// The seam.

using copione::S;

ManigliaFinestra Console_Finestra() {
  return copione::FinestraConsole();
}
void Console_ImpostaTitolo(const char *titolo) {
  S().titolo = titolo ? titolo : "";
}
void Console_ImpostaDimensioni(int32_t colonne, int32_t righe) {
  S().colonne = colonne;
  S().righe = righe;
}
uint32_t Console_LeggiModoInput() {
  return S().modo_input;
}
void Console_ImpostaModoInput(uint32_t modo) {
  S().modo_input = modo;
}

void Console_PosizionaCursore(int16_t x, int16_t y) {
  // A console refuses a position outside its buffer and leaves the cursor where it was.
  if (x < 0 || x >= copione::Colonne || y < 0 || y >= copione::Righe) return;
  S().x = x;
  S().y = y;
}

void Console_Scrivi(const char *testo, size_t lunghezza) {
  copione::Stato &s = S();
  // The raw bytes are kept as well as the screen, because scrolling and overwriting lose text
  // there.
  s.scritto.append(testo, lunghezza);
  schermo_console::Scrivi(s.schermo, s.x, s.y, testo, lunghezza, false);
}

uint32_t Console_EventiInAttesa() {
  return static_cast<uint32_t>(S().input.size());
}

// Never waits: an empty queue gives 0. With three records queued and massimo 2, it hands over two
// and leaves the third for the next call.
uint32_t Console_LeggiInput(RecordInput *destinazione, uint32_t massimo) {
  uint32_t n = 0;
  while (n < massimo && !S().input.empty()) {
    destinazione[n++] = S().input.front();
    S().input.pop_front();
  }
  return n;
}

RispostaFinestra Finestra_Mostra(TipoFinestra tipo, ManigliaFinestra proprietario,
                                 const char *titolo, const char *testo) {
  copione::Stato &s = S();
  ++s.aperte;
  const size_t scartati = s.input.size();
  // Keys queued before the box opened must not answer it, so they are thrown away and their number
  // goes into the box's record.
  s.input.clear();
  const uint32_t ignora = s.ignora_ms;
  // The ignore period serves one box, even a notice, and must be set again for the next.
  s.ignora_ms = 0;
  size_t ignorate = 0;
  RispostaFinestra risposta = RispostaFinestra::Nessuna;
  if (tipo == TipoFinestra::Avviso) {
    risposta = RispostaFinestra::Ok;  // a notice takes no scripted answer: it has one button
  } else {
    // Timed answers that fall inside the ignore period are lost, as early key presses would be.
    // With a period of 500, an answer at 200 is dropped and one at exactly 500 is accepted. An
    // untimed answer at the front ends the loop.
    while (!s.risposte.empty() && s.risposte.front().a_tempo &&
           s.risposte.front().dopo_ms < ignora) {
      s.risposte.pop_front();
      ++ignorate;
    }
    if (!s.risposte.empty()) {
      risposta = s.risposte.front().risposta;
      // The clock moves by the accepted answer's delay; dropped answers add nothing, as each delay
      // counts from the box's opening.
      s.ms += s.risposte.front().dopo_ms;
      s.risposte.pop_front();
    } else {
      // With no answer left, including when all were dropped, the box returns Nessuna and is
      // counted so that a test can notice it.
      ++s.inattese;
    }
  }
  s.finestre.push_back({tipo, proprietario, titolo ? titolo : "", testo ? testo : "", risposta,
                        ignora, ignorate, scartati});
  return risposta;
}

uint32_t Finestra_Aperte() {
  return S().aperte;
}
void Finestra_IgnoraTastiPer(uint32_t millisecondi) {
  S().ignora_ms = millisecondi;
}

void Processo_AllUscitaImposta(void (*salva)()) {
  S().all_uscita = salva;
}

void Suona(uint32_t frequenza, uint32_t durata) {
  S().bips.push_back({frequenza, durata});
}

void TerminaProcesso(uint32_t codice) {
  // The flag and code are stored before the throw, so they remain readable after the exception is
  // caught. The throw keeps control from returning to the caller, and the function registered for
  // exit is not run here.
  S().terminato = true;
  S().codice = codice;
  throw copione::UscitaProcesso{codice};
}

uint32_t Orologio_Millisecondi() {
  // Returns the time before the step is added: at 100 with a step of 16, successive calls give
  // 100, then 116. A nonzero step lets a loop that polls the clock finish.
  uint32_t ora = S().ms;
  S().ms += S().passo;
  return ora;
}
int64_t Orologio_SecondiUtc() {
  return S().utc;
}

namespace {

// Every step in the record (a run of writes as one), and the failures a test has asked for.
bool Registra(disco::Passo passo) {
  std::vector<disco::Passo> &passi = S().passi;
  if (passo != disco::Passo::Scrivi || passi.empty() || passi.back() != passo)
    passi.push_back(passo);
  // The step is recorded before this check, so a failing step also appears in PassiDisco; false
  // reports the failure to the caller.
  return (S().guasti & (1u << static_cast<unsigned>(passo))) == 0;
}

// The files are the real file system's, watched from the start of the run.
const bool osservatore_impostato = (disco::ImpostaOsservatore(Registra), true);

}  // namespace

void ApriFileAssociato(const char *comando, const char *nome_file) {
  // Nothing is launched; the request is only stored, with null pointers turned into empty strings.
  S().aperture.push_back({comando ? comando : "", nome_file ? nome_file : ""});
}
