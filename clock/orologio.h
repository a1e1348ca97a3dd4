// The chess clock: both players' remaining times, start, stop, press with phases and increments,
// alarms, flag fall, the time-control text and the UTC stamp of the game's first start.
#pragma once

#include <cstdint>

#include "platform/piattaforma.h"

// Remaining time of each side in milliseconds (indexed by colour), as of the last start, stop or
// press; it can become negative.
extern int32_t TempoRimasto[2];
// The millisecond reading at which the running side's time was last started or pressed.
extern int32_t InizioTempo;
extern int32_t InMoto;                // 1 while the clock runs
extern int32_t PrimaVoltaInMoto;      // 1 once the clock has been started in the current game
extern int32_t TempoVisualizzato[2];  // seconds last printed for each side
// Seconds last handled by the alarm check for each side, from which the next check counts down;
// the game's first start and a correction set it without sounding.
extern int32_t AlarmeSuonato[2];
// 1 once a side has been granted the second phase's time in the current game: a move that
// completes the first phase again after a take-back grants nothing more.
extern int32_t SecondoPeriodoConcesso[2];
// 1 once a side's flag fall has been handled (its question answered, or not shown), until that
// side's time is above zero again: with the refresh off the flag steps would otherwise come back
// on every pass of the loop.
extern int32_t BandieraGestita[2];

constexpr int32_t DimensioneCadenza = 32;
constexpr int32_t DimensioneDataUTC = 11;
constexpr int32_t DimensioneOraUTC = 9;
extern char Cadenza[DimensioneCadenza];  // time control, as the TimeControl tag writes it
extern char DataUTC[DimensioneDataUTC];  // "2024.03.09" or "?"
extern char OraUTC[DimensioneOraUTC];    // "14:05:09" or "?"

// Milliseconds of the monotonic clock, so that setting the computer's clock never gives or takes
// a player's time; wrapping modulo 2^32, only differences of two readings mean anything.
int32_t Adesso();
// Seconds to show for a time in milliseconds: the ceiling of ms / 1000, for either sign.
int32_t SecondiInMillisecondi(int32_t millisecondi);

void CaricaTempoDaiParametri();
void ScriviCadenza();
void comando_OrologioInMoto();
void comando_FermaOrologio();
void OrologioInMoto();
void FermaOrologio();
void PremiOrologio(int32_t lato);
void StampaTempoUTC();
// The running side's time on every pass of the loop: printed when the automatic refresh is on,
// then the alarms and the flag.
void AggiornaTempoVisualizzato(int32_t lato);
// The same, printing the time when `stampa` (the refresh key prints it with the refresh off).
void AggiornaTempoVisualizzato(int32_t lato, bool stampa);
void StampaTempo(int32_t lato, int32_t secondi);
void SuonaAlarme(int32_t lato, int32_t secondi);
void AggiornaTempoASchermo();
// sottrai: 0 adds the minutes typed in the command field, 1 subtracts them.
void comando_ModificaTempo(int32_t sottrai);
RispostaFinestra dom_ModificareTempo(int32_t sottrai, int32_t lato, int32_t minuti);
void ModificaTempo(int32_t lato, int32_t minuti);
