// The console screen: the message buffer, the header, the fixed panel, the status lines and
// the board.
#include "clock/schermo.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "clock/aggiudicazione.h"
#include "clock/fuoco.h"
#include "clock/notazione.h"
#include "clock/orologio.h"
#include "position/posizione.h"

// One buffer serves both the status lines and the message boxes. Each text starts by setting
// InMessaggio to 0, then grows by appended pieces; starting another one destroys the first.
char messaggio[DimensioneMessaggio];
int32_t InMessaggio;

// Indexed by piece type, so the order must match the type numbers in the board codes.
const char CaratterePezzo[] = "pnbrqk";
// The index is 1 for the kingside right plus 2 for the queenside right.
const char *const stringa_diritti_arrocco[4] = {"none", "kingside only", "queenside only", "both"};
const char *const StringaRipetizioni[3] = {"is never verified before", "is identical to that after",
                                           "is identical to those after"};
const char *const StringaStatoOrologio[2] = {"clock stopped", "clock is running"};

namespace {

// Appends at InMessaggio and advances it by the characters actually stored. Once the buffer is
// full, InMessaggio rests on the terminator and later pieces add nothing.
__attribute__((format(printf, 1, 0))) void AccodaAMessaggio(const char *formato,
                                                            va_list argomenti) {
  // A count outside the buffer restarts the text from its beginning, which keeps the size passed
  // below at 1 or more.
  if (InMessaggio < 0 || InMessaggio >= DimensioneMessaggio) InMessaggio = 0;
  const int32_t spazio = DimensioneMessaggio - InMessaggio;
  const int scritti =
      std::vsnprintf(messaggio + InMessaggio, static_cast<size_t>(spazio), formato, argomenti);
  // vsnprintf answers the length the piece wanted; only what fitted is counted.
  if (scritti > 0) InMessaggio += scritti < spazio ? scritti : spazio - 1;
}

}  // namespace

void AggiungiAMessaggio(const char *formato, ...) {
  va_list argomenti;
  va_start(argomenti, formato);
  AccodaAMessaggio(formato, argomenti);
  va_end(argomenti);
}

// Shows the buffer as it stands, so the caller must have composed the text first.
RispostaFinestra MostraMessaggio(TipoFinestra tipo) {
  return Finestra_Mostra(tipo, Console_Finestra(), "Attention!", messaggio);
}

// Discards any text being composed. The arguments must not point into messaggio, which is
// rewritten while they are read.
void Avvisa(const char *formato, ...) {
  InMessaggio = 0;
  va_list argomenti;
  va_start(argomenti, formato);
  AccodaAMessaggio(formato, argomenti);
  va_end(argomenti);
  MostraMessaggio(TipoFinestra::Avviso);
}

