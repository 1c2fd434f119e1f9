/*
 * Runs the init verb. parse reads the folder and the two names. runInit then refuses a folder that
 * holds anything and writes the starter setup into DIR/setup and its staging files into DIR/files.
 * It adds the uninstaller of setupkit's build when one is found, and prints the commands that
 * check, plan and pack the result.
 */
#include "setupkit/inputs/BuildPrograms.h"
#include "setupkit/inputs/FileBytes.h"
#include "setupkit/reference/StarterSetup.h"
#include "setupkit/verbs/Usage.h"
#include "setupkit/verbs/Verbs.h"

#include "base/text/Utf8Path.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

struct InitRequest {
    std::string folder;
    std::string product;                // --product, by default the folder's name
    std::string company = "My Company"; // --company
};

// --product and --company take the next argument only when there is one. As the last argument they
// fall to the else branch, where their leading '-' makes them unexpected.
bool parse(const std::vector<std::string>& arguments, InitRequest& request, std::ostream& err) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--product" && hasValue) {
            request.product = arguments[++i];
        } else if (argument == "--company" && hasValue) {
            request.company = arguments[++i];
        } else if (request.folder.empty() && !argument.empty() && argument[0] != '-') {
            request.folder = argument;
        } else {
            err << "setupkit init: unexpected argument \"" << argument << "\"\n";
            return false;
        }
    }
    if (request.folder.empty()) {
        err << "setupkit init: the folder DIR is missing\n" << usageLine("init");
        return false;
    }
    if (request.product.empty()) {
        // A folder given as "demo/" normalizes to an empty file name, and "." or ".." names no
        // folder, so the product is then taken from the absolute path. With the current folder
        // /home/u, "." gives u, ".." gives home and "demo/" gives demo.
        request.product = utf8OfPath(pathOfUtf8(request.folder).lexically_normal().filename());
        if (request.product.empty() || request.product == "." || request.product == "..") {
            request.product =
                utf8OfPath(fs::absolute(pathOfUtf8(request.folder)).lexically_normal().parent_path().filename());
        }
    }
    // The pairs hold references to the request's fields, so the names checked are the final ones,
    // including the default company and a product derived from the folder.
    for (const auto& [option, name] : {std::pair<const char*, const std::string&>{"--product", request.product},
                                       std::pair<const char*, const std::string&>{"--company", request.company}}) {
        const std::string problem = starterNameProblem(name);
        if (!problem.empty()) {
            err << "setupkit init: " << option << " \"" << name << "\": " << problem << "\n";
            return false;
        }
    }
    return true;
}

bool writeAll(const fs::path& folder, const std::vector<StarterFile>& files, std::ostream& err) {
    for (const StarterFile& file : files) {
        const fs::path path = folder / pathOfUtf8(file.name);
        std::error_code failed;
        // A failure to create the folders is not reported here; it shows as the write just after
        // failing.
        fs::create_directories(path.parent_path(), failed);
        if (!writeFileBytes(utf8OfPath(path), file.bytes)) {
            err << "setupkit init: cannot write \"" << utf8OfPath(path) << "\"\n";
            return false;
        }
    }
    return true;
}

} // namespace

int runInit(const std::vector<std::string>& arguments, const InitSurroundings& surroundings, std::ostream& out,
            std::ostream& err) {
    InitRequest request;
    if (!parse(arguments, request, err)) {
        return kCouldNotRun;
    }
    const fs::path folder = pathOfUtf8(request.folder);
    std::error_code failed;
    // A missing folder is created by the writes. An existing path must be a directory with nothing
    // in it, so init does not write over files already there.
    if (fs::exists(folder, failed) && (!fs::is_directory(folder, failed) || !fs::is_empty(folder, failed))) {
        err << "setupkit init: \"" << request.folder
            << "\" is not empty; init writes only into a new or empty folder\n";
        return kCouldNotRun;
    }
    const fs::path setupFolder = folder / "setup";
    const fs::path staging = folder / "files";
    const StarterSetup starter = starterSetup(request.product, request.company, surroundings.year);
    // The setup folder is written before the staging folder. The first file that cannot be written
    // ends the run and leaves the files written before it in place.
    if (!writeAll(setupFolder, starter.setupFolder, err) || !writeAll(staging, starter.staging, err)) {
        return kCouldNotRun;
    }

    // The uninstaller of the build setupkit belongs to, found as pack finds setup.exe.
    BuildProgram uninstaller;
    // A missing uninstaller does not stop init. The message below asks the author to copy it into
    // the staging folder, since the script's file line installs it.
    const bool haveUninstaller = readBuildProgram(surroundings.programFolder, kStarterUninstaller, uninstaller);
    if (haveUninstaller && !writeAll(staging, {{kStarterUninstaller, uninstaller.bytes}}, err)) {
        return kCouldNotRun;
    }

    const std::string setupName = utf8OfPath(setupFolder);
    const std::string stagingName = utf8OfPath(staging);
    out << "wrote the setup of " << request.product << " to \"" << setupName << "\" and its files to \"" << stagingName
        << "\"\n";
    if (!haveUninstaller) {
        out << "copy uninstall.exe of the build of your setup.exe into \"" << stagingName
            << "\": the script installs it\n";
    }
    // The suggested pack writes into DIR/out and names the single file after the product, inside
    // DIR.
    out << "next: edit the files (docs/reference.md tells what every key does), then\n"
        << "  setupkit check \"" << setupName << "\"\n"
        << "  setupkit plan \"" << setupName << "\"\n"
        << "  setupkit pack \"" << setupName << "\" --files \"" << stagingName << "\" --out \""
        << utf8OfPath(folder / "out") << "\" --single-file \"" << utf8OfPath(folder / (request.product + "-Setup.exe"))
        << "\"\n";
    return 0;
}
