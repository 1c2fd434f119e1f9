/*
 * Checks that detectSystemFacts reports this machine's folders and module folder by comparing each
 * one with direct Windows API calls, and that the Windows version is read as an NT version of at
 * least 5. It also checks the folder defaults used when a registry key is missing. The fixture
 * writes a minimal Setup.ini, English.dat and setup.zip into two temporary folders before each
 * test. loadSetupContext must then build a context from them, or throw a FileException that names
 * the missing file.
 */
#include "support/SystemDetection.h"
#include "logic/FileException.h"
#include "support/ContextLoading.h"
#include "support/ModuleFolder.h"

#include "helpers/TempFolder.h"
#include "helpers/TestFiles.h"

#include <gtest/gtest.h>

#include <shlobj.h>
#include <windows.h>

namespace {

// The buffer starts zeroed, so a failed call gives an empty string, which the case loop reports
// through its emptiness check.
std::string shellFolder(int csidl) {
    char path[MAX_PATH] = {};
    SHGetFolderPathA(nullptr, csidl, nullptr, 0, path);
    return path;
}

// A program folder with a script and a language file, and a current folder
// that holds setup.zip.
class ContextLoadingTest : public ::testing::Test {
protected:
    // Setup.ini only sets a default path through %ProgramFiles%, English.dat only holds string 1,
    // and the archive holds just "PK", which is enough for loading to succeed.
    void SetUp() override {
        writeFile(program / "Setup.ini", "[SETUP_INFO]\r\nDefaultInstallationPath=%ProgramFiles%\\My App\r\n");
        writeFile(program / "English.dat", "[STRINGS]\r\n1=Setup\r\n");
        writeFile(current / "setup.zip", "PK");
    }

    // Loads from the program folder while inside is alive; the archive test depends on the current
    // folder being the one set up here.
    std::unique_ptr<SetupContext> load() {
        CurrentFolder inside(current.path());
        return loadSetupContext(program.path());
    }

    // Returns the thrown exception. If nothing is thrown, it records a failure that does not stop
    // the test and returns an empty exception, so the caller's checks go on and also fail.
    FileException loadFailure() {
        try {
            load();
        } catch (const FileException& e) {
            return e;
        }
        ADD_FAILURE() << "no FileException";
        return FileException("", 0);
    }

    TempFolder program;
    TempFolder current;
};

} // namespace

TEST(SystemDetection, EveryFolderOfTheSystem) {
    SystemFacts facts = detectSystemFacts();
    char windows[MAX_PATH] = {}, system[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    GetSystemDirectoryA(system, MAX_PATH);

    const struct {
        const char* name;
        std::string detected;
        std::string expected;
    } cases[] = {
        {"windows", facts.folders.windows, windows},
        {"system", facts.folders.system, system},
        {"desktop", facts.folders.desktop, shellFolder(CSIDL_DESKTOP)},
        {"startUp", facts.folders.startUp, shellFolder(CSIDL_STARTUP)},
        {"startMenu", facts.folders.startMenu, shellFolder(CSIDL_STARTMENU)},
        {"startMenuPrograms", facts.folders.startMenuPrograms, shellFolder(CSIDL_PROGRAMS)},
        // Wine reports an NT system: the all-users folders.
        {"commonDesktop", facts.folders.commonDesktop, shellFolder(CSIDL_COMMON_DESKTOPDIRECTORY)},
        {"commonStartUp", facts.folders.commonStartUp, shellFolder(CSIDL_COMMON_STARTUP)},
        {"commonStartMenu", facts.folders.commonStartMenu, shellFolder(CSIDL_COMMON_STARTMENU)},
        {"commonStartMenuPrograms", facts.folders.commonStartMenuPrograms, shellFolder(CSIDL_COMMON_PROGRAMS)},
        {"programFiles", facts.folders.programFiles, shellFolder(CSIDL_PROGRAM_FILES)},
        {"commonFiles", facts.folders.commonFiles, shellFolder(CSIDL_PROGRAM_FILES_COMMON)},
        {"moduleFolder", facts.moduleFolder, testProgramFolder()},
    };
    for (const auto& c : cases) {
        // An empty expected value means the API call failed, and without this check it would still
        // match an empty detected value.
        EXPECT_FALSE(c.expected.empty()) << c.name;
        EXPECT_EQ(c.detected, c.expected) << c.name;
    }
    // The Windows folder must have no trailing backslash, while the temp folder must end with one.
    EXPECT_NE(facts.folders.windows.back(), '\\');
    ASSERT_FALSE(facts.folders.temp.empty());
    EXPECT_EQ(facts.folders.temp.back(), '\\');
}

TEST(SystemDetection, ReadsTheRunningWindows) {
    WindowsVersion running = currentWindowsVersion();
    EXPECT_TRUE(running.isExtended());
    EXPECT_TRUE(running.isNT()); // Wine reports an NT system
    EXPECT_GE(running.versionRecord().major, 5u);
}

TEST(SystemDetection, FallbacksWhenTheRegistryHasNoValue) {
    // With no registry value, each function falls back to the fixed default path; the common-files
    // lookup is given a key starting at Software, while the program-files lookup is given one
    // without that prefix.
    EXPECT_EQ(commonFilesFolder("Software\\SetupTests\\NoSuchKey"), "C:\\Program Files\\Common Files");
    EXPECT_EQ(programFilesFolder("SetupTests\\NoSuchKey"), "C:\\Program Files");
}

TEST_F(ContextLoadingTest, ReadsTheFilesBesideTheProgramWithThisMachinesFolders) {
    auto context = load();
    EXPECT_EQ(context->getVariable("SetupDir"), program.path());
    // %ProgramFiles% is expanded to this machine's program files folder, so the application folder
    // is that path followed by "\My App".
    EXPECT_EQ(context->appDir(), shellFolder(CSIDL_PROGRAM_FILES) + "\\My App");
    EXPECT_EQ(context->stringText(1), "Setup");
    EXPECT_EQ(context->systemFacts().moduleFolder, moduleFolder());
}

TEST_F(ContextLoadingTest, MissingFilesAreReportedByName) {
    DeleteFileA((program / "English.dat").c_str());
    FileException language = loadFailure();
    EXPECT_EQ(language.fileName, "English.dat");
    EXPECT_EQ(language.code, FileException::CannotOpen);

    // English.dat is already gone, so with both files missing the failure still names Setup.ini.
    DeleteFileA((program / "Setup.ini").c_str());
    FileException script = loadFailure();
    EXPECT_EQ(script.fileName, "Setup.ini");
    EXPECT_EQ(script.code, FileException::CannotOpen);
}

TEST_F(ContextLoadingTest, ArchiveIsLookedForInTheCurrentFolder) {
    DeleteFileA((current / "setup.zip").c_str());
    // An archive beside the program is ignored, so the error is NotFound rather than CannotOpen.
    writeFile(program / "setup.zip", "PK"); // beside the program does not count
    FileException archive = loadFailure();
    EXPECT_EQ(archive.fileName, "setup.zip");
    EXPECT_EQ(archive.code, FileException::NotFound);
    EXPECT_STREQ(archive.description(), "File not found");
}
