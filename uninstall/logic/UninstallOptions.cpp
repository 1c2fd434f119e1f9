/*
 * Reads the uninstaller's command line into UninstallOptions and builds the command line that
 * starts the working copy. The copy's arguments use the same option names and order that
 * parseUninstallOptions reads back: "-q" or "-s", "-l", then "/_work", "/_result" and "/_parent".
 * originalProgramPath lets the copy find the original's file again.
 */
#include "uninstall/logic/UninstallOptions.h"

#include "base/text/Path.h"

#include <cstdlib>

namespace {

// Anything that is not an option gives "", which matches no name and is so ignored. Only ASCII
// letters are lowered: "/S" gives "s", "-_Work" gives "_work", and "-" alone gives "".
std::string optionName(const std::string& argument) {
    if (argument.size() < 2 || (argument[0] != '-' && argument[0] != '/')) {
        return "";
    }
    std::string name = argument.substr(1);
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return name;
}

std::optional<std::uint64_t> numberOf(const std::string& text) {
    // At most 19 digits keeps the value below 2^64, so strtoull cannot overflow. "", "+5" and "-1"
    // give none.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 19) {
        return std::nullopt;
    }
    return std::strtoull(text.c_str(), nullptr, 10);
}

// A trailing backslash would escape the closing quote for the reader of the
// command line.
std::string quoted(std::string text) {
    while (!text.empty() && text.back() == '\\') {
        text.pop_back();
    }
    return "\"" + text + "\"";
}

} // namespace

UninstallOptions parseUninstallOptions(const std::vector<std::string>& arguments) {
    UninstallOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = optionName(arguments[i]);
        // An option that needs a value but comes last is ignored; a value is consumed with ++i, so
        // it is never read as an option itself. A repeated option overwrites the earlier one.
        bool hasValue = i + 1 < arguments.size();
        if (name == "s") {
            options.silent = true;
        } else if (name == "q") {
            options.silent = true;
            options.quiet = true;
        } else if (name == "l" && hasValue) {
            options.reportFile = arguments[++i];
        } else if (name == "_work" && hasValue) {
            options.workFolder = arguments[++i];
        } else if (name == "_result" && hasValue) {
            // A value that is not a number is still consumed, and the handle stays unset.
            options.resultHandle = numberOf(arguments[++i]);
        } else if (name == "_parent" && hasValue) {
            std::optional<std::uint64_t> id = numberOf(arguments[++i]);
            // An id above UINT32_MAX leaves parentProcess unset rather than truncating it.
            if (id && *id <= UINT32_MAX) {
                options.parentProcess = static_cast<std::uint32_t>(*id);
            }
        }
    }
    return options;
}

std::string workingCopyArguments(const UninstallOptions& original, const std::string& installationFolder,
                                 std::uint64_t resultHandle, std::uint32_t parentProcess) {
    std::string arguments;
    // Only one of the two is written, as -q already implies silent.
    if (original.quiet) {
        arguments += "-q ";
    } else if (original.silent) {
        arguments += "-s ";
    }
    if (original.reportFile) {
        arguments += "-l " + quoted(*original.reportFile) + " ";
    }
    arguments += "/_work " + quoted(installationFolder) + " /_result " + std::to_string(resultHandle) + " /_parent " +
                 std::to_string(parentProcess);
    return arguments;
}

std::string originalProgramPath(const std::string& workFolder, const std::string& copyPath) {
    std::string folder, name;
    splitPath(copyPath, folder, name);
    return joinPath(workFolder, name.c_str());
}
