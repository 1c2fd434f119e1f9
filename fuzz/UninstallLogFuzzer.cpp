#include "FuzzSupport.h"
#include "base/log/LogEncoding.h"
#include "base/log/UninstallLog.h"
#include "base/text/IconvCodec.h"
#include "base/text/Utf8.h"

#include <algorithm>
#include <array>
#include <set>

// Entries come from the lines of the input, so a text never holds a line
// break and each entry is one line of the log. A text starting with "[" could
// pass for a header when the log is read back, so such lines are left out.
namespace {

// The sections of setup.log, in the order the file has them.
const char* const kHeaders[] = {"[COMMON]", "[SHAREDFILES]", "[STDFILES]", "[APPFILES]", "[APPFOLDERS]",
                                "[APPDIR]", "[REGENTRY]",    "[REGDLLS]",  "[RUNAPPS]"};
constexpr std::size_t kSections = 9;
constexpr std::size_t kCommon = 0;
constexpr std::size_t kNone = kSections;

// Where the log format puts each kind of entry, by category: the table of
// setup.log's description, written out row by row, so that the placements
// are checked against what the format says and not against a second copy
// of the code's own switch. Any other pairing is dropped.
struct Placement {
    FileCategory category;
    EntryKind kind;
    const char* header;
};
const Placement kPlacements[] = {
    {FileCategory::Application, InstalledFile, "[APPFILES]"},
    {FileCategory::System, InstalledFile, "[STDFILES]"},
    {FileCategory::Shared, InstalledFile, "[SHAREDFILES]"},
    {FileCategory::ShortcutFile, InstalledFile, "[APPFILES]"},
    {FileCategory::Application, CreatedFolder, "[APPDIR]"},
    {FileCategory::System, CreatedFolder, "[APPFOLDERS]"},
    {FileCategory::Shared, CreatedFolder, "[APPFOLDERS]"},
    {FileCategory::ShortcutFile, CreatedFolder, "[APPFOLDERS]"},
};
// These go to their section in every category.
const Placement kAnyCategory[] = {
    {FileCategory::Application, RegisteredComponent, "[REGDLLS]"},
    {FileCategory::Application, RegistryKeyEntry, "[REGENTRY]"},
    {FileCategory::Application, UninstallCommand, "[RUNAPPS]"},
};

// The categories an input picks from: the four there are, then values no
// category has, whose files and folders are dropped.
const FileCategory kCategories[] = {FileCategory::Application,    FileCategory::System,
                                    FileCategory::Shared,         FileCategory::ShortcutFile,
                                    static_cast<FileCategory>(3), static_cast<FileCategory>(5),
                                    static_cast<FileCategory>(6), static_cast<FileCategory>(-1)};
// The kinds an input picks from: the five there are, then values no kind has.
const int kKinds[] = {InstalledFile, CreatedFolder, RegisteredComponent, RegistryKeyEntry, UninstallCommand, 3, 64, -1};

std::size_t sectionNamed(const char* header) {
    for (std::size_t section = 0; section < kSections; ++section) {
        if (std::string(kHeaders[section]) == header) {
            return section;
        }
    }
    return kNone;
}

std::size_t sectionOf(FileCategory category, int kind) {
    for (const Placement& placement : kPlacements) {
        if (placement.category == category && placement.kind == kind) {
            return sectionNamed(placement.header);
        }
    }
    for (const Placement& placement : kAnyCategory) {
        if (placement.kind == kind) {
            return sectionNamed(placement.header);
        }
    }
    return kNone;
}

// What the log must hold: each section's lines in the order they came, once
// each except in [COMMON].
struct ExpectedLog {
    std::array<std::vector<std::string>, kSections> lines;
    std::array<std::set<std::string>, kSections> seen;

    void add(std::size_t section, const std::string& text) {
        if (section == kNone) {
            return;
        }
        if (section == kCommon || seen[section].insert(text).second) {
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
        expected.add(sectionNamed("[APPFILES]"), path);
    }
    require(log.path() == (disabled ? "" : path), "setup.log goes into the application folder");

    // Every other line: an operation byte, then the text. The byte's low three
    // bits are a category, the next three a kind, the top two the call.
    FileCategory current = FileCategory::Application;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty() || startsWith(lines[i].substr(1), "[")) {
            continue;
        }
        auto operation = static_cast<std::uint8_t>(lines[i][0]);
        FileCategory category = kCategories[operation & 7];
        int kind = kKinds[(operation >> 3) & 7];
        std::string text = lines[i].substr(1);
        switch (operation >> 6) {
        case 0:
            log.addEntryIn(category, kind, text);
            expected.add(disabled ? kNone : sectionOf(category, kind), text);
            break;
        case 1:
            log.addEntry(kind, text);
            expected.add(disabled ? kNone : sectionOf(current, kind), text);
            break;
        case 2:
            log.addCommon(text);
            expected.add(disabled ? kNone : kCommon, text);
            break;
        default:
            log.setCategory(category);
            current = disabled ? current : category;
            break;
        }
        require(log.category() == current, "the category is the last one set");
    }

    std::array<std::vector<std::string>, kSections> sections = readBack(log.text());
    for (std::size_t section = 0; section < kSections; ++section) {
        std::vector<std::string> written = sections[section];
        if (section != kCommon) {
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
    // On the disk: kept in the code pages where they hold every line, UTF-8
    // after a mark where they do not; either form reads back as written.
    static const IconvCodec codec;
    const std::string text = utf8::replaceInvalid(log.text());
    const std::string stored = encodeLog(text, LogFormat::Sections, codec);
    require(decodeLog(stored, LogFormat::Sections, codec) == text, "setup.log reads back as it was written");
    return 0;
}
