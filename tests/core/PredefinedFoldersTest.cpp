/*
 * Checks that a SetupContext, or setPredefinedFolders on a bare VariableStore, fills the folder
 * variables with the paths that the Windows system and shell calls report. The fixture writes a
 * script, an empty English.dat and a setup.zip holding only "PK" into two temporary folders. It
 * then builds the context from the program folder while the other folder is current. The tests
 * compare the variables with SHGetFolderPathA results. They also check that the shortcut folder
 * follows setProgramGroup, that %ProgramFiles% expands in the default path while %SourceDir% waits
 * until it is set, and the registry fallbacks.
 */
#include "core/PredefinedFolders.h"
#include "core/SetupContext.h"

#include "helpers/TempFolder.h"
#include "helpers/TestFiles.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

namespace {

// The buffer starts zeroed, so if the call writes nothing the result is an empty string, which the
// first test rejects.
std::string shellFolder(int csidl) {
    char path[MAX_PATH] = {};
    SHGetFolderPathA(nullptr, csidl, nullptr, 0, path);
    return path;
}

class PredefinedFoldersTest : public ::testing::Test {
protected:
    // The context is built while `inside` exists, so the folder that is current during
    // construction is `current` and not the program folder.
    std::unique_ptr<SetupContext> load(const std::string& script) {
        writeFile(program / "Setup.ini", script);
        writeFile(program / "English.dat", "");
        writeFile(current / "setup.zip", "PK");
        CurrentFolder inside(current.path());
        return std::make_unique<SetupContext>(program.path());
    }

    TempFolder program;
    TempFolder current;
};

} // namespace

TEST_F(PredefinedFoldersTest, EveryFolderOfTheSystemIsSet) {
    auto context = load("");
    char windows[MAX_PATH] = {}, system[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    GetSystemDirectoryA(system, MAX_PATH);

    const struct {
        const char* variable;
        std::string value;
    } cases[] = {
        {"SetupDir", program.path()},
        {"WinDir", windows},
        {"WinSysDir", system},
        {"Desktop", shellFolder(CSIDL_DESKTOP)},
        {"StartUp", shellFolder(CSIDL_STARTUP)},
        {"StartMenu", shellFolder(CSIDL_STARTMENU)},
        {"StartMenuPrograms", shellFolder(CSIDL_PROGRAMS)},
        // Wine reports an NT system: the all-users folders.
        {"CommonDesktop", shellFolder(CSIDL_COMMON_DESKTOPDIRECTORY)},
        {"CommonStartUp", shellFolder(CSIDL_COMMON_STARTUP)},
        {"CommonStartMenu", shellFolder(CSIDL_COMMON_STARTMENU)},
        {"CommonStartMenuPrograms", shellFolder(CSIDL_COMMON_PROGRAMS)},
        {"ProgramFiles", shellFolder(CSIDL_PROGRAM_FILES)},
        {"CommonFiles", shellFolder(CSIDL_PROGRAM_FILES_COMMON)},
    };
    // Emptiness is checked first, so an empty shell result cannot pass by matching an equally
    // empty variable.
    for (const auto& c : cases) {
        EXPECT_FALSE(c.value.empty()) << c.variable;
        EXPECT_EQ(context->getVariable(c.variable), c.value) << c.variable;
    }
    // The two folders differ in form: WinDir ends without a backslash, while TempDir must end with
    // one.
    EXPECT_NE(context->getVariable("WinDir").back(), '\\');
    std::string temp = context->getVariable("TempDir");
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(temp.back(), '\\');
}

TEST_F(PredefinedFoldersTest, ShortcutFoldersFollowTheProgramFolder) {
    auto context = load("[SETUP_INFO]\r\nDefaultShortcutFolderName=First\r\n");
    std::string programs = shellFolder(CSIDL_PROGRAMS);
    std::string commonPrograms = shellFolder(CSIDL_COMMON_PROGRAMS);
    // Before any group is chosen, the shortcut folder uses DefaultShortcutFolderName from the
    // script, "First".
    EXPECT_EQ(context->getVariable("AppSCFolder"), programs + "\\First");

    // After a group is set, both the per-user and the all-users shortcut folders end in the new
    // name, not in "First".
    context->setProgramGroup("My App");
    EXPECT_EQ(context->getVariable("AppSCFolder"), programs + "\\My App");
    EXPECT_EQ(context->getVariable("CommonAppSCFolder"), commonPrograms + "\\My App");
}

TEST_F(PredefinedFoldersTest, ShortcutFolderKeepsTheReferenceWhileTheGroupIsUnknown) {
    VariableStore variables;
    setPredefinedFolders(variables, "C:\\Setup");
    // With no context to supply a group, the shortcut folder keeps the literal
    // %OutputProgramGroup% reference for later expansion.
    EXPECT_EQ(variables.getVariable("AppSCFolder"), shellFolder(CSIDL_PROGRAMS) + "\\%OutputProgramGroup%");
    EXPECT_EQ(variables.getVariable("SetupDir"), "C:\\Setup");
}

TEST_F(PredefinedFoldersTest, ProgramFilesMayBeUsedInTheDefaultPath) {
    auto context = load("[SETUP_INFO]\r\nDefaultInstallationPath=%ProgramFiles%\\My App\r\n");
    EXPECT_EQ(context->appDir(), shellFolder(CSIDL_PROGRAM_FILES) + "\\My App");
    // The directory name is the part after the backslash of the expanded path, "My App".
    EXPECT_EQ(context->getVariable("DefaultDirectoryName"), "My App");
}

TEST_F(PredefinedFoldersTest, SourceDirIsNotKnownWhileTheScriptLoads) {
    auto context = load("[SETUP_INFO]\r\nDefaultInstallationPath=%SourceDir%\r\n");
    // No backslash in the unresolved text: no directory name.
    EXPECT_EQ(context->getVariable("DefaultDirectoryName"), "");
    // SourceDir set only after loading is still used, because appDir resolves the reference when
    // it is asked.
    context->setVariable("SourceDir", "D:\\src");
    EXPECT_EQ(context->appDir(), "D:\\src");
}

TEST_F(PredefinedFoldersTest, FallbacksWhenTheRegistryHasNoValue) {
    // Each function returns its fixed default path when the key it is given holds no value.
    EXPECT_EQ(commonFilesFolder("Software\\SetupTests\\NoSuchKey"), "C:\\Program Files\\Common Files");
    EXPECT_EQ(programFilesFolder("SetupTests\\NoSuchKey"), "C:\\Program Files");
}
