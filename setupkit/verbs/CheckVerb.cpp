/*
 * Runs the check verb. parse reads the arguments, then runCheck makes sure the folder is a
 * directory, runs checkSetup on it, prints the findings as text or with --json as JSON, and turns
 * them into the exit code.
 */
#include "setupkit/checks/FindingReport.h"
#include "setupkit/checks/SetupCheck.h"
#include "setupkit/inputs/PackageFolder.h"
#include "setupkit/verbs/Usage.h"
#include "setupkit/verbs/Verbs.h"

#include "base/failure/FileException.h"

#include "base/text/Utf8Path.h"

#include <filesystem>

namespace {

struct CheckRequest {
    std::string folder;
    bool json = false;   // --json
    bool werror = false; // --werror
};

// Options may come in any order. The first argument that is not empty and does not start with '-'
// is the folder. A second such argument, an unknown option or an empty argument fails the parse.
bool parse(const std::vector<std::string>& arguments, CheckRequest& request, std::ostream& err) {
    for (const std::string& argument : arguments) {
        if (argument == "--json") {
            request.json = true;
        } else if (argument == "--werror") {
            request.werror = true;
        } else if (request.folder.empty() && !argument.empty() && argument[0] != '-') {
            request.folder = argument;
        } else {
            err << "setupkit check: unexpected argument \"" << argument << "\"\n";
            return false;
        }
    }
    if (request.folder.empty()) {
        err << "setupkit check: the setup folder DIR is missing\n" << usageLine("check");
        return false;
    }
    return true;
}

} // namespace

int runCheck(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    CheckRequest request;
    if (!parse(arguments, request, err)) {
        return kCouldNotRun;
    }
    std::error_code error;
    // The error_code overload reports a failure instead of throwing, so an unreadable path is also
    // reported as no such folder.
    if (!std::filesystem::is_directory(pathOfUtf8(request.folder), error)) {
        err << "setupkit check: no such folder: \"" << request.folder << "\"\n";
        return kCouldNotRun;
    }
    std::vector<Finding> findings;
    try {
        findings = checkSetup(PackageFolder(request.folder));
    } catch (const FileException& failure) {
        err << "setupkit check: " << failure.description() << ": \"" << request.folder << "/" << failure.fileName
            << "\"\n";
        return kCouldNotRun;
    }
    out << (request.json ? findingsJson(findings, request.folder) : findingsText(findings, request.folder));
    bool failed = false;
    // Any finding of severity Error fails the check, and with --werror any finding at all does.
    // Two warnings give 0, or kFoundProblems with --werror, while no findings give 0 either way.
    for (const Finding& finding : findings) {
        failed = failed || finding.severity == Severity::Error || request.werror;
    }
    return failed ? kFoundProblems : 0;
}
