// The consistency check: what the lists and king squares say the rest of the board model must
// hold, and every disagreement as a line of the report.

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "clock/schermo.h"
#include "diagnostics/diagnostica.h"
#include "makemove/fai_mossa.h"
#include "platform/piattaforma.h"

// The index is (8 - rank) * 8 + file, with file a as 0: e4 is 4 * 8 + 4 = 36.
const char *const StringaCasa[64] = {
    "a8", "b8", "c8", "d8", "e8", "f8", "g8", "h8", "a7", "b7", "c7", "d7", "e7", "f7", "g7", "h7",
    "a6", "b6", "c6", "d6", "e6", "f6", "g6", "h6", "a5", "b5", "c5", "d5", "e5", "f5", "g5", "h5",
    "a4", "b4", "c4", "d4", "e4", "f4", "g4", "h4", "a3", "b3", "c3", "d3", "e3", "f3", "g3", "h3",
    "a2", "b2", "c2", "d2", "e2", "f2", "g2", "h2", "a1", "b1", "c1", "d1", "e1", "f1", "g1", "h1",
};
const char *const StringaPezzo[6] = {"Pedone", "Cavallo", "Alfiere", "Torre", "Donna", "Re"};

StrutturaReportControllo ReportControlloPosizione;

namespace {

// A corrupt list may name no square at all; the report says so instead of reading past tables.
const char *NomeCasa(Casa s) {
  return s < 64 ? StringaCasa[s] : "fuori scacchiera";
}

// Appends one finding at the end of the text; what does not fit in 4095 characters is cut.
__attribute__((format(printf, 1, 2))) void AggiungiAlReport(const char *formato, ...) {
  StrutturaReportControllo &r = ReportControlloPosizione;
  // The room includes the terminator, so with 1 left no character fits.
  const int32_t spazio = DimensioneTestoReport - r.LunghezzaReport;
  if (spazio <= 1) return;
  va_list argomenti;
  va_start(argomenti, formato);
  int scritti =
      std::vsnprintf(r.TestoReport + r.LunghezzaReport, size_t(spazio), formato, argomenti);
  va_end(argomenti);
  if (scritti < 0) return;
  // vsnprintf answers the uncut length. With 10 bytes left and a finding of 30 characters, 9 are
  // stored and the length must grow by 9, or the next piece would start beyond the terminator.
  if (scritti >= spazio) scritti = spazio - 1;
  r.LunghezzaReport += scritti;
}

// Takes the piece list as the reference: its entries are checked against the board array, then the
// bitmap rebuilt from them against the stored ones. The hash and occupancy sums are only added to
// here; ControllaPosizione compares them once all lists and kings are in.
template <Colore C, TipoPezzo K>
void ControllaLista(const char *nome) {
  StrutturaReportControllo &r = ReportControlloPosizione;
  const Casa *lista = ListaPezzi<C, K>();
  const uint64_t *chiavi = HashPezzo<C, K>();
  // The length comes from the material count. If that is too low, the entries past it go unread,
  // and their squares show up as a difference between btm and the stored bitmap.
  uint64_t conta = ContaPezzi(MaterialeDi<C>(), K);
  // A count beyond the list's room is read only as far as the list goes.
  if (conta > CapacitaLista[K]) conta = CapacitaLista[K];
  Bitmap btm = 0;
  Casa s = NessunaCasa;
  for (uint64_t i = 0; i < conta; ++i) {
    s = lista[i];
    // A square of 64 or more would shift past the bitmap's width and index outside the tables, so
    // the entry is reported and left out of the sums.
    if (s >= 64) {
      AggiungiAlReport("%s in %s\n", nome, NomeCasa(s));
      continue;
    }
    btm |= Bitmap(1) << s;
    // The board code carries the piece's place in its list: the entry at index 2 must be found on
    // the board as the base code plus 2. A square listed twice is therefore caught here, because
    // one code cannot match both indices, even though the two entries cancel out in the XOR sums
    // below.
    if (PezzoIn[s] != CodiceDi(K, C) + i) AggiungiAlReport("%s in %s\n", nome, NomeCasa(s));
    r.ChiaveHashRicalcolata ^= chiavi[s];
    r.OccupazioneRicalcolata ^= Bitmap(1) << s;
    if constexpr (K == Pedone) r.HashPedoniRicalcolata ^= chiavi[s];
  }
  // With an empty list no entry was taken: the message then names no square.
  if (BtmPezzi<C, K>() != btm)
    AggiungiAlReport("(BitmapMioPezzo != btm) %s in %s\n", nome,
                     conta ? NomeCasa(s) : "nessuna casa");
  // Only containment is tested, because the colour's bitmap also covers its other kinds of piece.
  if ((BtmColore<C>() & btm) != btm)
    AggiungiAlReport("((BitmapMieiPezzi&btm) != btm) %s in %s\n", nome,
                     conta ? NomeCasa(s) : "nessuna casa");
}

// The king has a single square instead of a list, so its code is compared without an index. The
// colour's castling rights are added to the hash here as well, one key for each right held.
template <Colore C>
void ControllaRe(const char *nome) {
  StrutturaReportControllo &r = ReportControlloPosizione;
  const Casa re = CasaRe<C>();
  // An invalid square ends the check before it can be used as an index or shift; the king and its
  // rights then add nothing to the sums.
  if (re >= 64) {
    AggiungiAlReport("(PezzoIn[CasaMioRe] != MioRe) - %s in %s\n", nome, NomeCasa(re));
    return;
  }
  if (PezzoIn[re] != CodiceDi(Re, C))
    AggiungiAlReport("(PezzoIn[CasaMioRe] != MioRe) - %s in %s\n", nome, NomeCasa(re));
  if (!(BtmColore<C>() & (Bitmap(1) << re)))
    AggiungiAlReport("(!(BitmapMieiPezzi & (1ull<<CasaMioRe))) %s in %s\n", nome, NomeCasa(re));
  r.ChiaveHashRicalcolata ^= HashPezzo<C, Re>()[re];
  const uint64_t corto = ArroccoCortoDi(C), lungo = ArroccoLungoDi(C);
  if (InfoPosizione & corto) r.ChiaveHashRicalcolata ^= ChiaveDiritto(corto);
  if (InfoPosizione & lungo) r.ChiaveHashRicalcolata ^= ChiaveDiritto(lungo);
  r.OccupazioneRicalcolata ^= Bitmap(1) << re;
}

}  // namespace

