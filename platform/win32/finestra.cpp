// Message boxes: the system's own, with the keys typed before them, into the console while they
// show, or within the time asked for, kept from them.
#include <windows.h>

#include <cstdint>

#include "platform/piattaforma.h"
#include "platform/win32/stato_console.h"

using namespace win32;

namespace {

uint32_t finestre_aperte = 0;
DWORD ignora_ms = 0;  // for the next box

// The open box's first moment and the keys it ignores: its own message loop hands each message
// to this filter first, and a key stamped before the box appeared, or within the time ignored,
// is swallowed. The box stays a plain message box that screen readers read as any other.
struct FiltroFinestra {
  HHOOK gancio;
  DWORD aperta;
  DWORD ignora;
};
FiltroFinestra filtro{};

LRESULT CALLBACK FiltraTasti(int codice, WPARAM w, LPARAM l) {
  const MSG *messaggio = reinterpret_cast<const MSG *>(l);
  if (codice == MSGF_DIALOGBOX && messaggio != nullptr && messaggio->message >= WM_KEYFIRST &&
      messaggio->message <= WM_KEYLAST &&
      static_cast<LONG>(messaggio->time - filtro.aperta) < static_cast<LONG>(filtro.ignora))
    return 1;
  return CallNextHookEx(filtro.gancio, codice, w, l);
}

}  // namespace

RispostaFinestra Finestra_Mostra(TipoFinestra tipo, ManigliaFinestra proprietario,
                                 const char *titolo, const char *testo) {
  UINT stile = MB_OK | MB_ICONINFORMATION;
  if (tipo == TipoFinestra::Domanda) stile = MB_YESNO;
  if (tipo == TipoFinestra::OffertaSalvataggio) stile = MB_YESNOCANCEL;
  ++finestre_aperte;
  // The keys typed before the box would run once it is answered: they go now.
  FlushConsoleInputBuffer(hStdin);
  filtro.aperta = GetTickCount();
  filtro.ignora = ignora_ms;
  ignora_ms = 0;
  filtro.gancio = SetWindowsHookExA(WH_MSGFILTER, FiltraTasti, nullptr, GetCurrentThreadId());
  const UINT_PTR veglia = ApriVeglia();
  const int scelta = MessageBoxA(static_cast<HWND>(proprietario), testo, titolo, stile);
  // Where the console keeps the keyboard while the box shows (Windows Terminal, wine's console,
  // the moment before the box takes the focus), keys typed there wait in its input and would run
  // once the box is answered: they go too.
  FlushConsoleInputBuffer(hStdin);
  ChiudiVeglia(veglia);
  if (filtro.gancio != nullptr) UnhookWindowsHookEx(filtro.gancio);
  filtro.gancio = nullptr;
  switch (scelta) {
    case IDOK:
      return RispostaFinestra::Ok;
    case IDYES:
      return RispostaFinestra::Si;
    case IDNO:
      return RispostaFinestra::No;
    case IDCANCEL:
      return RispostaFinestra::Annulla;
    default:
      return RispostaFinestra::Nessuna;
  }
}

uint32_t Finestra_Aperte() {
  return finestre_aperte;
}

void Finestra_IgnoraTastiPer(uint32_t millisecondi) {
  ignora_ms = millisecondi;
}
