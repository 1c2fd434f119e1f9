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
