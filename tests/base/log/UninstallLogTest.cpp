/*
 * Tests UninstallLog, which collects entries into a fixed row of sections, [COMMON] first and
 * [RUNAPPS] last, and renders them as CR LF text. The category set by setCategory together with an
 * entry's kind chooses the section. Each section lists its newest entry first and drops a repeated
 * entry, keeping the first one in its place, while [COMMON] keeps its lines in order with repeats.
 * An enabled log lists its own file under [APPFILES], and path() joins folder and file name with a
 * single backslash.
 */
#include "base/log/UninstallLog.h"

#include "helpers/LogSections.h"

#include <gtest/gtest.h>

namespace {

// A [REGENTRY] line names the root key, a comma, then the subkey path.
const std::string kUserData = "HKLM,SOFTWARE\\Quend Software\\Tavrello\\UserData\\Quill";
const std::string kUninstallKey = "HKLM,SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tool";

// What an installation of the example product records, in the order the
// install sequence records it.
void recordExample(UninstallLog& log, const std::string& app) {
    log.addCommon("Application_Name=Tool");
    log.addCommon("UninstallTitle=Remove Tool");
    log.addCommon("UninstallText=Remove it?");
    // Eleven empty lines bring [COMMON] to fourteen lines together with the three above.
    for (int line = 2; line < 13; ++line) {
        log.addCommon("");
    }
    log.addEntry(UninstallCommand, "BeforeUninstall=C:\\Tool\\cleanup.exe");
    log.setCategory(FileCategory::Application);
    log.addEntry(CreatedFolder, app);
    log.addEntry(InstalledFile, app + "\\tool.exe");
    log.addEntry(InstalledFile, app + "\\help.txt");
    log.setCategory(FileCategory::System);
    // Registry keys are added parent first, so with the newest listed first they come out deepest
    // first.
    log.addEntry(RegistryKeyEntry, kUninstallKey);
    log.addEntry(RegistryKeyEntry, kUserData);
    log.addEntry(RegistryKeyEntry, kUserData + "\\Tool");
    log.addEntry(RegistryKeyEntry, kUserData + "\\Tool\\1.0");
}

// Every section header appears even when empty; setup.log, added when the log was made, comes
// after the files added later.
std::string exampleText(const std::string& app) {
    return "[COMMON]\r\n"
           "Application_Name=Tool\r\n"
           "UninstallTitle=Remove Tool\r\n"
           "UninstallText=Remove it?\r\n"
           "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"
           "[SHAREDFILES]\r\n"
           "[STDFILES]\r\n"
           "[APPFILES]\r\n" +
           app + "\\help.txt\r\n" + app + "\\tool.exe\r\n" + app + "\\setup.log\r\n" +
           "[APPFOLDERS]\r\n"
           "[APPDIR]\r\n" +
           app + "\r\n" + "[REGENTRY]\r\n" + kUserData + "\\Tool\\1.0\r\n" + kUserData + "\\Tool\r\n" + kUserData +
           "\r\n" + kUninstallKey + "\r\n" +
           "[REGDLLS]\r\n"
           "[RUNAPPS]\r\n"
           "BeforeUninstall=C:\\Tool\\cleanup.exe\r\n";
}

using Lines = std::vector<std::string>;

} // namespace

TEST(UninstallLog, TextOfTheExampleInstallationByteForByte) {
    const std::string app = "C:\\Program Files\\Tool";
    UninstallLog log(app, "setup.log", false);
    recordExample(log, app);
    EXPECT_EQ(log.text(), exampleText(app));
    EXPECT_EQ(log.path(), app + "\\setup.log");
    // A trailing backslash on the folder does not double the separator.
    EXPECT_EQ(UninstallLog(app + "\\", "setup.log", false).path(), app + "\\setup.log");
}

