#!/usr/bin/env bash
# The ways out of the real program in a terminal: Alt+X, a tmux session killed with unsaved moves,
# a shell's file-size limit, and a terminal's reply that must not reach the command field.
#
# Usage: uscite.sh path/to/quadrivo
set -euo pipefail

programma=$(readlink -f "${1:?usage: $0 path/to/quadrivo}")
# shellcheck source=tmux_comune.sh
. "$(dirname "$0")/tmux_comune.sh"

# The pane's shell records the terminal's settings, runs the program, records them again.
cat >"$cartella/pannello.sh" <<EOF2
#!/bin/sh
cd "$cartella"
stty -g >prima.stty
"$programma"
echo "EXITED \$?"
stty -g >dopo.stty
sleep 600
EOF2
chmod +x "$cartella/pannello.sh"

# Starts the program in a new session named $1 with the command $2; the first start's notice of
# the missing settings file (which it then writes) is closed.
avvia() {
  sessione=$1
  "${T[@]}" new-session -d -s "$sessione" -x 80 -y 44 "$2"
  [ -e "$cartella/quadrivo.ini" ] || { attendi "quadrivo.ini not found" && tasti Enter; }
  attendi "Move 1, white's turn, clock stopped"
}
# The game files other than game.pgn, and the temporary files, in the folder.
altri_file() { (cd "$cartella" && ls -1 | grep -E '^game-|\.tmp$' || true); }
# The program's process, whose pid the session's command wrote into the file $1, is gone within
# five seconds.
finito() {
  local pid i
  pid=$(cat "$cartella/$1")
  for ((i = 0; i < 100; i++)); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.05
  done
  fallisci "the program ($pid) is still running"
}

avvia uno "$cartella/pannello.sh"

passo "a terminal's OSC reply, ESC ] 0 ; t BEL, leaves the command field empty"
tasti -H 1b 5d 30 3b 74 07
sleep 0.3
schermo | grep -qE '^ +Command =>$' || fallisci "the reply reached the command field"
cursore_nel_campo "the OSC reply"
tasti e 4 Enter
attendi "Plies: last e4"

passo "Alt+X offers to save and leaves"
tasti M-x
attendi "Do you want to save this game, before closing the app?"
tasti y
attendi "EXITED 0"
for ((i = 0; i < 40; i++)); do
  [ -s "$cartella/dopo.stty" ] && break
  sleep 0.05
done
cmp -s "$cartella/prima.stty" "$cartella/dopo.stty" || fallisci "the terminal's modes differ"
grep -qF " 1. e4" "$cartella/game.pgn" || fallisci "Yes to Alt+X's offer did not save the game"
cp "$cartella/game.pgn" "$cartella/salvato.pgn"
"${T[@]}" kill-session -t uno

passo "a session killed with two unsaved moves leaves them in a file of its own"
avvia due "cd '$cartella' && echo \$\$ >pid.due && exec '$programma'"
tasti e 4 Enter
attendi "Plies: last e4"
tasti e 5 Enter
attendi "Plies: last e5"
"${T[@]}" kill-session -t due
finito pid.due
nuovi=$(altri_file)
[ "$(echo "$nuovi" | wc -l)" = 1 ] && [[ $nuovi =~ ^game-[0-9]{8}-[0-9]{6}\.pgn$ ]] ||
  fallisci "not one new game file beside game.pgn, but: $nuovi"
grep -qF " 1. e4 e5" "$cartella/$nuovi" && grep -qF '[PlyCount "2"]' "$cartella/$nuovi" ||
  fallisci "the game's moves are not in $nuovi: $(cat "$cartella/$nuovi")"
cmp -s "$cartella/game.pgn" "$cartella/salvato.pgn" || fallisci "game.pgn was changed"

passo "under ulimit -f 2 the guide is refused with its notice, and the program goes on"
cp "$cartella/readme.html" "$cartella/guida.html"
sessione=tre
"${T[@]}" new-session -d -s "$sessione" -x 80 -y 44 \
  "cd '$cartella' && echo \$\$ >pid.tre && ulimit -f 2 && exec '$programma'"
attendi "the file readme.html could not be written."
tasti Enter
attendi "Move 1, white's turn, clock stopped"
cursore_nel_campo "the notices"
kill -0 "$(cat "$cartella/pid.tre")" || fallisci "the program died"
cmp -s "$cartella/readme.html" "$cartella/guida.html" || fallisci "the old guide was not kept"
[ "$(altri_file)" = "$nuovi" ] || fallisci "a file was left: $(altri_file)"

passo "a session killed with no unsaved move writes nothing"
"${T[@]}" kill-session -t tre
finito pid.tre
[ "$(altri_file)" = "$nuovi" ] || fallisci "a game file was written for no move: $(altri_file)"
cmp -s "$cartella/game.pgn" "$cartella/salvato.pgn" || fallisci "game.pgn was changed"

passo "a resignation after the save, then the session killed: the game is kept with its result"
avvia quattro "cd '$cartella' && echo \$\$ >pid.quattro && exec '$programma'"
tasti e 4 Enter
attendi "Plies: last e4"
tasti M-s
sleep 0.3
tasti F4
attendi "Black resins, adjudicate the game (1-0)?"
tasti y
attendi "Black resins: game adjudicated ( 1-0 )"
prima=$(altri_file)
"${T[@]}" kill-session -t quattro
finito pid.quattro
nuovo=$(comm -13 <(echo "$prima") <(altri_file))
[ "$(echo "$nuovo" | wc -l)" = 1 ] && [ -n "$nuovo" ] ||
  fallisci "not one new game file for the resignation, but: $nuovo"
grep -qF '[Result "1-0"]' "$cartella/$nuovo" && grep -qF '{black resins} 1-0' "$cartella/$nuovo" ||
  fallisci "the kept game has no result: $(cat "$cartella/$nuovo")"
grep -qF '[Result "*"]' "$cartella/game.pgn" || fallisci "game.pgn is not the save before the result"

echo "PASS"
