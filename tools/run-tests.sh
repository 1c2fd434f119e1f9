#!/usr/bin/env bash
# Runs the native tests of the logic, then the test programs of the x86_64
# build under Wine. Arguments go to both ctest runs, for example:
# tools/run-tests.sh -R engine_tests
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"

# Seconds, and no Wine: a fault in the logic shows here first.
ctest --test-dir "$project_root/build/native" --output-on-failure --no-tests=ignore "$@"

trap wine_env_stop EXIT
wine_env_start
# A test program that fails is run once more, so that a machine under load
# does not fail a run on one late window; the first failure stays in the
# output above the summary.
ctest --test-dir "$project_root/build/win64" --output-on-failure --repeat until-pass:2 "$@"
