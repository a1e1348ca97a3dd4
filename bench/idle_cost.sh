#!/usr/bin/env bash
# The cost of waiting: the processor time that quadrivo takes over a stretch of wall time with
# the clock running and no key pressed, as a share of one core, beside a loop that never waits.
#
# Usage: idle_cost.sh path/to/quadrivo [seconds (default 10)]
# Fails when the program takes 2% of a core or more.
set -euo pipefail

programma=$(readlink -f "${1:?usage: $0 path/to/quadrivo [seconds]}")
secondi=${2:-10}
cartella=$(mktemp -d /tmp/quadrivo-idle.XXXXXX)
T=(tmux -L "quadrivo-idle-$$" -f /dev/null)
fine() {
  "${T[@]}" kill-server 2>/dev/null || true
  [ -n "${anello:-}" ] && kill "$anello" 2>/dev/null || true
  rm -rf "$cartella"
}
trap fine EXIT

tick=$(getconf CLK_TCK)
# utime + stime of a process, in clock ticks (fields 14 and 15 of /proc/PID/stat).
cpu() { sed 's/^.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }
# Share of one core that process $1 takes over $secondi seconds, in hundredths of a percent.
misura() {
  local prima dopo
  prima=$(cpu "$1")
  sleep "$secondi"
  dopo=$(cpu "$1")
  echo $(((dopo - prima) * 10000 / (tick * secondi)))
}
percento() { printf '%d.%02d%%' $(($1 / 100)) $(($1 % 100)); }
attendi() {
  for ((i = 0; i < 100; i++)); do
    "${T[@]}" capture-pane -p -t q | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  echo "the screen never showed: $1" >&2
  exit 1
}

"${T[@]}" new-session -d -s q -x 80 -y 44 "cd '$cartella' && exec '$programma'"
"${T[@]}" set -s extended-keys on
pid=$("${T[@]}" display -p -t q '#{pane_pid}')
attendi "quadrivo.ini not found"
"${T[@]}" send-keys -t q Enter
attendi "Command =>"
"${T[@]}" send-keys -t q C-Enter
attendi "clock is running"

programma_costo=$(misura "$pid")
"${T[@]}" capture-pane -p -t q | grep -qF "clock is running" || {
  echo "the clock stopped during the measurement" >&2
  exit 1
}

# The same measurement of a loop that never waits, for comparison.
(while :; do :; done) &
anello=$!
anello_costo=$(misura "$anello")

echo "quadrivo, clock running, ${secondi} s: $(percento "$programma_costo") of one core"
echo "a loop that never waits, ${secondi} s: $(percento "$anello_costo") of one core"
[ "$programma_costo" -lt 200 ] || {
  echo "FAIL: waiting costs 2% of a core or more" >&2
  exit 1
}
