#include "setupkit/inputs/ScriptFiles.h"
#include "setupkit/inputs/HostSystem.h"

#include "setupkit/inputs/UsualSystem.h"

#include "base/failure/FileException.h"
#include "base/records/FileRecords.h"
#include "base/records/InstallPlan.h"
#include "base/script/ScriptKeys.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// Where the package is taken to be started from; any folder would do, as
// only what lies inside it matters.
const char* const kSetupFolder = "C:\\Users\\User\\Downloads\\Setup";

char lowered(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lowered(x) == lowered(y); });
}

// What a path of the script names.
enum class PathKind {
    File,
    // A program named without a folder is looked for along the system's
    // path, not in the current folder.
    Program,
};

// The name inside the setup folder, "/" between folders, of a path setup
// opens: one below the folder, or a relative one, which is read from the
// current folder, the setup folder when a user starts setup there. None for
// a path elsewhere.
std::optional<std::string> nameInSetupFolder(std::string path, PathKind kind) {
    // A program may be written in quotes.
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"') {
        path = path.substr(1, path.size() - 2);
    }
    const std::string folder = std::string(kSetupFolder) + "\\";
    std::string name;
    if (path.size() > folder.size() && sameIgnoringCase(path.substr(0, folder.size()), folder)) {
        name = path.substr(folder.size());
    } else if (!path.empty() && path[0] != '\\' && path[0] != '/' && path.find(':') == std::string::npos &&
               (kind == PathKind::File || path.find_first_of("\\/") != std::string::npos)) {
        name = path;
    } else {
        return std::nullopt;
    }
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

void addOnce(std::vector<std::string>& names, const std::string& name) {
    if (std::none_of(names.begin(), names.end(), [&](const std::string& known) { return known == name; })) {
        names.push_back(name);
    }
}

// The context of a run in that language, as setup makes it when it starts
// and then switches on its language page.
std::unique_ptr<SetupContext> contextIn(const PackageFolder& folder, const std::string& language) {
    SystemFacts facts = usualSystem(kSetupFolder);
    auto context = std::make_unique<SetupContext>(facts, facts.moduleFolder, folder.reader(), hostCodec());
    context->setLiteralVariable("SourceDir", facts.moduleFolder);
    if (!language.empty() && language != context->getVariable("DefaultSetupLanguage")) {
        context->switchLanguage(language);
    }
    return context;
}

void collect(SetupContext& context, ScriptFiles& files) {
    InstallPlan plan = planInstallation(context);
    bool registers = false;
    for (const FileGroupPlan& group : plan.fileGroups) {
        const std::vector<FileRecord>& records = group.files.records;
        for (std::size_t index = 0; index < records.size(); ++index) {
            const FileRecord& record = records[index];
            // Setup passes an invalid line over without reading its entry.
            if (!record.valid) {
                continue;
            }
            registers = registers || (record.flags & RegisterComponentFlag) != 0;
            bool known = std::any_of(files.entries.begin(), files.entries.end(), [&](const NamedEntry& entry) {
                return sameIgnoringCase(entry.name, record.entry);
            });
            if (!known) {
                files.entries.push_back({record.entry, group.files.name, static_cast<int>(index) + 1});
            }
        }
    }

    std::vector<std::pair<std::string, PathKind>> paths;
    for (const char* variable : kOpenedFileVariables) {
        if (context.variableExists(variable)) {
            paths.emplace_back(context.getVariable(variable), PathKind::File);
        }
    }
    if (std::optional<ProgramCommand> before = context.programBeforeInstall()) {
        paths.emplace_back(before->program, PathKind::Program);
    }
    if (plan.commandAfterInstall) {
        paths.emplace_back(plan.commandAfterInstall->program, PathKind::Program);
    }
    for (const auto& [path, kind] : paths) {
        if (std::optional<std::string> name = nameInSetupFolder(path, kind)) {
            addOnce(files.setupFolderFiles, *name);
        }
    }
    if (registers) {
        if (std::optional<std::string> name = nameInSetupFolder(plan.registrationTools.bundled, PathKind::Program)) {
            addOnce(files.optionalFiles, *name);
        }
    }
}

} // namespace

ScriptFiles readScriptFiles(const PackageFolder& folder) {
    ScriptFiles files;
    files.setupFolderFiles.push_back("Setup.ini");
    std::unique_ptr<SetupContext> first = contextIn(folder, "");
    std::string defaultLanguage = first->getVariable("DefaultSetupLanguage");
    addOnce(files.setupFolderFiles, (defaultLanguage.empty() ? "English" : defaultLanguage) + ".dat");
    std::vector<std::string> languages;
    std::string language;
    for (int index = 0; first->languageName(index, language); ++index) {
        languages.push_back(language);
        addOnce(files.setupFolderFiles, language + ".dat");
    }
    collect(*first, files);
    for (const std::string& other : languages) {
        if (other == defaultLanguage) {
            continue;
        }
        std::unique_ptr<SetupContext> context;
        try {
            context = contextIn(folder, other);
        } catch (const FileException&) {
            // The language file is missing: the list of the folder's files
            // names it, and whoever checks that list reports it.
            continue;
        }
        collect(*context, files);
    }
    return files;
}