namespace {

// Twelve lines, rows 2 to 13, at most 14 columns wide.
const char *const TestaCavallo[12] = {
    "      ^  ^",     "     / \\/ \\",  "    /      \\_", "   /  0      \\",
    "  /          |", " /___/|      |", "      |      |", "     /       |",
    "    /        |", "   |         |", "   |         |", " |===========|",
};

// The name in block letters, rows 4 to 8 from column 15: 30 pieces of two characters.
const char *const NomeInStampatello[5] = {
    "//||||\\\\  ||  ||  //||\\\\  ||||\\\\  ||||\\\\  ||  ||  ||  //||\\\\",
    "||    ||  ||  ||  ||  ||  ||  ||  ||  ||  ||  ||  ||  ||  ||",
    "||    ||  ||  ||  ||||||  ||  ||  ||||//  ||  ||  ||  ||  ||",
    "||  \\\\||  ||  ||  ||  ||  ||  ||  ||\\\\    ||  \\\\  //  ||  ||",
    "\\\\||||\\\\  \\\\||//  ||  ||  ||||//  ||  \\\\  ||    ||    \\\\||//",
};

// Zero or a negative count writes nothing, which StampaMessaggioCentrato relies on for texts wider
// than the screen. A count of 200 goes out as 80, 80 and 40.
void ScriviBlanks(int32_t quanti) {
  static const char blanks[] =
      "                                                                                ";
  while (quanti > 0) {
    const int32_t pezzo = quanti < 80 ? quanti : 80;
    Console_Scrivi(blanks, static_cast<size_t>(pezzo));
    quanti -= pezzo;
  }
}

char Maiuscola(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Writes a word with its first letter upper-cased, the rest through the format.
void ScriviConMaiuscola(const char *parola, const char *formato_resto) {
  // The word must not be empty, or parola + 1 would step past its terminator. The format takes the
  // rest as its single string: "command" with "%s =>" prints "Command =>".
  const char iniziale = Maiuscola(parola[0]);
  Console_Scrivi(&iniziale, 1);
  Console_Stampa(formato_resto, parola + 1);
}

// The notation of ply q as the status lines name it: move number and the move, "12.Nf3".
void AggiungiPly(int32_t q) {
  const char *notazione = q > 0 && q < PliMassimi ? ElencoStringaMossa[q] : "";
  // Both plies of a move share its number: ply 23 gives 22 / 2 + 1 = 12, and ply 24 gives 23 / 2 +
  // 1 = 12.
  AggiungiAMessaggio("%d.", (q - 1) / 2 + 1);
  AggiungiAMessaggio("%.8s", notazione);
}

}  // namespace

// The horse's head goes first, since its lines end in newlines and leave the cursor on row 14 for
// the rule; the name is then placed to its right by explicit positions.
void DisegnaIntestazione() {
  Console_ImpostaDimensioni(80, 44);
  gotoxy(0, 2);
  for (const char *linea : TestaCavallo) Console_Stampa("%s\n", linea);
  Console_ScriviTesto("  ");
  for (int i = 0; i < 76; ++i) Console_Scrivi("-", 1);
  Console_Scrivi("\n", 1);
  for (int32_t r = 0; r < 5; ++r) {
    gotoxy(15, 4 + r);
    Console_ScriviTesto(NomeInStampatello[r]);
  }
  InMessaggio = 0;
  AggiungiAMessaggio("%s", "CHESS CLOCK");
  // Centres the title in the 64 columns from 15: its 11 characters give 15 + 53 / 2 = column 41.
  gotoxy(15 + (64 - InMessaggio) / 2, 11);
  Console_ScriviTesto(messaggio);
}

void StampaPannelloPrincipale() {
  for (int32_t i = 0; i < 8; ++i) {
    gotoxy(27, y_scacchiera + i);
    Console_Stampa("%d", 8 - i);
  }
  gotoxy(30, y_scacchiera + 10);
  // The letters stand three columns apart from column 31, over the middle of the three-character
  // cells that StampaScacchiera prints from column 30.
  Console_ScriviTesto(" A  B  C  D  E  F  G  H");
  for (int32_t lato = 0; lato < 2; ++lato) {
    gotoxy(27, y_tempo[lato]);
    ScriviConMaiuscola(StringaColore[lato], "%s:");
  }
  gotoxy(27, y_comando);
  ScriviConMaiuscola("command", "%s =>");
  gotoxy(2, y_comando + 2);
  for (int i = 0; i < 76; ++i) Console_Scrivi("-", 1);
}

// Pads the text to the full 80 columns, so a shorter line wipes out a longer one printed before. A
// length of 31 gets 24 blanks before and 25 after. The cursor is left where the output ends;
// callers restore the focus themselves.
void StampaMessaggioCentrato(int32_t riga) {
  int32_t lunghezza = InMessaggio;
  if (lunghezza < 0 || lunghezza >= DimensioneMessaggio) lunghezza = 0;
  // A text longer than 80 makes this negative; no blanks are then written and the text starts at
  // column 0.
  const int32_t p = (80 - lunghezza) >> 1;
  gotoxy(0, riga);
  ScriviBlanks(p);
  // The text up to its terminator, never past the buffer.
  const void *fine = std::memchr(messaggio, '\0', DimensioneMessaggio - 1);
  const size_t testo = fine ? static_cast<size_t>(static_cast<const char *>(fine) - messaggio)
                            : DimensioneMessaggio - 1;
  // With an empty text, testo - 1 would wrap round to a huge length.
  if (testo > 0) {
    const char iniziale = Maiuscola(messaggio[0]);
    Console_Scrivi(&iniziale, 1);
    Console_Scrivi(messaggio + 1, testo - 1);
  }
  ScriviBlanks(80 - ((p > 0 ? p : 0) + lunghezza));
}

// Prints Cadenza as last composed, so ScriviCadenza must run first when the time parameters
// change.
void StampaCadenza() {
  InMessaggio = 0;
  AggiungiAMessaggio("%s: ", "time control.");
  AggiungiAMessaggio("%.*s", DimensioneCadenza, Cadenza);
  StampaMessaggioCentrato(y_cadenza);
}

void StampaDirittiArrocco() {
  const uint64_t info = InfoPosizione;
  // Bit 7 is the kingside right and bit 8 the queenside one; black's follow in bits 9 and 10. With
  // only bit 8 set the index is 2, "queenside only".
  const unsigned bianco = ((info >> 7) & 1) + 2 * ((info >> 8) & 1);
  const unsigned nero = ((info >> 9) & 1) + 2 * ((info >> 10) & 1);
  InMessaggio = 0;
  AggiungiAMessaggio("%s: ", "Castling rights");
  AggiungiAMessaggio("%s ", "white");
  AggiungiAMessaggio("%s, ", stringa_diritti_arrocco[bianco]);
  AggiungiAMessaggio("%s ", "black");
  AggiungiAMessaggio("%s", stringa_diritti_arrocco[nero]);
  StampaMessaggioCentrato(y_diritti_arrocco);
}

void StampaSemimosse() {
  InMessaggio = 0;
  AggiungiAMessaggio("%s: ", "plies");
  // At ply 0 no move has been made, so the part about the last one is left out.
  if (ContatoreMosse != 0) {
    AggiungiAMessaggio("%s ", "last");
    const char *ultima = ContatoreMosse < static_cast<uint64_t>(PliMassimi)
                             ? ElencoStringaMossa[ContatoreMosse]
                             : "";
    // The precision keeps the read within the eight bytes of a row.
    AggiungiAMessaggio("%.8s, ", ultima);
  }
  AggiungiAMessaggio("%s ", "reversable");
  // The count that never wraps, the one the 150-ply rule reads, not the 7-bit half-move clock.
  const int reversibili =
      ContatoreMosse < static_cast<uint64_t>(PliMassimi) ? PliReversibili[ContatoreMosse] : 0;
  AggiungiAMessaggio("%d, ", reversibili);
  AggiungiAMessaggio("%s ", "total");
  AggiungiAMessaggio("%d", static_cast<int>(ContatoreMosse));
  StampaMessaggioCentrato(y_semimosse);
}

void StampaMossaCorrente() {
  InMessaggio = 0;
  // An asterisk marks a game still open; any other result replaces the turn and the clock state
  // with the reason and the score.
  if (Result[0] == '*') {
    AggiungiAMessaggio("%s ", "move");
    // After 5 plies this gives 5 / 2 + 1 = 3, and the odd count makes it black's turn.
    AggiungiAMessaggio("%d, ", static_cast<int>(ContatoreMosse / 2 + 1));
    AggiungiAMessaggio("%s's turn", StringaColore[ContatoreMosse & 1]);
    AggiungiAMessaggio(", %s", StringaStatoOrologio[InMoto != 0 ? 1 : 0]);
  } else {
    AggiungiAMessaggio("%.*s: ", DimensioneCommentoRisultato, CommentoRisultato);
    AggiungiAMessaggio("%s ", "game adjudicated");
    AggiungiAMessaggio("( %.*s )", DimensioneResult, Result);
  }
  StampaMessaggioCentrato(y_mossa_corrente);
}

// For callers that change only this line: printing moves the cursor, so the focus is set again
// afterwards.
void RistampaMossaCorrente() {
  StampaMossaCorrente();
  ImpostaFocus();
}

// Reads what CercaRipetizioni last found, so that scan must already describe the position on the
// board.
void StampaRipetizioni() {
  InMessaggio = 0;
  AggiungiAMessaggio("%s ", "current position");
  // These may be left over from an earlier scan; each case below uses only the entries that its
  // count covers.
  const int32_t p0 = PosizioneRipetuta[0];
  const int32_t p1 = PosizioneRipetuta[1];
  switch (Ripetizioni) {
    case 0:
      AggiungiAMessaggio("%s", ContatoreMosse == 0 ? "is the initial one" : StringaRipetizioni[0]);
      break;
    case 1:
      if (p0 == 0) {
        AggiungiAMessaggio("%s", "is identical to initial one");
      } else {
        AggiungiAMessaggio("%s ", StringaRipetizioni[1]);
        AggiungiPly(p0);
      }
      break;
    default:
      // The scan runs backwards, so p1 is the earlier ply and only it can be 0 here. The earlier
      // match is named first: matches at plies 4 and 0 give the initial position and then the move
      // of ply 4, numbered 2.
      if (p1 == 0) {
        AggiungiAMessaggio("%s ", "is identical to initial one and to that after");
        AggiungiPly(p0);
      } else {
        AggiungiAMessaggio("%s ", StringaRipetizioni[2]);
        AggiungiPly(p1);
        AggiungiAMessaggio(" %s ", "and");
        AggiungiPly(p0);
      }
      break;
  }
  StampaMessaggioCentrato(y_ripetizioni);
}

// Row 0 is the eighth rank, in line with the rank digits of StampaPannelloPrincipale.
void StampaScacchiera() {
  for (int32_t r = 0; r < 8; ++r) {
    gotoxy(30, y_scacchiera + r);
    for (int32_t f = 0; f < 8; ++f) {
      const unsigned codice = PezzoIn[r * 8 + f];
      // Tested before decoding, because the code of an empty square describes no piece.
      if (codice == CasaVuota) {
        Console_ScriviTesto(" - ");
        continue;
      }
      // The type sits above bit 4, and a clear bit 4 means a capital letter: 0x60 is type 3 and
      // prints 'R', while 0x70 prints 'r'.
      const unsigned tipo = codice >> 5;
      char lettera = tipo < 6 ? CaratterePezzo[tipo] : '?';
      if ((codice & 0x10) == 0) lettera = Maiuscola(lettera);
      Console_Stampa(" %c ", lettera);
    }
  }
}

// Recomputes nothing: the reversible count, the repetitions and the result must be up to date
// before the call. The focus is set once, after the last print.
void StampaPosizione() {
  StampaDirittiArrocco();
  StampaSemimosse();
  StampaRipetizioni();
  StampaMossaCorrente();
  StampaScacchiera();
  ImpostaFocus();
}
