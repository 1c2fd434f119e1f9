#pragma once

#include <string>
#include <vector>

class SetupContext;
class WindowsVersion;

// A message box the requirements check shows, in its order.
struct RequirementsBox {
    std::string text;
    std::string caption;
    bool refusal = false; // an error box after which the run ends; otherwise a warning
};

struct RequirementsVerdict {
    std::vector<RequirementsBox> boxes;
    bool proceed = true; // false when the run must end
};

// Whether the script allows the Windows version: silently, with a warning, or
// refused with an error box.
RequirementsVerdict checkSystemRequirements(SetupContext& context, const WindowsVersion& version);
