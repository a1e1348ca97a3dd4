# What the tmux end-to-end scripts share: a tmux server of their own that reports modified keys,
# and the reading of the program's screen. Sourced by a script that has set -euo pipefail; it
# sets $cartella (a new folder, removed at the end), $presa, the command array T and $sessione.

unset TMUX  # our own server, even when run from inside tmux
cartella=$(mktemp -d /tmp/quadrivo-e2e.XXXXXX)
presa="quadrivo-e2e-$$"
T=(tmux -L "$presa" -f "$cartella/tmux.conf")
sessione=q

fine() {
  "${T[@]}" kill-server 2>/dev/null || true
  rm -rf "$cartella"
}
trap fine EXIT

cat >"$cartella/tmux.conf" <<'FINE'
set -s extended-keys on
set -s escape-time 0
set -g status off
FINE

schermo() { "${T[@]}" capture-pane -p -t "$sessione"; }
cursore() { "${T[@]}" display -p -t "$sessione" '#{cursor_x},#{cursor_y}'; }
riga_del_cursore() {
  local y
  y=$(cursore | cut -d, -f2)
  schermo | sed -n "$((y + 1))p"
}
tasti() { "${T[@]}" send-keys -t "$sessione" "$@"; }

passo() { echo "== $*"; }
fallisci() {
  echo "FAIL: $*" >&2
  echo "--- screen (cursor $(cursore 2>/dev/null || echo '?')):" >&2
  schermo >&2 || true
  exit 1
}

# Waits up to $2 seconds (default 5) until the screen shows the text $1.
attendi() {
  local testo=$1 secondi=${2:-5} i
  for ((i = 0; i < secondi * 20; i++)); do
    schermo | grep -qF -- "$testo" && return 0
    sleep 0.05
  done
  fallisci "the screen never showed: $testo"
}
# Waits until the screen no longer shows the text $1.
attendi_assenza() {
  local testo=$1 i
  for ((i = 0; i < 100; i++)); do
    schermo | grep -qF -- "$testo" || return 0
    sleep 0.05
  done
  fallisci "the screen still shows: $testo"
}
# After command $1, the cursor must be back in the empty command field within half a second.
cursore_nel_campo() {
  local i
  for ((i = 0; i < 10; i++)); do
    [ "$(cursore)" = 44,40 ] && return 0
    sleep 0.05
  done
  fallisci "after $1 the cursor is at $(cursore), not in the command field (44,40)"
}
