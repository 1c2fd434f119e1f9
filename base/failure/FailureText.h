#pragma once

#include <cstdint>
#include <string>

// The message box that reports a failure which ended the run.
struct FailureMessage {
    std::string text;
    const char* caption;
};

// A failed system call: "message, Error code" with caption "Exception".
FailureMessage systemFailureMessage(const char* message, std::uint32_t code);
// A file: "description: "name"" with caption "Error".
FailureMessage fileFailureMessage(const char* description, const std::string& fileName);
// A run refused before it changed anything, for a reason the text gives,
// with caption "Error".
struct SetupRefusal {
    std::string text;
};
FailureMessage refusalMessage(const SetupRefusal& refusal);
// Anything else: "Unknown" with caption "Exception".
FailureMessage unknownFailureMessage();
