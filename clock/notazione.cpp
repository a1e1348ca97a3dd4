// The notation of a move just made, the new legal-move list and the detection of game ends.
#include "clock/notazione.h"

#include <cstdio>
#include <cstring>

#include "clock/aggiudicazione.h"
#include "clock/avvio.h"
#include "clock/interprete.h"
#include "clock/schermo.h"
#include "makemove/fai_mossa.h"
#include "position/posizione.h"
#include "takeback/ritira_mossa.h"

// Seven characters and the terminator: the longest texts, such as "exd8=Q+" or "Qa1xb2+", just
// fit.
char ElencoStringaMossa[PliMassimi][8];
int32_t Ripetizioni;
// Filled from the most recent match backwards; only the first Ripetizioni entries are meaningful,
// the rest keep old values.
int32_t PosizioneRipetuta[2];
int32_t PliReversibili[PliMassimi];

namespace {

// Castling and the quiet moves of pieces and kings; pawn moves and captures reset the count.
bool MossaReversibile(uint64_t tipo) {
  return tipo == ArroccoCorto || tipo == ArroccoLungo ||
         (tipo >= SpostaCavallo && tipo <= SpostaRe);
}

bool SottoScacco() {
  return InfoPosizione <= 0x203ffff;
}

// Drops whatever would pass the seventh character, so the terminator stays inside the eight-byte
// row.
void Aggiungi(char *testo, char c) {
  size_t n = std::strlen(testo);
  if (n < 7) {
    testo[n] = c;
    testo[n + 1] = '\0';
  }
}

// Squares run from a8 = 0 along each rank downwards: 36 has 36 & 7 = 4 and 36 >> 3 = 4, which
// gives "e4".
void ScriviCasa(char *testo, uint64_t casa) {
  Aggiungi(testo, static_cast<char>('a' + (casa & 7)));
  Aggiungi(testo, static_cast<char>('8' - (casa >> 3)));
}

// Must run while the legal-move list still belongs to the position before the move, because the
// disambiguation searches it. It overwrites the shared DettagliMossa and leaves the check or mate
// sign to AnnotaMossa.
void ScriviNotazione(char *testo, Mossa mossa) {
  const uint64_t da = casa_partenza(mossa);
  const uint64_t a = casa_destinazione(mossa);
  const uint64_t tipo = tipo_mossa(mossa);
  const int32_t pezzo = TipoPezzoMossa[tipo];
  const int32_t promozione = TipoPromozioneMossa[tipo];
  testo[0] = '\0';
  if (tipo == ArroccoCorto) {
    std::strcpy(testo, "0-0");
    return;
  }
  if (tipo == ArroccoLungo) {
    std::strcpy(testo, "0-0-0");
    return;
  }
  if (pezzo == Pedone) {
    // A pawn changes file only by capturing, so en passant needs no test of its own.
    if ((da & 7) != (a & 7)) {
      Aggiungi(testo, static_cast<char>('a' + (da & 7)));
      Aggiungi(testo, 'x');
    }
    ScriviCasa(testo, a);
    if (promozione != 255) {
      Aggiungi(testo, '=');
      // The offset 15 lands knights, type 1, on index 16, 'N', and queens, type 4, on index 19,
      // 'Q'.
      Aggiungi(testo, CaratteriUtili[promozione + 15]);
    }
    return;
  }
  if (pezzo == Re) {
    Aggiungi(testo, 'K');
    if (tipo > 10) Aggiungi(testo, 'x');
    ScriviCasa(testo, a);
    return;
  }
  // The least disambiguation against the legal moves of the position before the move.
  StrutturaDettagliMossa &d = DettagliMossa;
  d.tipo_pezzo = static_cast<int8_t>(pezzo);
  d.tipo_promozione = ValoreSconosciuto;
  d.colonna_destinazione = static_cast<int8_t>(a & 7);
  d.riga_destinazione = static_cast<int8_t>(a >> 3);
  d.colonna_partenza = ValoreSconosciuto;
  d.riga_partenza = ValoreSconosciuto;
  bool colonna = false;
  bool riga = false;
  // Zero means that the details do not single out one move. The file is tried first, then the rank
  // alone, then both: rooks on a1 and a5 that can both reach a3 share the file, so the first one's
  // move becomes "R1a3".
  if (TrovaMossaCompatibile() == 0) {
    d.colonna_partenza = static_cast<int8_t>(da & 7);
    colonna = true;
    if (TrovaMossaCompatibile() == 0) {
      d.colonna_partenza = ValoreSconosciuto;
      d.riga_partenza = static_cast<int8_t>(da >> 3);
      colonna = false;
      riga = true;
      if (TrovaMossaCompatibile() == 0) {
        d.colonna_partenza = static_cast<int8_t>(da & 7);
        colonna = true;
        if (TrovaMossaCompatibile() == 0) Avvisa("Errore in disambigua mossa pezzo!");
      }
    }
  }
  Aggiungi(testo, CaratteriUtili[pezzo + 15]);
  if (colonna) Aggiungi(testo, static_cast<char>('a' + (da & 7)));
  if (riga) Aggiungi(testo, static_cast<char>('8' - (da >> 3)));
  if (tipo > 10) Aggiungi(testo, 'x');
  ScriviCasa(testo, a);
}

bool Domanda(const char *testo) {
  return Finestra_Mostra(TipoFinestra::Domanda, hWindow, "Attention!", testo) ==
         RispostaFinestra::Si;
}

}  // namespace

