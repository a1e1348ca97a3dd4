#!/usr/bin/env bash
# The real program in a terminal: quadrivo in a detached tmux session that reports modified keys,
# driven by send-keys and read back through capture-pane and the cursor position.
#
# Usage: terminal.sh path/to/quadrivo
set -euo pipefail

programma=$(readlink -f "${1:?usage: $0 path/to/quadrivo}")
# shellcheck source=tmux_comune.sh
. "$(dirname "$0")/tmux_comune.sh"

# The pane's shell marks the screen, records the terminal's settings, runs the program, then
# records them again and waits to be read.
cat >"$cartella/pannello.sh" <<EOF
#!/bin/sh
cd "$cartella"
echo "shell text before the program"
stty -g >prima.stty
"$programma"
echo "EXITED \$?"
stty -g >dopo.stty
sleep 600
EOF
chmod +x "$cartella/pannello.sh"

tempo_del_nero() { schermo | grep -F 'Black:' | awk '{print $NF}'; }

# A link planted at the guide's name: the guide written at start must replace the link, never
# write through it into the user's file.
mkdir "$cartella/altrove"
echo "the user's own file" >"$cartella/altrove/proprio.txt"
ln -s altrove/proprio.txt "$cartella/readme.html"

"${T[@]}" new-session -d -s "$sessione" -x 80 -y 44 "$cartella/pannello.sh"

passo "start screen"
# With no settings file the program says so first; Enter closes the notice.
attendi "quadrivo.ini not found"
riga_del_cursore | grep -qF "quadrivo.ini not found" ||
  fallisci "the notice's cursor is not on its first text line"
tasti Enter
attendi "CHESS CLOCK"
attendi "Command =>"
attendi "Move 1, white's turn, clock stopped"
[ "$("${T[@]}" display -p -t "$sessione" '#{alternate_on}')" = 1 ] ||
  fallisci "the program does not draw on the alternate screen"
[ "$("${T[@]}" display -p -t "$sessione" '#{pane_title}')" = Quadrivo1.0 ] ||
  fallisci "the title is not Quadrivo1.0"

passo "keys sent in one batch with a notice neither answer it nor run after it"
# The first Enter opens the notice about e9; the Enter, e4 and Enter after it were typed before
# it appeared.
tasti e 9 Enter Enter e 4 Enter
attendi "'e9' - is not a valid command"
sleep 1
schermo | grep -qF "'e9' - is not a valid command" ||
  fallisci "a key typed before the notice closed it"
tasti Enter
attendi_assenza "Attention!"
sleep 0.5
schermo | grep -qF "Move 1, white's turn, clock stopped" ||
  fallisci "a key typed before the notice ran after it"
schermo | grep -qF "Plies: last" && fallisci "e4, typed before the notice, was played after it"

passo "typing e4 and Enter"
tasti e 4 Enter
attendi "Plies: last e4"
attendi "Move 1, black's turn, clock stopped"
schermo | grep -qE '^ +4 +(- +){4}P' || fallisci "no white pawn on e4"

passo "Ctrl+Enter starts the clock and the time ticks"
tasti C-Enter
attendi "clock is running"
cursore_nel_campo "Ctrl+Enter"
prima=$(tempo_del_nero)
for ((i = 0; i < 60; i++)); do
  [ "$(tempo_del_nero)" != "$prima" ] && break
  sleep 0.05
done
[ "$(tempo_del_nero)" != "$prima" ] || fallisci "black's time does not tick"

passo "Ctrl+Shift+Enter stops it"
# The kitty keyboard protocol's form of the key, as bytes.
tasti -H 1b 5b 31 33 3b 36 75
attendi "clock stopped"
cursore_nel_campo "Ctrl+Shift+Enter"
fermo=$(tempo_del_nero)
sleep 1.2
[ "$(tempo_del_nero)" = "$fermo" ] || fallisci "the stopped clock still ticks"

passo "the Up arrow moves the cursor's line"
prima=$(cursore)
tasti Up
for ((i = 0; i < 40; i++)); do
  [ "$(cursore)" != "$prima" ] && break
  sleep 0.05
done
dopo=$(cursore)
[ "${dopo#*,}" != "${prima#*,}" ] || fallisci "Up left the cursor on its line ($prima)"
tasti Down

passo "a notice shows and closes"
tasti z z Enter
attendi "is not a valid command"
attendi "Attention!"
riga_del_cursore | grep -qF "is not a valid command" ||
  fallisci "the cursor is not on the notice's text"
tasti Enter
attendi_assenza "Attention!"
attendi "Time control"

