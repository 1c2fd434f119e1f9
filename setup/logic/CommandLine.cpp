/*
 * Turns the arguments into options in one pass and maps an installation's end to its exit code.
 */
#include "setup/logic/CommandLine.h"

#include <cctype>

namespace {

bool sameOption(const std::string& argument, const char* option) {
    // Only a dash and one letter match. The letter is compared lowercased, so "-Q" is "-q", while
    // "/q" or "-quiet" match nothing.
    if (argument.size() != 2)
        return false;
    return argument[0] == option[0] &&
           std::tolower(static_cast<unsigned char>(argument[1])) == static_cast<unsigned char>(option[1]);
}

} // namespace

CommandLineOptions parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLineOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (sameOption(arguments[i], "-i")) {
            options.imitation = true;
        } else if (sameOption(arguments[i], "-q")) {
            options.quiet = true;
        } else if (std::optional<std::string>* value = sameOption(arguments[i], "-d")   ? &options.sourceDir
                                                       : sameOption(arguments[i], "-t") ? &options.targetFolder
                                                       : sameOption(arguments[i], "-g") ? &options.programFolder
                                                       : sameOption(arguments[i], "-l") ? &options.logFile
                                                       : sameOption(arguments[i], "-p") ? &options.oneFile
                                                                                        : nullptr) {
            // A value option as the last argument leaves its field unset. "-d -q" makes "-q" the
            // source folder, and an option given twice keeps the last value.
            if (i + 1 < arguments.size())
                *value = arguments[++i]; // taken as written, never read as an option
        }
    }
    return options;
}

SetupExitCode installedExitCode(bool linesFailed, bool restartNeeded) {
    // With both true the result is 2, not 3010.
    if (linesFailed)
        return SetupLinesFailed;
    return restartNeeded ? SetupRestartNeeded : SetupInstalled;
}
