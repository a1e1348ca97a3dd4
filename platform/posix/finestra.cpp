// Message boxes: a band across the middle of the screen, drawn over the program's text and
// taken away again when answered. The band is laid out in the part of the screen that the
// terminal shows, and laid out anew when the terminal is resized while it is open.
#include <termios.h>

#include <cstdint>
#include <cstring>

#include "platform/piattaforma.h"
#include "platform/posix/stato_terminale.h"
#include "platform/posix/terminale.h"

using terminale::stato;

namespace {

constexpr int RientroBox = 2;
constexpr int MassimoRigheTesto = terminale::Righe - 6;

struct Pulsante {
  const char *etichetta;
  char lettera;
  RispostaFinestra risposta;
  int colonna;  // where its label starts on the buttons' row
};

// Where the parts of an open box stand.
struct Disposizione {
  const char *inizi[MassimoRigheTesto];
  int lunghezze[MassimoRigheTesto];
  int righe_testo;
  int riga_titolo, prima_testo, riga_pulsanti;
};

char salvato[terminale::Righe][terminale::Colonne];  // the screen under the open box

void ScriviRiga(int y, int x, const char *testo, size_t n) {
  if (y < 0 || y >= terminale::Righe) return;
  for (size_t i = 0; i < n && x + static_cast<int>(i) < terminale::Colonne; ++i) {
    const unsigned char u = static_cast<unsigned char>(testo[i]);
    stato.schermo[y][x + i] = (u < 0x20 || u == 0x7F) ? ' ' : testo[i];
  }
}

void RigaPiena(int y, char c) {
  if (y >= 0 && y < terminale::Righe) std::memset(stato.schermo[y], c, terminale::Colonne);
}

// Breaks the text at its line ends, and a line wider than `larghezza` at its last blank.
int SpezzaTesto(const char *testo, int larghezza, const char *inizi[], int lunghezze[]) {
  int righe = 0;
  const char *p = testo;
  while (righe < MassimoRigheTesto) {
    const char *fine = p;
    while (*fine != '\0' && *fine != '\n' && *fine != '\r') ++fine;
    const char *riga = p;
    while (fine - riga > larghezza && righe < MassimoRigheTesto) {
      const char *taglio = riga + larghezza;
      while (taglio > riga && *taglio != ' ') --taglio;
      if (taglio == riga) taglio = riga + larghezza;
      inizi[righe] = riga;
      lunghezze[righe++] = static_cast<int>(taglio - riga);
      riga = *taglio == ' ' ? taglio + 1 : taglio;
    }
    if (righe == MassimoRigheTesto) break;
    inizi[righe] = riga;
    lunghezze[righe++] = static_cast<int>(fine - riga);
    if (*fine == '\0') break;
    p = fine + (fine[0] == '\r' && fine[1] == '\n' ? 2 : 1);
  }
  return righe;
}

// Puts the screen under the box back and draws the box, but for its buttons, in the rows and
// columns that the terminal shows. Rows: rule, caption, blank, text..., blank, buttons, rule.
void Disponi(Disposizione &d, const char *titolo, const char *testo) {
  std::memcpy(stato.schermo, salvato, sizeof salvato);
  const int visibili =
      stato.righe_terminale < terminale::Righe ? stato.righe_terminale : terminale::Righe;
  const int colonne =
      stato.colonne_terminale < terminale::Colonne ? stato.colonne_terminale : terminale::Colonne;
  const int larghezza = colonne - 2 * RientroBox > 8 ? colonne - 2 * RientroBox : 8;
  d.righe_testo = SpezzaTesto(testo, larghezza, d.inizi, d.lunghezze);
  if (d.righe_testo > visibili - 6) d.righe_testo = visibili - 6 > 1 ? visibili - 6 : 1;
  const int altezza = d.righe_testo + 6;
  const int alto = visibili > altezza ? (visibili - altezza) / 2 : 0;
  d.riga_titolo = alto + 1;
  d.prima_testo = alto + 3;
  d.riga_pulsanti = d.prima_testo + d.righe_testo + 1;
  for (int y = alto; y < alto + altezza; ++y) RigaPiena(y, ' ');
  RigaPiena(alto, '-');
  RigaPiena(alto + altezza - 1, '-');
  ScriviRiga(d.riga_titolo, RientroBox, titolo, std::strlen(titolo));
  for (int i = 0; i < d.righe_testo; ++i)
    ScriviRiga(d.prima_testo + i, RientroBox, d.inizi[i], static_cast<size_t>(d.lunghezze[i]));
}

void DisegnaPulsanti(int y, Pulsante pulsanti[], int n, int scelto) {
  RigaPiena(y, ' ');
  int x = RientroBox;
  for (int i = 0; i < n; ++i) {
    const size_t l = std::strlen(pulsanti[i].etichetta);
    ScriviRiga(y, x, i == scelto ? "[" : " ", 1);
    pulsanti[i].colonna = x + 1;
    ScriviRiga(y, x + 1, pulsanti[i].etichetta, l);
    ScriviRiga(y, x + 1 + static_cast<int>(l), i == scelto ? "]" : " ", 1);
    x += static_cast<int>(l) + 5;
  }
}

// The buttons of a box of this kind, in their order on the row; answers how many.
int PreparaPulsanti(TipoFinestra tipo, Pulsante (&pulsanti)[3]) {
  int n_pulsanti = 0;
  if (tipo == TipoFinestra::Avviso) {
    pulsanti[n_pulsanti++] = {"OK", 'O', RispostaFinestra::Ok, 0};
  } else {
    pulsanti[n_pulsanti++] = {"Yes", 'Y', RispostaFinestra::Si, 0};
    pulsanti[n_pulsanti++] = {"No", 'N', RispostaFinestra::No, 0};
    if (tipo == TipoFinestra::OffertaSalvataggio)
      pulsanti[n_pulsanti++] = {"Cancel", 'C', RispostaFinestra::Annulla, 0};
  }
  return n_pulsanti;
}

// An open box: its text, where its parts stand, its buttons and the focus.
struct Box {
  const char *titolo, *testo;
  Disposizione d;
  Pulsante pulsanti[3];
  int n_pulsanti;
  int scelto;  // the button that Enter and Space press
  int riga;    // the cursor's row: caption, a text line or the buttons
};

// Lays the box out, and has it read from its first text line.
void Ridisponi(Box &box) {
  Disponi(box.d, box.titolo, box.testo);
  box.riga = box.d.prima_testo;
}

// The buttons drawn with the chosen one marked, the cursor on the focus, and the screen shown.
void MostraFocus(Box &box) {
  DisegnaPulsanti(box.d.riga_pulsanti, box.pulsanti, box.n_pulsanti, box.scelto);
  stato.y = box.riga;
  stato.x = box.riga == box.d.riga_pulsanti ? box.pulsanti[box.scelto].colonna : RientroBox;
  terminale::Svuota();
}

// How the wait for a key ends.
enum class Attesa : uint8_t {
  Tasto,             // a key typed while the box is open
  Ridisposta,        // the terminal was resized: the box is laid out anew
  DimensioneGiusta,  // the size notice is open and the terminal no longer too small
  Finita             // the terminal is gone
};

// Waits for a key that answers the box (in `tasto`), following the terminal's resizes.
Attesa AttendiTasto(Box &box, uint32_t aperta_ms, uint32_t ignora, RecordInput &tasto) {
  for (;;) {
    // The box reads the keys typed while it is open.
    if (stato.decodificatore.Prossimo(tasto, terminale::Scaduto())) {
      // Dropped while the box ignores its first keys: timed by the arrival of their bytes.
      if (static_cast<int32_t>(stato.ultimo_byte_ms - aperta_ms) < static_cast<int32_t>(ignora))
        continue;
      return Attesa::Tasto;
    }
    if (stato.fine_input) return Attesa::Finita;
    terminale::Raccogli(stato.decodificatore.InSospeso() ? static_cast<int>(terminale::AttesaEscMs)
                                                         : 1000);
    if (terminale::ridimensionato) {
      terminale::AggiornaDimensione();
      if (stato.avviso_dimensione_aperto) {
        // This notice follows the size itself; no second one is due once it is answered.
        stato.verifica_dovuta = false;
        if (!terminale::TroppoPiccolo()) return Attesa::DimensioneGiusta;
        terminale::ComponiAvvisoDimensione();
      }
      // Laid out anew, read anew from its first text line.
      Ridisponi(box);
      return Attesa::Ridisposta;
    }
  }
}

// Which key answers what: the arrows and Tab move the focus, Enter and Space press the chosen
// button, Escape answers Cancel or OK where the box has one, a button's letter presses it.
// True when the key closes the box, with its answer in `risposta`.
bool RispondiAlTasto(const RecordInput &tasto, Box &box, RispostaFinestra &risposta) {
  const Disposizione &d = box.d;
  const Pulsante *pulsanti = box.pulsanti;
  const int n_pulsanti = box.n_pulsanti;
  int &scelto = box.scelto;
  int &riga = box.riga;
  bool chiusa = false;
  const bool ctrl = (tasto.stato_controllo & TastiCtrl) != 0;
  const bool shift = (tasto.stato_controllo & TastoShift) != 0;
  const int ultima_testo = d.prima_testo + d.righe_testo - 1;
  switch (tasto.codice_virtuale) {
    case VkSu:
      if (riga == d.riga_pulsanti)
        riga = ultima_testo;
      else if (riga > d.prima_testo)
        --riga;
      else
        riga = d.riga_titolo;
      break;
    case VkGiu:
      if (riga == d.riga_titolo)
        riga = d.prima_testo;
      else if (riga < ultima_testo)
        ++riga;
      else
        riga = d.riga_pulsanti;
      break;
    case VkSinistra:
      scelto = (scelto + n_pulsanti - 1) % n_pulsanti;
      riga = d.riga_pulsanti;
      break;
    case VkDestra:
      scelto = (scelto + 1) % n_pulsanti;
      riga = d.riga_pulsanti;
      break;
    case VkTab:
      scelto = (scelto + (shift ? n_pulsanti - 1 : 1)) % n_pulsanti;
      riga = d.riga_pulsanti;
      break;
    case VkInvio:
    case VkSpazio:
      risposta = pulsanti[scelto].risposta;
      chiusa = true;
      break;
    case VkEscape:
      for (int i = 0; i < n_pulsanti; ++i) {
        if (pulsanti[i].risposta == RispostaFinestra::Annulla ||
            pulsanti[i].risposta == RispostaFinestra::Ok) {
          risposta = pulsanti[i].risposta;
          chiusa = true;
        }
      }
      break;
    default:
      if (ctrl) break;
      for (int i = 0; i < n_pulsanti; ++i) {
        if (tasto.codice_virtuale == static_cast<uint16_t>(pulsanti[i].lettera)) {
          risposta = pulsanti[i].risposta;
          chiusa = true;
        }
      }
      break;
  }
  return chiusa;
}
}  // namespace

