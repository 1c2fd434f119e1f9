#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian 12 machine and prepares
# the minizip sources. Quick when everything is present already.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
deps_dir="$root/build/deps"

packages=(
    make cmake ninja-build python3
    clang clang-format libclang-rt-14-dev zlib1g-dev
    gcc-mingw-w64-i686 g++-mingw-w64-i686 binutils-mingw-w64-i686
    gcc-mingw-w64-x86-64 g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64
    libz-mingw-w64-dev
    wine wine64
    xvfb xauth x11-utils imagemagick
    googletest dpkg-dev patch
    osslsigncode openssl
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$p")
done

apt_updated=no
if [ ${#missing[@]} -gt 0 ]; then
    echo "deps: installing ${missing[*]}"
    as_root apt-get update -qq
    apt_updated=yes
    DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# minizip has no package for the Windows targets: its Debian source package is
# unpacked here and compiled by the project's CMake build for each target.
minizip_src="$deps_dir/minizip"
if [ ! -f "$minizip_src/unzip.c" ]; then
    sources_file=/etc/apt/sources.list.d/debian-src.sources
    if ! grep -rqs 'deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        # Derive the source entries from the machine's own binary entries.
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
            as_root tee "$sources_file" >/dev/null
        apt_updated=no
    fi
    [ "$apt_updated" = yes ] || as_root apt-get update -qq
    work=$(mktemp -d)
    (cd "$work" && apt-get source -qq minizip >/dev/null 2>&1)
    unpacked=$(find "$work" -maxdepth 1 -mindepth 1 -type d | head -n 1)
    [ -n "$unpacked" ] && [ -f "$unpacked/unzip.c" ] || { echo "deps: minizip source not found" >&2; exit 1; }
    mkdir -p "$deps_dir"
    rm -rf "$minizip_src"
    mv "$unpacked" "$minizip_src"
    rm -rf "$work"
fi
