#include "setup/app/WizardFlow.h"

#include "base/script/SetupContext.h"
#include "base/system/DesktopShell.h"
#include "base/system/Process.h"
#include "base/system/Restart.h"
#include "base/system/WideText.h"
#include "setup/logic/FinalActions.h"
#include "setup/logic/SystemRequirements.h"
#include "setup/logic/WizardMessages.h"
#include "setup/logic/WizardSteps.h"
#include "setup/wizard/StepPages.h"

namespace {

// The finish page's programs run as the user who started setup, not with
// the administrator's rights that setup was given: started under the
// desktop's shell where the system allows it, as setup's own otherwise.
// The shell is looked for at each start, since it may have been restarted
// while the readme was open.
StartedProgram startFinalProgram(ProgramStart start) {
    DesktopShell shell = findDesktopShell();
    DesktopShellFacts facts;
    facts.setupElevated = elevationOf(GetCurrentProcess()).value_or(false);
    facts.shellFound = shell.found;
    facts.shellInSetupsSession = shell.inCallersSession;
    facts.shellOpened = static_cast<bool>(shell.process);
    facts.shellElevated = shell.elevated;
    if (finalProgramsUser(facts) == FinalProgramsUser::DesktopUser)
        start.parent = shell.process.get();
    return startProgram(start);
}

} // namespace

WizardFlow::WizardFlow(SetupContext& context, HINSTANCE instance, Host& window)
    : context(context), instance(instance), window(window), silent(context.isSilent()) {}

bool WizardFlow::step(unsigned message) {
    switch (message) {
    case MSG_END:
        endStep();
        return true;
    case MSG_START:
        startStep();
        return true;
    case MSG_NEXT:
        nextStep();
        return true;
    case MSG_BACK:
        previousStep();
        return true;
    case MSG_FINAL_ACTIONS:
        finalActions();
        return true;
    case MSG_RUN_APPLICATION:
        runApplication();
        return true;
    default:
        for (int step = StepTable::LanguagePage; step <= StepTable::FinishPage; ++step) {
            if (stepMessage(step) == message) {
                pageStep(step);
                return true;
            }
        }
        return false;
    }
}

LRESULT WizardFlow::send(unsigned message) const {
    return SendMessageW(window.windowHandle(), message, 0, 0);
}

void WizardFlow::post(unsigned message) const {
    PostMessageW(window.windowHandle(), message, 0, 0);
}

void WizardFlow::startStep() {
    window.showTitle();
    if (!silent && context.isVariableTrue("DlgSetupWindow"))
        window.showBackground();
    if (!silent && !showRequirementsBoxes(context)) {
        send(MSG_END);
        return;
    }
    send(stepMessage(context.steps().firstStep()));
}

void WizardFlow::nextStep() {
    send(stepMessage(context.steps().nextStep()));
}

void WizardFlow::previousStep() {
    send(stepMessage(context.steps().previousStep()));
}

// A page that fails throws: the run ends with the report, not with a next step.
void WizardFlow::pageStep(int step) {
    context.steps().setCurrentStep(step);
    std::unique_ptr<DialogPage> page = makeStepPage(step, context);
    int result = page ? page->show(instance, window.windowHandle()) : -1;
    window.followLanguage();
    // A page that could not be shown ends the run rather than leaving the
    // user before a bare background.
    if (result == 0 || result == -1)
        result = MSG_END;
    post(static_cast<unsigned>(result));
}

void WizardFlow::finalActions() {
    if (context.isVariableTrue("Imitation")) {
        post(MSG_END);
        return;
    }
    context.steps().setCurrentStep(StepTable::FinalActions);
    FinalActions actions = finalActionsOf(context);
    if (actions.readme) {
        ProgramStart viewer;
        viewer.command = *actions.readme;
        viewer.throughShell = true;
        StartedProgram started = startFinalProgram(viewer);
        // A document opened by a running program comes without a process to
        // wait for: then there is nothing to wait for.
        if (started.process) {
            readmeWatcher = std::make_unique<ReadmeWatcher>(window.windowHandle(), std::move(started.process));
            return;
        }
    }
    runApplication();
}

void WizardFlow::runApplication() {
    context.steps().setCurrentStep(StepTable::FinalActions);
    if (std::optional<std::string> path = finalActionsOf(context).application) {
        ApplicationStart how = applicationStart(*path);
        ProgramStart start;
        start.command = how.command;
        start.folder = how.folder;
        start.throughShell = how.throughShell;
        // A failure is not reported, and nothing waits for the application.
        startFinalProgram(start);
    }
    post(MSG_END);
}

void WizardFlow::endStep() {
    if (context.restartNeeded()) {
        if (messageBox(window.windowHandle(), context.stringText(kRestartQuestion), context.stringText(kRestartCaption),
                       MB_YESNO | MB_ICONQUESTION) == IDYES)
            requestRestart(context.systemFacts().version);
    }
    post(WM_CLOSE);
}

bool showRequirementsBoxes(SetupContext& context) {
    RequirementsVerdict verdict = checkSystemRequirements(context, context.systemFacts().version);
    for (const RequirementsBox& box : verdict.boxes)
        messageBox(nullptr, box.text, box.caption, (box.refusal ? MB_ICONERROR : MB_ICONWARNING) | MB_OK);
    return verdict.proceed;
}
