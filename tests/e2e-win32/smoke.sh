#!/usr/bin/env bash
# Smoke test of the Win32 console backend: quadrivo.exe under wine in a detached tmux session,
# which gives wine a real console (in a plain pipe the console calls fail). Keys go in with
# tmux send-keys, the screen is read with capture-pane; the message boxes open on a virtual X
# display and are answered with xdotool.
#
#   tests/e2e-win32/smoke.sh build/windows-i686/clock/quadrivo.exe [build/.../test_win32.exe]
#
# Given the backend's test program as well, it first runs that on the same console: its console
# cases, skipped in a pipe, must all run and pass there.
#
# Needs wine (with wine32), tmux, Xvfb and xdotool. Uses a wine prefix, an X display and a tmux
# server of its own, and stops them all at the end.
set -euo pipefail

exe=$(realpath "${1:?usage: smoke.sh path/to/quadrivo.exe}")
[[ -f "$exe" ]] || { echo "smoke: no program at $exe" >&2; exit 1; }
tests_exe=
if [[ -n "${2:-}" ]]; then
  tests_exe=$(realpath "$2")
  [[ -f "$tests_exe" ]] || { echo "smoke: no test program at $tests_exe" >&2; exit 1; }
fi
for tool in wine wineboot wineserver tmux Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "smoke: $tool is missing" >&2; exit 1; }
done

dir=$(mktemp -d)
work="$dir/work"
mkdir -p "$work"
sock="quadrivo-smoke-$$"
xvfb_pid=
export WINEPREFIX="$dir/wine" WINEARCH=win32 WINEDEBUG=-all

finish() {
  tmux -L "$sock" kill-server >/dev/null 2>&1 || true
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" >/dev/null 2>&1 || true
  rm -rf "$dir"
}
trap finish EXIT

fail() {
  echo "smoke: FAILED: $*" >&2
  echo "---- screen" >&2
  screen >&2 || true
  exit 1
}

screen() { tmux -L "$sock" capture-pane -p -t smoke; }
# The screen row y (0-based), as the program wrote it.
row() { screen | sed -n "$(($1 + 1))p"; }

# Waits up to $1 seconds until the shell test "$2" holds.
wait_for() {
  local limit=$(($1 * 10)) i
  for ((i = 0; i < limit; i++)); do
    if eval "$2"; then return 0; fi
    sleep 0.1
  done
  return 1
}

boxes() { xdotool search --onlyvisible --name '^Attention!$' 2>/dev/null || true; }

