// The game file "game.pgn", the move list "MoveList.txt" and the guide "readme.html".
#include "clock/file_partita.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string_view>

#include "clock/aggiudicazione.h"
#include "clock/notazione.h"
#include "clock/orologio.h"
#include "clock/scrittura.h"
#include "position/posizione.h"

// The order matters: the guide prints the rows as they stand, and the resignation and draw
// questions take their text from rows 18 to 20. NumeroComandi has to match the rows, since a
// missing one would be left with null texts.
const VoceComando Comandi[NumeroComandi] = {
    {"enter", "Executes the specified move and presses the clock if is running."},
    {"ctrl + enter", "Starts the clock."},
    {"ctrl + shift + enter", "Stops the clock."},
    {"ctrl + add or subtract key",
     "Adds / subtracts the value specified in minutes to the selected color."},
    {"ctrl + canc", "Takes back the last halfmove."},
    {"ctrl + A",
     "Sets the Auto refresh of the time of the clock that is running to the specified boolean "
     "value (0 off, 1 on)."},
    {"ctrl + p", "Sets the number of time phases to specified value (1 or 2)."},
    {"ctrl + m", "Sets the number of moves for the first phase to specified value."},
    {"ctrl + 1 or 2", "Sets the corresponding phase's time to specified value in minutes."},
    {"ctrl + shift + 1 or 2",
     "Sets the corresponding phase's increment to specified value in seconds."},
    {"alt + number key from 1 to 5",
     "Sets the corresponding alarm to the value specified in minutes"},
    {"alt + n", "New game."},
    {"alt + s", "Saves the game."},
    {"alt + f4 (alt + x on a terminal)", "Exits from Quadrivo."},
    {"T key", "Refresh manually the time of the clock that is running if auto-refresh is off"},
    {"f1", "Displays  this guide."},
    {"f5", "Displays  the move list file."},
    {"f9", "Displays  the game.pgn file."},
    {"f4", "Black resins, adjudicate the game (1-0)"},
    {"f8", "White resins, adjudicate the game (0-1)"},
    {"f12", "Draw by agreement, adjudicate the game (1/2-1/2)"},
};

// These texts go into the guide as raw HTML, which is why a note may hold line-break tags and a
// literal angle bracket would need escaping.
const char *const Nota[NumeroNote] = {
    "Quadrivo is used exclusively from the keyboard.",
    "To move between the lines of the program use the up and down arrows.",
    "To specify a value or a move you can type it, wherever you are, the focus will move "
    "automatically in the command field.",
    "To add or subtract time to one of the players, specify the value in minutes, position with "
    "the arrows on the desired color time and then press the corresponding command.",
    "To set the time control, auto refresh and alarms, specify the desired value and then press "
    "the corresponding command, or edit the quadrivo.ini.",
    "To deactivate an alarm, set its value to 0 or above the total time.",
    "Changes made to the time control and to quadrivo.ini file will only take effect after the "
    "'New game' command or after restarting the program.",
    "Changes to auto refresh and alarms, made through the program commands, will take effect "
    "immediately.",
    "For users of screen readers, since Quadrivo updates the time of the clock that is running "
    "every second,<br />with Jaws you can set the Screen Echo option to none by pressing "
    "insert + s, <br /> with NVDA you can disable the auto refresh of the time of the clock that "
    "is running by pressing the corresponding  command or by editing the quadrivo.ini file.",
};

namespace {

// The plies that the files may show: never past the notation list.
int32_t PliDaScrivere() {
  // The notation list is read from index 1 and its last usable index is PliMassimi - 1, so a count
  // of PliMassimi or more is cut to that.
  int32_t pli = static_cast<int32_t>(ContatoreMosse);
  return pli < PliMassimi ? pli : PliMassimi - 1;
}

}  // namespace

// Adjudicating or revoking a result sets it, a completed save clears it, and
// SalvaPartitaDiEmergenza writes nothing unless it is set.
bool PartitaNonSalvata = false;

namespace {

// The game's PGN text, as every save writes it.
void ScriviPartita(FileInScrittura &f) {
  // Works on a file already open and neither closes it nor touches PartitaNonSalvata, so both save
  // paths can share it and judge success by their own close.
  ScriviInFile(f, "\n");
  ScriviInFile(f, "[Event \"?\"]\n");
  ScriviInFile(f, "[White \"?\"]\n");
  ScriviInFile(f, "[Black \"?\"]\n");
  ScriviInFile(f, "[WhiteElo \"?\"]\n");
  ScriviInFile(f, "[BlackElo \"?\"]\n");
  ScriviInFile(f, "[Termination \"%s\"]\n", Termination);
  ScriviInFile(f, "[Result \"%s\"]\n", Result);
  ScriviInFile(f, "[UTCTime \"%s\"]\n", OraUTC);
  ScriviInFile(f, "[UTCDate \"%s\"]\n", DataUTC);
  ScriviInFile(f, "[TimeControl \"%s\"]\n", Cadenza);
  ScriviInFile(f, "[Mode \"TC\"]\n");
  ScriviInFile(f, "[PlyCount \"%d\"]\n", static_cast<int>(ContatoreMosse));
  ScriviInFile(f, "[Annotator \"%s\"]\n", "Quadrivo1.0");
  const int32_t pli = PliDaScrivere();
  for (int32_t i = 1; i <= pli; ++i) {
    if (i & 1) {
      // Odd plies are White's and carry the number: i = 17 gives n = 9. A line break comes before
      // moves 1, 9, 17 and so on, eight moves to a line.
      int32_t n = i / 2 + 1;
      if ((n - 1) % 8 == 0) ScriviInFile(f, "\n");
      ScriviInFile(f, " %d.", n);
    }
    ScriviInFile(f, " %s", ElencoStringaMossa[i]);
  }
  ScriviInFile(f, "\n");
  // The braces are left out when there is no comment; the result then ends the move text, as * for
  // a game still open.
  if (CommentoRisultato[0] != '\0') ScriviInFile(f, "{%s} ", CommentoRisultato);
  ScriviInFile(f, "%s\n", Result);
}

}  // namespace

