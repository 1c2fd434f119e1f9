#!/usr/bin/env bash
# Makes the signed single-file setup that setup_app_tests installs under Wine,
# in build/win64/bin/data/signed: the test certificate of build/signing
# (tools/test-certificate.sh), and the package of tests/data/signed-package packed by the native
# setupkit with the x86_64 setup.exe and uninstall.exe, made one file and
# signed. The Windows build of setupkit cannot sign, so this runs on the build
# machine before the Wine tests (tools/run-tests.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin="$root/build/win64/bin"
out="$bin/data/signed"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rm -rf "$out"
mkdir -p "$out" "$work/source" "$work/staging"
"$root/tools/test-certificate.sh" "$root/build/signing"
cp "$root/build/signing/certificate.pem" "$out/"
cp "$root/tests/data/signed-package/Setup.ini" "$root/tests/data/flow/English.dat" "$work/source/"
printf 'signed application\r\n' >"$work/staging/app.txt"
cp "$bin/uninstall.exe" "$work/staging/"
if ! "$root/build/native/bin/setupkit" pack "$work/source" --files "$work/staging" --out "$work/package" \
    --setup "$bin/setup.exe" --single-file "$out/Signed-Setup.exe" \
    --sign "$root/build/signing/signing.pfx" --password-file "$root/build/signing/password.txt" >"$work/pack.log" 2>&1; then
    cat "$work/pack.log" >&2
    exit 1
fi
osslsigncode verify -CAfile "$out/certificate.pem" -in "$out/Signed-Setup.exe" >/dev/null
