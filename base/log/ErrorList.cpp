#include "base/log/ErrorList.h"

#include "base/log/UninstallLog.h"

// The folder text is used as it is: "C:\App\" gives C:\App\\error.log, which
// the system reads as C:\App\error.log.
ErrorList::ErrorList(const std::string& applicationFolder, UninstallLog* uninstallLog)
    : uninstallLog(uninstallLog), logPath(applicationFolder + "\\error.log") {}

void ErrorList::addError(const std::string& text) {
    errors.push_back(text);
}

void ErrorList::addError(const std::string& message, const std::string& detail) {
    errors.push_back(message + detail);
}

std::string ErrorList::takeText() {
    std::string text;
    for (const std::string& line : errors) {
        text += line + "\r\n";
    }
    errors.clear();
    return text;
}

void ErrorList::recordWrittenFile() {
    if (uninstallLog) {
        uninstallLog->setCategory(FileCategory::Application);
        uninstallLog->addEntry(InstalledFile, logPath);
    }
}
