// The FEN loader.
#include <cctype>
#include <initializer_list>

#include "position/posizione.h"

namespace {

bool Spazio(char ch) {
  return std::isspace(static_cast<unsigned char>(ch)) != 0;
}
bool FineTesto(char ch) {
  return ch == '\0' || ch == ']';
}

struct Campo {
  const char *inizio;
  uint64_t lunghezza;
};

// Places one piece, refusing what the board model cannot hold: a list past its capacity, a
// second king of a colour, a pawn on rank 1 or 8.
bool Piazza(char ch, Casa s, int (&re)[2]) {
  const bool riga_estrema = RigaDi(s) == 0 || RigaDi(s) == 7;
  auto c_ha_posto = [](Materiale m, TipoPezzo k) { return ContaPezzi(m, k) < CapacitaLista[k]; };
  switch (ch) {
    case 'P':
      if (riga_estrema || !c_ha_posto(materiale_del_bianco, Pedone)) return false;
      inserisci_pedone_bianco(s);
      return true;
    case 'N':
      if (!c_ha_posto(materiale_del_bianco, Cavallo)) return false;
      inserisci_cavallo_bianco(s);
      return true;
    case 'B':
      if (!c_ha_posto(materiale_del_bianco, Alfiere)) return false;
      inserisci_alfiere_bianco(s);
      return true;
    case 'R':
      if (!c_ha_posto(materiale_del_bianco, Torre)) return false;
      inserisci_torre_bianco(s);
      return true;
    case 'Q':
      if (!c_ha_posto(materiale_del_bianco, Donna)) return false;
      inserisci_donna_bianco(s);
      return true;
    case 'K':
      if (re[Bianco]++) return false;
      inserisci_re_bianco(s);
      return true;
    case 'p':
      if (riga_estrema || !c_ha_posto(materiale_del_nero, Pedone)) return false;
      inserisci_pedone_nero(s);
      return true;
    case 'n':
      if (!c_ha_posto(materiale_del_nero, Cavallo)) return false;
      inserisci_cavallo_nero(s);
      return true;
    case 'b':
      if (!c_ha_posto(materiale_del_nero, Alfiere)) return false;
      inserisci_alfiere_nero(s);
      return true;
    case 'r':
      if (!c_ha_posto(materiale_del_nero, Torre)) return false;
      inserisci_torre_nero(s);
      return true;
    case 'q':
      if (!c_ha_posto(materiale_del_nero, Donna)) return false;
      inserisci_donna_nero(s);
      return true;
    case 'k':
      if (re[Nero]++) return false;
      inserisci_re_nero(s);
      return true;
    default:
      return false;
  }
}

// Up to two pieces of colour A that give check to the king on k; false on a third.
template <Colore A>
bool TrovaScacchi(Casa k, Casa &scacco1, Casa &scacco2) {
  const Bitmap pedoni_da =
      A == Nero ? MscBersagliPedone_bianco_da[k] : MscBersagliPedone_nero_da[k];
  const Bitmap donne = BtmPezzi<A, Donna>();
  const Bitmap scacchi = (pedoni_da & BtmPezzi<A, Pedone>()) |
                         (MascheraMobilita_cavallo_in[k] & BtmPezzi<A, Cavallo>()) |
                         (MobilitaAlfiere(k, btm_occupazione) & (BtmPezzi<A, Alfiere>() | donne)) |
                         (MobilitaTorre(k, btm_occupazione) & (BtmPezzi<A, Torre>() | donne));
  int n = 0;
  for (Bitmap b = scacchi; b; b &= b - 1, ++n) {
    if (n == 0)
      scacco1 = BitScan(b);
    else if (n == 1)
      scacco2 = BitScan(b);
    else
      return false;
  }
  return true;
}

void Concedi(uint64_t diritto) {
  if (!(InfoPosizione & diritto)) {
    InfoPosizione |= diritto;
    ChiaveHash ^= ChiaveDiritto(diritto);
  }
}

// A right is held only with its king and rook on their initial squares: the castling routines
// move them from there.
bool ArroccoPossibile(uint64_t diritto) {
  switch (diritto) {
    case arrocco_corto_bianco:
      return casa_re_bianco == 60 && (PezzoIn[63] & 0xf0) == 0x60;
    case arrocco_lungo_bianco:
      return casa_re_bianco == 60 && (PezzoIn[56] & 0xf0) == 0x60;
    case arrocco_corto_nero:
      return casa_re_nero == 4 && (PezzoIn[7] & 0xf0) == 0x70;
    default:
      return casa_re_nero == 4 && (PezzoIn[0] & 0xf0) == 0x70;
  }
}

// Pieces beyond the initial set must have come from promoted pawns: at most 8 - pawns of them,
// so a side never has more than 15 pieces besides its king.
bool MaterialeRaggiungibile(Materiale m) {
  auto oltre = [m](TipoPezzo k, uint64_t iniziali) {
    const uint64_t n = ContaPezzi(m, k);
    return n > iniziali ? n - iniziali : 0;
  };
  const uint64_t promossi =
      oltre(Cavallo, 2) + oltre(Alfiere, 2) + oltre(Torre, 2) + oltre(Donna, 1);
  return ContaPezzi(m, Pedone) + promossi <= 8;
}

// The double step from `da` to `a` of colour O's pawn could have been played: it did not shelter
// the other side's king, on `re`, from a slider of O, since that king would then have been in
// check with O to move. The en passant capture of such a pawn would uncover the capturer's own
// king along a line through the taken pawn, which the make routine does not test.
template <Colore O>
bool PassoDoppioPossibile(Casa da, Casa a, Casa re) {
  const Bitmap donne = BtmPezzi<O, Donna>();
  auto linee = [&](Bitmap occupazione) {
    return (MobilitaAlfiere(re, occupazione) & (BtmPezzi<O, Alfiere>() | donne)) |
           (MobilitaTorre(re, occupazione) & (BtmPezzi<O, Torre>() | donne));
  };
  const Bitmap prima = linee(btm_occupazione ^ Bit(da) ^ Bit(a));
  return (prima & ~linee(btm_occupazione)) == 0;
}

// A check on the king on `re` (the side to move) came with the double step from `da` to `a`: the
// pawn gives it, or the pawn opened its line by leaving `da`. Any other checker stood there
// before the step, which was then played with that king in check. The generator's evasions
// would leave out the en passant capture that blocks such a check.
bool ScaccoDalPassoDoppio(Casa da, Casa a, Casa re, Casa scacco) {
  return scacco == NessunaCasa || scacco == a || ((btm_InMezzo[re][scacco] >> da) & 1) != 0;
}

// The fields of the text, split at white space after any leading white space and '['; the
// text ends at its end or at ']'. Answers how many were found, at most six; an absent field
// keeps length 0.
int DividiInCampi(const char *testo, Campo (&campi)[6]) {
  const char *q = testo;
  while (Spazio(*q) || *q == '[') ++q;
  int n_campi = 0;
  while (!FineTesto(*q) && n_campi < 6) {
    Campo &f = campi[n_campi++];
    f.inizio = q;
    while (!FineTesto(*q) && !Spazio(*q)) ++q;
    f.lunghezza = uint64_t(q - f.inizio);
    while (Spazio(*q)) ++q;
  }
  return n_campi;
}

// Field 1: piece placement, then what the whole board must satisfy.
int LeggiPezzi(const Campo &campo) {
  uint64_t casa = 0, barre = 0;
  int re[2] = {0, 0};
  for (uint64_t i = 0; i < campo.lunghezza; ++i) {
    const char ch = campo.inizio[i];
    if (casa > 63) return 0;
    if (ch == '/') {
      if (casa % 8) return 0;
      ++barre;
    } else if (ch >= '1' && ch <= '8') {
      casa += uint64_t(ch - '0');
      if ((casa >> 3) > barre && casa % 8) return 0;
    } else {
      if (!Piazza(ch, casa, re)) return 0;
      ++casa;
    }
  }
  if (casa != 64) return 0;
  if (re[Bianco] != 1 || re[Nero] != 1) return 0;
  if (!MaterialeRaggiungibile(materiale_del_bianco) || !MaterialeRaggiungibile(materiale_del_nero))
    return 0;
  // Kings adjacent or on one square.
  if (Distanza[casa_re_bianco][casa_re_nero] <= 1) return 0;
  return 1;
}

// Field 2: side to move, and the checkers of its king.
int LeggiTurno(const Campo &campo, Casa &scacco1, Casa &scacco2) {
  if (campo.lunghezza != 1) return 0;
  switch (campo.inizio[0]) {
    case 'w':
      TurnoIniziale = 0;
      if (attaccano_pezzi_del_bianco(casa_re_nero)) return 0;
      if (!TrovaScacchi<Nero>(casa_re_bianco, scacco1, scacco2)) return 0;
      break;
    case 'b':
      TurnoIniziale = 1;
      if (attaccano_pezzi_del_nero(casa_re_bianco)) return 0;
      if (!TrovaScacchi<Bianco>(casa_re_nero, scacco1, scacco2)) return 0;
      break;
    default:
      return 0;
  }
  ContatoreMosse = uint64_t(TurnoIniziale);
  InfoPosizione |= scacco1 << ShiftCasaScacco1 | scacco2 << ShiftCasaScacco2;
  return 1;
}

// Field 3: castling rights, present.
int LeggiArrocchi(const Campo &campo) {
  if (campo.lunghezza > 4) return 0;
  if (campo.inizio[0] == '-') return 1;
  for (uint64_t i = 0; i < campo.lunghezza; ++i) {
    uint64_t diritto;
    switch (campo.inizio[i]) {
      case 'K':
        diritto = arrocco_corto_bianco;
        break;
      case 'Q':
        diritto = arrocco_lungo_bianco;
        break;
      case 'k':
        diritto = arrocco_corto_nero;
        break;
      case 'q':
        diritto = arrocco_lungo_nero;
        break;
      default:
        return 0;
    }
    if (!ArroccoPossibile(diritto)) return 0;
    Concedi(diritto);
  }
  return 1;
}

// Without a castling field, every right that the kings and rooks allow.
void ConcediArrocchiPossibili() {
  for (uint64_t diritto :
       {arrocco_corto_bianco, arrocco_lungo_bianco, arrocco_corto_nero, arrocco_lungo_nero})
    if (ArroccoPossibile(diritto)) Concedi(diritto);
}

// Field 4: en passant target, present. Granted only where a pawn of the side to move can take,
// after a double step that could have been played.
int LeggiEnpassant(const Campo &campo, Casa scacco1, Casa scacco2) {
  if (campo.inizio[0] == '-') return 1;
  const char colonna = campo.inizio[0];
  if (colonna < 'a' || colonna > 'h') return 0;
  const Casa f = Casa(colonna - 'a');
  const char riga = campo.lunghezza > 1 ? campo.inizio[1] : '\0';
  if ((ContatoreMosse & 1) == 0) {
    if (riga != '6') return 0;
    const Casa e = f + 16;
    if (MscBersagliPedone_nero_da[e] & btm_pedone_bianco) {
      // The double step must have been possible: its pawn on e + 8, e and e - 8 empty.
      if ((PezzoIn[e + 8] & 0xf0) != 0x10 || PezzoIn[e] != CasaVuota ||
          PezzoIn[e - 8] != CasaVuota ||
          !PassoDoppioPossibile<Nero>(e - 8, e + 8, casa_re_bianco) ||
          !ScaccoDalPassoDoppio(e - 8, e + 8, casa_re_bianco, scacco1) ||
          !ScaccoDalPassoDoppio(e - 8, e + 8, casa_re_bianco, scacco2))
        return 0;
      InfoPosizione |= permesso_enpassant;
      ChiaveHash ^= HashPermessoEnpassantIn[e + 8];
      ElencoMosse[ContatoreMosse] = CreaMossa(e - 8, e + 8, TipoPedoneAvanza2);
    }
  } else {
    if (riga != '3') return 0;
    const Casa e = f + 40;
    if (MscBersagliPedone_bianco_da[e] & btm_pedone_nero) {
      if ((PezzoIn[e - 8] & 0xf0) != 0x00 || PezzoIn[e] != CasaVuota ||
          PezzoIn[e + 8] != CasaVuota ||
          !PassoDoppioPossibile<Bianco>(e + 8, e - 8, casa_re_nero) ||
          !ScaccoDalPassoDoppio(e + 8, e - 8, casa_re_nero, scacco1) ||
          !ScaccoDalPassoDoppio(e + 8, e - 8, casa_re_nero, scacco2))
        return 0;
      InfoPosizione |= permesso_enpassant;
      ChiaveHash ^= HashPermessoEnpassantIn[e - 8];
      ElencoMosse[ContatoreMosse] = CreaMossa(e + 8, e - 8, TipoPedoneAvanza2);
    }
  }
  return 1;
}

// Field 5: half-move clock, present: one or two digits.
int LeggiSemimosse(const Campo &campo) {
  if (campo.lunghezza > 2) return 0;
  uint64_t valore = 0;
  for (uint64_t i = 0; i < campo.lunghezza; ++i) {
    const char ch = campo.inizio[i];
    if (ch < '0' || ch > '9') return 0;
    valore = valore * 10 + uint64_t(ch - '0');
  }
  InfoPosizione |= valore;
  return 1;
}

bool Assente(const Campo &campo) {
  return campo.lunghezza == 0;
}

}  // namespace

// Field by field; the text may end after any field from the second on. Field 6 is not read.
int CaricaPosizioneDaStringaFen(const char *testo) {
  Campo campi[6] = {};
  if (DividiInCampi(testo, campi) < 2) return 0;
  Casa scacco1 = NessunaCasa, scacco2 = NessunaCasa;
  if (!LeggiPezzi(campi[0]) || !LeggiTurno(campi[1], scacco1, scacco2)) return 0;
  if (Assente(campi[2])) {
    ConcediArrocchiPossibili();
    return 1;
  }
  if (!LeggiArrocchi(campi[2])) return 0;
  if (Assente(campi[3])) return 1;
  if (!LeggiEnpassant(campi[3], scacco1, scacco2)) return 0;
  if (Assente(campi[4])) return 1;
  return LeggiSemimosse(campi[4]);
}
