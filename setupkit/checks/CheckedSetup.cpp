/*
 * Builds the checks' view of a setup folder. The constructor lists the folder's files recursively
 * and reads Setup.ini from that list. It then makes a SetupContext on a usual system whose
 * document reader returns the script or reads language files into the languages map. Only when the
 * context is built does it read the offered languages, plan the installation and list the archive.
 * Later lookups use the same file list, and placeOf sorts paths into setup folder, installed
 * target, bare name, Windows folder, application folder or elsewhere, in that order.
 */
#include "setupkit/checks/CheckedSetup.h"

#include "setupkit/checks/CheckText.h"
#include "setupkit/checks/CodePageDeclaration.h"
#include "setupkit/checks/CodePages.h"
#include "setupkit/inputs/HostSystem.h"
#include "setupkit/inputs/UsualSystem.h"

#include "base/failure/FileException.h"

#include "base/text/Utf8Path.h"

#include <filesystem>

namespace {

// Any error ends the walk without a report, so an unreadable subfolder only shortens the list.
// Paths come back relative to the folder with backslashes, so "sub/a.txt" becomes "sub\a.txt".
std::vector<std::string> filesBelow(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    for (auto entry = std::filesystem::recursive_directory_iterator(pathOfUtf8(folder), error);
         !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
        if (entry->is_regular_file(error)) {
            std::string relative =
                genericUtf8OfPath(std::filesystem::relative(entry->path(), pathOfUtf8(folder), error));
            for (char& c : relative) {
                c = c == '/' ? '\\' : c;
            }
            files.push_back(relative);
        }
    }
    return files;
}

// An exact spelling wins over a case-blind match even when the case-blind one comes first. With
// files {"SETUP.INI", "Setup.ini"} and name "Setup.ini", the result is "Setup.ini". Slashes in the
// name are turned into backslashes first, to match filesBelow.
std::optional<std::string> findFile(const std::vector<std::string>& files, std::string name) {
    for (char& c : name) {
        c = c == '/' ? '\\' : c;
    }
    std::optional<std::string> found;
    for (const std::string& file : files) {
        if (file == name) {
            return file;
        }
        if (!found && equalsIgnoringCase(file, name)) {
            found = file;
        }
    }
    return found;
}

// Setup.ini as setup.exe finds it beside itself.
std::string scriptText(const PackageFolder& folder) {
    // A folder with no Setup.ini, in any case, or one whose file cannot be read, throws
    // FileException, and so does the CheckedSetup constructor.
    std::optional<std::string> name = findFile(filesBelow(folder.path()), CheckedSetup::kScript);
    std::optional<std::string> text = name ? folder.readFile(*name) : std::nullopt;
    if (!text) {
        throw FileException(CheckedSetup::kScript, FileException::CannotOpen);
    }
    return *text;
}

// Needs a backslash right after the folder and at least one character after that. With folder
// "C:\Setup", "C:\Setup\a" is below it, but "C:\Setupx\a" and "C:\Setup\" are not. An empty folder
// holds nothing.
bool isBelow(const std::string& path, const std::string& folder) {
    return !folder.empty() && path.size() > folder.size() + 1 && startsWithIgnoringCase(path, folder) &&
           path[folder.size()] == '\\';
}

} // namespace

CheckedSetup::CheckedSetup(const PackageFolder& folder, Findings& findings)
    : folder(folder), findings(findings), script(scriptText(folder)), facts(usualSystem(kUsualSetupFolder)),
      files(filesBelow(folder.path())) {
    // readDocument captures this and fills languages as the context asks for files. A
    // FileException here leaves context null, and plan, languages read later and the archive stay
    // empty.
    try {
        context = std::make_unique<SetupContext>(
            facts, facts.moduleFolder, [this](const std::string& name) { return readDocument(name); }, hostCodec());
    } catch (const FileException&) {
        return;
    }
    // As setup.exe does once the script is read.
    context->setLiteralVariable("SourceDir", facts.moduleFolder);
    // readLanguage skips names already in the map, so files the context opened are not read again.
    for (const std::string& name : offeredLanguages()) {
        readLanguage(name);
    }
    plan = planInstallation(*context);
    // An archive the PackageFolder supplies in place of the file on disk takes precedence over a
    // setup.zip in the folder.
    if (folder.archiveReplaced()) {
        archivePresent = true;
        entries = folder.archive();
    } else if (std::optional<std::string> name = fileInFolder(kArchive)) {
        archivePresent = true;
        entries = listArchive(utf8OfPath(pathOfUtf8(folder.path()) / pathOfUtf8(*name)));
    }
}

