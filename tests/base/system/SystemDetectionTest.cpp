/*
 * Compares detectSystemFacts and related helpers with what the system itself reports: each folder
 * against GetWindowsDirectoryW, GetSystemDirectoryW or SHGetFolderPathW, the module folder against
 * the test program's folder, the running Windows version, and the fixed paths the Program Files
 * helpers return when their registry key is missing.
 */
#include "base/system/SystemDetection.h"
#include "base/system/ModuleFolder.h"
#include "base/system/WideText.h"

#include "helpers/TestFiles.h"

#include <gtest/gtest.h>

#include <shlobj.h>
#include <windows.h>

namespace {

// Returns empty text when the folder cannot be found, since the buffer starts zeroed and the
// result of SHGetFolderPathW is not checked; the loop below counts that as a failure.
std::string shellFolder(int csidl) {
    wchar_t path[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, csidl, nullptr, 0, path);
    return narrow(path);
}

} // namespace

TEST(SystemDetection, EveryFolderOfTheSystem) {
    SystemFacts facts = detectSystemFacts();
    wchar_t windows[MAX_PATH] = {}, system[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    GetSystemDirectoryW(system, MAX_PATH);

    const struct {
        const char* name;
        std::string detected;
        std::string expected;
    } cases[] = {
        {"windows", facts.folders.windows, narrow(windows)},
        {"system", facts.folders.system, narrow(system)},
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
        // An empty expectation would let an empty detection pass as equal, so each must be
        // non-empty first.
        EXPECT_FALSE(c.expected.empty()) << c.name;
        EXPECT_EQ(c.detected, c.expected) << c.name;
    }
    // Folders come without a trailing backslash, except the temp folder, which must end with one.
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
    // The named keys are missing, so each helper returns its fixed default path.
    EXPECT_EQ(commonFilesFolder("Software\\SetupTests\\NoSuchKey"), "C:\\Program Files\\Common Files");
    EXPECT_EQ(programFilesFolder("SetupTests\\NoSuchKey"), "C:\\Program Files");
}
