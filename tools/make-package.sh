#!/usr/bin/env bash
# Lays out a ready installation folder in <dist>/package with setupkit pack:
# setup.exe, the script, its language files, the files it points to, and
# setup.zip with every file its file lines name: the application and the
# uninstaller, which the script installs beside it. The same installation as
# one file: <dist>/Trayvik-Setup.exe. The programs and the one file are signed
# with the test certificate of build/signing (tools/test-certificate.sh); an
# author signs with a certificate of their own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dist=$1
package="$dist/package"
setupkit="$root/dist/native/setupkit"

# The programs of the target that the demo installs, beside the texts of
# demo/app/.
programs=(Lintrel.exe uninstall.exe)

staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
cp -p "$root"/demo/app/* "$staging/"
for program in "${programs[@]}"; do
    cp -p "$dist/$program" "$staging/"
done

signing="$root/build/signing"
"$root/tools/test-certificate.sh" "$signing"

rm -rf "$package"
"$setupkit" pack "$root/demo" --files "$staging" --out "$package" --setup "$dist/setup.exe" \
    --single-file "$dist/Trayvik-Setup.exe" --sign "$signing/signing.pfx" --password-file "$signing/password.txt"
osslsigncode verify -CAfile "$signing/certificate.pem" -in "$dist/Trayvik-Setup.exe" >/dev/null
