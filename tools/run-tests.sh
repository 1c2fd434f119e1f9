#!/usr/bin/env bash
# Runs the native tests of the logic, then the test programs of the x86_64
# build under Wine. Arguments go to both ctest runs, for example:
# tools/run-tests.sh -R engine_tests
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"

# Seconds, and no Wine: a fault in the logic shows here first.
ctest --test-dir "$project_root/build/native" --output-on-failure --no-tests=ignore "$@"
"$project_root/build/native/bin/setupkit" check "$project_root/demo"

# A signed single file for the Wine tests, signed here, where there is a
# signing tool.
"$project_root/tools/make-signed-fixture.sh"

trap wine_env_stop EXIT
wine_env_start
ctest --test-dir "$project_root/build/win64" --output-on-failure "$@"
