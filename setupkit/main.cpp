/*
 * Takes the first argument as a verb, plan or check, and runs runPlan or runCheck with the
 * remaining arguments and the standard streams. Their result becomes the exit status.
 */
#include "setupkit/Verbs.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

void usage(std::ostream& err) {
    err << "usage: setupkit plan DIR [--set Name=Value ...] [--language NAME]\n"
           "       setupkit check DIR [--json] [--werror]\n";
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.empty()) {
        usage(std::cerr);
        // No verb and an unknown verb both end with the usage text and kCouldNotRun.
        return kCouldNotRun;
    }
    std::string verb = arguments.front();
    arguments.erase(arguments.begin());
    if (verb == "plan") {
        return runPlan(arguments, std::cout, std::cerr);
    }
    if (verb == "check") {
        return runCheck(arguments, std::cout, std::cerr);
    }
    std::cerr << "setupkit: unknown verb \"" << verb << "\"\n";
    usage(std::cerr);
    return kCouldNotRun;
}
