#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The verbs of setupkit. Each gets the arguments after its name and writes
// its report to `out` and problems with the call itself to `err`; the result
// is the program's exit code.
int runPlan(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
int runCheck(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

// What pack takes from where it runs rather than from its arguments.
struct PackSurroundings {
    // Where setup.exe is taken from when no --setup names one: the folder of
    // setupkit itself.
    std::string programFolder;
    // SOURCE_DATE_EPOCH, when set: every entry gets that time.
    std::optional<std::string> sourceDateEpoch;
    // Otherwise an entry gets its file's last-write time on the local clock:
    // UTC plus this many seconds, the offset of this machine now.
    std::int64_t localClockOffset = 0;
};
int runPack(const std::vector<std::string>& arguments, const PackSurroundings& surroundings, std::ostream& out,
            std::ostream& err);

// What init takes from where it runs: the uninstaller of setupkit's build
// goes into the new staging folder, and the year into the copyright.
struct InitSurroundings {
    std::string programFolder;
    int year = 2026;
};
int runInit(const std::vector<std::string>& arguments, const InitSurroundings& surroundings, std::ostream& out,
            std::ostream& err);

// The reference of every key, as docs/reference.md has it.
int runReference(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

// The program: the verb named first, with the arguments after it; --help
// (or -h) anywhere, or the verb help, prints the help instead.
int runSetupkit(std::vector<std::string> arguments, const PackSurroundings& pack, const InitSurroundings& init,
                std::ostream& out, std::ostream& err);

// Exit code of a call that could not be carried out (bad arguments, a folder
// that cannot be read).
constexpr int kCouldNotRun = 2;
// Exit code of a check that found errors (or warnings, with --werror).
constexpr int kFoundProblems = 1;
