#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "base/script/SetupContext.h"
#include "base/system/ComInitialization.h"
#include "base/system/FailureReport.h"
#include "base/system/ModuleFolder.h"
#include "base/system/OutOfMemory.h"
#include "base/system/Process.h"
#include "base/system/ProgramArguments.h"
#include "base/system/SystemLibrary.h"
#include "base/system/WideText.h"
#include "base/system/WinException.h"
#include "base/ui/CallbackFailure.h"
#include "base/ui/CommonControls.h"
#include "base/ui/WindowClass.h"
#include "setup/app/ReinstallCheck.h"
#include "setup/app/SetupWindow.h"
#include "setup/engine/ContextLoading.h"
#include "setup/engine/JournalRecovery.h"
#include "setup/handlers/LogFiles.h"
#include "setup/logic/CommandLine.h"
#include "setup/wizard/ResourceIds.h"

namespace {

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

// Everything that can fail runs here, so that its objects are gone, in the
// order window, COM, context, before the failure is shown.
int runSetup(HINSTANCE instance) {
    auto context = loadSetupContext(moduleFolder());
    UninstallLogWriter uninstallLog(*context);
    ComInitialization com;
    if (com.result() != S_OK) {
        // S_FALSE too: the thread was initialised already, by somebody else.
        throw WinException("Couldn't initialize COM");
    }
    initCommonControls(context->systemFacts().version);

    // A run cut off by a kill or a power loss is undone before anything else.
    if (recoverOpenJournals().rolledBack > 0 && !context->isSilent()) {
        std::string text = context->stringText(kInterruptedUndone);
        messageBox(nullptr, text.empty() ? kInterruptedUndoneDefault : text, context->stringText(kMessageCaption),
                   MB_ICONINFORMATION);
    }

    context->setLiteralVariable("SourceDir", moduleFolder());
    CommandLineOptions options = parseCommandLine(programArguments());
    if (options.imitation)
        context->setVariable("Imitation", "Y");
    if (options.sourceDir)
        context->setLiteralVariable("SourceDir", *options.sourceDir);

    useOtherVersionFolders(*context);

    registerMainWindowClass(instance);
    auto window = std::make_unique<SetupWindow>(*context, instance);

    if (!context->isSilent() && context->isVariableTrue("EnableUninstaller") && !checkReinstall(*context, instance)) {
        window.reset();
        uninstallLog.write();
        return 0;
    }

    if (const ProgramCommand* before = context->programBeforeInstall())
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

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    restrictDllSearch();
    installOutOfMemoryHandler();
    try {
        return runSetup(instance);
    } catch (...) {
        reportCurrentException();
        return -1;
    }
}
