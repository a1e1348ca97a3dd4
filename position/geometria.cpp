// Geometry tables, slider-attack pool and bit scan.
#include <array>
#include <cstddef>

#include "position/elenca_tabella.h"
#include "position/posizione.h"

namespace {

using Tabella = std::array<uint64_t, 64>;

// Row and column are tested apart, before they are merged into row * 8 + column. A step west from
// a7 (square 8, row 1, column 0) would otherwise give 8 - 1 = 7, which is h8 on the other side of
// the board.
constexpr bool SullaScacchiera(int riga, int colonna) {
  return riga >= 0 && riga < 8 && colonna >= 0 && colonna < 8;
}

// Neighbour in direction (dr, dc) of every square, NessunaCasa off the board.
constexpr Tabella Vicino(int dr, int dc) {
  Tabella t{};
  for (int s = 0; s < 64; ++s) {
    const int r = s >> 3, c = s & 7;
    // Each entry is itself a square number, so a ray is walked by s = t[s]. NessunaCasa is 64, one
    // past the table, so a walker has to stop on it before indexing again.
    t[s] = SullaScacchiera(r + dr, c + dc) ? Casa((r + dr) * 8 + c + dc) : NessunaCasa;
  }
  return t;
}

// The union of single steps (dr, dc) from every square.
template <std::size_t N>
constexpr Tabella Salti(const int (&passi)[N][2]) {
  Tabella t{};
  for (int s = 0; s < 64; ++s) {
    const int r = s >> 3, c = s & 7;
    // The step list comes in as an array reference so that N is deduced. Steps leaving the board
    // are dropped, so corner squares simply get smaller sets.
    for (const auto &p : passi)
      if (SullaScacchiera(r + p[0], c + p[1])) t[s] |= 1ull << ((r + p[0]) * 8 + c + p[1]);
  }
  return t;
}

constexpr int PassiCavallo[8][2] = {{-2, -1}, {-2, 1}, {-1, -2}, {-1, 2},
                                    {1, -2},  {1, 2},  {2, -1},  {2, 1}};
constexpr int PassiRe[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                               {0, 1},   {1, -1}, {1, 0},  {1, 1}};
constexpr int DirezioniTorre[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};      // N, S, W, E
constexpr int DirezioniAlfiere[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};  // NW, NE, SW, SE

// Pawn attacks: a white pawn attacks towards row - 1, a black one towards row + 1; no set for
// the square the pawn could never attack from (white on rank 8, black on rank 1).
constexpr Tabella BersagliPedone(int dr) {
  Tabella t{};
  for (int s = 0; s < 64; ++s) {
    const int r = s >> 3, c = s & 7;
    // Row 0 is rank 8, hence dr = -1 for White. From e2 (52: row 6, column 4) the bits are 5 * 8 +
    // 3 = 43 and 45, that is d3 and f3; from a2 (48) only 41 remains.
    for (int dc : {-1, 1})
      if (SullaScacchiera(r + dr, c + dc)) t[s] |= 1ull << ((r + dr) * 8 + c + dc);
  }
  return t;
}

// Rays to the edge without their last square.
constexpr Tabella Maschere(const int (&dir)[4][2]) {
  Tabella t{};
  for (int s = 0; s < 64; ++s) {
    for (const auto &d : dir) {
      int r = (s >> 3) + d[0], c = (s & 7) + d[1];
      // The test looks one step past the current square, so the edge square ending a ray is left
      // out. A piece there cannot shorten the ray, and leaving it out halves the number of
      // occupancies per ray. A rook on a1 has 14 target squares but only 12 mask bits, without a8
      // and h1.
      while (SullaScacchiera(r + d[0], c + d[1])) {
        t[s] |= 1ull << (r * 8 + c);
        r += d[0];
        c += d[1];
      }
    }
  }
  return t;
}

constexpr Tabella Unione(const Tabella &a, const Tabella &b) {
  Tabella t{};
  for (int s = 0; s < 64; ++s) t[s] = a[s] | b[s];
  return t;
}

constexpr Tabella MascheraTorre = Maschere(DirezioniTorre);
constexpr Tabella MascheraAlfiere = Maschere(DirezioniAlfiere);

// Index widths: the mask size everywhere, except the rank-1 rook squares a1, h1 (11) and b1, c1
// (10), whose multipliers collide only between subsets with equal attack sets.
constexpr std::array<int32_t, 64> Larghezze(const Tabella &maschere, bool torre) {
  std::array<int32_t, 64> w{};
  for (int s = 0; s < 64; ++s) w[s] = __builtin_popcountll(maschere[s]);
  if (torre) {
    // These squares would need 12 and 11 bits by mask size. A narrower width only works together
    // with the multiplier stored for the same square, so the two must change together.
    w[56] = w[63] = 11;
    w[57] = w[58] = 10;
  }
  return w;
}
constexpr std::array<int32_t, 64> LarghezzaTorre = Larghezze(MascheraTorre, true);
constexpr std::array<int32_t, 64> LarghezzaAlfiere = Larghezze(MascheraAlfiere, false);

constexpr std::array<int32_t, 64> Shift(const std::array<int32_t, 64> &w) {
  std::array<int32_t, 64> t{};
  // Shifting right by 64 - w keeps the top w bits of the product. A width of 12 gives a shift of
  // 52 and an index of 0..4095, exactly inside the slice that Inizi reserves.
  for (int s = 0; s < 64; ++s) t[s] = 64 - w[s];
  return t;
}

constexpr std::array<uint32_t, 64> Inizi(const std::array<int32_t, 64> &w, uint32_t base) {
  std::array<uint32_t, 64> t{};
  for (int s = 0; s < 64; ++s) {
    // Slices lie back to back, each 2^w entries long. The rook slices start at 0 for a8 (12 bits),
    // 4096 for b8 (11 bits) and 6144 for c8.
    t[s] = base;
    base += 1u << w[s];
  }
  return t;
}
constexpr std::array<uint32_t, 64> InizioTorre = Inizi(LarghezzaTorre, 0);
// Start of the last rook slice plus its length, which is both the rook total and the base of the
// first bishop slice.
constexpr uint32_t DimensioneTorre = InizioTorre[63] + (1u << LarghezzaTorre[63]);
constexpr std::array<uint32_t, 64> InizioAlfiere = Inizi(LarghezzaAlfiere, DimensioneTorre);
// Full mask widths would need 102400 entries. The four narrowed squares save 2 * 2048 + 2 * 1024 =
// 6144, leaving 96256.
static_assert(DimensioneTorre == 96256);
// Ties the computed layout to the array size declared in the header, so a changed width stops the
// build instead of letting slices run past DbMobilita.
static_assert(InizioAlfiere[63] + (1u << LarghezzaAlfiere[63]) == DimensioneDbMobilita);

constexpr std::array<int32_t, 64> TabellaBitScan() {
  std::array<int32_t, 64> t{};
  // Multiplying by 1 << i shifts the constant left by i, and its top six bits then differ for each
  // i (a de Bruijn sequence). Bit 0 lands in slot 1 and bit 1 in slot 3. BitScan isolates the
  // lowest bit and repeats this product, so both places must use the same constant.
  for (int i = 0; i < 64; ++i) t[((1ull << i) * 0x07EDD5E59A4E28C2ull) >> 58] = i;
  return t;
}

constexpr Tabella Ovest = Vicino(0, -1), Est = Vicino(0, 1), Nord = Vicino(-1, 0),
                  Sud = Vicino(1, 0);
constexpr Tabella Nordovest = Vicino(-1, -1), Nordest = Vicino(-1, 1), Sudovest = Vicino(1, -1),
                  Sudest = Vicino(1, 1);
constexpr Tabella PedoneBianco = BersagliPedone(-1), PedoneNero = BersagliPedone(1);
constexpr Tabella SaltiCavallo = Salti(PassiCavallo), SaltiRe = Salti(PassiRe);
// Built from trimmed rays, so this is not the queen's reach on an empty board: from a8 it lacks
// h8, a1 and h1.
constexpr Tabella MascheraDonna = Unione(MascheraTorre, MascheraAlfiere);
constexpr std::array<int32_t, 64> ShiftTorre = Shift(LarghezzaTorre),
                                  ShiftAlfiere = Shift(LarghezzaAlfiere);
constexpr std::array<int32_t, 64> BitScanTab = TabellaBitScan();

}  // namespace

