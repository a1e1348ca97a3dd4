#!/usr/bin/env bash
# CI for 32-bit Windows: cross-build the windows-i686 preset with mingw-w64, run the whole test
# suite under wine, then the smoke test of the real console backend (quadrivo.exe under wine in
# tmux). Runs as root on a fresh Debian 12 machine.
set -euo pipefail
cd "$(dirname "$0")/.."

export DEBIAN_FRONTEND=noninteractive
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
  apt-get update -q
fi
# wine32 is needed: with wine64 alone a 32-bit program prints nothing and exits 0.
apt_packages=(cmake make googletest g++-mingw-w64-i686 wine wine32 tmux xvfb xdotool)
missing=()
for p in "${apt_packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ((${#missing[@]})); then
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

build=build/windows-i686
mkdir -p "$build"
logs=$(mktemp -d)

# A wine prefix of this run alone, with its services started before CTest: a service started
# by the first test would inherit CTest's output pipes and hold them open.
export WINEPREFIX="$logs/wine"
export WINEDEBUG=-all
export WINEARCH=win32
unset DISPLAY
stop_wine() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
}
trap stop_wine EXIT

echo "== windows-i686: configure and build"
cmake --preset windows-i686
cmake --build --preset windows-i686 2>&1 | tee "$logs/build.log"
if grep -q 'warning:' "$logs/build.log"; then
  echo "windows-i686: the build gave warnings" >&2
  exit 1
fi

echo "== wine: starting the server and the services"
mkdir -p "$WINEPREFIX"
wineserver -p
wineboot -i >"$logs/wineboot.log" 2>&1 </dev/null

echo "== windows-i686: every test under wine"
set +e
ctest --preset windows-i686 2>&1 </dev/null | tee "$logs/ctest.log"
ctest_rc=${PIPESTATUS[0]}
set -e

# The exit code alone proves nothing under wine: read CTest's summary, and make sure that every
# test program listed its tests (a program that wine cannot run lists none and "passes").
summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$logs/ctest.log" |
  tail -1 || true)
if [[ -z "$summary" ]]; then
  echo "windows-i686: no CTest summary line" >&2
  exit 1
fi
echo "windows-i686 summary: $summary"
total=${summary##* }
if ((ctest_rc != 0)) || [[ "$summary" != 100%* ]] || ((total == 0)); then
  echo "windows-i686: tests failed under wine" >&2
  exit 1
fi
programs=0
for exe in "$build"/tests/test_*.exe; do
  [[ -e "$exe" ]] || continue
  programs=$((programs + 1))
  name=$(basename "$exe" .exe)
  listed=$(cat "$build/tests/${name}"\[*\]_tests.cmake 2>/dev/null | grep -c '^ *add_test' || true)
  if ((listed == 0)); then
    echo "windows-i686: $name listed no test under wine" >&2
    exit 1
  fi
done
if ((programs == 0)); then
  echo "windows-i686: no test program was built" >&2
  exit 1
fi

stop_wine

echo "== windows-i686: smoke test of quadrivo.exe on wine's console"
if [[ -f clock/main/quadrivo.cpp ]]; then
  # With the backend's tests, whose console cases run only on a real console.
  bash tests/e2e-win32/smoke.sh "$build/clock/quadrivo.exe" "$build/tests/test_win32.exe"
else
  echo "no program yet (clock/main/quadrivo.cpp): smoke test not run"
fi
rm -rf "$logs"
