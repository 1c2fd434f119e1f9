#pragma once

#include "base/script/SystemFacts.h"

#include <cstdint>
#include <string>

enum class Platform { NT, Windows9x, Other };

// How a locked file is replaced on a system.
struct ReplacementSettings {
    Platform platform = Platform::Other;
    std::string winInitPath; // Windows 9x: <Windows folder>\WinInit.Ini
};

ReplacementSettings replacementSettingsFor(const SystemFacts& facts);

// What follows a copy over a target that the system refused.
enum class InUseAction {
    LeaveAlone, // not a file in use: the target stays as it is
    SetAsideNt, // NT: move the target aside, or replace it at the next restart; ask for a restart
    WinInit9x,  // Windows 9x: list the replacement in WinInit.Ini
};

// A target in use reports a sharing violation or a denied access; any other
// failure, and a system of neither family, leaves the target alone.
InUseAction inUseAction(Platform platform, std::uint32_t copyError);

// The system's error codes that mean a file is in use.
constexpr std::uint32_t kAccessDenied = 5;
constexpr std::uint32_t kSharingViolation = 32;
