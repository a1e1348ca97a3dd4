#!/usr/bin/env bash
# CI: build the libFuzzer targets (the fuzz preset) and run each one for a bounded time on a
# copy of its seed corpus. Prints the executions of every target; any finding (a crash, a
# sanitizer report, a failed check, a hang or too much memory) makes the script exit non-zero.
#
#   FUZZ_SECONDS    seconds per target (default 60)
#   FUZZ_LONG_SECONDS  seconds of the command-field and whole-program targets, which still gain
#                   coverage after the first minute (default 180)
#   FUZZ_BUILD_DIR  build directory (default: the preset's, build/fuzz)
#   FUZZ_ARTIFACTS  where the inputs of findings are kept (default: build/fuzz-artifacts)
set -euo pipefail
cd "$(dirname "$0")/.."

export DEBIAN_FRONTEND=noninteractive
apt_packages=(cmake make clang libclang-rt-14-dev)
missing=()
for p in "${apt_packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ((${#missing[@]})); then
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

seconds=${FUZZ_SECONDS:-60}
long_seconds=${FUZZ_LONG_SECONDS:-180}
build=${FUZZ_BUILD_DIR:-build/fuzz}
artifacts=${FUZZ_ARTIFACTS:-build/fuzz-artifacts}
targets=(fen settings command keys program)

echo "== fuzz build"
cmake --preset fuzz -B "$build"
cmake --build "$build" -j 8 --target "${targets[@]/#/fuzz_}"

mkdir -p "$artifacts"
artifacts=$(cd "$artifacts" && pwd)
work=$(mktemp -d)
# The files that the targets write (each save is synced to the disk) go to memory where there is
# a tmpfs: far more executions in the same time.
files=$(mktemp -d -p /dev/shm quadrivo-fuzz.XXXXXX 2>/dev/null || mktemp -d)
trap 'rm -rf "$work" "$files"' EXIT

failed=()
for t in "${targets[@]}"; do
  exe="$build/tests/fuzz/fuzz_$t"
  corpus="$work/corpus-$t"
  log="$work/$t.log"
  mkdir -p "$corpus"
  cp tests/fuzz/corpus/"$t"/* "$corpus"/
  # The command-field and whole-program targets play games: a move takes two bytes of the
  # program's input and about five of the command field's, so the 511-ply cap, the 100- and
  # 150-ply rules and the second phase need inputs of several thousand bytes, which libFuzzer's
  # default length control would reach only after hours.
  length=()
  case $t in
    command | program)
      time=$long_seconds
      length=(-max_len=8192 -len_control=0)
      ;;
    *) time=$seconds ;;
  esac
  echo "== fuzz_$t: ${time} s on $(ls "$corpus" | wc -l) seeds"
  # The targets that write files make a folder of their own in TMPDIR: this run's, removed with
  # it, so that a run beside this one keeps its files.
  mkdir -p "$files/$t"
  status=0
  TMPDIR="$files/$t" "$exe" "${length[@]}" -max_total_time="$time" -timeout=10 -rss_limit_mb=2560 \
    -print_final_stats=1 -artifact_prefix="$artifacts/$t-" "$corpus" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  echo "fuzz_$t: ${runs:-unknown} executions, exit status $status"
  if ((status != 0)); then
    failed+=("$t")
    echo "-- fuzz_$t found a fault; the end of its log:"
    grep -v -e '^#[0-9]' "$log" | tail -n 60
    ls "$artifacts"/"$t"-* 2>/dev/null || true
  fi
done

if ((${#failed[@]})); then
  echo "== fuzzing found faults in: ${failed[*]} (inputs in $artifacts)"
  exit 1
fi
echo "== fuzzing: no finding"
