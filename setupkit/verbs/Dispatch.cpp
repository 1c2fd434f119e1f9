/*
 * Takes the verb from the first argument, answers help requests first, and hands the remaining
 * arguments to that verb's run function.
 */
#include "setupkit/verbs/Usage.h"
#include "setupkit/verbs/Verbs.h"

#include <algorithm>

int runSetupkit(std::vector<std::string> arguments, const PackSurroundings& pack, const InitSurroundings& init,
                std::ostream& out, std::ostream& err) {
    if (arguments.empty()) {
        err << usageLine("");
        return kCouldNotRun;
    }
    std::string verb = arguments.front();
    arguments.erase(arguments.begin());
    // "help pack" becomes the verb pack with the single argument --help, so anything after the
    // verb is dropped. Help with no verb prints the general help.
    if (asksForHelp(verb) || verb == "help") {
        if (arguments.empty()) {
            out << helpText();
            return 0;
        }
        verb = arguments.front();
        arguments = {"--help"};
    }
    // When helpText gives nothing for this verb, the arguments are dispatched as usual, so an
    // unknown verb still ends in the error below.
    if (std::any_of(arguments.begin(), arguments.end(), asksForHelp)) {
        const std::string help = helpText(verb);
        if (!help.empty()) {
            out << help;
            return 0;
        }
    }
    if (verb == "init") {
        return runInit(arguments, init, out, err);
    }
    if (verb == "check") {
        return runCheck(arguments, out, err);
    }
    if (verb == "plan") {
        return runPlan(arguments, out, err);
    }
    if (verb == "pack") {
        return runPack(arguments, pack, out, err);
    }
    if (verb == "reference") {
        return runReference(arguments, out, err);
    }
    err << "setupkit: unknown verb \"" << verb << "\"\n" << usageLine("");
    return kCouldNotRun;
}
