#pragma once
// Developer checks of the board model: the consistency check, the make-and-take-back walks,
// the debug printers and the self-check of the precombined keys. No key, command or start-up
// step of the program calls them. Console output goes through the platform's console at the
// cursor; the texts are Italian.

#include <cstdint>

#include "position/posizione.h"

// Square names, "a8" .. "h1" in square order; piece names by kind, "Pedone" .. "Re".
extern const char *const StringaCasa[64];
extern const char *const StringaPezzo[6];

// ---------------------------------------------------------------------------------------------
// Consistency check.

inline constexpr int32_t DimensioneTestoReport = 4096;

struct StrutturaReportControllo {
  uint64_t ChiaveHashRicalcolata;           // from the lists, the kings, the rights and en passant
  uint64_t HashPedoniRicalcolata;           // from the two pawn lists
  Bitmap OccupazioneRicalcolata;            // XOR of the bits of every listed piece and both kings
  char TestoReport[DimensioneTestoReport];  // the findings, one line each; cut at 4095
  int32_t LunghezzaReport;                  // 0: nothing found
};
extern StrutturaReportControllo ReportControlloPosizione;

// dopo_ritira: 0 after a make, 1 after a take-back (the heading and the move shown). On a
// finding prints the report on the console and redraws the position.
void ControllaPosizione(int32_t dopo_ritira);

void ControllaPosizione_pedone_bianco();
void ControllaPosizione_cavallo_bianco();
void ControllaPosizione_alfiere_bianco();
void ControllaPosizione_torre_bianco();
void ControllaPosizione_donna_bianco();
void ControllaPosizione_re_bianco();
void ControllaPosizione_pedone_nero();
void ControllaPosizione_cavallo_nero();
void ControllaPosizione_alfiere_nero();
void ControllaPosizione_torre_nero();
void ControllaPosizione_donna_nero();
void ControllaPosizione_re_nero();

// ---------------------------------------------------------------------------------------------
// Make-and-take-back walks. The caller picks the routine of the side to move and keeps
// ContatoreMosse + depth within 511; a level at ply 512 or beyond makes no move.

// Checks after every make and take-back; a finding stops the whole walk with the board in the
// faulty position (ReportControlloPosizione.LunghezzaReport nonzero).
void test_del_bianco(int32_t profondita);
void test_del_nero(int32_t profondita);

// The same walk without checks; PosizioniValutate grows by one per position visited, the root
// and the leaves included.
extern uint64_t PosizioniValutate;
void TestVelocita_del_bianco(int32_t profondita);
void TestVelocita_del_nero(int32_t profondita);

// The positions at exactly that depth below the current one (a depth of 0 counts the current
// position), for the side to move by the parity of ContatoreMosse. Makes and takes back the
// moves above the last ply; those of the last ply are counted by the make routines' legality
// probes (prova_mossa_del_bianco, prova_mossa_del_nero), not made. Same limits.
uint64_t ContaFoglie(int32_t profondita);

// ---------------------------------------------------------------------------------------------
// Debug printers and the key-table self-check.

void ScriviDettagliMossa();
void StampaBitmapPezzo(uint8_t codice);
// Writes the legal-move list into "dibag.txt", CR LF line ends.
void StampaMosseGenerate();
void StampaEsadecimale(uint64_t valore);
void ControllaChiaviHash();
