#!/usr/bin/env bash
# Runs the x86_64 demo installation under Wine, in a Wine prefix of its own,
# from the one file dist/win64/Trayvik-Setup.exe, started in dist/win64 among
# other programs (a setup.exe among them), then the uninstaller it installed. With a display, on it, for a person to click
# through. Without one, on a virtual display, where a driver walks the wizard
# with its default answers, starts the uninstaller from the Add/Remove
# Programs entry and answers Yes, and saves a screenshot of every window in
# build/demo/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export SETUP_WINEPREFIX="$root/build/demo/wineprefix"
interactive=${DISPLAY:+yes}
source "$root/tools/wine-env.sh"

program="$root/dist/win64/Trayvik-Setup.exe"
shots="$root/build/demo"
mkdir -p "$shots"
rm -f "$shots"/*.png "$shots"/*.bmp
trap wine_env_stop EXIT
wine_env_start

installed="$WINEPREFIX/drive_c/Program Files/Trayvik"
# What an earlier demo run left behind (one stopped halfway, or one from
# before the uninstaller) would count as there before the installation, and
# the uninstaller rightly leaves what it did not make: start clean.
rm -rf "$installed" "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Microsoft/Windows/"Start Menu"/Programs/Trayvik
status=0
if [ -n "$interactive" ]; then
    echo "demo: running $program on $DISPLAY"
    (cd "$(dirname "$program")" && "$WINE_LOADER" "$(basename "$program")") || status=$?
    if [ "$status" -eq 0 ] && [ -f "$installed/uninstall.exe" ]; then
        echo "demo: running the installed uninstaller"
        "$WINE_LOADER" 'C:\Program Files\Trayvik\uninstall.exe' || status=$?
        echo "demo: uninstall.exe ended with exit code $status"
    fi
else
    echo "demo: walking the wizard of $program on a virtual display"
    timeout 300 "$WINE_LOADER" "$root/build/win64/bin/demo_driver.exe" \
        "$("$WINE_LOADER" winepath -w "$program" 2>/dev/null)" \
        "$("$WINE_LOADER" winepath -w "$shots" 2>/dev/null)" || status=$?
    for bitmap in "$shots"/*.bmp; do
        [ -e "$bitmap" ] || continue
        convert "$bitmap" "${bitmap%.bmp}.png" && rm -f "$bitmap"
    done
    echo "demo: screenshots in $shots:"
    ls -1 "$shots"/*.png 2>/dev/null | sed 's|^|  |'
fi

if [ -d "$installed" ]; then
    echo "demo: left in C:\\Program Files\\Trayvik ($installed):"
    ls -1A "$installed" | sed 's|^|  |'
else
    echo "demo: C:\\Program Files\\Trayvik is gone: nothing was left in it"
fi
exit "$status"
