// A console window smaller than the screen: the notice, and the screen drawn again.
#include <windows.h>

#include <cstdint>
#include <cstring>

#include "platform/avviso_dimensione.h"
#include "platform/piattaforma.h"
#include "platform/schermo_console.h"
#include "platform/win32/stato_console.h"

namespace win32 {
namespace {

constexpr int Colonne = avviso_dimensione::Colonne;
constexpr int Righe = avviso_dimensione::Righe;
// The window's size is looked at this often (a window resized alone sends no event).
constexpr UINT IntervalloDimensioneMs = 250;

// The screen as the program wrote it, to draw it again after a resize.
char copia[Righe][Colonne];
bool copia_pronta = false;
int copia_x = 0, copia_y = 0;

DWORD ultima_verifica = 0;
int colonne_viste = 0, righe_viste = 0;  // the window's size when last looked at
bool avviso_aperto = false, riapri_avviso = false;
char testo_avviso[256];

void PreparaCopia() {
  if (copia_pronta) return;
  copia_pronta = true;
  std::memset(copia, ' ', sizeof copia);
}

void RidisegnaSchermo() {
  PreparaCopia();
  for (int y = 0; y < Righe; ++y) {
    DWORD scritti = 0;
    WriteConsoleOutputCharacterA(hStdout, copia[y], Colonne, COORD{0, static_cast<SHORT>(y)},
                                 &scritti);
  }
  SetConsoleCursorPosition(GetStdHandle(STD_OUTPUT_HANDLE),
                           COORD{static_cast<SHORT>(copia_x), static_cast<SHORT>(copia_y)});
}

bool LeggiFinestraConsole(int &colonne, int &righe) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(hStdout, &info)) return false;
  colonne = info.srWindow.Right - info.srWindow.Left + 1;
  righe = info.srWindow.Bottom - info.srWindow.Top + 1;
  return colonne > 0 && righe > 0;
}

bool Entra(int colonne, int righe) {
  return colonne >= Colonne && righe >= Righe;
}

BOOL CALLBACK CercaFinestra(HWND finestra, LPARAM trovata) {
  char classe[16];
  if (!GetClassNameA(finestra, classe, sizeof classe) || std::strcmp(classe, "#32770") != 0)
    return TRUE;
  *reinterpret_cast<HWND *>(trovata) = finestra;
  return FALSE;
}

// The message box open on this thread, or null.
HWND FinestraAperta() {
  HWND trovata = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), CercaFinestra, reinterpret_cast<LPARAM>(&trovata));
  return trovata;
}

// While the notice is open: a window that fits closes it; another size too small opens it anew
// with that size, read from its start as a new box.
void CALLBACK VegliaDimensione(HWND, UINT, UINT_PTR, DWORD) {
  int colonne, righe;
  if (!LeggiFinestraConsole(colonne, righe)) return;
  if (colonne == colonne_viste && righe == righe_viste) return;
  const HWND finestra = FinestraAperta();
  if (finestra == nullptr) return;
  colonne_viste = colonne;
  righe_viste = righe;
  riapri_avviso = !Entra(colonne, righe);
  EndDialog(finestra, IDOK);
}

void MostraAvvisoDimensione() {
  avviso_aperto = true;
  const UINT_PTR veglia = SetTimer(nullptr, 0, IntervalloDimensioneMs, VegliaDimensione);
  do {
    riapri_avviso = false;
    avviso_dimensione::Componi(testo_avviso, sizeof testo_avviso, colonne_viste, righe_viste);
    Finestra_Mostra(TipoFinestra::Avviso, GetConsoleWindow(), "Attention!", testo_avviso);
  } while (riapri_avviso);
  if (veglia != 0) KillTimer(nullptr, veglia);
  avviso_aperto = false;
  if (Entra(colonne_viste, righe_viste)) RidisegnaSchermo();
}

}  // namespace

// Follows a write at the cursor as the console does.
void CopiaScrittura(const char *testo, size_t lunghezza) {
  PreparaCopia();
  schermo_console::Scrivi(copia, copia_x, copia_y, testo, lunghezza, false);
}

void CopiaCursore(int16_t x, int16_t y) {
  if (x < 0 || x >= Colonne || y < 0 || y >= Righe) return;
  copia_x = x;
  copia_y = y;
}

// At the main loop's poll: a window whose size changed is drawn again, and told so in a notice
// while it is smaller than the screen (once for each size: answered, it stays closed).
void VerificaDimensioneConsole() {
  if (!uscita_console || avviso_aperto) return;
  const DWORD ora = GetTickCount();
  if (colonne_viste != 0 && ora - ultima_verifica < IntervalloDimensioneMs) return;
  ultima_verifica = ora;
  int colonne, righe;
  if (!LeggiFinestraConsole(colonne, righe)) return;
  if (colonne == colonne_viste && righe == righe_viste) return;
  const bool primo_sguardo = colonne_viste == 0;
  colonne_viste = colonne;
  righe_viste = righe;
  // A resize may have moved or reflowed the text.
  if (!primo_sguardo) RidisegnaSchermo();
  if (!Entra(colonne, righe)) MostraAvvisoDimensione();
}

}  // namespace win32
