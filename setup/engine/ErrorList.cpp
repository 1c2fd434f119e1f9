#include "ErrorList.h"

#include "UninstallLog.h"
#include "support/FileException.h"

#include <fstream>

// The folder text is used as it is: "C:\App\" gives C:\App\\error.log, which
// the system reads as C:\App\error.log.
ErrorList::ErrorList(const std::string& applicationFolder, UninstallLog* uninstallLog)
    : uninstallLog(uninstallLog), logPath(applicationFolder + "\\error.log") {}

ErrorList::~ErrorList() {
    try {
        write();
    } catch (...) {
        // Nobody is left to tell; the install sequence calls write() first.
    }
}

void ErrorList::addError(const std::string& text) { errors.push_back(text); }

void ErrorList::addError(const std::string& message, const std::string& detail) { errors.push_back(message + detail); }

void ErrorList::write() {
    if (errors.empty()) {
        return;
    }
    std::vector<std::string> pending;
    pending.swap(errors);
    std::ofstream file(logPath, std::ios::binary | std::ios::trunc);
    if (!file) {
        throw FileException(logPath, FileException::DiskFull);
    }
    for (const std::string& line : pending) {
        file << line << "\r\n";
    }
    file.close();
    if (!file) {
        throw FileException(logPath, FileException::DiskFull);
    }
    if (uninstallLog) {
        uninstallLog->setCategory(FileCategory::Application);
        uninstallLog->addEntry(InstalledFile, logPath);
    }
}
