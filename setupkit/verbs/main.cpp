/*
 * Collects what setupkit takes from its surroundings rather than its arguments (its own folder,
 * SOURCE_DATE_EPOCH when set, the local clock offset and the current year), then runs the named
 * verb and returns its exit code.
 */
#include "setupkit/inputs/HostSystem.h"
#include "setupkit/verbs/Verbs.h"

#include <cstdlib>
#include <ctime>
#include <iostream>

int main(int argc, char** argv) {
    useBinaryOutput();
    PackSurroundings pack;
    pack.programFolder = runningProgramFolder();
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
        pack.sourceDateEpoch = epoch;
    }
    pack.localClockOffset = localClockOffset();
    InitSurroundings init;
    init.programFolder = pack.programFolder;
    const std::time_t now = std::time(nullptr);
    // localtime can return null; the year then keeps the default that InitSurroundings gives it.
    if (const std::tm* local = std::localtime(&now)) {
        init.year = local->tm_year + 1900;
    }
    return runSetupkit(hostArguments(argc, argv), pack, init, std::cout, std::cerr);
}
