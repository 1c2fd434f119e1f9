#!/usr/bin/env bash
# make bench: measures setup.exe against its floors and baselines under Wine
# (tools/bench.py says what and how). Not part of make test: the figures
# depend on the machine and its load, so they are read, not asserted.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

cmake --build build/win64 --target setup bench_run bench_sleep_loop bench_bare_dialog bench_miniunz

# shellcheck source=wine-env.sh
source tools/wine-env.sh
trap wine_env_stop EXIT
wine_env_start
python3 tools/bench.py
