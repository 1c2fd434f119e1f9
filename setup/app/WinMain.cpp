#include <windows.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/script/SetupContext.h"
#include "base/system/ComInitialization.h"
#include "base/system/DllSearch.h"
#include "base/system/FailureReport.h"
#include "base/system/ModuleFolder.h"
#include "base/system/OutOfMemory.h"
#include "base/system/Process.h"
#include "base/system/ProgramArguments.h"
#include "base/system/UniqueHandle.h"
#include "base/system/WholeFile.h"
#include "base/system/WideText.h"
#include "base/system/WinException.h"
#include "base/text/Path.h"
#include "base/ui/CallbackFailure.h"
#include "base/ui/CommonControls.h"
#include "base/ui/WindowClass.h"
#include "setup/app/OneFileParts.h"
#include "setup/app/QuietRun.h"
#include "setup/app/ReinstallCheck.h"
#include "setup/app/SetupWindow.h"
#include "setup/engine/ContextLoading.h"
#include "setup/engine/JournalRecovery.h"
#include "setup/engine/RunRecorder.h"
#include "setup/handlers/LogFiles.h"
#include "setup/logic/CommandLine.h"
#include "setup/wizard/ResourceIds.h"

namespace {

constexpr const char* kAnotherInstallationRunning =
    "Another installation is running. Wait until it has ended, then start this setup again. Nothing was changed.";

// setup.log is written once the run is over. On the normal way out a failure
// to write it is reported; when the run ends by an error, the log of what was
// done is still written, and a second failure is not shown over the first.
class UninstallLogWriter {
public:
    explicit UninstallLogWriter(SetupContext& context) : context(context) {}
    ~UninstallLogWriter() {
        try {
            write();
        } catch (...) {
            // The failure that ended the run is the one reported.
        }
    }
    UninstallLogWriter(const UninstallLogWriter&) = delete;
    UninstallLogWriter& operator=(const UninstallLogWriter&) = delete;
    // A log is written once: a second call does nothing.
    void write() {
        if (UninstallLog* log = context.uninstallLog())
            saveUninstallLog(*log);
    }

private:
    SetupContext& context;
};

void registerMainWindowClass(HINSTANCE instance) {
    auto icon = [instance](int widthMetric, int heightMetric) {
        return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_SETUP), IMAGE_ICON,
                                             GetSystemMetrics(widthMetric), GetSystemMetrics(heightMetric),
                                             LR_DEFAULTCOLOR));
    };
    WindowClass(CS_HREDRAW | CS_VREDRAW, kMainWindowClass, LoadCursor(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(1),
                instance, icon(SM_CXICON, SM_CYICON), icon(SM_CXSMICON, SM_CYSMICON))
        .registerClass();
}

int messageLoop() {
    MSG message;
    for (;;) {
        BOOL result = GetMessageW(&message, nullptr, 0, 0);
        if (result == 0) {
            rethrowHeldFailure();
            return static_cast<int>(message.wParam);
        }
        if (result == -1)
            return -1;
        TranslateMessage(&message);
        DispatchMessageW(&message);
        // What a window procedure could not throw past the system is thrown
        // here. The quit message it posted to end any modal loop has done its
        // work then: left in the queue, it would close the report's box at once.
        if (failureHeld()) {
            MSG quit;
            PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
            rethrowHeldFailure();
        }
    }
}

std::string folderOf(const std::string& path) {
    std::string folder, name;
    splitPath(path, folder, name);
    return folder;
}

// One installation at a time on a machine: two would journal, count and
// replace the same files under each other. The name is held while the
// program runs.
constexpr const wchar_t* kRunningInstallation = L"Global\\Quend Tavrello Setup Running";