RispostaFinestra Finestra_Mostra(TipoFinestra tipo, ManigliaFinestra proprietario,
                                 const char *titolo, const char *testo) {
  (void)proprietario;
  terminale::Avvia();
  const uint32_t ignora = stato.ignora_ms;
  stato.ignora_ms = 0;
  if (!stato.terminale_ingresso || !stato.terminale_uscita || stato.fine_input)
    return RispostaFinestra::Nessuna;
  ++stato.finestre_aperte;
  // Only keys pressed from now on answer the box: what the terminal has delivered, what the
  // decoder holds and what waits for the program were typed before it.
  tcflush(stato.ingresso, TCIFLUSH);
  stato.decodificatore.Scarta();
  stato.coda_testa = stato.coda_n = 0;
  const uint32_t aperta_ms = terminale::AdessoMs();
  if (testo == nullptr) testo = "";
  if (titolo == nullptr) titolo = "";

  Box box{};
  box.titolo = titolo;
  box.testo = testo;
  box.n_pulsanti = PreparaPulsanti(tipo, box.pulsanti);

  std::memcpy(salvato, stato.schermo, sizeof salvato);
  const int salvato_x = stato.x, salvato_y = stato.y;
  Ridisponi(box);

  RispostaFinestra risposta = RispostaFinestra::Nessuna;
  for (;;) {
    MostraFocus(box);
    RecordInput tasto;
    const Attesa attesa = AttendiTasto(box, aperta_ms, ignora, tasto);
    if (attesa == Attesa::Ridisposta) continue;
    if (attesa == Attesa::DimensioneGiusta) {
      risposta = RispostaFinestra::Ok;
      break;
    }
    if (attesa == Attesa::Finita) break;  // the terminal is gone: the box answers nothing
    if (RispondiAlTasto(tasto, box, risposta)) break;
  }

  std::memcpy(stato.schermo, salvato, sizeof salvato);
  stato.x = salvato_x;
  stato.y = salvato_y;
  terminale::Svuota();
  return risposta;
}

uint32_t Finestra_Aperte() {
  return stato.finestre_aperte;
}

void Finestra_IgnoraTastiPer(uint32_t millisecondi) {
  stato.ignora_ms = millisecondi;
}
