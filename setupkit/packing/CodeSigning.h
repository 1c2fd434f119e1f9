#pragma once

#include <optional>
#include <string>

// Authenticode signatures for the programs pack writes, made by the host's
// signing tool: osslsigncode on POSIX systems (CodeSigning.cpp). The Windows
// build has none of its own (CodeSigning_win.cpp): there the system's
// signing tool signs, after pack.

// The certificate and key to sign with, and how.
struct SigningKey {
    std::string certificate;  // a PKCS #12 file with the certificate and its private key
    std::string passwordFile; // the key's password as the file's first line; empty: none
    std::string timestampUrl; // an RFC 3161 time-stamp authority; empty: no time stamp
};

// None where this build can sign; otherwise what to tell the author, who has
// to sign by other means.
std::optional<std::string> signingUnavailable();

// A program's bytes, signed.
struct Signing {
    std::optional<std::string> bytes; // none when signing failed
    std::string problem;              // then what the tool said
};

// Signs the program's bytes: the signature covers every byte of the file but
// the checksum and the certificate table, so data appended to the program
// before signing is covered too. Works in a private temporary folder and
// leaves nothing behind.
Signing signProgram(const std::string& program, const SigningKey& key);
