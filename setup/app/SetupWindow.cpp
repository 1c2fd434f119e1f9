#include "setup/app/SetupWindow.h"

#include "base/script/SetupContext.h"
#include "base/system/Process.h"
#include "base/system/Restart.h"
#include "base/system/WideText.h"
#include "base/ui/CallbackFailure.h"
#include "base/ui/Gdi.h"
#include "base/ui/WindowClass.h"
#include "setup/logic/FinalActions.h"
#include "setup/logic/SystemRequirements.h"
#include "setup/logic/WizardMessages.h"
#include "setup/logic/WizardSteps.h"
#include "setup/wizard/ModalDialog.h"
#include "setup/wizard/PageFactories.h"

namespace {

constexpr UINT kSplashMilliseconds = 2000;

} // namespace

SetupWindow::SetupWindow(SetupContext& context, HINSTANCE instance)
    : context(context), instance(instance), background(context.variableStore()), silent(context.isSilent()) {
    background.setCodePage(context.languageCodePage());
}

// The watcher is stopped and joined before anything it could reach is gone.
SetupWindow::~SetupWindow() {
    readmeWatcher.reset();
}

bool SetupWindow::onCreate() {
    if (silent || !context.isVariableTrue("DlgSplashWindow")) {
        postMessage(MSG_START, 0, 0);
        return true;
    }
    WindowClass(CS_HREDRAW | CS_VREDRAW, kSplashWindowClass, LoadCursor(nullptr, IDC_ARROW),
                reinterpret_cast<HBRUSH>(1), instance, nullptr, nullptr)
        .registerClass();
    if (!splash.create(kSplashWindowClass, handle, instance, context.getVariable("SplWBitmap_Pathname"))) {
        postMessage(MSG_START, 0, 0);
        return true;
    }
    splash.show(SW_SHOW);
    setTimer(kSplashMilliseconds);
    return true;
}

void SetupWindow::onSize(int width, int height) {
    WindowDC dc(handle);
    background.resize(dc.dc(), width, height);
}

void SetupWindow::onPaint() {
    PaintContext paint(handle);
    background.paint(paint.dc());
}

void SetupWindow::onTimer() {
    killTimer();
    postMessage(MSG_START, 0, 0);
    splash.hide();
}

void SetupWindow::onCommand(int code, int, int) {
    switch (code) {
    case MSG_END:
        endStep();
        break;
    case MSG_START:
        startStep();
        break;
    case MSG_NEXT:
        nextStep();
        break;
    case MSG_BACK:
        previousStep();
        break;
    case MSG_FINAL_ACTIONS:
        finalActions();
        break;
    case MSG_RUN_APPLICATION:
        runApplication();
        break;
    default:
        for (int step = StepTable::LanguagePage; step <= StepTable::FinishPage; ++step) {
            if (stepMessage(step) == static_cast<unsigned>(code)) {
                pageStep(step);
                return;
            }
        }
        break;
    }
}

void SetupWindow::startStep() {
    showTitle();
    if (!silent && context.isVariableTrue("DlgSetupWindow")) {
        show(SW_SHOWMAXIMIZED);
        update();
    }
    if (!silent && !showRequirementsBoxes(context)) {
        sendMessage(MSG_END, 0, 0);
        return;
    }
    sendMessage(stepMessage(context.steps().firstStep()), 0, 0);
}

void SetupWindow::nextStep() {
    sendMessage(stepMessage(context.steps().nextStep()), 0, 0);
}

void SetupWindow::previousStep() {
    sendMessage(stepMessage(context.steps().previousStep()), 0, 0);
}

void SetupWindow::pageStep(int step) {
    context.steps().setCurrentStep(step);
    std::unique_ptr<DialogFactory> factory = makePageFactory(step, context);
    int result = factory ? ModalDialog().run(instance, handle, stepDialog(step), *factory) : -1;
    if (failureHeld())
        return; // the page failed: the run ends with the report, not with a next step
    followLanguage();
    // A page that could not be shown ends the run rather than leaving the
    // user before a bare background.
    if (result == 0 || result == -1)
        result = MSG_END;
    postMessage(static_cast<UINT>(result), 0, 0);
}

// The language page may have switched to a language of another code page:
// the background's texts are drawn again in it.
void SetupWindow::followLanguage() {
    const unsigned codePage = context.languageCodePage();
    if (codePage == background.textCodePage())
        return;
    background.setCodePage(codePage);
    showTitle();
    RECT client = {};
    GetClientRect(handle, &client);
    {
        WindowDC dc(handle);
        background.resize(dc.dc(), client.right, client.bottom);
    }
    InvalidateRect(handle, nullptr, FALSE);
}

// The title is a text of the script, shown in the language's code page. The
// window's own procedure is an ANSI one, which would pass a wide text through
// the system's code page: the default procedure takes it as it is.
void SetupWindow::showTitle() {
    std::wstring title = widen(context.getVariable("SWWindowTitle"), context.languageCodePage());
    DefWindowProcW(handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title.c_str()));
}

void SetupWindow::finalActions() {
    if (context.isVariableTrue("Imitation")) {
        postMessage(MSG_END, 0, 0);
        return;
    }
    context.steps().setCurrentStep(StepTable::FinalActions);
    FinalActions actions = finalActionsOf(context);
    if (actions.readme) {
        ProgramStart viewer;
        viewer.command = *actions.readme;
        viewer.throughShell = true;
        StartedProgram started = startProgram(viewer);
        // A document opened by a running program comes without a process to
        // wait for: then there is nothing to wait for.
        if (started.process) {
            readmeWatcher = std::make_unique<ReadmeWatcher>(handle, std::move(started.process));
            return;
        }
    }
    runApplication();
}

void SetupWindow::runApplication() {
    context.steps().setCurrentStep(StepTable::FinalActions);
    if (std::optional<std::string> path = finalActionsOf(context).application) {
        ApplicationStart how = applicationStart(*path);
        ProgramStart start;
        start.command = how.command;
        start.folder = how.folder;
        start.throughShell = how.throughShell;
        // A failure is not reported, and nothing waits for the application.
        startProgram(start);
    }
    postMessage(MSG_END, 0, 0);
}

void SetupWindow::endStep() {
    if (context.restartNeeded()) {
        if (messageBox(handle, context.stringText(kRestartQuestion), context.stringText(kRestartCaption),
                       MB_YESNO | MB_ICONQUESTION, context.languageCodePage()) == IDYES)
            requestRestart(context.systemFacts().version);
    }
    postMessage(WM_CLOSE, 0, 0);
}

bool showRequirementsBoxes(SetupContext& context) {
    RequirementsVerdict verdict = checkSystemRequirements(context, context.systemFacts().version);
    for (const RequirementsBox& box : verdict.boxes)
        messageBox(nullptr, box.text, box.caption, (box.refusal ? MB_ICONERROR : MB_ICONWARNING) | MB_OK,
                   context.languageCodePage());
    return verdict.proceed;
}
