/*
 * Builds the texts of launch failures and reports them. damagedText and systemFailureText compose
 * the messages. reportLaunchFailure writes a run report to the log file given with "-l" and shows
 * a message box unless the run is quiet. It then returns SetupFailed.
 */
#include "setup/launcher/LaunchFailure.h"

#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"
#include "setup/logic/RunReport.h"

namespace {

// A file the log cannot be written to changes no outcome: the exit code
// tells it too.
void writeLog(const std::string& path, const std::string& text) {
    // CREATE_ALWAYS replaces any earlier log; share mode 0 keeps others out while it is written.
    FileHandle file(
        CreateFileW(widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (file) {
        WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    }
}

} // namespace

std::string damagedText(const std::string& problem) {
    return "This setup program is damaged: " + problem +
           ". It was not downloaded whole, or it was changed after it was made. Download it again.";
}

std::string systemFailureText(const char* message, DWORD error) {
    wchar_t* buffer = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    // FORMAT_MESSAGE_ALLOCATE_BUFFER has the system allocate the buffer; owned holds it.
    LocalMemory owned(buffer);
    // An unknown error code leaves the buffer null, and the text empty.
    std::wstring text(buffer ? buffer : L"", buffer ? length : 0);
    // System texts end with a line break; it and trailing spaces are cut.
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) {
        text.pop_back();
    }
    const std::string code = "error " + std::to_string(error);
    // For code 5 and message "Cannot start" the result is "Cannot start: <text> (error 5)", or
    // "Cannot start: error 5" when there is no text.
    return std::string(message) + ": " + (text.empty() ? code : narrow(text) + " (" + code + ")");
}

int reportLaunchFailure(const CommandLineOptions& options, const std::string& text) {
    if (options.logFile) {
        RunReport report;
        if (!options.quiet) {
            // The report notes windows only when the box below is shown.
            report.showsWindows();
        }
        report.note(text);
        // The logged outcome matches the exit code returned below.
        report.ended(SetupFailed);
        writeLog(*options.logFile, report.text());
    }
    if (!options.quiet) {
        // As setup shows a run it refuses (base/failure/FailureText).
        MessageBoxW(nullptr, widen(text).c_str(), L"Error", MB_ICONWARNING);
    }
    return SetupFailed;
}
