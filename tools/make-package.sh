#!/usr/bin/env bash
# Lays out a ready installation folder in <dist>/package: setup.exe, the
# script, the language files and setup.zip with the application and the
# uninstaller, which the script installs beside it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dist=$1
package="$dist/package"

rm -rf "$package"
mkdir -p "$package"
cp "$dist/setup.exe" "$package/"
cp "$root"/demo/*.ini "$root"/demo/*.dat "$root"/demo/*.txt "$package/"

# The archive holds the application and the texts it ships with.
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
cp "$root"/demo/app/* "$dist/uninstall.exe" "$staging/"
if [ -f "$dist/Lintrel.exe" ]; then
    cp "$dist/Lintrel.exe" "$staging/"
fi
(cd "$staging" && zip -q -X -r "$root/$package/setup.zip" .)
