#!/usr/bin/env bash
# Leaves per second of quadrivo-perft's make-and-take-back walk beside Stockfish's bulk-counting
# "go perft", both on one core in the same run, and the ratio of the two rates.
#
# Usage: bench/perft_vs_stockfish.sh [path/to/quadrivo-perft] [path/to/stockfish]
# Build quadrivo-perft in Release first (cmake --preset release && cmake --build --preset release).
# Each side runs RUNS times (default 3), alternating, and keeps its fastest run: on a shared
# machine the fastest run is the one least disturbed by the others.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
perft=${1:-$here/../build/release/diagnostics/quadrivo-perft}
stockfish=${2:-$(command -v stockfish || echo /usr/games/stockfish)}
[[ -x $perft ]] || { echo "quadrivo-perft not found at $perft" >&2; exit 2; }
[[ -x $stockfish ]] || { echo "stockfish not found (apt-get install stockfish)" >&2; exit 2; }

start_fen="rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"
kiwipete_fen="r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"

now_ns() { date +%s%N; }

# Stockfish: leaves and milliseconds of "go perft <depth>", timed from its readyok, so that the
# start-up (network loading) is not counted.
stockfish_perft() {
  local fen=$1 depth=$2 line nodes="" t0 t1
  coproc SF { "$stockfish" 2>/dev/null; }
  printf 'setoption name Threads value 1\nisready\n' >&"${SF[1]}"
  while read -r line <&"${SF[0]}"; do [[ $line == readyok ]] && break; done
  t0=$(now_ns)
  printf 'position fen %s\ngo perft %s\n' "$fen" "$depth" >&"${SF[1]}"
  while read -r line <&"${SF[0]}"; do
    if [[ $line == "Nodes searched: "* ]]; then nodes=${line#Nodes searched: }; break; fi
  done
  t1=$(now_ns)
  printf 'quit\n' >&"${SF[1]}"
  wait "$SF_PID" 2>/dev/null || true
  echo "$nodes $(( (t1 - t0) / 1000000 ))"
}

# quadrivo-perft: the leaves it counts and the milliseconds of its walk, as it reports them.
quadrivo_perft() {
  local out
  out=$("$perft" "$1" "$2")
  echo "$(awk '$1 == "leaves" { print $2 }' <<<"$out") $(awk '$1 == "ms" { print $2 }' <<<"$out")"
}

rate() { awk -v n="$1" -v ms="$2" 'BEGIN { printf "%.1f", (ms > 0 ? n / ms / 1000 : 0) }'; }

runs=${RUNS:-3}

run() {
  local name=$1 fen=$2 depth=$3 i n ms qn="" qms="" sn="" sms="" qr sr
  for ((i = 0; i < runs; i++)); do
    read -r n ms < <(quadrivo_perft "$fen" "$depth")
    if [[ -z $qms || $ms -lt $qms ]]; then qn=$n qms=$ms; fi
    read -r n ms < <(stockfish_perft "$fen" "$depth")
    if [[ -z $sms || $ms -lt $sms ]]; then sn=$n sms=$ms; fi
  done
  if [[ $qn != "$sn" ]]; then
    echo "$name depth $depth: leaf counts differ (quadrivo $qn, stockfish $sn)" >&2
    status=1
  fi
  qr=$(rate "$qn" "$qms")
  sr=$(rate "$sn" "$sms")
  printf '%-10s depth %d  quadrivo %10s leaves %6s ms %7s M/s   stockfish %10s leaves %6s ms %7s M/s   ratio %s\n' \
    "$name" "$depth" "$qn" "$qms" "$qr" "$sn" "$sms" "$sr" \
    "$(awk -v a="$qr" -v b="$sr" 'BEGIN { printf "%.3f", (b > 0 ? a / b : 0) }')"
}

status=0
run start "$start_fen" 6
run kiwipete "$kiwipete_fen" 5
exit $status
