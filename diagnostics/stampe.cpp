// Debug printers and the self-check of the precombined keys.

#include <cstdio>

#include "clock/chiaroscuro.h"
#include "clock/interprete.h"
#include "clock/scrittura.h"
#include "diagnostics/diagnostica.h"
#include "makemove/fai_mossa.h"
#include "platform/piattaforma.h"
#include "takeback/ritira_mossa.h"

namespace {

// The range test comes before the lookup, so a sentinel or stray value prints the "unknown" text
// instead of indexing StringaPezzo outside the kinds 0 to Re.
void StampaNomePezzo(int8_t valore) {
  if (valore == ValoreSconosciuto || valore < 0 || valore > Re)
    Console_ScriviTesto("valore sconosciuto");
  else
    Console_ScriviTesto(StringaPezzo[valore]);
}

void StampaColonna(int8_t valore) {
  if (valore == ValoreSconosciuto || valore < 0 || valore > 7)
    Console_ScriviTesto("valore sconosciuto");
  else
    Console_Stampa("%c", 'a' + valore);
}

// Rows count down from the top of the board: row 0 prints as 8 and row 7 as 1.
void StampaRiga(int8_t valore) {
  if (valore == ValoreSconosciuto || valore < 0 || valore > 7)
    Console_ScriviTesto("valore sconosciuto");
  else
    Console_Stampa("%d", 8 - valore);
}

void Errore(const char *testo) {
  Console_ScriviTesto(testo);
  Console_ScriviTesto("\n");
}

}  // namespace

// Prints the shared DettagliMossa record. A field still holding ValoreSconosciuto comes out as
// "valore sconosciuto", so a partly filled record can be printed too.
void ScriviDettagliMossa() {
  Console_ScriviTesto("\ntipo pezzo: ");
  StampaNomePezzo(DettagliMossa.tipo_pezzo);
  Console_ScriviTesto("\ntipo promozione: ");
  StampaNomePezzo(DettagliMossa.tipo_promozione);
  Console_ScriviTesto("\ncolonna partenza: ");
  StampaColonna(DettagliMossa.colonna_partenza);
  Console_ScriviTesto("\nriga partenza: ");
  StampaRiga(DettagliMossa.riga_partenza);
  Console_ScriviTesto("\ncolonna destinazione: ");
  StampaColonna(DettagliMossa.colonna_destinazione);
  Console_ScriviTesto("\nriga destinazione: ");
  StampaRiga(DettagliMossa.riga_destinazione);
  Console_ScriviTesto("\n");
}

// Decodes a piece code: bits 5 to 7 give the kind, bit 4 the colour. Code 0x30 gives kind 1,
// black, then the bit picture.
void StampaBitmapPezzo(uint8_t codice) {
  if (codice == CasaVuota) {
    Console_ScriviTesto("nessun pezzo\t");
  } else {
    const unsigned tipo = codice >> 5;
    const char *colore = (codice & 0x10) ? "nero" : "bianco";
    // Kinds 6 and 7 have no name: their number stands in.
    if (tipo <= Re)
      Console_Stampa("%s %s\t", StringaPezzo[tipo], colore);
    else
      Console_Stampa("tipo %u %s\t", tipo, colore);
  }
  // Exactly full: 8 bits, 2 tabs, the newline and the terminator make 12.
  char bit[12];
  int k = 0;
  // Lowest bit first, with tabs setting the colour bit apart from the low four bits and the kind.
  // 0x30 reads ____, O, O__.
  for (int b = 0; b < 8; ++b) {
    if (b == 4 || b == 5) bit[k++] = '\t';
    bit[k++] = (codice >> b) & 1 ? 'O' : '_';
  }
  bit[k++] = '\n';
  bit[k] = '\0';
  Console_ScriviTesto(bit);
}

void StampaMosseGenerate() {
  // Through the program's one file writer; a failure is told on the console, in Italian, as
  // every developer output is.
  FileInScrittura file;
  if (!ApriInScrittura(file, "dibag.txt", "impossibile creare dibag.txt\n", DoveAvviso::Console))
    return;
  // FineMosseGenerate is one past the last move; an empty list leaves an empty file.
  for (const Mossa *p = BufferMosseGenerate; p < FineMosseGenerate; ++p) {
    const Mossa m = *p;
    const uint64_t tipo = tipo_mossa(m);
    ScriviInFile(file, "%s %s %s\n", tipo < NumeroTipiMossa ? StringaTipoMossa[tipo] : "?",
                 StringaCasa[casa_partenza(m)], StringaCasa[casa_destinazione(m)]);
  }
  ChiudiScrittura(file);
}

// Written as a C++ literal with its suffix, ready to paste into source.
void StampaEsadecimale(uint64_t valore) {
  Console_Stampa("0x%sull", str_esadecimale(valore));
}

// Recomputes each precombined key by XOR from the single piece-on-square keys. A mismatch prints
// its number and the check goes on, so silence means agreement.
void ControllaChiaviHash() {
  // White double steps, indexed by landing square: s = 36 (e4) pairs with 52 (e2).
  for (Casa s = 32; s <= 39; ++s) {
    if (HashSpostaPedone2In[s] != (hash_pedone_bianco_in[s + 16] ^ hash_pedone_bianco_in[s]))
      Errore("errore1");
    // Indexed by the square of the pawn taken: white leaves 36, black lands on 44. The capturing
    // pawn's starting square is not in this key.
    if (HashCatturaEnpassantIn[s] != (hash_pedone_bianco_in[s] ^ hash_pedone_nero_in[s + 8]))
      Errore("errore2");
  }
  // The mirror for Black: 28 (e5) pairs with 12 (e7), and White's en passant capture lands on 20.
  for (Casa s = 24; s <= 31; ++s) {
    if (HashSpostaPedone2In[s] != (hash_pedone_nero_in[s - 16] ^ hash_pedone_nero_in[s]))
      Errore("errore3");
    if (HashCatturaEnpassantIn[s] != (hash_pedone_nero_in[s] ^ hash_pedone_bianco_in[s - 8]))
      Errore("errore4");
  }
  // Single steps by landing square. The last rank is left out, since a pawn arriving there
  // promotes.
  for (Casa s = 8; s <= 47; ++s)
    if (HashSpostaPedone_bianco_in[s] != (hash_pedone_bianco_in[s + 8] ^ hash_pedone_bianco_in[s]))
      Errore("errore5");
  for (Casa s = 16; s <= 55; ++s)
    if (HashSpostaPedone_nero_in[s] != (hash_pedone_nero_in[s - 8] ^ hash_pedone_nero_in[s]))
      Errore("errore6");
  // Castling moves two pieces, so four keys combine: here king 60 to 62 and rook 63 to 61.
  if (HashArrocco[0] != (hash_re_bianco_in[60] ^ hash_re_bianco_in[62] ^ hash_torre_bianco_in[63] ^
                         hash_torre_bianco_in[61]))
    Errore("errore11");
  if (HashArrocco[1] != (hash_re_bianco_in[60] ^ hash_re_bianco_in[58] ^ hash_torre_bianco_in[56] ^
                         hash_torre_bianco_in[59]))
    Errore("errore12");
  if (HashArrocco[2] !=
      (hash_re_nero_in[4] ^ hash_re_nero_in[6] ^ hash_torre_nero_in[7] ^ hash_torre_nero_in[5]))
    Errore("errore13");
  if (HashArrocco[3] !=
      (hash_re_nero_in[4] ^ hash_re_nero_in[2] ^ hash_torre_nero_in[0] ^ hash_torre_nero_in[3]))
    Errore("errore14");
}