// Namespace-scope const arrays are local to their file by default. The extern declarations in
// position/posizione.h are what make these visible to other files.
const Casa AOvestDi[64] = {E64(Ovest)};
const Casa AEstDi[64] = {E64(Est)};
const Casa ANordDi[64] = {E64(Nord)};
const Casa ASudDi[64] = {E64(Sud)};
const Casa ANordovestDi[64] = {E64(Nordovest)};
const Casa ANordestDi[64] = {E64(Nordest)};
const Casa ASudovestDi[64] = {E64(Sudovest)};
const Casa ASudestDi[64] = {E64(Sudest)};
const Bitmap MscBersagliPedone_bianco_da[64] = {E64(PedoneBianco)};
const Bitmap MscBersagliPedone_nero_da[64] = {E64(PedoneNero)};
const Bitmap MascheraMobilita_cavallo_in[64] = {E64(SaltiCavallo)};
const Bitmap MascheraMobilita_re_in[64] = {E64(SaltiRe)};
const Bitmap MascheraMobilita_torre_in[64] = {E64(MascheraTorre)};
const Bitmap MascheraMobilita_alfiere_in[64] = {E64(MascheraAlfiere)};
const Bitmap MascheraMobilita_donna_in[64] = {E64(MascheraDonna)};
const int32_t ShiftIndiceMobilita_torre_in[64] = {E64(ShiftTorre)};
const int32_t ShiftIndiceMobilita_alfiere_in[64] = {E64(ShiftAlfiere)};
const uint32_t mobilita_torre_da[64] = {E64(InizioTorre)};
const uint32_t mobilita_alfiere_da[64] = {E64(InizioAlfiere)};
const int32_t BitScanDatabase[64] = {E64(BitScanTab)};

