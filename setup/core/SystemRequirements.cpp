/*
 * Compares the running Windows with the versions the script allows and tells the user about any
 * that is not allowed. Each table entry pairs a script variable with a display name and a
 * WindowsVersion test. The check walks the table and reports each class the system belongs to
 * whose variable is not true. The second overload takes the box function, so the check can run
 * without real boxes.
 */
#include "core/SystemRequirements.h"

#include "core/ProcessValues.h"
#include "core/SetupContext.h"
#include "support/WindowsVersion.h"

namespace {

struct VersionClass {
    const char* variable;
    const char* name;
    bool (WindowsVersion::*belongs)() const;
};

const VersionClass kVersionClasses[] = {
    {"SysReqWindows95", "Windows 95", &WindowsVersion::is95},
    {"SysReqWindows98", "Windows 98", &WindowsVersion::is98},
    {"SysReqWindowsME", "Windows ME", &WindowsVersion::isME},
    {"SysReqWindowsNT4", "Windows NT4", &WindowsVersion::isNT4},
    {"SysReqWindows2000", "Windows 2000", &WindowsVersion::is2000},
    {"SysReqWindowsXP", "Windows XP", &WindowsVersion::isXP},
};

// These are numbers of texts in the language file's STRINGS section: the box caption, the refusal
// text and the warning text. The version name replaces the first "%1" of the last two.
constexpr int kCaptionText = 1;
constexpr int kRefusalText = 21;
constexpr int kWarningText = 22;

} // namespace

std::string replaceFirstPlaceholder(const std::string& text, const std::string& value) {
    std::string result = text;
    std::string::size_type at = result.find("%1");
    if (at != std::string::npos)
        result.replace(at, 2, value);
    return result;
}

bool checkSystemRequirements(SetupContext& context, const WindowsVersion& version, const MessageBoxFunction& showBox) {
    if (context.isVariableTrue("SysReqAnyWindows"))
        return true;
    const bool refuse = context.isVariableTrue("SysReqAbortInstallation");
    const std::string caption = context.stringText(kCaptionText);

    for (const VersionClass& versionClass : kVersionClasses) {
        if (!(version.*versionClass.belongs)() || context.isVariableTrue(versionClass.variable))
            continue;
        // A refusal ends the check at the first class that is not allowed, while warnings go on
        // through the rest of the table.
        if (refuse) {
            showBox(nullptr, replaceFirstPlaceholder(context.stringText(kRefusalText), versionClass.name).c_str(),
                    caption.c_str(), MB_ICONERROR | MB_OK);
            return false;
        }
        showBox(nullptr, replaceFirstPlaceholder(context.stringText(kWarningText), versionClass.name).c_str(),
                caption.c_str(), MB_ICONWARNING | MB_OK);
    }
    return true;
}

bool checkSystemRequirements() {
    return checkSystemRequirements(*setupContext(), WindowsVersion(), MessageBoxA);
}
