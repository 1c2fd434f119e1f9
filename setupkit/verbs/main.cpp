#include "setupkit/inputs/HostSystem.h"
#include "setupkit/verbs/Verbs.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

void usage(std::ostream& err) {
    err << "usage: setupkit plan DIR [--set Name=Value ...] [--language NAME]\n"
           "       setupkit check DIR [--json] [--werror]\n"
           "       setupkit pack DIR --files STAGING --out OUT [--setup PATH] [--single-file NAME.exe]\n"
           "                    [--sign CERT.pfx [--password-file FILE] [--timestamp URL]]\n";
}

} // namespace

int main(int argc, char** argv) {
    useBinaryOutput();
    std::vector<std::string> arguments = hostArguments(argc, argv);
    if (arguments.empty()) {
        usage(std::cerr);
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
    if (verb == "pack") {
        PackSurroundings surroundings;
        surroundings.programFolder = runningProgramFolder();
        if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
            surroundings.sourceDateEpoch = epoch;
        }
        surroundings.localClockOffset = localClockOffset();
        return runPack(arguments, surroundings, std::cout, std::cerr);
    }
    std::cerr << "setupkit: unknown verb \"" << verb << "\"\n";
    usage(std::cerr);
    return kCouldNotRun;
}
