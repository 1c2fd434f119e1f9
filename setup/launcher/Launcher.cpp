#include "base/archive/PackageOverlay.h"
#include "base/system/DllSearch.h"
#include "base/system/ModuleFolder.h"
#include "base/system/ProgramArguments.h"
#include "setup/launcher/LaunchFailure.h"
#include "setup/launcher/LauncherRuntime.h"
#include "setup/launcher/OwnFile.h"
#include "setup/launcher/PartExtraction.h"
#include "setup/launcher/PrivateFolder.h"
#include "setup/launcher/SetupProcess.h"
#include "setup/logic/CommandLine.h"
#include "setup/logic/OneFileCommand.h"

#include <windows.h>

namespace {

// How the launch ended: setup ran and ended with its exit code, or it was
// not started, for the reason the text gives.
struct Launch {
    bool setupRan = false;
    DWORD exitCode = 0;
    std::string failure;
};

Launch failed(std::string text) {
    return {false, 0, std::move(text)};
}

// Checks the one file, extracts its parts into a private folder and runs
// setup from there; the folder is gone when this returns.
Launch launchSetup() {
    const std::wstring self = modulePathWide();
    PrivateFolder folder;
    {
        OwnFile file(self);
        if (self.empty() || !file.isOpen()) {
            return failed(systemFailureText("Can't read the setup program", GetLastError()));
        }
        const PackageLayout layout = readPackageLayout(file);
        if (layout.state == PackageLayout::NoPackage) {
            return failed(damagedText("the files it carries are missing"));
        }
        if (layout.state == PackageLayout::Damaged) {
            return failed(damagedText(layout.problem));
        }
        folder = PrivateFolder::create(L"setup");
        if (!folder) {
            return failed(systemFailureText("Can't create a folder for the setup's files", GetLastError()));
        }
        const Extraction extraction = extractParts(file, layout, folder.path());
        switch (extraction.outcome) {
        case Extraction::Whole:
            break;
        case Extraction::Damaged:
            return failed(damagedText(extraction.problem));
        case Extraction::WriteFailed:
            return failed(systemFailureText("Can't extract the setup's files", extraction.error));
        }
    }
    const std::wstring program = folder.path() + L"\\setup.exe";
    const SetupRun run =
        runSetup(program, setupCommandLine(program, self, argumentsAfterProgramName(GetCommandLineW())));
    if (!run.started) {
        return failed(systemFailureText("Can't start the setup program", run.error));
    }
    return {true, run.exitCode, std::string()};
}

int launch() {
    // The one file is often started from a download folder, which may hold
    // DLLs nobody checked.
    restrictDllSearch();
    const CommandLineOptions options = parseCommandLine(programArguments());
    showFailureBoxes(!options.quiet);
    const Launch outcome = launchSetup();
    if (!outcome.setupRan) {
        return reportLaunchFailure(options, outcome.failure);
    }
    return static_cast<int>(outcome.exitCode);
}

} // namespace

// The program starts here, not in the C runtime's start-up code: nothing
// global is constructed or destroyed, and it reads its arguments from the
// system. The system may start the program with the stack aligned to four
// bytes only.
extern "C" __attribute__((force_align_arg_pointer)) void launcherStart() {
    ExitProcess(static_cast<UINT>(launch()));
}
