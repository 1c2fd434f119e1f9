/*
 * Runs one input through the path helpers: the first byte plays the disk's answers to folder
 * creation, the second limits a UTF-8 prefix, and the rest is a path. createFolderLevels is
 * watched through a callback that records each level it asks for. shortcutFolderLevels, splitPath
 * with joinPath, the application and uninstaller starts and the UTF-8 conversions are each
 * compared with rules worked out here from the path's backslashes, blanks and quotes. Each check
 * takes the path on its own and keeps nothing between calls, so their order in the entry point
 * does not matter.
 */
#include "FuzzSupport.h"
#include "base/records/FolderCreation.h"
#include "base/records/ShortcutFolderLevels.h"
#include "base/text/Path.h"
#include "base/text/Utf8.h"
#include "setup/logic/FinalActions.h"
#include "setup/logic/Reinstall.h"

#include <algorithm>

namespace {

// What stands before the first level that may be created: "C:\" for a drive,
// "\\server\share\" for a UNC path; npos when the path has no such level.
std::string::size_type rootLength(const std::string& path) {
    std::string::size_type from = 0;
    // A path opening with two backslashes skips its server name: the search for the root's
    // backslash starts after the backslash that ends the server, so "\\srv\share\x" gives 12, and
    // "\\srv" with no further backslash has no root.
    if (startsWith(path, "\\\\")) {
        std::string::size_type serverEnd = path.find('\\', 2);
        if (serverEnd == std::string::npos) {
            return std::string::npos;
        }
        from = serverEnd + 1;
    }
    // Any other path ends its root at its first backslash, wherever it is: "C:\a" gives 3, "a\b"
    // gives 2, and no backslash means no root.
    std::string::size_type rootEnd = path.find('\\', from);
    return rootEnd == std::string::npos ? std::string::npos : rootEnd + 1;
}

std::string withoutTrailingBackslashes(std::string path) {
    // find_last_not_of gives npos for an empty or all-backslash string, and npos + 1 wraps to 0,
    // so such a path becomes empty; "C:\a\\" becomes "C:\a".
    path.erase(path.find_last_not_of('\\') + 1);
    return path;
}

bool isPrefixLevel(const std::string& level, const std::string& path) {
    // The level must stop at a backslash of the path or be all of it, so "C:\a" is a level of
    // "C:\a\b" but not of "C:\ab".
    return startsWith(path, level) && (level.size() == path.size() || path[level.size()] == '\\');
}

void checkFolderLevels(const std::string& path, std::uint8_t answers) {
    // The disk answers the n-th question with bit n % 8 of `answers`.
    std::vector<std::string> asked;
    // With answers 0b00000110 the folder itself fails and the next two questions succeed; a ninth
    // question reuses bit 0.
    auto answer = [&](std::size_t n) { return ((answers >> (n % 8)) & 1) != 0; };
    bool created = createFolderLevels(path, [&](const std::string& level) {
        asked.push_back(level);
        return answer(asked.size() - 1);
    });
    // An overlong path must fail before the disk is asked anything.
    if (path.size() > kMaxFolderPath) {
        require(!created && asked.empty(), "an overlong path makes nothing");
        return;
    }
    // The model drops one trailing backslash, the form in which the folder must be asked first.
    std::string folder = path;
    if (!folder.empty() && folder.back() == '\\') {
        folder.pop_back();
    }
    require(!asked.empty() && asked[0] == folder, "the folder itself is tried first");
    if (answer(0)) {
        require(created && asked.size() == 1, "a folder made at once needs no levels");
        return;
    }
    // Once the folder fails, the result is the disk's answer to the last question: answers 0b10
    // with two questions gives true.
    require(created == answer(asked.size() - 1), "only the last level's result counts");
    if (asked.size() == 1) {
        return;
    }
    // More than one question means levels were walked, and that needs a root to walk below.
    std::string::size_type root = rootLength(folder);
    require(root != std::string::npos, "levels only below a drive or share");
    for (std::size_t i = 1; i < asked.size(); ++i) {
        const std::string& level = asked[i];
        require(isPrefixLevel(level, folder), "every level is the path up to a backslash");
        // Growth is checked only between walked levels, since asked[0] is the whole folder.
        require(i == 1 || level.size() > asked[i - 1].size(), "levels only get longer");
        if (i + 1 == asked.size()) {
            // Both sides are compared without trailing backslashes, so the last level need not end
            // exactly as the folder does.
            require(withoutTrailingBackslashes(level) == withoutTrailingBackslashes(folder),
                    "the last level is the folder");
        } else {
            require(level.size() > root, "no level above the folder is the drive, the server or the share");
        }
    }
}

void checkShortcutFolderLevels(const std::string& folder) {
    std::vector<std::string> levels = shortcutFolderLevels(folder);
    require(!levels.empty() && levels.back() == folder, "the folder itself comes last");
    // A ':' as the second character marks a drive, whose root "C:\" takes three characters;
    // otherwise only the first character is skipped, so a leading backslash is not counted.
    bool driveForm = folder.size() > 1 && folder[1] == ':';
    std::string::size_type start = driveForm ? 3 : 1;
    std::size_t backslashes = 0;
    // The last character is left out, so a trailing backslash adds no level: "C:\a\b\c" counts the
    // backslashes at 4 and 6 and expects three levels.
    for (std::string::size_type i = start; i + 1 < folder.size(); ++i) {
        backslashes += folder[i] == '\\' ? 1 : 0;
    }
    require(levels.size() == backslashes + 1, "one level before each backslash after the root");
    for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
        require(isPrefixLevel(levels[i], folder) && levels[i].size() >= start,
                "a level is the folder up to a backslash");
        require(levels[i + 1].size() > levels[i].size(), "levels come top first");
    }
}

