/*
 * Checks for an earlier installation of the same company, product and version by its application
 * data key under HKLM, and asks through the reinstall dialog what to do. Yes starts the
 * uninstaller named in the product's Add/Remove Programs entry and ends the setup. No takes the
 * earlier folder and shortcut folder as the defaults. Any other answer ends the setup.
 */
#include "engine/ReinstallCheck.h"

#include <windows.h>

#include "core/Messages.h"
#include "core/ProcessValues.h"
#include "core/SetupContext.h"
#include "core/SetupWindow.h"
#include "support/Path.h"
#include "support/Process.h"
#include "support/RegistryKey.h"
#include "windows/CallbackFailure.h"
#include "wizard/ModalDialog.h"
#include "wizard/ReinstallDialog.h"
#include "wizard/ResourceIds.h"

namespace {

constexpr DWORD kMaxValue = 260;

// A text value of at most 259 characters; longer ones count as missing.
bool readValue(HKEY key, const char* name, std::string& value) {
    // The size goes in as bytes; a longer value fails with ERROR_MORE_DATA and counts as missing,
    // and strnlen keeps an unterminated value within the buffer.
    char buffer[kMaxValue] = {};
    DWORD size = sizeof buffer;
    if (RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS)
        return false;
    value.assign(buffer, strnlen(buffer, sizeof buffer));
    return true;
}

bool startUninstaller(SetupContext& context) {
    RegistryKey uninstall;
    std::string key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + context.productName();
    std::string command;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_QUERY_VALUE, uninstall.receive()) != ERROR_SUCCESS ||
        !readValue(uninstall.get(), "UninstallString", command) || command.empty())
        return false;
    UninstallerStart start = uninstallerStart(command);
    return startDetachedProcess(start.commandLine, start.folder);
}

} // namespace

std::string applicationDataKey(SetupContext& context) {
    return "SOFTWARE\\Quend Software\\Tavrello\\UserData\\" + context.companyName() + "\\" + context.productName() +
           "\\" + context.productVersion();
}

UninstallerStart uninstallerStart(const std::string& uninstallString) {
    UninstallerStart start;
    start.commandLine = uninstallString;
    if (start.commandLine.empty())
        return start;
    start.commandLine[0] = '"';
    std::string path = start.commandLine.size() >= 2 ? start.commandLine.substr(1, start.commandLine.size() - 2) : "";
    std::string fileName;
    splitPath(path, start.folder, fileName);
    return start;
}

bool checkReinstall(SetupWindow& window) {
    return checkReinstall(*setupContext(), window.windowHandle());
}

bool checkReinstall(SetupContext& context, void* ownerWindow) {
    RegistryKey data;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, applicationDataKey(context).c_str(), 0, KEY_QUERY_VALUE, data.receive()) !=
        ERROR_SUCCESS)
        return true;

    ReinstallDialogFactory factory(context);
    int answer = ModalDialog().run(instanceHandle(), static_cast<HWND>(ownerWindow), IDD_REINSTALL, factory);
    // A failure thrown inside the dialog's callbacks is held there and thrown again here, once the
    // dialog has closed.
    rethrowHeldFailure();
    if (answer == MSG_REINSTALL_YES) {
        // The data key is closed before the uninstaller starts; if it cannot be started, a warning
        // is shown and the setup goes on.
        data.reset();
        if (startUninstaller(context))
            return false;
        std::string text = context.getVariable("ReinstallDialogError1");
        MessageBoxA(nullptr, text.c_str(), "Setup", MB_ICONWARNING);
        return true;
    }
    if (answer == MSG_REINSTALL_NO) {
        std::string value;
        if (readValue(data.get(), "AppDir", value)) {
            context.setVariable("DefaultInstallationPath", value);
            context.setVariable("AppDir", value);
        }
        if (readValue(data.get(), "AppShortcutFolder", value)) {
            context.setVariable("DefaultShortcutFolderName", value);
            context.setVariable("OutputProgramGroup", value);
        }
        return true;
    }
    return false;
}