# Answers the message box now open with the key $1 ("Return" for OK, "y", "n", "Escape" for
# Cancel). The key is given once, and only when the box has the focus: a key given again could
# stay in the program's input queue and be taken by the next box as its answer. The box must
# then close.
answer_box() {
  local id
  id=$(boxes | head -1)
  [[ -n "$id" ]] || return 1
  wait_for 20 "xdotool windowfocus '$id' >/dev/null 2>&1
    [[ \"\$(xdotool getwindowfocus 2>/dev/null)\" == '$id' ]]" || return 1
  xdotool key "$1" >/dev/null 2>&1 || return 1
  wait_for 30 "! boxes | grep -qx '$id'"
}

# Opens a message box with the tmux key $1.
open_box() {
  keys "$1"
  wait_for 20 "[[ -n \"\$(boxes)\" ]]" || fail "$1 opened no message box"
}

# Opens a message box with the tmux key $1 and answers it with the X key $2.
box_with() {
  open_box "$1"
  answer_box "$2" || fail "the box of $1 did not take $2"
}

keys() {
  local k
  for k in "$@"; do
    tmux -L "$sock" send-keys -t smoke "$k"
    sleep 0.2
  done
}

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_for 30 "[[ -s '$dir/display' ]]" || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$dir/display")"

mkdir -p "$WINEPREFIX"
wineserver -p
wineboot -i >"$dir/wineboot.log" 2>&1 </dev/null || fail "wineboot failed"

if [[ -n "$tests_exe" ]]; then
  cat >"$dir/tests.sh" <<EOF
cd '$work'
wine '$tests_exe' --gtest_output=xml:console.xml
echo \$? >'$dir/tests.exit'
sleep 600
EOF
  tmux -L "$sock" new-session -d -s console -x 80 -y 44 "bash '$dir/tests.sh'"
  wait_for 120 "[[ -s '$dir/tests.exit' ]]" || fail "the backend's tests did not end"
  tmux -L "$sock" kill-session -t console
  code=$(cat "$dir/tests.exit")
  ran=$(grep -c '<testcase ' "$work/console.xml" 2>/dev/null || true)
  if [[ "$code" != 0 ]] || ((ran == 0)) ||
    grep -q -e 'result="skipped"' -e '<failure' "$work/console.xml"; then
    cat "$work/console.xml" >&2 || true
    fail "the backend's tests did not all run and pass on the console (exit code $code)"
  fi
  echo "smoke: the backend's $ran tests passed on wine's console"
  rm -rf "$work" && mkdir -p "$work"

  # The backend's test program as a child for the case $1 on a console of $2 rows, its
  # standard input redirected by $3; its exit code goes to $dir/child.exit.
  child() {
    rm -rf "$work" && mkdir -p "$work"
    rm -f "$dir/child.exit"
    tmux -L "$sock" new-session -d -s child -x 80 -y "$2" \
      "cd '$work' && QUADRIVO_FIGLIO_WIN32=$1 wine '$tests_exe' ${3:-}; echo \$? >'$dir/child.exit'; sleep 600"
  }
  # Ctrl+C (with processed input on, a request to end, as the console's close is) while the
  # child waits in the poll, with standard input from /dev/null, and in an open box, then the
  # session's end: the routine keeps the game once, on the program's own thread, and the
  # process ends as the system's handler ends it (STATUS_CONTROL_C_EXIT, 0xC000013A: 58 in
  # the shell).
  for way in ciclo ciclo-nullo finestra sessione; do
    case $way in
      ciclo-nullo) child ciclo 44 "</dev/null" ;;
      sessione) child ciclo 44 ;;
      *) child "$way" 44 ;;
    esac
    wait_for 60 "[[ -f '$work/pronto.txt' ]]" || fail "the child ($way) is not ready"
    if [[ "$way" == finestra ]]; then
      wait_for 20 "[[ -n \"\$(boxes)\" ]]" || fail "the child ($way) opened no box"
    fi
    sleep 0.5
    if [[ "$way" == sessione ]]; then
      wineboot --end-session --shutdown >/dev/null 2>&1 </dev/null
    else
      tmux -L "$sock" send-keys -t child C-c
    fi
    wait_for 10 "[[ -s '$dir/child.exit' ]]" || fail "the child ($way) did not end"
    [[ "$(cat "$dir/child.exit")" == 58 ]] ||
      fail "the child ($way) ended with $(cat "$dir/child.exit")"
    [[ "$(cat "$work/uscita.txt" 2>/dev/null)" == "kept on the main thread" ]] ||
      fail "the child ($way) kept no game on its main thread: $(cat "$work/uscita.txt" 2>/dev/null)"
    tmux -L "$sock" kill-session -t child
    echo "smoke: the way out ($way) kept the game once, on the program's thread, and ended the process"
  done
  # The size notice on a console of 80 x 30: it gives the size, follows a resize and closes
  # by itself once the window fits.
  child dimensione 30
  wait_for 60 "[[ -s '$dir/child.exit' ]]" || fail "the size notice's child did not end"
  [[ "$(cat "$dir/child.exit")" == 0 ]] ||
    fail "the size notice: $(cat "$work/avviso.txt" 2>/dev/null)"
  tmux -L "$sock" kill-session -t child
  echo "smoke: the size notice gave 80 x 30, followed the window to 70 x 25 and closed at 80 x 44"
  rm -rf "$work" && mkdir -p "$work"
fi

# quadrivo.exe on a console of 80 x 30: once the screen is drawn, the size notice (the notices
# of start-up come before the screen); answered, it does not open again for the same size.
printf "cd '%s'\nwine '%s'\nsleep 600\n" "$work" "$exe" >"$dir/small.sh"
tmux -L "$sock" new-session -d -s small -x 80 -y 30 "bash '$dir/small.sh'"
small_screen() { tmux -L "$sock" capture-pane -p -t small | grep -q "CHESS CLOCK"; }
for ((i = 0; i < 600; i++)); do
  small_screen && break
  if [[ -n "$(boxes)" ]]; then
    answer_box Return || fail "a notice at start-up (80 x 30) could not be answered"
  fi
  sleep 0.1
done
small_screen || fail "no screen on the console of 80 x 30"
wait_for 20 "[[ -n \"\$(boxes)\" ]]" || fail "no size notice on the console of 80 x 30"
answer_box Return || fail "the size notice could not be answered"
sleep 2
[[ -z "$(boxes)" ]] || fail "the size notice opened again for the same size"
tmux -L "$sock" kill-session -t small
rm -rf "$work" && mkdir -p "$work"
echo "smoke: a console of 80 x 30 got the size notice once"

cat >"$dir/run.sh" <<EOF
cd '$work'
wine '$exe'
echo \$? >'$dir/exit'
sleep 600
EOF
tmux -L "$sock" new-session -d -s smoke -x 80 -y 44 "bash '$dir/run.sh'"

# The start screen. A notice at start-up (a missing settings file) is acknowledged with OK.
start_screen() {
  screen | grep -q "CHESS CLOCK" && screen | grep -q "Move 1, white's turn, clock stopped" &&
    screen | grep -q "Command =>"
}
notices=0
for ((i = 0; i < 600; i++)); do
  start_screen && break
  [[ -s "$dir/exit" ]] && fail "the program ended at start-up (exit code $(cat "$dir/exit"))"
  if [[ -n "$(boxes)" ]]; then
    answer_box Return || fail "a notice at start-up could not be answered"
    notices=$((notices + 1))
  fi
  sleep 0.1
