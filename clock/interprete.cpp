// The command interpreter: the hidden "cs" command, the loose algebraic move reader, matching
// against the legal-move list and making the one move that fits.
#include "clock/interprete.h"

#include <cstdio>
#include <cstring>

#include "clock/aggiudicazione.h"
#include "clock/campo_comando.h"
#include "clock/file_partita.h"
#include "clock/chiaroscuro.h"
#include "clock/notazione.h"
#include "clock/orologio.h"
#include "clock/schermo.h"
#include "makemove/fai_mossa.h"
#include "position/posizione.h"
#include "takeback/ritira_mossa.h"

// State shared by the three steps of a move: LeggiDettagliMossaDaComando fills it,
// LeggiComeAlfiere may change its reading, TrovaMossaCompatibile matches with it. A field left at
// ValoreSconosciuto accepts every value.
StrutturaDettagliMossa DettagliMossa;

// The order matters: for a capital letter the index less 15 is the piece code, from N (16 - 15 =
// 1) up to K (20 - 15 = 5).
const char CaratteriUtili[] = "12345678abcdefghNBRQK0";
// B is absent here, and b from the next table, because the case of that letter carries meaning: B
// is the bishop, b the file until the reading is revised.
const char ColonnaInMaiuscolo[] = "ACDEFGH";
const char PezzoInMinuscolo[] = "nrqk";
const char Oo[] = "Oo";