void checkSplitAndJoin(const std::string& path) {
    // Both outputs start as "stale", so a splitPath that leaves one untouched fails the checks.
    std::string folder = "stale", name = "stale";
    splitPath(path, folder, name);
    std::string::size_type cut = path.rfind('\\');
    if (cut == std::string::npos) {
        require(folder.empty() && name == path, "without a backslash the path is the name");
    } else {
        require(folder + "\\" + name == path && name.find('\\') == std::string::npos,
                "folder, backslash and name give the path back");
    }

    // joinPath takes the name as a C string: it ends at a NUL.
    std::string cName = name.c_str();
    // The expected join uses cName, not name, because everything from the name's first NUL is
    // lost.
    std::string joined = joinPath(folder, cName.c_str());
    // A backslash is added only after a non-empty folder that does not already end in one: "" and
    // "x" give "x", "C:\" and "x" give "C:\x".
    bool separator = !folder.empty() && folder.back() != '\\';
    require(joined == folder + (separator ? "\\" : "") + cName, "one backslash between folder and name");
    require(joinPath(folder, nullptr) == folder, "no name gives the folder");
    // The round trip holds only when splitting took off a lone backslash and the name had no NUL:
    // "a\\b" splits into "a\" and "b" and joins back as "a\b".
    if (cut != std::string::npos && !folder.empty() && folder.back() != '\\' && cName == name) {
        require(joined == path, "joining what was split gives the path back");
    }
}

void checkStarts(const std::string& path) {
    ApplicationStart application = applicationStart(path);
    std::string folder, name;
    splitPath(path, folder, name);
    require(application.folder == folder, "an application starts in its folder");
    // ".exe" is matched case-sensitively anywhere in the path, so "a.exe.txt" still starts as a
    // process and "A.EXE" does not.
    require(application.throughShell == (path.find(".exe") == std::string::npos), "only .exe starts as a process");

    // Which programs exist is part of the input: names of an odd length do.
    auto exists = [](const std::string& candidate) { return candidate.size() % 2 == 1; };
    // Candidate programs count as existing only when their length is odd, so the input decides
    // which ones are found.
    UninstallerStart uninstaller = uninstallerStart(path, exists);
    std::string::size_type first = path.find_first_not_of(" \t");
    if (first == std::string::npos) {
        require(uninstaller.commandLine.empty() && uninstaller.folder.empty(), "a blank command starts nothing");
        return;
    }
    // Only spaces and tabs are trimmed, from both ends: "  a.exe x " gives "a.exe x".
    std::string trimmed = path.substr(first, path.find_last_not_of(" \t") - first + 1);
    const std::string& line = uninstaller.commandLine;
    require(!line.empty() && line[0] == '"', "the uninstaller's program is quoted");
    // find with an empty string always succeeds, so this holds trivially when the uninstaller's
    // folder is empty.
    require(trimmed.find(uninstaller.folder) != std::string::npos, "the folder is a part of the command");
    if (trimmed.find('"') != std::string::npos) {
        return; // a program in quotes: which quote closes it is the command's own business
    }
    // Unquoted: the program is the start of the command, the rest its arguments.
    std::string::size_type close = line.find('"', 1);
    require(close != std::string::npos, "the program's quotes are closed");
    std::string program = line.substr(1, close - 1);
    require(trimmed.compare(0, program.size(), program) == 0, "the program is the start of the command");
    // Blanks between the program and its arguments collapse to exactly one space; with no
    // arguments nothing follows the closing quote.
    std::string::size_type arguments = trimmed.find_first_not_of(" \t", program.size());
    std::string expected = arguments == std::string::npos ? "" : " " + trimmed.substr(arguments);
    require(line.substr(close + 1) == expected, "the arguments follow the program after one blank");
    // folder and name are overwritten here with the split of the quoted program, not of the whole
    // path.
    splitPath(program, folder, name);
    require(uninstaller.folder == folder, "the uninstaller starts in its program's folder");
}

} // namespace

// The conversions at the system boundary: malformed text is repaired or
// refused, never passed on; well-formed text survives UTF-16 unchanged.
void checkUtf8(const std::string& path, std::size_t units) {
    const std::string repaired = utf8::replaceInvalid(path);
    require(utf8::isValid(repaired), "a repaired text is UTF-8");
    require(utf8::isValid(path) == (repaired == path), "only malformed text is repaired");
    std::optional<std::u16string> wide = utf8::toUtf16(path);
    require(wide.has_value() == utf8::isValid(path), "only UTF-8 converts");
    if (wide) {
        require(utf8::fromUtf16(*wide) == path, "UTF-8 survives UTF-16");
        // The prefix must start the path, be valid UTF-8 and fit in the given number of UTF-16
        // units, so a character needing two units is dropped whole, not split.
        const std::string prefix = utf8::prefixOfUnits(path, units);
        require(path.compare(0, prefix.size(), prefix) == 0 && utf8::isValid(prefix) &&
                    utf8::toUtf16(prefix)->size() <= units,
                "a prefix by units is cut between characters");
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    // Two bytes steer the callbacks; the rest is the path.
    std::uint8_t answers = data[0];
    // existing / 4 gives back data[1], so the unit limit runs from 0 to 255.
    std::size_t existing = data[1] * 4u;
    std::string path = inputText(data + 2, size - 2);

    checkFolderLevels(path, answers);
    checkShortcutFolderLevels(path);
    checkSplitAndJoin(path);
    checkStarts(path);
    checkUtf8(path, existing / 4);
    return 0;
}
