#pragma once

#include <string>
#include <vector>

class UninstallLog;

// The record lines an installation could not carry out, kept as error.log in
// the application folder when there is any.
class ErrorList {
public:
    ErrorList(const std::string& applicationFolder, UninstallLog* uninstallLog);
    ErrorList(const ErrorList&) = delete;
    ErrorList& operator=(const ErrorList&) = delete;

    void addError(const std::string& text);
    void addError(const std::string& message, const std::string& detail);

    // The lines not taken yet as the text of error.log, one CR LF each, and
    // the list emptied; the empty text when there are none.
    std::string takeText();
    // Lists error.log in the uninstall log, as a file of the application,
    // once it has been written.
    void recordWrittenFile();

    const std::vector<std::string>& lines() const { return errors; }
    const std::string& path() const { return logPath; }

private:
    UninstallLog* uninstallLog;
    std::vector<std::string> errors;
    std::string logPath;
};