// Entry s belongs with the mask, shift and slice start of square s. A replacement factor must
// never send two mask subsets with different attack sets to the same index, because RiempiFetta
// writes without checking and the later set would win.
const uint64_t FattoreMagicoMobilita_torre_in[64] = {
    0x8080102040008000, 0x5440041000200048, 0x008020008010000A, 0x0200084200100420,
    0x0200081020040200, 0x0600019002002824, 0x040050811008020C, 0x0100004881000126,
    0x0005800440008020, 0x2882002042090880, 0x0002802000801004, 0x0240808010000800,
    0x4480800800040082, 0x0408808004000200, 0x00BA0004A8020001, 0x1106000042040091,
    0x0020208010400080, 0x0022060045028020, 0x0020008020100080, 0x0202020008102041,
    0x0C50808008000400, 0x0068808002000400, 0x00510400C8100201, 0x400006000100A444,
    0x483424818008400A, 0x8840008080200040, 0x0800100080802000, 0x0440100080800800,
    0x4000080080040080, 0x9124040080020080, 0x0089000300040E00, 0x080001020020488C,
    0x9040002040800080, 0x80D0002001400242, 0x0000401901002002, 0x0030220901001000,
    0x0080580005003100, 0x0022006C0A001008, 0x0802301144001248, 0x0020010042000084,
    0x4AC0400084228004, 0x0010004020004000, 0x3110004020010100, 0x0598100009050020,
    0x4200080011010004, 0x0818020004008080, 0x02A0708102040008, 0x5201010080420004,
    0x100B124063800100, 0x7808200240048980, 0x8800200010008080, 0x1099201001000900,
    0x0100050010080100, 0x0400800200040080, 0x2040280190020400, 0x00100C0100608200,
    0x00FFFCDDFCED714A, 0x007FFCDDFCED714A, 0x003FFFCDFFD88096, 0x3002001428215042,
    0x4002002008100402, 0x80010002040008C1, 0x0208008122081004, 0x0001FFFAABFAD1A2};

