// The result of the game: recording and revoking an adjudication, the mating-material test,
// resignation, draw by agreement and every question and notice about an adjudication.
#pragma once

#include <cstdint>

#include "platform/piattaforma.h"

constexpr int32_t DimensioneResult = 8;
constexpr int32_t DimensioneTermination = 22;
constexpr int32_t DimensioneCommentoRisultato = 21;

// "*" while the game goes on; the game stands adjudicated exactly when Result[0] is not '*'.
extern char Result[DimensioneResult];
extern char Termination[DimensioneTermination];
extern char CommentoRisultato[DimensioneCommentoRisultato];

// Indexed by colour: the colour's name, and the result when that colour loses.
extern const char *const StringaColore[2];
extern const char *const StringaSconfitta[2];

// Light squares (a8 is light) and dark squares.
constexpr uint64_t BtmCaseChiare = 0xaa55aa55aa55aa55ULL;
constexpr uint64_t BtmCaseScure = 0x55aa55aa55aa55aaULL;

// Records an adjudication; stops the clock if it runs.
void Aggiudica(const char *termination, const char *commento, const char *result);
void RevocaAggiudicazione();

// 1 if that colour still has mating material, else 0.
int PuoVincereIl_bianco();
int PuoVincereIl_nero();

RispostaFinestra avisa_aggiudicazione();
RispostaFinestra dom_AggiudicataInMotoCMQ();
RispostaFinestra dom_AggiudicataModificaCMQ();
RispostaFinestra dom_AggiudicaPerTempo(int32_t lato);
RispostaFinestra dom_AggiudicaPattaPerTempo(int32_t lato);

void PattaDaccordo();
// lato: the colour that resigns.
void Abbandona(int32_t lato);
