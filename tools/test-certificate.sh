#!/usr/bin/env bash
# Makes, once, a code-signing certificate for tests and the demo in DIR:
# certificate.pem (to verify against), signing.pfx and password.txt (for
# setupkit pack --sign). Self-signed and made on this machine: it shows that
# signing works, it is not a certificate anyone should trust.
set -euo pipefail
dir=$1
if [ -f "$dir/signing.pfx" ] && [ -f "$dir/certificate.pem" ] && [ -f "$dir/password.txt" ]; then
    exit 0
fi
mkdir -p "$dir"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/key.pem" -out "$work/certificate.pem" -days 3650 \
    -subj "/CN=Quill Test Signer" 2>/dev/null
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/certificate.pem" -out "$work/signing.pfx" \
    -passout pass:quill-test
printf 'quill-test\n' >"$work/password.txt"
mv "$work/certificate.pem" "$work/signing.pfx" "$work/password.txt" "$dir/"