// Bishop widths equal the mask size, so each slice has as many slots as there are occupancies,
// from 64 in a corner to 512 in the centre.
const uint64_t FattoreMagicoMobilita_alfiere_in[64] = {
    0x01400404009A1011, 0x0004411802028418, 0x00B0840040490100, 0x000C241088040140,
    0xA0020210680000C0, 0x0403101210020042, 0x0175013050245204, 0x888A008884012000,
    0x0012608810C10440, 0x204413044C088200, 0x4A10082204420500, 0x0000081581010010,
    0x0808108820543000, 0x0001020150084004, 0x0000041A08040400, 0x0540044402080300,
    0x0608002002A4282C, 0x0002900808480080, 0x500200A102140100, 0x4802042402120000,
    0x021410C202020040, 0x100880E300514004, 0x1000445101101006, 0x000680190048420A,
    0x0842400609088840, 0x0008200502840100, 0x0500440008002404, 0x1012040002009200,
    0x4804840004802020, 0x0000504002011000, 0x0104004400821000, 0x04020A8826004100,
    0x0041842030102002, 0x8009012084080881, 0x0202038A08100221, 0x00360100400C0040,
    0x004C0304000A0028, 0x0002080200010881, 0x0002042844040200, 0x0148010040010840,
    0xA2480C1104080902, 0x0005031B11402000, 0x9008084402085002, 0x0000044010440201,
    0x0440400810408200, 0x8001200801100880, 0x0808100400845860, 0xC010610600200280,
    0x800400C808080008, 0x0001012082202008, 0xC8C00A4220900004, 0x0A44200420880184,
    0x1000000843040000, 0x481008A114042000, 0x000A200800850820, 0x0230120808428808,
    0x2040240700882084, 0x82010186180A0202, 0x040020211C010400, 0x01001D0000420210,
    0x0000400020825400, 0x0008002410820210, 0x5400046042040101, 0x4020424202040810};

uint8_t Distanza[64][64];
Bitmap btm_InMezzo[64][64];
Bitmap BitmapTraiettorieDritteDa[64];
Bitmap BitmapTraiettorieDiagonaliDa[64];
Bitmap BitmapTraiettorieDa[64];
Bitmap DbMobilita[DimensioneDbMobilita];

void InizializzaInfoTraiettorie() {
  for (int da = 0; da < 64; ++da) {
    // The sets below are built with |=, so they must start empty; this also makes a second call
    // give the same result. Distanza is assigned for every pair and needs no clearing.
    BitmapTraiettorieDritteDa[da] = BitmapTraiettorieDiagonaliDa[da] = BitmapTraiettorieDa[da] = 0;
    for (int a = 0; a < 64; ++a) btm_InMezzo[da][a] = 0;
  }
  for (int da = 0; da < 64; ++da) {
    const int rda = da >> 3, cda = da & 7;
    for (int a = 0; a < 64; ++a) {
      const int ra = a >> 3, ca = a & 7;
      const int dr = rda > ra ? rda - ra : ra - rda, dc = cda > ca ? cda - ca : ca - cda;
      // King steps between the squares, 0..7: from a8 to b6 the differences are 2 and 1, giving 2.
      // It is stored before the da == a exit so that the diagonal gets its 0.
      Distanza[da][a] = uint8_t(dr > dc ? dr : dc);
      if (da == a) continue;
      const Casa *direzione;
      bool dritta;
      if (rda == ra) {
        // Square numbers grow eastwards and southwards, so da > a means the target lies west on a
        // row and north on a column.
        direzione = da > a ? AOvestDi : AEstDi;
        dritta = true;
      } else if (cda == ca) {
        direzione = da > a ? ANordDi : ASudDi;
        dritta = true;
      } else if (rda + cda == ra + ca) {  // parallel to a1-h8
        direzione = da > a ? ANordestDi : ASudovestDi;
        dritta = false;
      } else if (7 + cda - rda == 7 + ca - ra) {  // parallel to a8-h1
        direzione = da > a ? ANordovestDi : ASudestDi;
        dritta = false;
      } else {
        // Pairs on no common line keep an empty btm_InMezzo entry, as adjacent squares do. An
        // empty set therefore does not prove alignment; the BitmapTraiettorie sets tell the two
        // cases apart.
        continue;
      }
      (dritta ? BitmapTraiettorieDritteDa : BitmapTraiettorieDiagonaliDa)[da] |= 1ull << a;
      BitmapTraiettorieDa[da] |= 1ull << a;
      // Both end squares are excluded, so neighbours yield an empty set. There is no test for the
      // board edge: the loop ends only because the branches above picked a direction that really
      // reaches a.
      for (Casa s = direzione[da]; s != Casa(a); s = direzione[s]) btm_InMezzo[da][a] |= 1ull << s;
    }
  }
}

