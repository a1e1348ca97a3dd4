#!/usr/bin/env bash
# Debian packages that the terminal backend's tests need: tmux runs the real program for the
# end-to-end test (and for bench/idle_cost.sh).
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -q --no-install-recommends tmux