TEST(UninstallLog, StartsWithTheCommonLinesAndTheCommandBeforeUninstalling) {
    // Carries a folder, the [COMMON] lines and an optional command to run before uninstalling; the
    // log's path comes from the folder with setup.log.
    UninstallLogStart start;
    start.applicationFolder = "C:\\Tool";
    start.commonLines = {"Application_Name=Tool", "UninstallTitle=Remove Tool", ""};
    start.beforeUninstall = "C:\\Tool\\cleanup.exe";
    UninstallLog log(start);
    EXPECT_EQ(log.path(), "C:\\Tool\\setup.log");
    EXPECT_EQ(logSection(log.text(), "[COMMON]"), (Lines{"Application_Name=Tool", "UninstallTitle=Remove Tool", ""}));
    EXPECT_EQ(logSection(log.text(), "[RUNAPPS]"), (Lines{"BeforeUninstall=C:\\Tool\\cleanup.exe"}));
    // A new log needs writing until markWritten is called.
    EXPECT_TRUE(log.needsWriting());
    log.markWritten();
    EXPECT_FALSE(log.needsWriting());

    start.beforeUninstall.reset();
    // Without a command, [RUNAPPS] stays empty.
    EXPECT_TRUE(logSection(UninstallLog(start).text(), "[RUNAPPS]").empty());
    start.disabled = true;
    UninstallLog disabled(start);
    // A disabled log never needs writing and holds only the empty headers, without the common
    // lines, the command or its own file.
    EXPECT_FALSE(disabled.needsWriting());
    EXPECT_EQ(disabled.text(), "[COMMON]\r\n[SHAREDFILES]\r\n[STDFILES]\r\n[APPFILES]\r\n[APPFOLDERS]\r\n[APPDIR]\r\n"
                               "[REGENTRY]\r\n[REGDLLS]\r\n[RUNAPPS]\r\n");
}

TEST(UninstallLog, SectionsDropDuplicatesAndListTheNewestFirst) {
    UninstallLog log("C:\\App", "setup.log", false);
    log.setCategory(FileCategory::Application);
    log.addEntry(InstalledFile, "C:\\App\\a.txt");
    log.addEntry(InstalledFile, "C:\\App\\b.txt");
    log.addEntry(InstalledFile, "C:\\App\\a.txt");
    log.addEntry(InstalledFile, "c:\\app\\a.txt"); // another letter case is another entry
    log.setCategory(FileCategory::System);
    // The same path under System goes to [STDFILES]; repeats are only dropped within one section.
    log.addEntry(InstalledFile, "C:\\App\\a.txt");
    log.addCommon("same");
    log.addCommon("same");

    std::string text = log.text();
    EXPECT_EQ(logSection(text, "[APPFILES]"),
              (Lines{"c:\\app\\a.txt", "C:\\App\\b.txt", "C:\\App\\a.txt", "C:\\App\\setup.log"}));
    EXPECT_EQ(logSection(text, "[STDFILES]"), (Lines{"C:\\App\\a.txt"}));
    // [COMMON] keeps repeated lines.
    EXPECT_EQ(logSection(text, "[COMMON]"), (Lines{"same", "same"}));
}

TEST(UninstallLog, CategoriesAndKindsSelectTheSection) {
    // Shortcut files go with application files, and folders whose category is not Application all
    // go to [APPFOLDERS].
    const struct {
        FileCategory category;
        int kind;
        const char* header;
    } cases[] = {
        {FileCategory::Application, InstalledFile, "[APPFILES]"},
        {FileCategory::System, InstalledFile, "[STDFILES]"},
        {FileCategory::Shared, InstalledFile, "[SHAREDFILES]"},
        {FileCategory::ShortcutFile, InstalledFile, "[APPFILES]"},
        {FileCategory::Application, CreatedFolder, "[APPDIR]"},
        {FileCategory::System, CreatedFolder, "[APPFOLDERS]"},
        {FileCategory::Shared, CreatedFolder, "[APPFOLDERS]"},
        {FileCategory::ShortcutFile, CreatedFolder, "[APPFOLDERS]"},
        {FileCategory::Shared, RegisteredComponent, "[REGDLLS]"},
        {FileCategory::Application, RegistryKeyEntry, "[REGENTRY]"},
        {FileCategory::System, UninstallCommand, "[RUNAPPS]"},
    };
    for (const auto& c : cases) {
        UninstallLog log("C:\\App", "setup.log", false);
        log.addEntryIn(c.category, c.kind, "entry");
        EXPECT_EQ(logSection(log.text(), c.header).front(), "entry") << c.header;
    }

    UninstallLog log("C:\\App", "setup.log", false);
    std::string empty = log.text();
    // A kind or category outside the known ones matches no section, so the entry is dropped and
    // the text stays the same.
    log.addEntry(3, "unknown kind");
    log.addEntryIn(static_cast<FileCategory>(3), InstalledFile, "unknown category");
    EXPECT_EQ(log.text(), empty);
}

TEST(UninstallLog, EmptyFolderGivesARootPath) {
    // An empty folder still gets the separator, giving a path at the root.
    UninstallLog log("", "setup.log", false);
    EXPECT_EQ(log.path(), "\\setup.log");
}