// Only the exact name kScript gets the script. Any other name loses its last four characters as an
// extension, so "Turkish.dat" becomes "Turkish". A file that is missing gives an empty
// IniDocument, so the context goes on as with an empty file.
IniDocument CheckedSetup::readDocument(const std::string& name) {
    if (name == kScript) {
        return script.document();
    }
    const std::string language = name.size() > 4 ? name.substr(0, name.size() - 4) : name;
    readLanguage(language);
    const IniLines* lines = this->language(language);
    return lines ? lines->document() : IniDocument();
}

// Names holding a backslash, slash, colon or ".." are never read, so only files of the folder
// itself can be loaded. A name that is not found stays out of the map and is looked up again on
// the next call.
void CheckedSetup::readLanguage(const std::string& name) {
    if (languages.count(name) != 0 || name.find_first_of("\\/:") != std::string::npos ||
        name.find("..") != std::string::npos) {
        return;
    }
    std::optional<std::string> file = fileInFolder(name + ".dat");
    std::optional<std::string> text = file ? folder.readFile(*file) : std::nullopt;
    if (text) {
        languages.emplace(name, IniLines(*text));
    }
}

std::string CheckedSetup::firstLanguage() const {
    std::string name = context ? context->getVariable("DefaultSetupLanguage") : "";
    // Falls back to "English" when there is no context or the variable is empty.
    return name.empty() ? "English" : name;
}

std::vector<std::string> CheckedSetup::offeredLanguages() const {
    std::vector<std::string> names;
    std::string name;
    // Stops at the first index languageName refuses, and at once when there is no context.
    for (int index = 0; context && context->languageName(index, name); ++index) {
        names.push_back(name);
    }
    return names;
}

const IniLines* CheckedSetup::language(const std::string& name) const {
    auto found = languages.find(name);
    return found == languages.end() ? nullptr : &found->second;
}

std::optional<int> CheckedSetup::shownCodePage() const {
    const std::string first = firstLanguage();
    // With the file read, its declaration comes first. Without it, only the name can suggest a
    // code page.
    if (const IniLines* lines = language(first)) {
        return textCodePage(first, *lines);
    }
    return codePageOfLanguage(first);
}

std::string CheckedSetup::languageFile(const std::string& name) const {
    // "Turkish" gives "TURKISH.DAT" when the folder spells it so, and "Turkish.dat" when there is
    // no such file.
    return fileInFolder(name + ".dat").value_or(name + ".dat");
}

std::optional<std::string> CheckedSetup::fileInFolder(const std::string& relative) const {
    return findFile(files, relative);
}

std::optional<std::string> CheckedSetup::readFile(const std::string& relative) const {
    std::string name = relative;
    for (char& c : name) {
        c = c == '\\' ? '/' : c; // a separator on every system
    }
    return folder.readFile(name);
}

// The order of the tests decides overlaps. A path in the setup folder is SetupFolder even when a
// file line targets it, and an installed target below the application folder is Installed, not
// ApplicationDir. A bare name has no backslash or colon, so "notepad.exe" is NoFolder but "C:x" is
// not.
CheckedSetup::Place CheckedSetup::placeOf(const std::string& path) const {
    if (path.empty()) {
        return Place::Empty;
    }
    if (isBelow(path, facts.moduleFolder)) {
        return Place::SetupFolder;
    }
    if (plan) {
        for (const FileGroupPlan& group : plan->fileGroups) {
            for (const FileRecord& record : group.files.records) {
                if (record.valid && equalsIgnoringCase(record.target, path)) {
                    return Place::Installed;
                }
            }
        }
    }
    if (path.find_first_of("\\:") == std::string::npos) {
        return Place::NoFolder;
    }
    if (isBelow(path, facts.folders.windows)) {
        return Place::System;
    }
    if (context && isBelow(path, context->appDir())) {
        return Place::ApplicationDir;
    }
    return Place::Elsewhere;
}

std::string CheckedSetup::folderPart(const std::string& path) const {
    // With module folder "C:\Src", "C:\Src\sub\a.txt" gives "sub\a.txt". A path outside the folder
    // comes back whole.
    return isBelow(path, facts.moduleFolder) ? path.substr(facts.moduleFolder.size() + 1) : path;
}
