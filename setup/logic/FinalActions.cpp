#include "setup/logic/FinalActions.h"

#include "base/script/SetupContext.h"
#include "base/text/Path.h"
#include "base/text/QuotedCommandLine.h"

FinalActions finalActionsOf(SetupContext& context) {
    FinalActions actions;
    if (context.isVariableTrue("Imitation"))
        return actions;
    if (context.viewReadmeChosen())
        actions.readme = context.getVariable("FinalReadmePathname");
    if (context.runApplicationChosen())
        actions.application = context.getVariable("Application_Pathname");
    return actions;
}

ApplicationStart applicationStart(const std::string& path) {
    ApplicationStart start;
    std::string fileName;
    splitPath(path, start.folder, fileName);
    // Case matters: "APP.EXE" goes through the shell.
    start.throughShell = path.find(".exe") == std::string::npos;
    start.command = start.throughShell ? path : quotedCommandLine(path, "");
    return start;
}

FinalProgramsUser finalProgramsUser(const DesktopShellFacts& facts) {
    // Unelevated, setup runs as the desktop's user already.
    if (!facts.setupElevated)
        return FinalProgramsUser::Setup;
    if (!facts.shellFound || !facts.shellInSetupsSession || !facts.shellOpened)
        return FinalProgramsUser::Setup;
    // An elevated shell's programs run elevated too: nothing to gain. One
    // whose token cannot be read is still taken, since its programs can run
    // no higher than it does.
    if (facts.shellElevated.value_or(false))
        return FinalProgramsUser::Setup;
    return FinalProgramsUser::DesktopUser;
}