passo "with the automatic refresh off, Ctrl+Enter and F4 answered Yes"
tasti 0 C-a
attendi "Auto refresh of the time"
tasti y
attendi_assenza "Attention!"
tasti C-Enter
attendi "clock is running"
cursore_nel_campo "Ctrl+Enter with the refresh off"
tasti F4
attendi "Black resins, adjudicate the game (1-0)?"
tasti y
attendi "Black resins: game adjudicated ( 1-0 )"
cursore_nel_campo "F4 answered Yes"

passo "Alt+F4 asks, No leaves, the terminal is as it was"
tasti M-F4
attendi "Do you want to save this game, before closing the app?"
tasti n
attendi "EXITED 0"
attendi "shell text before the program"
[ "$("${T[@]}" display -p -t "$sessione" '#{alternate_on}')" = 0 ] ||
  fallisci "the alternate screen was not left"
for ((i = 0; i < 40; i++)); do
  [ -s "$cartella/dopo.stty" ] && break
  sleep 0.05
done
cmp -s "$cartella/prima.stty" "$cartella/dopo.stty" ||
  fallisci "the terminal's modes differ after the program: $(cat "$cartella/prima.stty") / $(cat "$cartella/dopo.stty" 2>/dev/null)"
[ ! -e "$cartella/game.pgn" ] || fallisci "No on the exit question saved the game"

passo "the link planted at readme.html was replaced, its target left alone"
[ "$(cat "$cartella/altrove/proprio.txt")" = "the user's own file" ] ||
  fallisci "the guide was written through the link into the user's file"
[ -f "$cartella/readme.html" ] && [ ! -L "$cartella/readme.html" ] &&
  grep -qF "<title>Quadrivo1.0 guide</title>" "$cartella/readme.html" ||
  fallisci "readme.html is not the guide, written as a file of its own"

passo "a terminal of 80 x 24 is told that 80 x 44 is needed, and drawn once it fits"
"${T[@]}" kill-session -t "$sessione"
sessione=piccola
"${T[@]}" new-session -d -s "$sessione" -x 80 -y 24 "cd '$cartella' && '$programma'; sleep 600"
attendi "The terminal is 80 x 24, but Quadrivo needs 80 x 44."
riga_del_cursore | grep -qF "The terminal is 80 x 24" ||
  fallisci "the size notice's cursor is not on its first text line"
"${T[@]}" resize-window -t "$sessione" -x 80 -y 44
attendi_assenza "The terminal is"
attendi "Command =>"
attendi "Move 1, white's turn, clock stopped"
cursore_nel_campo "the terminal grew to 80 x 44"
# No move in this game: nothing to save, so Alt+F4 leaves at once.
tasti M-F4
attendi_assenza "Command =>"

passo "a batch read with a second left and handled past zero meets the flag, not the press"
# A one-minute game with +10 s. "e4", 120 End keys (each beeps for 9 ms) and Enter, sent at once
# as white's time shows 00:00:01: the flag falls during the End keys, before Enter can press the
# clock and add the increment.
"${T[@]}" kill-session -t "$sessione"
printf '$ periodi 1\n$ mosse_primo_periodo 40\n$ tempo_primo_periodo 1\n$ incremento_primo_periodo 10\n$ tempo_secondo_periodo 30\n$ incremento_secondo_periodo 0\n$ aggiornamento_automatico_a_schermo 1\n$ allarme1 0\n$ allarme2 0\n$ allarme3 0\n$ allarme4 0\n$ allarme5 0\n' \
  >"$cartella/quadrivo.ini"
sessione=bandiera
"${T[@]}" new-session -d -s "$sessione" -x 80 -y 44 "cd '$cartella' && '$programma'; sleep 600"
attendi "Move 1, white's turn, clock stopped"
schermo | grep -F 'White:' | grep -qF '00:01:00' || fallisci "the game is not of one minute"
tasti C-Enter
attendi "clock is running"
attendi "00:00:01" 70
fine=()
for ((i = 0; i < 120; i++)); do fine+=(End); done
tasti e 4 "${fine[@]}" Enter
attendi "white's flag falls: adjudicate the game ( 0-1 )?"
# The question ignores the keys of its first half second.
sleep 0.7
tasti y
attendi_assenza "Attention!"
attendi "White's flag falls"
schermo | grep -F 'White:' | grep -qE '00:00:(00|01)' || fallisci "white's time was lifted by a press"
schermo | grep -qF "Plies: last" && fallisci "e4, handled after white's zero, was played"

echo "PASS"