// Everything that can fail runs here, so that its objects are gone, in the
// order window, COM, context, before the failure is shown.
int runSetup(HINSTANCE instance, const CommandLineOptions& options, RunReport& report) {
    KernelHandle running(CreateMutexW(nullptr, FALSE, kRunningInstallation));
    if (running && GetLastError() == ERROR_ALREADY_EXISTS) {
        report.note("another installation is running");
        if (!options.quiet)
            messageBox(nullptr, kAnotherInstallationRunning, "Setup", MB_ICONINFORMATION);
        return SetupAnotherRunning;
    }
    // A setup that is one file works from the parts its launcher checked and
    // extracted into this program's folder.
    const std::string folder = moduleFolder();
    if (options.oneFile)
        enterPartsFolder(folder);
    auto context = loadSetupContext(folder);
    if (options.oneFile)
        context->readPartsFrom(folder, partNamesIn(folder));
    UninstallLogWriter uninstallLog(*context);
    // COM when a page first needs it: the folder browser, a document opened
    // at the end. The installer's thread has its own.
    ComOnDemand com;
    initCommonControls(context->systemFacts().version);

    // A run cut off by a kill or a power loss is undone before anything else.
    if (recoverOpenJournals().rolledBack > 0 && !context->isSilent() && !options.quiet) {
        std::string text = context->stringText(kInterruptedUndone);
        messageBox(nullptr, text.empty() ? kInterruptedUndoneDefault : text, context->stringText(kMessageCaption),
                   MB_ICONINFORMATION);
    }

    context->setLiteralVariable("SourceDir", options.oneFile ? folderOf(*options.oneFile) : folder);
    if (options.imitation)
        context->setVariable("Imitation", "Y");
    if (options.sourceDir)
        context->setLiteralVariable("SourceDir", *options.sourceDir);

    useOtherVersionFolders(*context);
    // A run without pages takes its folders from the command line, over the
    // script's and an earlier version's.
    if (context->isSilent() || options.quiet) {
        if (options.targetFolder)
            context->setLiteralVariable("AppDir", *options.targetFolder);
        if (options.programFolder)
            context->setLiteralVariable("OutputProgramGroup", *options.programFolder);
    }
    if (options.quiet) {
        int exitCode = runQuietly(*context, report);
        uninstallLog.write();
        return exitCode;
    }

    registerMainWindowClass(instance);
    auto window = std::make_unique<SetupWindow>(*context, instance);

    if (!context->isSilent() && context->isVariableTrue("EnableUninstaller") && !checkReinstall(*context, instance)) {
        window.reset();
        uninstallLog.write();
        return 0;
    }

    if (std::optional<ProgramCommand> before = context->programBeforeInstall())
        runProgramCommand(*before);

    if (!window->create(kMainWindowClass, context->getVariable("SWWindowTitle"), instance)) {
        rethrowHeldFailure();
        throw WinException("Can't create application window");
    }

    int exitCode = messageLoop();
    window.reset();
    uninstallLog.write();
    return exitCode;
}

// Gives the report what the installer thread tells of the lines and the
// installation's end. The main thread reads the report only once the
// installations have ended.
class ReportRecorder : public RunRecorder {
public:
    explicit ReportRecorder(RunReport& report) : report(report) { recordRunWith(this); }
    ~ReportRecorder() override { recordRunWith(nullptr); }
    ReportRecorder(const ReportRecorder&) = delete;
    ReportRecorder& operator=(const ReportRecorder&) = delete;

    void lineDone(const char* section, const std::string& line, bool carriedOut,
                  const std::vector<std::string>& reasons) override {
        std::lock_guard<std::mutex> lock(guard);
        report.lineDone(section, line, carriedOut, reasons);
    }
    void installationEnded(bool undone, bool linesFailed, bool restartNeeded) override {
        std::lock_guard<std::mutex> lock(guard);
        report.installationEnded(undone, linesFailed, restartNeeded);
    }

private:
    RunReport& report;
    std::mutex guard;
};

// A path as the current folder completes it; as it is when it cannot be.
std::string fullPathOf(const std::string& path) {
    const std::wstring wide = widen(path);
    DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    std::wstring full(size, L'\0');
    size = size == 0 ? 0 : GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
    if (size == 0 || size >= full.size()) {
        return path;
    }
    full.resize(size);
    return narrow(full);
}

// The log "-l" asks for; a file that cannot be written changes no outcome.
void writeRunReport(const std::string& path, const RunReport& report) {
    try {
        writeWholeFile(path, report.text());
    } catch (...) {
        // Nobody to tell in a run without windows; the exit code stands.
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    restrictDllSearch();
    installOutOfMemoryHandler();
    CommandLineOptions options = parseCommandLine(programArguments());
    // Where the one who started setup meant it, before a one file's setup
    // enters the folder of its parts.
    if (options.logFile)
        options.logFile = fullPathOf(*options.logFile);
    RunReport report;
    if (!options.quiet)
        report.showsWindows();
    if (options.imitation)
        report.note("a dry run (-i): nothing is changed");
    int exitCode = SetupFailed;
    try {
        ReportRecorder recorder(report);
        exitCode = runSetup(instance, options, report);
    } catch (...) {
        report.note(describeCurrentException().text);
        if (!options.quiet)
            reportCurrentException();
        exitCode = SetupFailed;
    }
    if (options.logFile) {
        report.ended(exitCode);
        writeRunReport(*options.logFile, report);
    }
    return exitCode;
}
