#!/usr/bin/env bash
# Runs the test programs of the x86_64 build under Wine. Arguments go to ctest,
# for example: tools/run-tests.sh -R core_tests
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"

trap wine_env_stop EXIT
wine_env_start
ctest --test-dir "$project_root/build/win64" --output-on-failure "$@"
