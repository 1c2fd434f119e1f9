#pragma once

#include <string>
#include <vector>

class UninstallLog;

// The record lines an installation could not carry out, written as error.log
// in the application folder when there is any.
class ErrorList {
public:
    ErrorList(const std::string& applicationFolder, UninstallLog* uninstallLog);
    // Writes what was not written yet; a failure here is lost, so the install
    // sequence calls write() itself.
    virtual ~ErrorList();
    ErrorList(const ErrorList&) = delete;
    ErrorList& operator=(const ErrorList&) = delete;

    void addError(const std::string& text);
    void addError(const std::string& message, const std::string& detail);

    // When there are lines: writes them, empties the list and records the file
    // in the uninstall log. Throws FileException (the path, "The disk is
    // full") when the file cannot be created.
    void write();

    const std::vector<std::string>& lines() const { return errors; }
    const std::string& path() const { return logPath; }

private:
    UninstallLog* uninstallLog;
    std::vector<std::string> errors;
    std::string logPath;
};
