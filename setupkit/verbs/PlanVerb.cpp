/*
 * Runs the plan verb. It parses the command line into a PlanRequest and builds facts for a usual
 * system. Each --set either changes a predefined folder in those facts or becomes a literal
 * variable in a SetupContext read from the package folder. The context yields an InstallPlan,
 * which is then simulated as a first installation on a clean machine; when the package has an
 * archive, that machine looks up entries by name without regard to ASCII case. The result goes to
 * out either as the encoded setup log alone or as the full plan report.
 */
#include "setupkit/inputs/HostSystem.h"
#include "setupkit/inputs/PackageFolder.h"
#include "setupkit/inputs/UsualSystem.h"
#include "setupkit/preview/PlanReport.h"
#include "setupkit/verbs/Usage.h"
#include "setupkit/verbs/Verbs.h"

#include "base/failure/FileException.h"
#include "base/log/LogEncoding.h"
#include "base/records/InstallPlan.h"
#include "setupkit/preview/FirstInstallationSimulation.h"

#include <set>
#include <utility>

namespace {

struct PlanRequest {
    std::string folder;
    // Duplicates are kept, so the same name given twice is applied twice, in command-line order.
    std::vector<std::pair<std::string, std::string>> settings; // --set, in order
    std::string language;                                      // --language
    bool logOnly = false;                                      // --setup-log
};

// Returns false after writing one message to err. The first argument not starting with '-' is
// taken as the folder, and any second one is rejected.
bool parse(const std::vector<std::string>& arguments, PlanRequest& request, std::ostream& err) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A trailing "--set" or "--language" with no value after it falls through to the last
        // branch and is reported as unexpected.
        if (argument == "--set" && i + 1 < arguments.size()) {
            const std::string& setting = arguments[++i];
            std::string::size_type equals = setting.find('=');
            // Splits at the first '=': "A=b=c" gives name A and value "b=c", and "A=" gives an
            // empty value. "=x" and "A" are rejected.
            if (equals == std::string::npos || equals == 0) {
                err << "setupkit plan: --set wants Name=Value, not \"" << setting << "\"\n";
                return false;
            }
            request.settings.emplace_back(setting.substr(0, equals), setting.substr(equals + 1));
        } else if (argument == "--language" && i + 1 < arguments.size()) {
            request.language = arguments[++i];
        } else if (argument == "--setup-log") {
            request.logOnly = true;
        } else if (request.folder.empty() && !argument.empty() && argument[0] != '-') {
            request.folder = argument;
        } else {
            err << "setupkit plan: unexpected argument \"" << argument << "\"\n";
            return false;
        }
    }
    if (request.folder.empty()) {
        err << "setupkit plan: the setup folder DIR is missing\n" << usageLine("plan");
        return false;
    }
    return true;
}

} // namespace

int runPlan(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    PlanRequest request;
    if (!parse(arguments, request, err)) {
        return kCouldNotRun;
    }
    PackageFolder package(request.folder);
    // Folder settings must change the facts before the SetupContext is built from them, which is
    // why they are applied here, outside the try.
    SystemFacts facts = usualSystem(kUsualSetupFolder);
    std::set<std::string> folderSettings;
    for (const auto& [name, value] : request.settings) {
        // A name that setPredefinedFolder accepts is remembered here so that it is not also set as
        // a script variable below.
        if (setPredefinedFolder(facts, name, value)) {
            folderSettings.insert(name);
        }
    }
    try {
        SetupContext context(facts, facts.moduleFolder, package.reader(), hostCodec());
        // As setup.exe does once the script is read; then what the pages
        // would hand on.
        context.setLiteralVariable("SourceDir", facts.moduleFolder);
        for (const auto& [name, value] : request.settings) {
            if (folderSettings.count(name) == 0) {
                context.setLiteralVariable(name, value);
            }
        }
        // The language is switched only when one was given and it differs from the script's
        // DefaultSetupLanguage.
        if (!request.language.empty() && request.language != context.getVariable("DefaultSetupLanguage")) {
            context.switchLanguage(request.language);
        }
        std::optional<std::vector<ArchiveEntryInfo>> archive = package.archive();
        InstallPlan plan = planInstallation(context);
        MachineState machine = cleanMachine(facts);
        if (archive) {
            // The lambda captures archive by reference, so machine must not be used after this try
            // block ends.
            machine.entryInArchive = [&archive](const std::string& entry) {
                for (const ArchiveEntryInfo& info : *archive) {
                    if (info.name.size() == entry.size() &&
                        std::equal(entry.begin(), entry.end(), info.name.begin(), [](char a, char b) {
                            // ASCII-only lowering ('A'..'Z' plus 32): "SETUP.EXE" matches
                            // "setup.exe", while other bytes must be equal.
                            auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
                            return lower(a) == lower(b);
                        })) {
                        return true;
                    }
                }
                return false;
            };
        }
        SimulatedInstallation first = simulateFirstInstallation(plan, machine);
        if (request.logOnly) {
            out << encodeLog(first.log->text(), LogFormat::Sections, hostCodec());
        } else {
            out << planReport(context, plan, first, archive);
        }
        return 0;
    } catch (const FileException& failure) {
        err << "setupkit plan: " << failure.description() << ": \"" << package.path() << "/" << failure.fileName
            << "\"\n";
        return kCouldNotRun;
    }
}