done
start_screen || fail "no start screen"
[[ "$(row 31)" == *" R  N  B  Q  K  B  N  R"* ]] || fail "row 31 is not white's first rank"
[[ "$(row 30)" == *" P  P  P  P  P  P  P  P"* ]] || fail "row 30 is not white's pawns"
title=$(tmux -L "$sock" display -p -t smoke '#{pane_title}')
[[ "$title" == "Quadrivo1.0" ]] || fail "the console title is \"$title\""
echo "smoke: start screen shown, titled $title ($notices notice(s) at start-up)"

# e4 and Enter make the move.
keys e 4
wait_for 10 "row 40 | grep -q 'Command => *e4'" || fail "the typed e4 is not in the command field"
keys Enter
wait_for 10 "screen | grep -q \"Move 1, black's turn, clock stopped\"" ||
  fail "e4 was not made"
screen | grep -q "Plies: last e4, reversable 0, total 1" || fail "the plies line does not show e4"
[[ "$(row 28)" == *" -  -  -  -  P  -  -  -"* ]] || fail "no white pawn on e4"
[[ "$(row 30)" == *" P  P  P  P  -  P  P  P"* ]] || fail "e2 is not empty"
echo "smoke: e4 made; the screen:"
screen

# A read-only game.pgn: Alt+S gives the file's notice and the file stays as it was, with no
# temporary file left.
printf '[Event "kept"]\n' >"$work/game.pgn"
chmod 444 "$work/game.pgn"
box_with M-s Return
[[ "$(cat "$work/game.pgn")" == '[Event "kept"]' ]] || fail "the read-only game.pgn was replaced"
! ls "$work" | grep -q '\.tmp$' || fail "a temporary file was left: $(ls "$work")"
rm -f "$work/game.pgn"
echo "smoke: a read-only game.pgn was refused with a notice and kept"

# Each answer must reach the program, and only the one given: Alt+N offers to save the game
# before a new one. Cancel leaves the game as it is; the program takes keys again.
box_with M-n Escape
keys e
wait_for 10 "row 40 | grep -q 'Command => *e$'" || fail "no key taken after Cancel"
screen | grep -q "Plies: last e4, reversable 0, total 1" || fail "Cancel did not keep the game"
[[ ! -e "$work/game.pgn" ]] || fail "Cancel saved the game"
keys BSpace
echo "smoke: Alt+N and Cancel kept the game"

# Keys typed into the console while a box is up (wine's console keeps the keyboard for them)
# go with the box: e5 and Enter make no move once Cancel answers the offer, and Y does not stand
# in the command field once No answers F12's question. A key typed after the box shows that
# every earlier one has been taken.
empty_field() { row 40 | grep -q 'Command =>[[:space:]]*$'; }
open_box M-n
keys e 5 Enter
answer_box Escape || fail "the box of Alt+N did not take Escape"
sleep 1
empty_field || fail "keys typed while the offer was up stand in the command field"
keys e
wait_for 10 "row 40 | grep -q 'Command => *e$'" ||
  fail "keys typed while the offer was up ran after it"
screen | grep -q "Plies: last e4, reversable 0, total 1" ||
  fail "e5, typed while the offer was up, was made"
keys BSpace
open_box F12
keys y
answer_box n || fail "F12's question did not take n"
sleep 1
empty_field || fail "the y typed while F12's question was up stands in the command field"
keys e
wait_for 10 "row 40 | grep -q 'Command => *e$'" ||
  fail "the y typed while F12's question was up ran after it"
keys BSpace
echo "smoke: keys typed into the console while a box was up were dropped with it"

# No starts the new game without saving.
box_with M-n n
wait_for 10 "screen | grep -q \"Move 1, white's turn, clock stopped\"" || fail "No started no new game"
screen | grep -q "Plies: reversable 0, total 0" || fail "the new game has plies"
[[ ! -e "$work/game.pgn" ]] || fail "No saved the game"
echo "smoke: Alt+N and No started a new game"

# d4 in the new game; Alt+F4 and Yes save it and end the program with exit code 0.
keys d 4 Enter
wait_for 10 "screen | grep -q \"Move 1, black's turn, clock stopped\"" || fail "d4 was not made"
box_with M-F4 y
wait_for 20 "[[ -s '$dir/exit' ]]" || fail "the program did not end after Yes"
code=$(cat "$dir/exit")
[[ "$code" == 0 ]] || fail "exit code $code, not 0"
[[ -f "$work/game.pgn" ]] || fail "Yes did not save the game"
grep -q "d4" "$work/game.pgn" || fail "the saved game has no d4: $(cat "$work/game.pgn")"
! grep -q "e4" "$work/game.pgn" || fail "the saved game is the one given up with No"
echo "smoke: Alt+F4 and Yes saved the game and ended the program with exit code 0"
echo "smoke: passed"
