#!/usr/bin/env bash
# Leaves per second of quadrivo-perft's leaf-counting walk beside Stockfish's "go perft", both on
# one core in the same run, and the ratio of the two rates.
#
# Usage: bench/perft_vs_stockfish.sh [path/to/quadrivo-perft] [path/to/stockfish]
#   RUNS  runs of each tool per position (default 7), the two tools alternating run by run
#   CPU   the core both tools are pinned to with taskset (default: the last one)
# Build quadrivo-perft in Release first (cmake --preset release && cmake --build --preset release).
# Each tool's time is the median of its runs: on a shared machine the median is the run that is
# neither the luckiest nor the most disturbed. The start-up of either tool is left out:
# quadrivo-perft reports the milliseconds of its walk alone, and Stockfish is timed from the
# "readyok" after its start-up to the line with its count.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
perft=${1:-$here/../build/release/diagnostics/quadrivo-perft}
stockfish=${2:-$(command -v stockfish || echo /usr/games/stockfish)}
[[ -x $perft ]] || { echo "quadrivo-perft not found at $perft" >&2; exit 2; }
[[ -x $stockfish ]] || { echo "stockfish not found (apt-get install stockfish)" >&2; exit 2; }

runs=${RUNS:-7}
cpu=${CPU:-$(($(nproc) - 1))}
pin=()
if command -v taskset >/dev/null; then pin=(taskset -c "$cpu"); fi

start_fen="rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"
kiwipete_fen="r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"

now_ns() { date +%s%N; }

# Stockfish: leaves and milliseconds of "go perft <depth>", timed from its readyok.
stockfish_perft() {
  local fen=$1 depth=$2 line nodes="" t0 t1
  coproc SF { "${pin[@]}" "$stockfish" 2>/dev/null; }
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
  echo "$nodes $(((t1 - t0) / 1000000))"
}

# quadrivo-perft: the leaves it counts and the milliseconds of its walk, as it reports them.
quadrivo_perft() {
  local out
  out=$("${pin[@]}" "$perft" "$1" "$2")
  echo "$(awk '$1 == "leaves" { print $2 }' <<<"$out") $(awk '$1 == "ms" { print $2 }' <<<"$out")"
}

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
rate() { awk -v n="$1" -v ms="$2" 'BEGIN { printf "%.1f", (ms > 0 ? n / ms / 1000 : 0) }'; }

run() {
  local name=$1 fen=$2 depth=$3 i n ms qn="" sn="" qr sr qm sm
  local -a qms=() sms=()
  for ((i = 0; i < runs; i++)); do
    read -r n ms < <(quadrivo_perft "$fen" "$depth")
    qn=$n qms+=("$ms")
    read -r n ms < <(stockfish_perft "$fen" "$depth")
    sn=$n sms+=("$ms")
  done
  if [[ $qn != "$sn" ]]; then
    echo "$name depth $depth: leaf counts differ (quadrivo $qn, stockfish $sn)" >&2
    status=1
  fi
  qm=$(median "${qms[@]}")
  sm=$(median "${sms[@]}")
  qr=$(rate "$qn" "$qm")
  sr=$(rate "$sn" "$sm")
  printf '%-9s depth %d  %10s leaves  quadrivo %5s ms %6s M/s  stockfish %5s ms %6s M/s  ratio %s\n' \
    "$name" "$depth" "$qn" "$qm" "$qr" "$sm" "$sr" \
    "$(awk -v a="$qr" -v b="$sr" 'BEGIN { printf "%.3f", (b > 0 ? a / b : 0) }')"
  echo "          quadrivo ms: ${qms[*]}   stockfish ms: ${sms[*]}"
}

status=0
where="core $cpu"
((${#pin[@]})) || where="no taskset: not pinned"
echo "runs $runs, $where, load average $(cut -d' ' -f1-3 /proc/loadavg)"
run start "$start_fen" 6
run kiwipete "$kiwipete_fen" 5
echo "load average $(cut -d' ' -f1-3 /proc/loadavg)"
exit $status
