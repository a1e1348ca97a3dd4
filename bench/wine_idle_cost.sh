#!/usr/bin/env bash
# The cost of waiting on Windows: quadrivo.exe under wine on a tmux console with no key pressed,
# first with the clock stopped, then with it running, then stopped again with standard input
# from /dev/null. Reports the processor time that the program and wine's server take over a
# stretch of wall time, as a share of one core (and, for information, what wine's other
# processes of the run take).
#
# Usage: wine_idle_cost.sh path/to/quadrivo.exe [seconds (default 10)]
# Fails when the program and the server together take 5% of a core or more.
# Needs wine (with wine32) and tmux. Uses a wine prefix and a tmux server of its own and stops
# them at the end. No X display is given: the notice of a missing settings file cannot show and
# the program goes on with its defaults.
set -euo pipefail

programma=$(readlink -f "${1:?usage: $0 path/to/quadrivo.exe [seconds]}")
secondi=${2:-10}
cartella=$(mktemp -d /tmp/quadrivo-wine-idle.XXXXXX)
mkdir -p "$cartella/lavoro"
export WINEPREFIX="$cartella/wine" WINEARCH=win32 WINEDEBUG=-all
unset DISPLAY WAYLAND_DISPLAY
T=(tmux -L "quadrivo-wine-idle-$$" -f /dev/null)
fine() {
  "${T[@]}" kill-server 2>/dev/null || true
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  rm -rf "$cartella"
}
trap fine EXIT

tick=$(getconf CLK_TCK)
# utime + stime of a process, in clock ticks (fields 14 and 15 of /proc/PID/stat); 0 once gone.
cpu() { sed 's/^.*) //' "/proc/$1/stat" 2>/dev/null | awk '{print $12 + $13} END {if (!NR) print 0}' || true; }
# The processes of this run's wine prefix: the server, the services, the program.
processi_wine() {
  local p
  for p in /proc/[0-9]*; do
    tr '\0' '\n' 2>/dev/null <"$p/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX" &&
      echo "${p#/proc/}"
  done
  return 0
}
percento() { printf '%d.%02d%%' $(($1 / 100)) $(($1 % 100)); }
attendi() {
  for ((i = 0; i < 600; i++)); do
    "${T[@]}" capture-pane -p -t q | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  echo "the screen never showed: $1" >&2
  "${T[@]}" capture-pane -p -t q >&2 || true
  exit 1
}

mkdir -p "$WINEPREFIX"
wineboot -i >"$cartella/wineboot.log" 2>&1 </dev/null
nome=$(basename "$programma")
# Starts the program on the console, its standard input redirected by $1 if given, and finds
# its process and the server's.
avvia() {
  "${T[@]}" new-session -d -s q -x 80 -y 44 "cd '$cartella/lavoro' && wine '$programma' ${1:-}; sleep 600"
  attendi "Command =>"
  programma_pid=
  server_pid=
  for p in $(processi_wine); do
    case "$(cat "/proc/$p/comm" 2>/dev/null)" in
      "${nome:0:15}") programma_pid=$p ;;
      wineserver*) server_pid=$p ;;
    esac
  done
  [[ -n "$programma_pid" && -n "$server_pid" ]] || {
    echo "$nome or wineserver not found among the prefix's processes" >&2
    exit 1
  }
  sleep 2  # the services' own start-up work is over
}
avvia

# Measures $secondi seconds; sets costo_programma, costo_server, costo_altri (hundredths of a
# percent of one core).
misura() {
  local altri=() p prima=() intervallo=$((tick * secondi))
  for p in $(processi_wine); do
    [[ "$p" == "$programma_pid" || "$p" == "$server_pid" ]] || altri+=("$p")
  done
  for p in "$programma_pid" "$server_pid" "${altri[@]}"; do prima+=("$(cpu "$p")"); done
  sleep "$secondi"
  local i=0 delta
  costo_altri=0
  for p in "$programma_pid" "$server_pid" "${altri[@]}"; do
    delta=$(($(cpu "$p") - prima[i]))
    ((delta > 0)) || delta=0  # a process that ended in between
    case $i in
      0) costo_programma=$((delta * 10000 / intervallo)) ;;
      1) costo_server=$((delta * 10000 / intervallo)) ;;
      *) costo_altri=$((costo_altri + delta * 10000 / intervallo)) ;;
    esac
    i=$((i + 1))
  done
}
riporta() {
  echo "$1, ${secondi} s: $nome $(percento "$costo_programma"), wineserver" \
    "$(percento "$costo_server"), together $(percento $((costo_programma + costo_server)))" \
    "of one core (wine's other processes $(percento "$costo_altri"))"
}

esito=0
"${T[@]}" capture-pane -p -t q | grep -qF "clock stopped" || {
  echo "the clock is not stopped at the start" >&2
  exit 1
}
misura
riporta "clock stopped"
((costo_programma + costo_server < 500)) || esito=1

# Ctrl+Enter starts the clock: wine's console reads a line feed as that key.
"${T[@]}" send-keys -t q C-j
attendi "clock is running"
# White's time as shown, in seconds: it must keep being redrawn while the program waits.
tempo_bianco() {
  "${T[@]}" capture-pane -p -t q | sed -n 's/.*White: *\([0-9]*\):\([0-9]*\):\([0-9]*\).*/\1 \2 \3/p' |
    awk '{print $1 * 3600 + $2 * 60 + $3}'
}
prima=$(tempo_bianco)
misura
dopo=$(tempo_bianco)
"${T[@]}" capture-pane -p -t q | grep -qF "clock is running" || {
  echo "the clock stopped during the measurement" >&2
  exit 1
}
riporta "clock running"
echo "white's time shown went from $prima s to $dopo s"
((prima - dopo >= secondi - 1)) || {
  echo "FAIL: the running time was not redrawn every second" >&2
  esito=1
}
((costo_programma + costo_server < 500)) || esito=1

# Standard input that is no console (a file handle is always signalled: the poll must still
# wait).
"${T[@]}" kill-session -t q
for ((i = 0; i < 100; i++)); do [[ -e "/proc/$programma_pid" ]] || break; sleep 0.1; done
avvia "</dev/null"
misura
riporta "clock stopped, standard input from /dev/null"
((costo_programma + costo_server < 500)) || esito=1

((esito == 0)) || echo "FAIL: the program and wine's server take 5% of a core or more" >&2
exit "$esito"
