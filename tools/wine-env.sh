# Sourced by the scripts that run programs under Wine: the project's own
# prefix, a display, and one persistent Wine server for the whole run.
# Call wine_env_start first and wine_env_stop at the end (a trap does it).

project_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX="${SETUP_WINEPREFIX:-$project_root/build/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
# No .NET or HTML engine to install; no menu entries in the home folder of
# the system Wine runs on for the shortcuts the programs make.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml,winemenubuilder.exe=}"
export WINE_LOADER=/usr/lib/wine/wine64
export WINE_SERVER=/usr/lib/wine/wineserver

started_xvfb_pid=""

wine_env_start() {
    if [ -z "${DISPLAY:-}" ]; then
        # Xvfb picks a free display number and writes it to the pipe.
        local fifo
        fifo=$(mktemp -u)
        mkfifo "$fifo"
        Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
        started_xvfb_pid=$!
        local number
        read -r -t 20 number <"$fifo" || true
        rm -f "$fifo"
        if [ -z "$number" ]; then
            echo "wine-env: Xvfb did not start" >&2
            return 1
        fi
        export DISPLAY=":$number"
    fi

    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "wine-env: creating the Wine prefix in $WINEPREFIX"
        mkdir -p "$(dirname "$WINEPREFIX")"
        "$WINE_LOADER" wineboot -i >/dev/null 2>&1 || true
        "$WINE_SERVER" -w
    fi
    # A server left running by an earlier run of this prefix may hold another
    # display: the tests start from a fresh one.
    "$WINE_SERVER" -k >/dev/null 2>&1 || true
    "$WINE_SERVER" -w >/dev/null 2>&1 || true
    "$WINE_SERVER" -p
    # The first Wine program of a server session starts Wine's own services,
    # which stay for the session and keep the output of whoever started them
    # open. Started here, they hold no pipe of the test runner.
    "$WINE_LOADER" wineboot >/dev/null 2>&1 </dev/null || true
    # The display has no window manager. Windows that Wine lets a window
    # manager manage are waited for when they hide (two seconds a window), so
    # the prefix keeps them unmanaged. A program that crashes prints its
    # backtrace and ends, instead of waiting in a crash dialog nobody sees.
    if ! grep -q '"ShowCrashDialog"=dword:00000000' "$WINEPREFIX/user.reg" 2>/dev/null; then
        local settings="Z:$project_root/tools/wine-settings.reg"
        "$WINE_LOADER" regedit /S "${settings//\//\\}" >/dev/null 2>&1 </dev/null || true
    fi
}

wine_env_stop() {
    "$WINE_SERVER" -k >/dev/null 2>&1 || true
    "$WINE_SERVER" -w >/dev/null 2>&1 || true
    if [ -n "$started_xvfb_pid" ]; then
        kill "$started_xvfb_pid" 2>/dev/null || true
        wait "$started_xvfb_pid" 2>/dev/null || true
        started_xvfb_pid=""
    fi
}
