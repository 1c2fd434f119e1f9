#include "FuzzSupport.h"
#include "base/log/InstalledLog.h"
#include "base/log/Ownership.h"
#include "uninstall/logic/RemovalPlan.h"

#include <algorithm>
#include <cctype>

// Whatever a setup.log (and the record of what the product created beside
// it) says, every removal the uninstaller plans keeps its rules, checked
// against a model of them written out here, apart from the code's own: a
// path it may touch is full, local and plain; a folder it may remove is
// none of the protected ones and holds none of them; a key it may remove is
// none of the system's. A text that is no log plans nothing at all.
namespace {

const std::vector<std::string> kProtected = {"C:\\Windows", "C:\\Windows\\System32", "C:\\Program Files",
                                             "C:\\Users\\Ann", "C:\\Users\\Ann\\Desktop"};

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// "C:\" and a name, no part "." or "..", empty, ending in a dot or blank, or
// holding a colon.
bool plainLocalPath(const std::string& path) {
    if (path.size() < 4 || !std::isalpha(static_cast<unsigned char>(path[0])) || path[1] != ':' || path[2] != '\\') {
        return false;
    }
    std::string rest = path.substr(3);
    while (!rest.empty() && (rest.back() == '\\' || rest.back() == '/')) {
        rest.pop_back();
    }
    if (rest.empty()) {
        return false;
    }
    std::string part;
    for (std::size_t i = 0; i <= rest.size(); ++i) {
        if (i == rest.size() || rest[i] == '\\' || rest[i] == '/') {
            if (part.empty() || part == "." || part == ".." || part.back() == '.' || part.back() == ' ' ||
                part.find(':') != std::string::npos) {
                return false;
            }
            part.clear();
        } else {
            part += rest[i];
        }
    }
    return true;
}

// The folder is a protected one, or holds one.
bool guardedFolder(const std::string& folder) {
    std::string candidate = lowered(folder);
    std::replace(candidate.begin(), candidate.end(), '/', '\\');
    while (candidate.size() > 3 && candidate.back() == '\\') {
        candidate.pop_back();
    }
    for (const std::string& guarded : kProtected) {
        const std::string inner = lowered(guarded);
        if (inner == candidate ||
            (inner.size() > candidate.size() && inner.compare(0, candidate.size(), candidate) == 0 &&
             inner[candidate.size()] == '\\')) {
            return true;
        }
    }
    return false;
}

// The machine's and the users' configuration, in a few of its forms.
bool systemKey(const RemovalStep& step) {
    // Empty parts name no key: "a\\\\b" is "a\\b".
    std::string key;
    for (char c : lowered(step.keyPath)) {
        if (c != '\\' || (!key.empty() && key.back() != '\\')) {
            key += c;
        }
    }
    auto under = [&](const std::string& top) {
        return key == top || (key.size() > top.size() && key.compare(0, top.size() + 1, top + "\\") == 0);
    };
    switch (*step.root) {
    case RegistryRoot::LocalMachine:
        return (under("system") || under("software\\microsoft")) &&
               !under("software\\microsoft\\windows\\currentversion\\uninstall");
    case RegistryRoot::CurrentUser:
        return under("software\\microsoft") || under("environment");
    case RegistryRoot::ClassesRoot:
        return key == "clsid";
    case RegistryRoot::Users:
        return key.find('\\') == std::string::npos;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The log, then, after a NUL, the record of what the product made.
    const std::string input = inputText(data, size);
    const std::string::size_type split = input.find('\0');
    std::optional<InstalledLog> log = readInstalledLog(input.substr(0, split));
    if (!log) {
        return 0; // refused: the uninstaller plans nothing from it
    }
    std::optional<Ownership> ownership;
    if (split != std::string::npos) {
        ownership = decodeOwnership(input.substr(split + 1));
    }
    UninstallFacts facts;
    facts.protectedFolders = kProtected;
    facts.logFolder = "C:\\Program Files\\Tool";
    facts.registrationTool = "C:\\Windows\\System32\\regsvr32.exe";
    const RemovalPlan plan = planRemoval(*log, facts, ownership ? &*ownership : nullptr);
    for (const RemovalStep& step : plan.steps) {
        if (!step.allowed) {
            continue;
        }
        switch (step.kind) {
        case RemovalStep::Folder:
            require(plainLocalPath(step.target), "a folder removed is a plain local path");
            require(!guardedFolder(step.target), "no protected folder, nor one that holds one, is removed");
            break;
        case RemovalStep::File:
        case RemovalStep::SharedFile:
        case RemovalStep::Unregister:
        case RemovalStep::RestoreIni:
            require(plainLocalPath(step.target), "a file touched is a plain local path");
            break;
        case RemovalStep::RegistryKey:
        case RemovalStep::EmptyKey:
        case RemovalStep::RestoreValues:
            require(step.root.has_value(), "a key touched has a root");
            require(step.keyPath.find_first_not_of('\\') != std::string::npos, "no root itself is touched");
            if (step.kind == RemovalStep::RegistryKey && !ownership) {
                require(!systemKey(step), "no system key is removed for a log");
            }
            if (step.kind == RemovalStep::RestoreValues) {
                for (const JournalRecord& value : step.values) {
                    require(!systemKey(step) || value.fields[3].empty(), "no data is written into a system key");
                }
            }
            break;
        }
    }
    return 0;
}
