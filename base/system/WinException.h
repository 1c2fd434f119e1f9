#pragma once

#include <cstdint>

// A system call that failed. Construct it directly after the failing call: the
// constructor reads the thread's last-error code itself.
struct WinException {
    explicit WinException(const char* message);
    WinException(const char* message, std::uint32_t code) : code(code), message(message) {}

    std::uint32_t code;
    const char* message; // static text, not owned
};
