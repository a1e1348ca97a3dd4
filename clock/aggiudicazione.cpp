#include "clock/aggiudicazione.h"

#include <bit>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "clock/orologio.h"

// ---- provisional declarations of the neighbours' symbols, until their headers land
using Materiale = uint64_t;
extern Materiale materiale_del_bianco;
extern Materiale materiale_del_nero;
extern uint64_t btm_alfiere_bianco;
extern uint64_t btm_alfiere_nero;
struct VoceComando {
  const char *tasti;
  const char *funzione;
};
extern const VoceComando Comandi[21];
extern char messaggio[1024];
extern int32_t InMessaggio;
void StampaMossaCorrente();
// ----

char Result[DimensioneResult] = "*";
char Termination[DimensioneTermination] = "?";
char CommentoRisultato[DimensioneCommentoRisultato] = "";

const char *const StringaColore[2] = {"white", "black"};
const char *const StringaSconfitta[2] = {"0-1", "1-0"};

namespace {

// Material words of single pieces, and the byte of each count in a material word.
constexpr uint64_t ParolaCavallo = 0x0300010000000100ULL;
constexpr uint64_t ParolaAlfiere = 0x0300010000010000ULL;
constexpr uint64_t ParolaDonna = 0x0902000100000000ULL;
constexpr int BytePedoni = 0;
constexpr int ByteCavalli = 1;
constexpr int ByteAlfieri = 2;
constexpr int ByteDonne = 4;

// Comandi rows whose function texts are the resignation and draw questions.
constexpr int RigaAbbandonoNero = 18;
constexpr int RigaPattaDaccordo = 20;

const char *const TitoloFinestra = "Attention!";

uint64_t Conteggio(uint64_t parola, int byte) {
  return (parola >> (8 * byte)) & 0xff;
}

// Whether the side with the material word `propria` can mate against `altra`; the bishops of
// both colours decide the case of bishops alone.
int PuoVincere(uint64_t propria, uint64_t altra) {
  if (propria == 0) return 0;
  if (propria == ParolaCavallo) return altra == Conteggio(altra, ByteDonne) * ParolaDonna ? 0 : 1;
  if (propria != Conteggio(propria, ByteAlfieri) * ParolaAlfiere) return 1;
  if (Conteggio(altra, BytePedoni) != 0 || Conteggio(altra, ByteCavalli) != 0) return 1;
  const uint64_t alfieri = btm_alfiere_bianco | btm_alfiere_nero;
  return (alfieri & BtmCaseChiare) != 0 && (alfieri & BtmCaseScure) != 0 ? 1 : 0;
}

// Copies a text into a fixed buffer, cut to fit.
template <size_t N>
void Copia(char (&destinazione)[N], const char *testo) {
  const size_t lunghezza = testo ? strnlen(testo, N - 1) : 0;
  if (lunghezza != 0) std::memmove(destinazione, testo, lunghezza);
  destinazione[lunghezza] = '\0';
}

// Appends a formatted piece to messaggio; a piece that does not fit is cut.
__attribute__((format(printf, 1, 2))) void Accoda(const char *formato, ...) {
  if (InMessaggio < 0) InMessaggio = 0;
  const int32_t spazio = static_cast<int32_t>(sizeof messaggio) - InMessaggio;
  if (spazio <= 1) return;
  va_list argomenti;
  va_start(argomenti, formato);
  const int scritti = std::vsnprintf(messaggio + InMessaggio, spazio, formato, argomenti);
  va_end(argomenti);
  if (scritti > 0) InMessaggio += scritti < spazio ? scritti : spazio - 1;
}

RispostaFinestra Mostra(TipoFinestra tipo) {
  return Finestra_Mostra(tipo, Console_Finestra(), TitoloFinestra, messaggio);
}

// "<comment>, game adjudicated ( <result> )." with a line break after it for the questions.
void ComponiAggiudicazione(bool a_capo) {
  InMessaggio = 0;
  Accoda("%s, ", CommentoRisultato);
  Accoda("%s ", "game adjudicated");
  Accoda(a_capo ? "( %s ).\n" : "( %s ).", Result);
}

}  // namespace

void Aggiudica(const char *termination, const char *commento, const char *result) {
  Copia(Termination, termination);
  Copia(CommentoRisultato, commento);
  Copia(Result, result);
  if (InMoto != 0) FermaOrologio();
}

void RevocaAggiudicazione() {
  Copia(Termination, "?");
  Copia(Result, "*");
  CommentoRisultato[0] = '\0';
}

int PuoVincereIl_bianco() {
  return PuoVincere(std::bit_cast<uint64_t>(materiale_del_bianco),
                    std::bit_cast<uint64_t>(materiale_del_nero));
}

int PuoVincereIl_nero() {
  return PuoVincere(std::bit_cast<uint64_t>(materiale_del_nero),
                    std::bit_cast<uint64_t>(materiale_del_bianco));
}

RispostaFinestra avisa_aggiudicazione() {
  ComponiAggiudicazione(false);
  return Mostra(TipoFinestra::Avviso);
}

RispostaFinestra dom_AggiudicataInMotoCMQ() {
  ComponiAggiudicazione(true);
  Accoda("%s", "Reset the adjudgement and start the clock anyway?");
  return Mostra(TipoFinestra::Domanda);
}

RispostaFinestra dom_AggiudicataModificaCMQ() {
  ComponiAggiudicazione(true);
  Accoda("%s", "Reset the adjudgement and edit the game anyway?");
  return Mostra(TipoFinestra::Domanda);
}

RispostaFinestra dom_AggiudicaPerTempo(int32_t lato) {
  InMessaggio = 0;
  Accoda("%s's flag falls", StringaColore[lato]);
  Accoda(": %s ", "adjudicate the game");
  Accoda("( %s )?", StringaSconfitta[lato]);
  return Mostra(TipoFinestra::Domanda);
}

RispostaFinestra dom_AggiudicaPattaPerTempo(int32_t lato) {
  InMessaggio = 0;
  Accoda("%s's flag falls", StringaColore[lato]);
  Accoda(", ");
  Accoda("%s can non win", StringaColore[lato ^ 1]);
  Accoda(".\n%s ( 1/2-1/2 )?", "adjudicate the game");
  return Mostra(TipoFinestra::Domanda);
}

void PattaDaccordo() {
  InMessaggio = 0;
  Accoda("%s?", Comandi[RigaPattaDaccordo].funzione);
  if (Mostra(TipoFinestra::Domanda) == RispostaFinestra::No) return;
  Aggiudica("By agreement", "Draw by agreement", "1/2-1/2");
  StampaMossaCorrente();
}

void Abbandona(int32_t lato) {
  InMessaggio = 0;
  Accoda("%s?", Comandi[RigaAbbandonoNero + (lato ^ 1)].funzione);
  if (Mostra(TipoFinestra::Domanda) == RispostaFinestra::No) return;
  InMessaggio = 0;
  Accoda("%s resins", StringaColore[lato]);
  Aggiudica("Abandoned", messaggio, StringaSconfitta[lato]);
  StampaMossaCorrente();
}
