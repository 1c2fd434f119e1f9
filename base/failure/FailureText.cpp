/*
 * Builds the text and caption of the message box for each kind of failure, cutting every text to
 * kMaxText characters.
 */
#include "base/failure/FailureText.h"

#include <cstdio>

namespace {

// The box shows at most this many characters of a text.
constexpr std::size_t kMaxText = 1024;

std::string cut(std::string text) {
    if (text.size() > kMaxText)
        text.resize(kMaxText);
    return text;
}

} // namespace

FailureMessage systemFailureMessage(const char* message, std::uint32_t code) {
    // The code is shown as a signed int, so a code with the high bit set appears negative.
    return {cut(std::string(message ? message : "") + ", Error " + std::to_string(static_cast<int>(code))),
            "Exception"};
}

FailureMessage fileFailureMessage(const char* description, const std::string& fileName) {
    // A null description counts as empty.
    return {cut(std::string(description ? description : "") + ": \"" + fileName + "\""), "Error"};
}

FailureMessage refusalMessage(const SetupRefusal& refusal) {
    return {cut(refusal.text), "Error"};
}

FailureMessage unknownFailureMessage() {
    return {"Unknown", "Exception"};
}
