#!/usr/bin/env bash
# The tones as a sound server plays them: a private PulseAudio server whose only sink writes the
# mixed samples into a FIFO, the real program in tmux playing to that server, and analisi_toni
# measuring what arrives against each key's tones (Hz/ms, in the order the key sounds them).
#
# Usage: tones.sh path/to/quadrivo path/to/analisi_toni
set -euo pipefail

unset TMUX  # our own tmux server, even when run from inside tmux
programma=$(readlink -f "${1:?usage: $0 path/to/quadrivo path/to/analisi_toni}")
analisi=$(readlink -f "${2:?usage: $0 path/to/quadrivo path/to/analisi_toni}")
for strumento in pulseaudio pactl pacat sox tmux; do
  command -v "$strumento" >/dev/null || { echo "FAIL: $strumento is not installed" >&2; exit 1; }
done

cartella=$(mktemp -d /tmp/quadrivo-toni.XXXXXX)
rate=48000
fifo=$cartella/run/uscita.fifo
cattura=$cartella/cattura.raw
T=(tmux -L "quadrivo-toni-$$" -f "$cartella/tmux.conf")
sessione=q
pulse_pid='' lettore_pid='' server_in_avvio=1
atteso=()  # the groups of tones so far, one per step

fine() {
  "${T[@]}" kill-server 2>/dev/null || true
  [ -z "$lettore_pid" ] || kill "$lettore_pid" 2>/dev/null || true
  if [ -n "$pulse_pid" ]; then
    kill "$pulse_pid" 2>/dev/null || true
    wait "$pulse_pid" 2>/dev/null || true
  fi
  rm -rf "$cartella"
}
trap fine EXIT
trap 'exit 1' INT TERM HUP

schermo() { "${T[@]}" capture-pane -p -t "$sessione" 2>/dev/null; }
passo() { echo "== $*"; }
fallisci() {
  echo "FAIL: $*" >&2
  if [ -s "$cartella/pulse.log" ] && { ((server_in_avvio)) || ! kill -0 "$pulse_pid" 2>/dev/null; }; then
    echo "--- sound server log (last lines):" >&2
    tail -n 20 "$cartella/pulse.log" >&2
  fi
  if [ -s "$cattura" ]; then
    echo "--- tones captured so far:" >&2
    "$analisi" "$cattura" "$rate" check "${atteso[@]}" >&2 || true
  fi
  echo "--- screen:" >&2
  schermo >&2 || true
  exit 1
}
attendi_testo() {
  local i
  for ((i = 0; i < 100; i++)); do
    schermo | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  fallisci "the screen never showed: $1"
}
# Waits up to 5 s until $1 groups of tones have arrived and ended; $2 names the step.
attendi_gruppi() {
  local n=$1 contati=0 i
  for ((i = 0; i < 100; i++)); do
    contati=$("$analisi" "$cattura" "$rate" count) || fallisci "analisi_toni could not read the capture"
    ((contati >= n)) && break
    sleep 0.05
  done
  ((contati == n)) || fallisci "$2: $contati groups of tones arrived where $n were expected"
}

# Everything the server and its clients keep goes into the test's folder.
mkdir -m 700 "$cartella/run"
export HOME=$cartella XDG_CONFIG_HOME=$cartella/config XDG_RUNTIME_DIR=$cartella/run
export PULSE_RUNTIME_PATH=$cartella/run PULSE_STATE_PATH=$cartella/stato
export PULSE_SERVER=unix:$cartella/run/native

passo "a private sound server with a pipe sink"
# The sink keeps time by the system clock, as a sound card would; it creates the FIFO and holds
# it open, so its reader may come and go without losing the server.
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --realtime=no \
  --high-priority=no --log-target=stderr \
  -L "module-native-protocol-unix socket=$cartella/run/native auth-anonymous=1" \
  -L "module-pipe-sink sink_name=cattura file=$fifo format=s16le rate=$rate channels=1 use_system_clock_for_timing=yes" \
  2>"$cartella/pulse.log" &
pulse_pid=$!
for ((i = 0; i < 100; i++)); do
  kill -0 "$pulse_pid" 2>/dev/null || fallisci "the sound server stopped at start"
  [ -p "$fifo" ] && pactl list short sinks 2>/dev/null | grep -qw cattura && break
  sleep 0.1
done
((i < 100)) || fallisci "the sound server did not start within 10 s"
server_in_avvio=0
# The reader starts before any sound: whatever the sink writes from now on is captured.
cat "$fifo" >"$cattura" &
lettore_pid=$!

passo "the capture itself: a reference tone, a 5 ms silence, the tone again"
sox -n -r "$rate" -e signed -b 16 -c 1 -t raw "$cartella/tono.raw" synth 0.02 sine 880 vol 0.3
sox -n -r "$rate" -e signed -b 16 -c 1 -t raw "$cartella/silenzio.raw" trim 0 0.005
cat "$cartella/tono.raw" "$cartella/silenzio.raw" "$cartella/tono.raw" |
  timeout 10 pacat --raw --format=s16le --rate="$rate" --channels=1 ||
  fallisci "pacat could not play the reference tone"
attendi_gruppi 1 "the reference tone"
atteso+=("880/20,0/5,880/20")

cat >"$cartella/tmux.conf" <<'CONF'
set -s extended-keys on
set -s escape-time 0
set -g status off
CONF
mkdir "$cartella/partita"
cat >"$cartella/pannello.sh" <<PANNELLO
#!/bin/sh
cd "$cartella/partita"
exec "$programma"
PANNELLO
chmod +x "$cartella/pannello.sh"
"${T[@]}" new-session -d -s "$sessione" -x 80 -y 44 "$cartella/pannello.sh"
tasti() { "${T[@]}" send-keys -t "$sessione" "$@"; }

passo "start: the notice of the missing settings file closes without a tone"
attendi_testo "quadrivo.ini not found"
tasti Enter
attendi_testo "Move 1, white's turn, clock stopped"

# Each step: its name, the tones it must sound, then the keys (one send-keys: the keys reach the
# program together, so their tones follow each other with nothing between).
suona() {
  local nome=$1 toni=$2
  shift 2
  passo "$nome: $toni"
  tasti "$@"
  atteso+=("$toni")
  attendi_gruppi "${#atteso[@]}" "$nome"
}
suona "typing e" 1500/4 e
suona "typing 4" 1500/4 4
suona "Enter makes the move" 3000/5 Enter
suona "End on the command field" 700/9 End
suona "End, then Ctrl+Enter starts the clock" 700/9,50000/3,1000/100 End C-Enter
attendi_testo "clock is running"
# Ctrl+Shift+Enter in the kitty keyboard protocol's form, then End (CSI F), as bytes.
suona "Ctrl+Shift+Enter stops the clock, then End" 1000/100,50000/3,700/9 \
  -H 1b 5b 31 33 3b 36 75 1b 5b 46
attendi_testo "clock stopped"
suona "End, Home (the top: a tone the platform cannot play), End" 700/9,50000/3,700/9 End Home End
suona "Ctrl+Delete takes the move back" 3000/5,50000/3,3000/5 C-DC
attendi_testo "Move 1, white's turn, clock stopped"

passo "every tone, measured"
"$analisi" "$cattura" "$rate" check "${atteso[@]}" || fallisci "the tones differ from the key table's"
echo "PASS"