// This and the eleven routines after it add to the shared report without clearing it. Called
// outside ControllaPosizione, they continue from whatever sums and text it already holds.
void ControllaPosizione_pedone_bianco() {
  ControllaLista<Bianco, Pedone>("ControllaPosizione_pedone_bianco");
}
void ControllaPosizione_cavallo_bianco() {
  ControllaLista<Bianco, Cavallo>("ControllaPosizione_cavallo_bianco");
}
void ControllaPosizione_alfiere_bianco() {
  ControllaLista<Bianco, Alfiere>("ControllaPosizione_alfiere_bianco");
}
void ControllaPosizione_torre_bianco() {
  ControllaLista<Bianco, Torre>("ControllaPosizione_torre_bianco");
}
void ControllaPosizione_donna_bianco() {
  ControllaLista<Bianco, Donna>("ControllaPosizione_donna_bianco");
}
void ControllaPosizione_re_bianco() {
  ControllaRe<Bianco>("ControllaPosizione_re_bianco");
}
void ControllaPosizione_pedone_nero() {
  ControllaLista<Nero, Pedone>("ControllaPosizione_pedone_nero");
}
void ControllaPosizione_cavallo_nero() {
  ControllaLista<Nero, Cavallo>("ControllaPosizione_cavallo_nero");
}
void ControllaPosizione_alfiere_nero() {
  ControllaLista<Nero, Alfiere>("ControllaPosizione_alfiere_nero");
}
void ControllaPosizione_torre_nero() {
  ControllaLista<Nero, Torre>("ControllaPosizione_torre_nero");
}
void ControllaPosizione_donna_nero() {
  ControllaLista<Nero, Donna>("ControllaPosizione_donna_nero");
}
void ControllaPosizione_re_nero() {
  ControllaRe<Nero>("ControllaPosizione_re_nero");
}

