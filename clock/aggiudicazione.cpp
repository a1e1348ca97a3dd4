/*
 * Keeps the game's outcome in three shared text buffers and asks or tells the user about it
 * through one message buffer, which is restarted by setting InMessaggio to 0. Aggiudica fills the
 * three texts together, marks the game unsaved and stops a running clock; RevocaAggiudicazione
 * puts back the open state. Resignation and draw by agreement ask first, then record the result,
 * while the dom_ functions only return the answer and leave the acting to their caller.
 */
#include "clock/aggiudicazione.h"

#include <cstdio>
#include <cstring>

#include "clock/file_partita.h"
#include "clock/orologio.h"
#include "clock/schermo.h"
#include "position/posizione.h"

char Result[DimensioneResult] = "*";
char Termination[DimensioneTermination] = "?";
char CommentoRisultato[DimensioneCommentoRisultato] = "";

const char *const StringaColore[2] = {"white", "black"};
const char *const StringaSconfitta[2] = {"0-1", "1-0"};

namespace {

// Comandi rows whose function texts are the resignation and draw questions.
constexpr int RigaAbbandonoNero = 18;
// Positions in Comandi: rows 18, 19 and 20 hold the Black resignation, White resignation and draw
// texts, so a row added above them must move these constants too.
constexpr int RigaPattaDaccordo = 20;

// Whether the side with the material word `propria` can mate against `altra`; the bishops of
// both colours decide the case of bishops alone.
int PuoVincere(Materiale propria, Materiale altra) {
  if (propria == 0) return 0;
  // Exactly one knight and nothing else: it counts as able to mate unless the opponent has only
  // queens or no material, where the equation holds with 0 queens.
  if (propria == IncrementoMateriale[Cavallo]) {
    return altra == ContaPezzi(altra, Donna) * IncrementoMateriale[Donna] ? 0 : 1;
  }
  if (propria != ContaPezzi(propria, Alfiere) * IncrementoMateriale[Alfiere]) return 1;
  if (ContaPezzi(altra, Pedone) != 0 || ContaPezzi(altra, Cavallo) != 0) return 1;
  // Bishops alone, facing no pawn or knight, need bishops on both square colours, whoever owns
  // them: a light bishop against a dark one answers 1, against a rook 0.
  const uint64_t alfieri = btm_alfiere_bianco | btm_alfiere_nero;
  return (alfieri & BtmCaseChiare) != 0 && (alfieri & BtmCaseScure) != 0 ? 1 : 0;
}

// Copies a text into a fixed buffer, cut to fit.
template <size_t N>
void Copia(char (&destinazione)[N], const char *testo) {
  // Null gives an empty text, and N - 1 leaves room for the terminator. memmove allows a source
  // that overlaps the buffer.
  const size_t lunghezza = testo ? strnlen(testo, N - 1) : 0;
  if (lunghezza != 0) std::memmove(destinazione, testo, lunghezza);
  destinazione[lunghezza] = '\0';
}

// "<comment>, game adjudicated ( <result> )." with a line break after it for the questions.
void ComponiAggiudicazione(bool a_capo) {
  InMessaggio = 0;
  AggiungiAMessaggio("%s, ", CommentoRisultato);
  AggiungiAMessaggio("%s ", "game adjudicated");
  AggiungiAMessaggio(a_capo ? "( %s ).\n" : "( %s ).", Result);
}

}  // namespace

void Aggiudica(const char *termination, const char *commento, const char *result) {
  Copia(Termination, termination);
  Copia(CommentoRisultato, commento);
  Copia(Result, result);
  // The result is part of the game that the file keeps.
  PartitaNonSalvata = true;
  if (InMoto != 0) FermaOrologio();
}

void RevocaAggiudicazione() {
  // Tested before Result is overwritten, so revoking when nothing was adjudicated doesn't mark the
  // game unsaved.
  if (Result[0] != '*') PartitaNonSalvata = true;
  Copia(Termination, "?");
  Copia(Result, "*");
  CommentoRisultato[0] = '\0';
}

int PuoVincereIl_bianco() {
  return PuoVincere(materiale_del_bianco, materiale_del_nero);
}

int PuoVincereIl_nero() {
  return PuoVincere(materiale_del_nero, materiale_del_bianco);
}

RispostaFinestra avisa_aggiudicazione() {
  ComponiAggiudicazione(false);
  return MostraMessaggio(TipoFinestra::Avviso);
}

RispostaFinestra dom_AggiudicataInMotoCMQ() {
  ComponiAggiudicazione(true);
  AggiungiAMessaggio("%s", "Reset the adjudgement and start the clock anyway?");
  return MostraMessaggio(TipoFinestra::Domanda);
}

RispostaFinestra dom_AggiudicataModificaCMQ() {
  ComponiAggiudicazione(true);
  AggiungiAMessaggio("%s", "Reset the adjudgement and edit the game anyway?");
  return MostraMessaggio(TipoFinestra::Domanda);
}

RispostaFinestra dom_AggiudicaPerTempo(int32_t lato) {
  InMessaggio = 0;
  AggiungiAMessaggio("%s's flag falls", StringaColore[lato]);
  AggiungiAMessaggio(": %s ", "adjudicate the game");
  AggiungiAMessaggio("( %s )?", StringaSconfitta[lato]);
  return MostraMessaggio(TipoFinestra::Domanda);
}

RispostaFinestra dom_AggiudicaPattaPerTempo(int32_t lato) {
  InMessaggio = 0;
  AggiungiAMessaggio("%s's flag falls", StringaColore[lato]);
  AggiungiAMessaggio(", ");
  AggiungiAMessaggio("%s can non win", StringaColore[lato ^ 1]);
  AggiungiAMessaggio(".\n%s ( 1/2-1/2 )?", "adjudicate the game");
  return MostraMessaggio(TipoFinestra::Domanda);
}

void PattaDaccordo() {
  InMessaggio = 0;
  AggiungiAMessaggio("%s?", Comandi[RigaPattaDaccordo].funzione);
  if (MostraMessaggio(TipoFinestra::Domanda) == RispostaFinestra::No) return;
  Aggiudica("By agreement", "Draw by agreement", "1/2-1/2");
  RistampaMossaCorrente();
}

void Abbandona(int32_t lato) {
  InMessaggio = 0;
  // Black, lato 1, takes row 18 + 0 and White, lato 0, takes row 19; the results recorded below
  // are then 1-0 and 0-1.
  AggiungiAMessaggio("%s?", Comandi[RigaAbbandonoNero + (lato ^ 1)].funzione);
  if (MostraMessaggio(TipoFinestra::Domanda) == RispostaFinestra::No) return;
  InMessaggio = 0;
  AggiungiAMessaggio("%s resins", StringaColore[lato]);
  Aggiudica("Abandoned", messaggio, StringaSconfitta[lato]);
  RistampaMossaCorrente();
}
