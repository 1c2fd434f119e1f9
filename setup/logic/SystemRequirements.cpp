/*
 * Decides whether setup may go on under the detected Windows version and which message boxes to
 * show about it. Each version class pairs a script variable with a display name and a test on
 * WindowsVersion; a class the system belongs to but the script does not allow gets a warning box,
 * or a refusal box that clears proceed.
 */
#include "setup/logic/SystemRequirements.h"

#include "base/text/Placeholder.h"

#include "base/script/DialogTexts.h"
#include "base/script/SetupContext.h"
#include "base/script/WindowsVersion.h"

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

} // namespace

RequirementsVerdict checkSystemRequirements(SetupContext& context, const WindowsVersion& version) {
    RequirementsVerdict verdict;
    if (context.isVariableTrue("SysReqAnyWindows"))
        return verdict;
    const bool refuse = context.isVariableTrue("SysReqAbortInstallation");
    const std::string caption = context.stringText(kMessageCaption);

    for (const VersionClass& versionClass : kVersionClasses) {
        if (!(version.*versionClass.belongs)() || context.isVariableTrue(versionClass.variable))
            continue;
        const int text = refuse ? kSystemRefused : kSystemWarning;
        verdict.boxes.push_back(
            {replaceFirstPlaceholder(context.stringText(text), versionClass.name), caption, refuse});
        // A refusal stops at the first disallowed class, so only one refusal box is queued, while
        // warnings are collected for every matching class.
        if (refuse) {
            verdict.proceed = false;
            break;
        }
    }
    return verdict;
}