void ControllaPosizione(int32_t dopo_ritira) {
  StrutturaReportControllo &r = ReportControlloPosizione;
  // The XOR sums must start from zero, and a zero length is what tells callers that nothing was
  // found.
  std::memset(&r, 0, sizeof r);

  ControllaPosizione_pedone_bianco();
  ControllaPosizione_cavallo_bianco();
  ControllaPosizione_alfiere_bianco();
  ControllaPosizione_torre_bianco();
  ControllaPosizione_donna_bianco();
  ControllaPosizione_re_bianco();
  ControllaPosizione_pedone_nero();
  ControllaPosizione_cavallo_nero();
  ControllaPosizione_alfiere_nero();
  ControllaPosizione_torre_nero();
  ControllaPosizione_donna_nero();
  ControllaPosizione_re_nero();

  // ElencoMosse has 513 entries; a ply counter past them has no last move to read.
  const uint64_t ply = ContatoreMosse;
  // The en passant key is chosen by the destination square of the last move made, so the check
  // relies on ElencoMosse still holding that move at the current ply.
  if ((InfoPosizione & permesso_enpassant) && ply < 513)
    r.ChiaveHashRicalcolata ^= HashPermessoEnpassantIn[casa_destinazione(ElencoMosse[ply])];

  if (r.ChiaveHashRicalcolata != ChiaveHash) AggiungiAlReport("chiave hash scorretta\n");
  if (r.HashPedoniRicalcolata != HashPedoni) AggiungiAlReport("hash pedoni scorretta\n");
  // The reverse of the list checks: those find listed pieces missing from the board, this finds
  // occupied squares that the lists and kings do not account for.
  for (Casa s = 0; s < 64; ++s)
    if (!(r.OccupazioneRicalcolata & (Bitmap(1) << s)) && PezzoIn[s] != CasaVuota)
      AggiungiAlReport("nella casa %s non dovrebbe esserci %d\n", StringaCasa[s],
                       int(PezzoIn[s] >> 5));

  // A clean position prints nothing. After a finding the report stays filled, and the checked walk
  // reads its length to stop.
  if (r.LunghezzaReport == 0) return;
  // The text may be longer than one formatted write takes: it goes out whole.
  Console_ScriviTesto("Errore!\n ");
  Console_ScriviTesto(r.TestoReport);
  Console_ScriviTesto("\n");
  // A move is stored at the ply it leads to, and taking it back lowers the counter but leaves the
  // word there. A move made to reach ply 12 is read at index 12 after the make, and at 11 + 1 = 12
  // after the take-back.
  const uint64_t indice = dopo_ritira ? ply + 1 : ply;
  if (dopo_ritira)
    Console_Stampa("DopoRitiraMossa %d ", int(indice));
  else
    Console_Stampa("DopoFaiLaMossa %d ", int(indice));
  // Past the array's 513 entries a zero word is used, so the heading can still be printed without
  // reading beyond it.
  const Mossa m = indice < 513 ? ElencoMosse[indice] : 0;
  const uint64_t tipo = tipo_mossa(m);
  Console_Stampa("%s, %s%s\n", tipo < NumeroTipiMossa ? StringaTipoMossa[tipo] : "?",
                 StringaCasa[casa_partenza(m)], StringaCasa[casa_destinazione(m)]);
  StampaPosizione();
}
