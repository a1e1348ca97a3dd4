#pragma once
// Helpers for the make-routine tests: the probe beside the make, restoring a snapshot,
// the board-model invariants, and an independent reference: a plain 64-character board with
// brute-force attacks, against which the result of every make is judged.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <sstream>
#include <string>

#include "makemove/fai_mossa.h"
#include "position/aiuti_posizione.h"

namespace aiuti_fai_mossa {

using aiuti::Istantanea;

// Asks the probe of m's make routine, then makes m: the probe must change nothing and answer
// what the make routine answers; what differs goes into `errori`.
inline int FaiDopoLaProva(Mossa m, const Istantanea &prima, std::string &errori) {
  const int p = ProvaMossa(m);
  if (!(aiuti::Fotografa() == prima)) errori += "the probe changed the position; ";
  const int r = FaiMossa(m);
  if (p != r) errori += "probe " + std::to_string(p) + ", make " + std::to_string(r) + "; ";
  return r;
}

// Writes a snapshot back into the position globals (stands in for a take-back).
inline void Ripristina(const Istantanea &f) {
  std::copy(f.pezzo_in, f.pezzo_in + 65, PezzoIn);
  Bitmap *btm[13] = {&btm_pedone_bianco, &btm_cavallo_bianco, &btm_alfiere_bianco,
                     &btm_torre_bianco,  &btm_donna_bianco,   &btm_pedone_nero,
                     &btm_cavallo_nero,  &btm_alfiere_nero,   &btm_torre_nero,
                     &btm_donna_nero,    &btm_bianco,         &btm_nero,
                     &btm_occupazione};
  for (int i = 0; i < 13; ++i) *btm[i] = f.btm[i];
  Casa *liste[10] = {casa_pedone_bianco, casa_cavallo_bianco, casa_alfiere_bianco,
                     casa_torre_bianco,  casa_donna_bianco,   casa_pedone_nero,
                     casa_cavallo_nero,  casa_alfiere_nero,   casa_torre_nero,
                     casa_donna_nero};
  for (int i = 0; i < 10; ++i) std::copy(f.liste[i], f.liste[i] + CapacitaLista[i % 5], liste[i]);
  casa_re_bianco = f.re[0];
  casa_re_nero = f.re[1];
  materiale_del_bianco = f.materiale[0];
  materiale_del_nero = f.materiale[1];
  InfoPosizione = f.info;
  ContatoreMosse = f.contatore;
  std::copy(f.elenco, f.elenco + 513, ElencoMosse);
  TurnoIniziale = f.turno;
  ChiaveHash = f.chiave;
  HashPedoni = f.hash_pedoni;
}

inline Bitmap &BtmDi(int colore, int tipo) {
  Bitmap *btm[2][5] = {
      {&btm_pedone_bianco, &btm_cavallo_bianco, &btm_alfiere_bianco, &btm_torre_bianco,
       &btm_donna_bianco},
      {&btm_pedone_nero, &btm_cavallo_nero, &btm_alfiere_nero, &btm_torre_nero, &btm_donna_nero}};
  return *btm[colore][tipo];
}
inline Casa *ListaDi(int colore, int tipo) {
  Casa *liste[2][5] = {
      {casa_pedone_bianco, casa_cavallo_bianco, casa_alfiere_bianco, casa_torre_bianco,
       casa_donna_bianco},
      {casa_pedone_nero, casa_cavallo_nero, casa_alfiere_nero, casa_torre_nero, casa_donna_nero}};
  return liste[colore][tipo];
}

// The invariants of a loaded position, keys included; empty when all hold.
inline std::string Invarianti() {
  std::ostringstream o;
  if (PezzoIn[64] != CasaVuota) o << "PezzoIn[64] not empty; ";
  for (Casa s = 0; s < 64; ++s)
    if ((PezzoIn[s] == CasaVuota) != !((btm_occupazione >> s) & 1))
      o << "PezzoIn/occupancy disagree on " << s << "; ";
  if (btm_bianco & btm_nero) o << "colour boards overlap; ";
  if ((btm_bianco | btm_nero) != btm_occupazione) o << "colours != occupancy; ";
  const Casa re[2] = {casa_re_bianco, casa_re_nero};
  const Materiale mat[2] = {materiale_del_bianco, materiale_del_nero};
  Bitmap tutti = 0;
  for (int c = 0; c < 2; ++c) {
    Bitmap colore = Bitmap(1) << re[c];
    if (PezzoIn[re[c]] != (c ? CodiceReNero : CodiceReBianco)) o << "king code " << c << "; ";
    uint64_t leggeri = 0, pesanti = 0, punti = 0;
    for (int k = 0; k < 5; ++k) {
      const Bitmap b = BtmDi(c, k);
      if (tutti & b) o << "piece boards overlap; ";
      tutti |= b;
      colore |= b;
      const uint64_t n = ContaPezzi(mat[c], TipoPezzo(k));
      if (n != uint64_t(__builtin_popcountll(b))) o << "count " << c << '/' << k << "; ";
      Bitmap visti = 0;
      for (uint64_t i = 0; i < n && i < CapacitaLista[k]; ++i) {
        const Casa s = ListaDi(c, k)[i];
        if (s > 63 || !((b >> s) & 1) || ((visti >> s) & 1))
          o << "list " << c << '/' << k << " entry " << i << "; ";
        else if (PezzoIn[s] != (CodiceDi(TipoPezzo(k), Colore(c)) | i))
          o << "code on " << s << "; ";
        if (s < 64) visti |= Bitmap(1) << s;
      }
      leggeri += (k == Cavallo || k == Alfiere) ? n : 0;
      pesanti += k == Torre ? n : k == Donna ? 2 * n : 0;
      punti += n * (k == Pedone ? 0 : k == Torre ? 5 : k == Donna ? 9 : 3);
    }
    if (CampoMateriale(mat[c], n_pezzi_leggeri) != leggeri ||
        CampoMateriale(mat[c], peso_pezzi_pesanti) != pesanti ||
        CampoMateriale(mat[c], punti_materiale) != punti)
      o << "material summary bytes " << c << "; ";
    if (colore != (c ? btm_nero : btm_bianco)) o << "colour board " << c << "; ";
  }
  for (Casa s = 0; s < 64; ++s)
    if ((PezzoIn[s] == CodiceReBianco && s != casa_re_bianco) ||
        (PezzoIn[s] == CodiceReNero && s != casa_re_nero))
      o << "stray king code on " << s << "; ";
  if (ChiaveHash != aiuti::ChiaveDaZero()) o << "ChiaveHash; ";
  if (HashPedoni != aiuti::HashPedoniDaZero()) o << "HashPedoni; ";
  if (InfoPosizione >> 26) o << "InfoPosizione high bits; ";
  return o.str();
}

// ---------------------------------------------------------------------------------------------
// Reference board: "PNBRQK" white, "pnbrqk" black, '.' empty, indexed by Casa.

using Tavola = std::array<char, 64>;

inline Tavola TavolaAttuale() {
  Tavola t;
  for (Casa s = 0; s < 64; ++s) {
    const CodicePezzo c = PezzoIn[s];
    t[s] = c == CasaVuota ? '.' : "pnbrqk"[c >> 5];
    if (c != CasaVuota && !((c >> 4) & 1)) t[s] = char(t[s] - 'a' + 'A');
  }
  return t;
}

inline bool PezzoBianco(char p) {
  return p >= 'A' && p <= 'Z';
}
inline bool DiColore(char p, int colore) {
  return p != '.' && PezzoBianco(p) == (colore == 0);
}

// Does the piece on `da` attack `a`? Rays are walked square by square.
inline bool Attacca(const Tavola &t, int da, int a) {
  const char p = t[da];
  const int df = (a & 7) - (da & 7), dr = (a >> 3) - (da >> 3);
  const int adf = std::abs(df), adr = std::abs(dr);
  switch (p | 0x20) {
    case 'p':
      return adf == 1 && dr == (PezzoBianco(p) ? -1 : 1);
    case 'n':
      return (adf == 1 && adr == 2) || (adf == 2 && adr == 1);
    case 'k':
      return std::max(adf, adr) == 1;
    default:
      break;
  }
  const bool dritta = (df == 0) != (dr == 0);
  const bool diagonale = adf == adr && adf != 0;
  const char k = char(p | 0x20);
  if (!((dritta && (k == 'r' || k == 'q')) || (diagonale && (k == 'b' || k == 'q')))) return false;
  const int sf = (df > 0) - (df < 0), sr = (dr > 0) - (dr < 0);
  for (int s = da + sf + 8 * sr; s != a; s += sf + 8 * sr)
    if (t[s] != '.') return false;
  return true;
}

// The squares of colour `colore`'s pieces that attack `a`.
inline Bitmap Attaccanti(const Tavola &t, int a, int colore) {
  Bitmap b = 0;
  for (int s = 0; s < 64; ++s)
    if (DiColore(t[s], colore) && Attacca(t, s, a)) b |= Bitmap(1) << s;
  return b;
}

inline int ReDi(const Tavola &t, int colore) {
  for (int s = 0; s < 64; ++s)
    if (t[s] == (colore ? 'k' : 'K')) return s;
  return -1;
}

// The castling rights (bits 7-10, as InfoPosizione holds them) after a move from f to t: a right
// goes when its king moves or anything leaves or reaches its rook's corner.
inline uint64_t DirittiDopo(uint64_t diritti, int f, int t, bool re, int colore) {
  const int angoli[4] = {63, 56, 7, 0};
  for (int i = 0; i < 4; ++i)
    if (f == angoli[i] || t == angoli[i]) diritti &= ~(1ull << (7 + i));
  if (re) diritti &= ~(colore ? 0x600ull : 0x180ull);
  return diritti;
}

// What the make of a move should produce, computed from the reference board alone.
struct Atteso {
  bool legale;
  Tavola dopo;
  uint64_t diritti;    // bits 7-10
  bool enpassant;      // permesso_enpassant after the move
  uint64_t semimosse;  // after the move
  Bitmap scacchi;      // the mover's pieces that attack the enemy king afterwards
};

inline Atteso Riferimento(Mossa m, uint64_t info, int colore) {
  const Tavola prima = TavolaAttuale();
  const int f = int(casa_partenza(m)), t = int(casa_destinazione(m));
  const auto tipo = static_cast<std::uint32_t>(tipo_mossa(m));
  const int avversario = 1 - colore;
  Atteso a{};
  a.dopo = prima;
  const char mosso = prima[f];
  const bool cattura = prima[t] != '.' || tipo == CatturaEnpassant;
  bool legale = true;
  if (tipo == ArroccoCorto || tipo == ArroccoLungo) {
    const int base = colore ? 0 : 56;
    const bool lungo = tipo == ArroccoLungo;
    const int passa = base + (lungo ? 3 : 5), arriva = base + (lungo ? 2 : 6);
    for (int s = lungo ? base + 1 : base + 5; s <= (lungo ? base + 3 : base + 6); ++s)
      if (prima[s] != '.') legale = false;
    if (Attaccanti(prima, passa, avversario) || Attaccanti(prima, arriva, avversario))
      legale = false;
    a.dopo[base + 4] = '.';
    a.dopo[arriva] = prima[base + 4];
    a.dopo[passa] = prima[lungo ? base : base + 7];
    a.dopo[lungo ? base : base + 7] = '.';
  } else {
    a.dopo[t] = mosso;
    a.dopo[f] = '.';
    if (tipo == CatturaEnpassant) a.dopo[colore ? t - 8 : t + 8] = '.';
    if (TipoPromozioneMossa[tipo] != 255) {
      const char nuovo = "pnbrqk"[TipoPromozioneMossa[tipo]];
      a.dopo[t] = colore ? nuovo : char(nuovo - 'a' + 'A');
    }
    legale = Attaccanti(a.dopo, ReDi(a.dopo, colore), avversario) == 0;
  }
  a.legale = legale;
  a.diritti = DirittiDopo(info & MascheraArrocchi, f, t, (mosso | 0x20) == 'k', colore);
  if (tipo == PedoneAvanza2) {
    const char nemico = colore ? 'P' : 'p';
    a.enpassant =
        ((t & 7) > 0 && prima[t - 1] == nemico) || ((t & 7) < 7 && prima[t + 1] == nemico);
  }
  a.semimosse = (cattura || (mosso | 0x20) == 'p') ? 0 : (semimosse(info) + 1) & 127;
  a.scacchi = Attaccanti(a.dopo, ReDi(a.dopo, avversario), colore);
  return a;
}

// Judges one make against the reference: empty when the result is right. On a refusal the
// position must be bit for bit the snapshot taken before.
inline std::string Giudica(Mossa m, int risposta, const Atteso &a, const Istantanea &prima) {
  std::ostringstream o;
  const auto tipo = static_cast<std::uint32_t>(tipo_mossa(m));
  if (risposta != (a.legale ? 1 : 0)) o << "answer " << risposta << "; ";
  if (risposta == 0) {
    const Istantanea dopo = aiuti::Fotografa();
    if (!(dopo == prima)) o << "refusal changed: " << aiuti::Differenze(prima, dopo);
    return o.str();
  }
  if (risposta != 1) return o.str();
  o << Invarianti();
  if (TavolaAttuale() != a.dopo) o << "board; ";
  if (ContatoreMosse != prima.contatore + 1) o << "ContatoreMosse; ";
  if (ElencoMosse[ContatoreMosse] != m) o << "ElencoMosse; ";
  if ((InfoPosizione & MascheraArrocchi) != a.diritti) o << "rights; ";
  if (bool(InfoPosizione & permesso_enpassant) != a.enpassant) o << "en passant; ";
  if (semimosse(InfoPosizione) != a.semimosse) o << "semimosse; ";
  const Casa s1 = casa_scacco1(InfoPosizione), s2 = casa_scacco2(InfoPosizione);
  Bitmap campi = 0;
  if (s1 < 64) campi |= Bitmap(1) << s1;
  if (s2 < 64) campi |= Bitmap(1) << s2;
  if (s1 > 64 || s2 > 64 || (s1 < 64 && s1 == s2) || campi != a.scacchi)
    o << "checkers " << s1 << ',' << s2 << "; ";
  // The piece that moved is recorded as the direct checker, never as its own discovered one.
  const Casa t = casa_destinazione(m);
  const bool diretto = tipo != ArroccoCorto && tipo != ArroccoLungo && ((a.scacchi >> t) & 1);
  if (diretto && s1 != t) o << "direct checker; ";
  if (s2 == t && tipo != ArroccoCorto && tipo != ArroccoLungo) o << "mover as discovered; ";
  return o.str();
}

// Makes every generated move of the current position, judges it and restores the position;
// `conta` (if given) counts made moves by colour and type.
inline std::string ProvaTutte(int (*conta)[NumeroTipiMossa] = nullptr) {
  std::string errori;
  const Istantanea prima = aiuti::Fotografa();
  const int colore = int(ContatoreMosse & 1);
  for (Mossa m : aiuti::GeneraTutte()) {
    const Atteso a = Riferimento(m, InfoPosizione, colore);
    std::string e;
    const int r = FaiDopoLaProva(m, prima, e);
    e += Giudica(m, r, a, prima);
    if (!e.empty()) {
      std::ostringstream o;
      o << StringaTipoMossa[tipo_mossa(m)] << ' ' << casa_partenza(m) << '-' << casa_destinazione(m)
        << ": " << e << '\n';
      errori += o.str();
    }
    if (r == 1 && conta) ++conta[colore][tipo_mossa(m)];
    Ripristina(prima);
  }
  return errori;
}

}  // namespace aiuti_fai_mossa