// Needs PliReversibili of the current ply to be set already, since it bounds how far back the scan
// goes.
void CercaRipetizioni() {
  Ripetizioni = 0;
  const int32_t pli = static_cast<int32_t>(ContatoreMosse);
  if (pli >= PliMassimi) return;
  int32_t limite = pli - PliReversibili[pli];
  if (limite < 0) limite = 0;  // a game loaded with a half-move clock has no history before ply 0
  // The same position needs the same side to move, hence steps of two, and cannot return in fewer
  // than four plies. At ply 20 with 6 reversible plies the limit is 14, so plies 16 and 14 are
  // compared.
  for (int32_t i = pli - 4; i >= limite; i -= 2) {
    if (backup_ChiaveHash[i] == ChiaveHash) {
      PosizioneRipetuta[Ripetizioni++] = i;
      // Two earlier matches already make a threefold repetition, and PosizioneRipetuta has no
      // third entry.
      if (Ripetizioni == 2) break;
    }
  }
}

// Call it after the move is on the board and ContatoreMosse has advanced: the count read at pli -
// 1 needs a ply of at least 1, and the ply must stay below PliMassimi.
void AnnotaMossa(uint64_t mossa) {
  const int32_t pli = static_cast<int32_t>(ContatoreMosse);
  char *testo = ElencoStringaMossa[pli];
  ScriviNotazione(testo, mossa);
  PliReversibili[pli] = MossaReversibile(tipo_mossa(mossa)) ? PliReversibili[pli - 1] + 1 : 0;

  // Replaces the list that ScriviNotazione has just used, so it cannot move above that call. From
  // here on the list holds the opponent's replies.
  GeneraMosseLegali();

  if (FineMosseGenerate == BufferMosseGenerate) {
    if (SottoScacco()) {
      Aggiungi(testo, '#');
      // The side to move is the one mated, so its parity picks the result of its defeat.
      Aggiudica("Checkmate", "checkmate", StringaSconfitta[ContatoreMosse & 1]);
    } else {
      Aggiudica("stalemate", "stalemate", "1/2-1/2");
    }
    CercaRipetizioni();
    avisa_aggiudicazione();
    return;
  }
  if (SottoScacco()) Aggiungi(testo, '+');

  if (PuoVincereIl_bianco() != 1 && PuoVincereIl_nero() != 1) {
    Aggiudica("insufficient material", "insufficent material", "1/2-1/2");
    CercaRipetizioni();
    avisa_aggiudicazione();
    return;
  }
  // Checkmate has been ruled out above, so a mate delivered on the 150th ply still wins.
  if (PliReversibili[pli] == 150) {
    Aggiudica("Fifty-move rule", "50 moves rule", "1/2-1/2");
    CercaRipetizioni();
    avisa_aggiudicazione();
    return;
  }
  // The equality asks once, when the count reaches 100 plies, fifty moves by each side. A refusal
  // goes on to the repetition test.
  if (PliReversibili[pli] == 100 && Domanda("adjudicate draw according with 50 moves rule??")) {
    Aggiudica("Fifty-move rule", "50 moves rule", "1/2-1/2");
    CercaRipetizioni();
    return;
  }
  CercaRipetizioni();
  if (Ripetizioni == 2 && Domanda("threefold repetition: adjudicate a draw?"))
    Aggiudica("threefold repetition", "threefold repetition", "1/2-1/2");
}