bool SalvaPartita() {
  FileInScrittura f;
  if (!ApriInScrittura(f, "game.pgn")) return false;
  ScriviPartita(f);
  // The flag is cleared only after the close has succeeded. After a failure it keeps its value, so
  // the emergency save at exit can still try to keep the game.
  if (!ChiudiScrittura(f)) return false;
  PartitaNonSalvata = false;
  return true;
}

bool NomePartitaTenuta(const char *nome, size_t lunghezza) {
  constexpr size_t Inizio = 5, Fine = 4;
  // More than 9 characters means at least one between prefix and ending, and keeps both
  // comparisons inside the name: game.pgn, with 8, is refused here.
  if (lunghezza <= Inizio + Fine || std::memcmp(nome, "game-", Inizio) != 0 ||
      std::memcmp(nome + lunghezza - Fine, ".pgn", Fine) != 0)
    return false;
  const std::string_view mezzo(nome + Inizio, lunghezza - Inizio - Fine);
  // Accepts both forms that SalvaPartitaDiEmergenza composes and any other run of digits and
  // hyphens: game-12-3.pgn passes, game-x.pgn does not.
  return mezzo == "unsaved" || mezzo.find_first_not_of("0123456789-") == std::string_view::npos;
}

bool PartitaDaTenere() {
  // A result alone is enough: a game resigned before the first move has 0 plies but still counts
  // as one to keep.
  return ContatoreMosse != 0 || Result[0] != '*';
}

void SalvaPartitaDiEmergenza() {
  // Both tests are needed: revoking a result before the first move leaves the flag set, with
  // neither move nor result left to write.
  if (!PartitaNonSalvata || !PartitaDaTenere()) return;
  // Named by the UTC time, as the game's own tags are.
  char nome[64];
  const std::time_t adesso = static_cast<std::time_t>(Orologio_SecondiUtc());
  const std::tm *utc = std::gmtime(&adesso);
  // gmtime can answer null, and strftime answers 0 when the text doesn't fit; either way the fixed
  // name is used and the save goes on.
  if (utc == nullptr || std::strftime(nome, sizeof nome, "game-%Y%m%d-%H%M%S.pgn", utc) == 0)
    std::snprintf(nome, sizeof nome, "game-unsaved.pgn");
  // No notice: the terminal may be gone, and the system waits for no answer.
  FileInScrittura f;
  if (!ApriInScrittura(f, nome, nullptr, DoveAvviso::Nessuno, DestinoFile::NomeProprio)) return;
  ScriviPartita(f);
  if (ChiudiScritturaInNomeNuovo(f, nome, sizeof nome)) PartitaNonSalvata = false;
}

// The beep confirms a save: after a failure the notice alone speaks.
void comandoSalvaPartita() {
  if (SalvaPartita()) Suona(3000, 5);
}

bool ScriviElencoMosse() {
  FileInScrittura f;
  if (!ApriInScrittura(f, "MoveList.txt")) return false;
  const int32_t pli = PliDaScrivere();
  for (int32_t i = 1; i <= pli; ++i) {
    // Only White's ply starts a line, so a full move shares one: i = 3 writes the number 2 and i =
    // 4 follows on the same line.
    if (i & 1) ScriviInFile(f, "\n %d.", i / 2 + 1);
    ScriviInFile(f, " %s", ElencoStringaMossa[i]);
  }
  ScriviInFile(f, "\n");
  return ChiudiScrittura(f);
}

void ScriviElencoComandi() {
  FileInScrittura f;
  // A guide that can't be opened is simply not written; the function reports nothing back, and
  // start-up goes on.
  if (!ApriInScrittura(f, "readme.html")) return;
  ScriviInFile(f, "<html><head>");
  ScriviInFile(f, "<title>%s</title>", "Quadrivo1.0 guide");
  ScriviInFile(f,
               "<style type='text/css'> td, th { padding-left: 50px; text-align: left; } "
               "</style></head><body>");
  ScriviInFile(f, "<h1>%s", "Quadrivo1.0");
  ScriviInFile(f, " - %s</h1>", "CHESS CLOCK");
  ScriviInFile(f, "<h3>%s</h3><table>", "Commands");
  ScriviInFile(f, "<tr><th scope='column'>%s</th>", "command");
  ScriviInFile(f, "<th scope='column'>%s</th></tr>", "function");
  for (const VoceComando &voce : Comandi) {
    ScriviInFile(f, "<tr><td scope='row'>%s</td>", voce.tasti);
    ScriviInFile(f, "<td>%s</td></tr>", voce.funzione);
  }
  ScriviInFile(f, "</table><br /><br />");
  ScriviInFile(f, "<hr><h3>%s</h3><p>", "Notes");
  for (const char *nota : Nota) ScriviInFile(f, "%s<br />", nota);
  ScriviInFile(f, "</p><hr></body></html>");
  ChiudiScrittura(f);
}