namespace {

// Fills one square's slice: every combination of blocker patterns, one per direction, the last
// direction innermost.
void RiempiFetta(int s, const Casa *const (&dir)[4], const int (&conta)[4], uint64_t magico,
                 int32_t shift, uint32_t inizio) {
  // A direction with no inner squares still has one pattern, the empty one, so its loop runs once.
  // For a rook on a8 the counts 0, 6, 0, 6 give 1 * 64 * 1 * 64 = 4096 combinations, one per
  // subset of its mask.
  const uint32_t n[4] = {1u << conta[0], 1u << conta[1], 1u << conta[2], 1u << conta[3]};
  for (uint32_t p0 = 0; p0 < n[0]; ++p0)
    for (uint32_t p1 = 0; p1 < n[1]; ++p1)
      for (uint32_t p2 = 0; p2 < n[2]; ++p2)
        for (uint32_t p3 = 0; p3 < n[3]; ++p3) {
          const uint32_t pattern[4] = {p0, p1, p2, p3};
          Bitmap occupazione = 0, attacco = 0;
          for (int d = 0; d < 4; ++d) {
            bool fermo = false;
            int numero = 0;
            // The walk goes on to the edge even after a blocker, since the index needs every
            // blocker on the ray.
            for (Casa q = dir[d][s]; q != NessunaCasa; q = dir[d][q], ++numero) {
              // Bit 0 of the pattern is the square next to the piece. The edge square has numero
              // == conta[d], so it is attacked but never counted as a blocker, in line with the
              // masks.
              const bool bloccante = numero < conta[d] && (pattern[d] >> numero & 1);
              if (bloccante) occupazione |= 1ull << q;
              // The blocker is added before fermo is set, so its square belongs to the attack set
              // whatever its colour. East from a8 with pattern 6, blockers stand on c8 and d8 and
              // the attack is b8 and c8.
              if (!fermo) attacco |= 1ull << q;
              if (bloccante) fermo = true;
            }
          }
          // Must stay the same formula as in MobilitaTorre and MobilitaAlfiere; occupazione
          // already holds mask squares only. Where a width is narrowed, several occupancies write
          // the same slot with equal sets, so their order does not matter.
          DbMobilita[inizio + ((occupazione * magico) >> shift)] = attacco;
        }
}

int Max0(int x) {
  return x > 0 ? x : 0;
}
int Min(int a, int b) {
  return a < b ? a : b;
}

}  // namespace

// Depends on the constant tables alone, not on InizializzaInfoTraiettorie. Until it has run,
// DbMobilita is all zero and every slider lookup returns an empty set.
void InizializzaDbMobilita() {
  // The order of directions here must match the order of the counts in conta below.
  const Casa *const dir_torre[4] = {ANordDi, ASudDi, AOvestDi, AEstDi};
  const Casa *const dir_alfiere[4] = {ANordovestDi, ANordestDi, ASudovestDi, ASudestDi};
  for (int pezzo = 0; pezzo < 2; ++pezzo) {
    for (int s = 0; s < 64; ++s) {
      const int r = s >> 3, f = s & 7;
      // Squares strictly between the piece and the edge square. Row 3 gives 2 to the north and 3
      // to the south; row 0 would give -1, hence the clamp, as a negative shift count is
      // undefined.
      const int nord = Max0(r - 1), sud = Max0(6 - r), ovest = Max0(f - 1), est = Max0(6 - f);
      if (pezzo == 0) {
        const int conta[4] = {nord, sud, ovest, est};
        RiempiFetta(s, dir_torre, conta, FattoreMagicoMobilita_torre_in[s],
                    ShiftIndiceMobilita_torre_in[s], mobilita_torre_da[s]);
      } else {
        // A diagonal ends at whichever edge comes first. On d5 (row 3, column 3) this gives 2, 2,
        // 2 and 3, the 9 bits of its mask.
        const int conta[4] = {Min(nord, ovest), Min(nord, est), Min(sud, ovest), Min(sud, est)};
        RiempiFetta(s, dir_alfiere, conta, FattoreMagicoMobilita_alfiere_in[s],
                    ShiftIndiceMobilita_alfiere_in[s], mobilita_alfiere_da[s]);
      }
    }
  }
}
