/*
 * Windows build of the signing interface. signingUnavailable always returns instructions for
 * signing with signtool, and signProgram always fails with that same text, so callers see one
 * message either way.
 */
#include "setupkit/packing/CodeSigning.h"

std::optional<std::string> signingUnavailable() {
    return std::string(
        "setupkit.exe cannot sign: it carries no signing tool. Sign with the system's, in this order: the staged "
        "uninstall.exe and setup.exe (signtool sign /fd SHA256 /f CERT.pfx [/tr URL /td SHA256] FILE, "
        "from the Windows SDK), then pack without --sign, then the single file pack wrote, last, over everything it "
        "holds. Or pack with --sign on Linux, where setupkit signs through osslsigncode.");
}

Signing signProgram(const std::string&, const SigningKey&) {
    return {std::nullopt, *signingUnavailable()};
}