namespace {

bool LetteraOCifra(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// strchr would also find the terminator; only real characters of the table count.
int IndiceIn(const char *tabella, char c) {
  for (int i = 0; tabella[i] != '\0'; ++i)
    if (tabella[i] == c) return i;
  return -1;
}

// True for texts such as "bc4" or "bf3", where the b may be a pawn's file or a bishop typed in
// lower case.
bool LetturaPedoneDallaColonnaB() {
  const StrutturaDettagliMossa &d = DettagliMossa;
  return d.tipo_pezzo == Pedone && d.colonna_partenza == 1 &&
         d.riga_partenza == ValoreSconosciuto && d.colonna_destinazione != ValoreSconosciuto &&
         d.riga_destinazione != ValoreSconosciuto;
}

bool ColonneAdiacenti(int a, int b) {
  return a - b == 1 || b - a == 1;
}

void LeggiComeAlfiere() {
  DettagliMossa.tipo_pezzo = Alfiere;
  DettagliMossa.colonna_partenza = ValoreSconosciuto;
}

}  // namespace

// Reduces the typed text to at most five significant characters, then decides by their pattern of
// files and ranks. Answers 0 when no pattern fits; legality is not looked at here.
int32_t LeggiDettagliMossaDaComando() {
  StrutturaDettagliMossa &d = DettagliMossa;
  d.tipo_pezzo = d.tipo_promozione = d.colonna_partenza = d.riga_partenza = d.colonna_destinazione =
      d.riga_destinazione = ValoreSconosciuto;

  char tenuti[5];
  int n = 0;
  int zeri = 0;
  for (const char *p = comando; *p != '\0'; ++p) {
    char c = *p;
    // Separators and signs drop out, so "N-f3", "Nxf3+" and "Nf3" read alike.
    if (!LetteraOCifra(c) || c == 'x' || c == 'X') continue;
    if (IndiceIn(ColonnaInMaiuscolo, c) >= 0)
      c = static_cast<char>(c - 'A' + 'a');
    else if (IndiceIn(PezzoInMinuscolo, c) >= 0)
      c = static_cast<char>(c - 'a' + 'A');
    else if (IndiceIn(Oo, c) >= 0)
      c = '0';
    if (IndiceIn(CaratteriUtili, c) < 0) return 0;
    // Five is the longest form, as in "Ng1f3" or "e7e8Q"; a sixth character would overrun tenuti.
    if (n == 5) return 0;
    tenuti[n++] = c;
    if (c == '0') ++zeri;
  }
  if (n < 2) return 0;

  if (zeri > 0) {
    if (zeri != n || n > 3) return 0;
    d.tipo_pezzo = Re;
    d.colonna_partenza = 4;
    // Two zeros send the king to file g (6), three to file c (2). The rank stays unknown, so the
    // same text serves both colours.
    d.colonna_destinazione = n == 2 ? 6 : 2;
    return 1;
  }

  int inizio = 0;
  int fine = n;
  if (tenuti[0] >= 'A' && tenuti[0] <= 'Z') {
    d.tipo_pezzo = static_cast<int8_t>(IndiceIn(CaratteriUtili, tenuti[0]) - 15);
    inizio = 1;
  } else if (tenuti[n - 1] >= 'A' && tenuti[n - 1] <= 'Z') {
    d.tipo_promozione = static_cast<int8_t>(IndiceIn(CaratteriUtili, tenuti[n - 1]) - 15);
    fine = n - 1;
  }
  const int resto = fine - inizio;
  // These bounds also keep the loop below inside valore and cifra.
  if (resto < 2 || resto > 4) return 0;

  int8_t valore[4];
  bool cifra[4];
  for (int i = 0; i < resto; ++i) {
    char c = tenuti[inizio + i];
    if (c >= '1' && c <= '8') {
      // Rows count from the eighth rank down: '8' gives 0 and '1' gives 7, the same numbering as
      // square >> 3 in TrovaMossaCompatibile. So "e4" is column 4, row 4, square 36.
      valore[i] = static_cast<int8_t>('8' - c);
      cifra[i] = true;
    } else if (c >= 'a' && c <= 'h') {
      valore[i] = static_cast<int8_t>(c - 'a');
      cifra[i] = false;
    } else {
      // A second capital ends here: in "Ne8Q" the N was taken as the piece, so the Q is still
      // among the squares.
      return 0;
    }
  }

  const bool pezzo_dato = d.tipo_pezzo != ValoreSconosciuto;
  if (resto == 2 && !cifra[0] && !cifra[1]) {
    // Two files alone, as in "ed", can only be a pawn capture, hence the neighbouring files and no
    // piece letter.
    if (pezzo_dato || !ColonneAdiacenti(valore[0], valore[1])) return 0;
    d.tipo_pezzo = Pedone;
    d.colonna_partenza = valore[0];
    d.colonna_destinazione = valore[1];
  } else if (resto == 2 && !cifra[0] && cifra[1]) {
    d.colonna_destinazione = valore[0];
    d.riga_destinazione = valore[1];
  } else if (resto == 3 && !cifra[0] && !cifra[1] && cifra[2]) {
    d.colonna_partenza = valore[0];
    d.colonna_destinazione = valore[1];
    d.riga_destinazione = valore[2];
  } else if (resto == 3 && cifra[0] && !cifra[1] && cifra[2]) {
    d.riga_partenza = valore[0];
    d.colonna_destinazione = valore[1];
    d.riga_destinazione = valore[2];
  } else if (resto == 4 && !cifra[0] && cifra[1] && !cifra[2] && cifra[3]) {
    d.colonna_partenza = valore[0];
    d.riga_partenza = valore[1];
    d.colonna_destinazione = valore[2];
    d.riga_destinazione = valore[3];
    return 1;  // with both squares the piece stays open
  } else {
    return 0;
  }
  if (d.tipo_pezzo == ValoreSconosciuto) d.tipo_pezzo = Pedone;
  return 1;
}

// Answers the move only when exactly one in the list fits. No match and several matches both give
// 0, so an ambiguous text never picks a move by list order.
uint64_t TrovaMossaCompatibile() {
  const StrutturaDettagliMossa &d = DettagliMossa;
  Mossa trovata = 0;
  int concordi = 0;
  for (const Mossa *p = BufferMosseGenerate; p < FineMosseGenerate; ++p) {
    const Mossa m = *p;
    const int da = static_cast<int>(casa_partenza(m));
    const int a = static_cast<int>(casa_destinazione(m));
    const uint64_t tipo = tipo_mossa(m);
    if (d.tipo_pezzo != ValoreSconosciuto && d.tipo_pezzo != TipoPezzoMossa[tipo]) continue;
    if (d.colonna_partenza != ValoreSconosciuto && d.colonna_partenza != (da & 7)) continue;
    if (d.riga_partenza != ValoreSconosciuto && d.riga_partenza != (da >> 3)) continue;
    if (d.colonna_destinazione != ValoreSconosciuto && d.colonna_destinazione != (a & 7)) continue;
    if (d.riga_destinazione != ValoreSconosciuto && d.riga_destinazione != (a >> 3)) continue;
    if (d.tipo_promozione != ValoreSconosciuto) {
      if (d.tipo_promozione != TipoPromozioneMossa[tipo]) continue;
    } else if (TipoPromozioneMossa[tipo] != 255 && TipoPromozioneMossa[tipo] != Donna) {
      continue;
    }
    trovata = m;
    ++concordi;
  }
  return concordi == 1 ? trovata : 0;
}

// Needs DettagliMossa already filled. A leading b is tried as a pawn first and as a bishop second:
// "bc4" is the pawn capture if that is legal, else the bishop move. In "bf3" the files are not
// adjacent, so it goes straight to the bishop.
uint64_t FaiMossaInComando() {
  if (LetturaPedoneDallaColonnaB() &&
      !ColonneAdiacenti(DettagliMossa.colonna_partenza, DettagliMossa.colonna_destinazione))
    LeggiComeAlfiere();
  Mossa mossa = TrovaMossaCompatibile();
  if (mossa == 0) {
    // Once the reading is a bishop's this test fails, so the second search is not repeated.
    if (!LetturaPedoneDallaColonnaB()) return 0;
    LeggiComeAlfiere();
    mossa = TrovaMossaCompatibile();
    if (mossa == 0) return 0;
  }
  if (FaiMossa(mossa) == 0) return 0;
  // The counter is read after FaiMossa, hence the step back: a counter of 1 gives 0, white's index
  // in FuocoTempo.
  if (InMoto == 1) PremiOrologio(static_cast<int32_t>((ContatoreMosse - 1) & 1));
  return mossa;
}

void InterpretaComando() {
  if (std::strcmp(comando, "cs") == 0) {
    StampaChiaroScuro();
    return;
  }
  // The text is parsed before the adjudication is touched, so a mistyped command leaves the result
  // alone.
  if (LeggiDettagliMossaDaComando() == 0) {
    Avvisa("'%s' - is not a valid command", comando);
    return;
  }
  // The per-ply stacks and the notation list end at ply 511: refuse before anything changes.
  if (ContatoreMosse + 1 >= static_cast<uint64_t>(PliMassimi)) {
    Avvisa("the game has reached its longest length: no further move can be made.");
    return;
  }
  bool revocata = false;
  if (Result[0] != '*') {
    // Refusing keeps the recorded result, and no move is tried.
    if (dom_AggiudicataModificaCMQ() == RispostaFinestra::No) return;
    RevocaAggiudicazione();
    revocata = true;
  }
  const Mossa mossa = FaiMossaInComando();
  if (mossa != 0) {
    PartitaNonSalvata = true;
    AnnotaMossa(mossa);
    StampaPosizione();
    Suona(3000, 5);
    return;
  }
  // The adjudication was cleared although no move was made: the status lines must say so.
  if (revocata) StampaPosizione();
  Avvisa("'%s' - is not a legal move", comando);
}
