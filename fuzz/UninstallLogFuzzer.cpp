#include "FuzzSupport.h"
#include "base/log/UninstallLog.h"

#include <algorithm>
#include <array>
#include <set>

// Entries come from the lines of the input, so a text never holds a line
// break and each entry is one line of the log. A text starting with "[" could
// pass for a header when the log is read back, so such lines are left out.
namespace {

const char* const kHeaders[] = {"[COMMON]", "[SHAREDFILES]", "[STDFILES]", "[APPFILES]", "[APPFOLDERS]",
                                "[APPDIR]", "[REGENTRY]",    "[REGDLLS]",  "[RUNAPPS]"};
constexpr std::size_t kSections = 9;
enum Section { Common, SharedFiles, StdFiles, AppFiles, AppFolders, AppDir, RegEntry, RegDlls, RunApps, None };

const int kKinds[] = {InstalledFile, CreatedFolder, RegisteredComponent, RegistryKeyEntry, UninstallCommand, 3, 64, -1};

Section sectionOf(int category, int kind) {
    switch (kind) {
    case InstalledFile:
        return category == 0 || category == 4 ? AppFiles
               : category == 1                ? StdFiles
               : category == 2                ? SharedFiles
                                              : None;
    case CreatedFolder:
        return category == 0 ? AppDir : category == 1 || category == 2 || category == 4 ? AppFolders : None;
    case RegisteredComponent:
        return RegDlls;
    case RegistryKeyEntry:
        return RegEntry;
    case UninstallCommand:
        return RunApps;
    default:
        return None;
    }
}

// What the log must hold: each section's lines in the order they came, once
// each except in [COMMON].
struct ExpectedLog {
    std::array<std::vector<std::string>, kSections> lines;
    std::array<std::set<std::string>, kSections> seen;

    void add(Section section, const std::string& text) {
        if (section == None) {
            return;
        }
        if (section == Common || seen[section].insert(text).second) {
            lines[section].push_back(text);
        }
    }
};

// The log read back at its CR LFs: the headers in order, each followed by its
// section's lines.
std::array<std::vector<std::string>, kSections> readBack(const std::string& text) {
    require(text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0, "the log ends with CR LF");
    std::array<std::vector<std::string>, kSections> sections;
    std::size_t next = 0;
    std::string::size_type begin = 0;
    while (begin < text.size()) {
        std::string::size_type end = text.find("\r\n", begin);
        std::string line = text.substr(begin, end - begin);
        begin = end + 2;
        if (next < kSections && line == kHeaders[next]) {
            ++next;
            continue;
        }
        require(next > 0 && (line.empty() || line[0] != '['), "no line before [COMMON], no stray header");
        sections[next - 1].push_back(line);
    }
    require(next == kSections, "all nine headers, in order");
    return sections;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> lines = splitAt(inputText(data, size), '\n');
    // The first line is the application folder; a "?" before it makes a dry run.
    std::string folder = lines[0];
    bool disabled = startsWith(folder, "?");
    // A folder starting with "[" would make the log's own entry read as a header.
    folder.erase(0, folder.find_first_not_of("?["));

    UninstallLog log(folder, "setup.log", disabled);
    ExpectedLog expected;
    std::string path = folder.empty() || folder.back() != '\\' ? folder + "\\setup.log" : folder + "setup.log";
    if (!disabled) {
        expected.add(AppFiles, path);
    }
    require(log.path() == (disabled ? "" : path), "setup.log goes into the application folder");

    // Every other line: an operation byte, then the text. The byte's low three
    // bits are a category, the next three a kind, the top two the call.
    int current = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty() || startsWith(lines[i].substr(1), "[")) {
            continue;
        }
        auto operation = static_cast<std::uint8_t>(lines[i][0]);
        int category = operation & 7;
        int kind = kKinds[(operation >> 3) & 7];
        std::string text = lines[i].substr(1);
        switch (operation >> 6) {
        case 0:
            log.addEntryIn(static_cast<FileCategory>(category), kind, text);
            expected.add(disabled ? None : sectionOf(category, kind), text);
            break;
        case 1:
            log.addEntry(kind, text);
            expected.add(disabled ? None : sectionOf(current, kind), text);
            break;
        case 2:
            log.addCommon(text);
            expected.add(disabled ? None : Common, text);
            break;
        default:
            log.setCategory(static_cast<FileCategory>(category));
            current = disabled ? current : category;
            break;
        }
        require(static_cast<int>(log.category()) == current, "the category is the last one set");
    }

    std::array<std::vector<std::string>, kSections> sections = readBack(log.text());
    for (std::size_t section = 0; section < kSections; ++section) {
        std::vector<std::string> written = sections[section];
        if (section != Common) {
            // What was created last comes first.
            std::reverse(written.begin(), written.end());
            require(std::set<std::string>(written.begin(), written.end()).size() == written.size(),
                    "no line twice in a section");
        }
        require(written == expected.lines[section], "each section holds its entries, first appearances only");
    }

    require(log.isDisabled() == disabled && log.needsWriting() == !disabled, "a dry run writes no log");
    log.markWritten();
    require(!log.needsWriting(), "a log is written once");
    return 0;
}
