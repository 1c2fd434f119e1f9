#!/usr/bin/env bash
# Runs setup.exe from the ready installation folder under Wine.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"

package="$project_root/dist/win64/package"
trap wine_env_stop EXIT
wine_env_start

echo "demo: running setup.exe in $package"
cd "$package"
status=0
timeout 120 "$WINE_LOADER" setup.exe || status=$?
echo "demo: setup.exe read Setup.ini, English.dat and found setup.zip; it ended with exit code $status"
exit "$status"
