#include "base/system/SystemDetection.h"
#include "base/system/UniqueHandle.h"

#include "base/system/WideText.h"
#include "helpers/PlanSettings.h"
#include "helpers/ProgramDriver.h"
#include "helpers/TempFolder.h"
#include "helpers/TestFiles.h"

#include <gtest/gtest.h>
#include <shlwapi.h>

#include <string>
#include <vector>

namespace {

const char* const kInstallFolder = "Quill Packed Demo";
const char* const kProgramGroup = "Quill Packed Group";

// A silent installation that touches every kind of record setup.log lists:
// folders, files (one in a subfolder, named with a slash), a registry value,
// a shortcut, an INI file, the Add/Remove Programs entry and the
// application data. The licence is shown by no page of a silent run, but
// the script points to it, so it travels with the package.
const std::string kScript = std::string("[GENERAL_INFO]\r\nProductName=Packed Demo\r\nCompanyName=QuillPackTest\r\n"
                                        "ProductVersion=1.0\r\n"
                                        "[SETUP_INFO]\r\nEnableUninstaller=Yes\r\n"
                                        "AddRemoveProgramsDescription=%ProductName% %ProductVersion%\r\nSetupType=1\r\n"
                                        "DefaultInstallationPath=%ProgramFiles%\\") +
                            kInstallFolder + "\r\nDefaultShortcutFolderName=" + kProgramGroup +
                            "\r\nDefaultSetupLanguage=English\r\nSetupLanguages=English\r\n"
                            "[SYSTEM_REQUIREMENTS]\r\nAnyWindows=Yes\r\n"
                            "[DIALOGS]\r\nSplashWindow=No\r\nSetupWindow=Yes\r\nLicenseDialog=Yes\r\n"
                            "[LICENSE_DIALOG]\r\nLicense_Pathname=%SourceDir%\\License.txt\r\n"
                            "[APPLICATION_FOLDERS]\r\n%AppDir%\r\n%AppDir%\\bin\r\n"
                            "[APPLICATION_FILES]\r\n1,app.txt,%AppDir%\\app.txt,0,0\r\n"
                            "2,bin/tool.exe,%AppDir%\\bin\\tool.exe,0,3\r\n"
                            "[REGISTRY_ENTRIES]\r\nkey,HKCU,Software\\QuillPackTest\r\n"
                            "value,HKCU,Software\\QuillPackTest,Home,s,%AppDir%\r\n"
                            "[SHORTCUTS]\r\ns,%AppSCFolder%\\Packed app,%AppDir%\\app.txt,,,,1,%AppDir%\r\n"
                            "[INI_FILES]\r\n%AppDir%\\settings.ini,Paths,Home,%AppDir%\r\n";

// 2021-06-15 10:20:30 UTC: the staged files' last write, in an even second,
// as a DOS time keeps it.
const FILETIME kStagedTime = [] {
    SYSTEMTIME time = {2021, 6, 2, 15, 10, 20, 30, 0};
    FILETIME file;
    SystemTimeToFileTime(&time, &file);
    return file;
}();

bool exists(const std::string& path) {
    return GetFileAttributesW(widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::uint64_t lastWrite(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    GetFileAttributesExW(widen(path).c_str(), GetFileExInfoStandard, &data);
    return (std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime;
}

void stage(const std::string& path, const std::string& bytes) {
    writeFile(path, bytes);
    FileHandle file(CreateFileW(widen(path).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(file) << path;
    SetFileTime(file.get(), nullptr, nullptr, &kStagedTime);
}

// What an installation of the packed product leaves, removed before and
// after, as the preview takes the machine to be clean.
struct InstallationTraces {
    InstallationTraces() { remove(); }
    ~InstallationTraces() { remove(); }
    InstallationTraces(const InstallationTraces&) = delete;
    InstallationTraces& operator=(const InstallationTraces&) = delete;

    void remove() {
        SystemFacts facts = detectSystemFacts();
        removeTree(facts.folders.programFiles + "\\" + kInstallFolder);
        removeTree(facts.folders.startMenuPrograms + "\\" + kProgramGroup);
        SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\QuillPackTest");
        SHDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Packed Demo");
        SHDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Quend Software\\Tavrello\\UserData\\QuillPackTest");
    }
};

} // namespace

// The Windows build of setupkit packs a package, setup.exe installs it, and
// the installation leaves exactly the setup.log that setupkit's preview of
// the same package on this machine shows.
TEST(PackTest, APackedPackageInstallsAndLeavesTheSetupLogThePreviewShows) {
    InstallationTraces traces;
    TempFolder source, staging, out;
    writeFile(source / "Setup.ini", kScript);
    copyFileOrThrow(fixturePath("flow", "English.dat"), source / "English.dat");
    copyFileOrThrow(fixturePath("flow", "License.txt"), source / "License.txt");
    stage(staging / "app.txt", "application");
    ASSERT_TRUE(CreateDirectoryW(widen(staging / "bin").c_str(), nullptr));
    stage(staging / "bin\\tool.exe", "MZ tool");

    const std::string setupkit = testProgramFolder() + "\\setupkit.exe";
    // setup.exe beside setupkit is the one packed.
    ConsoleRun packed =
        runConsoleProgram(setupkit, {"pack", source.path(), "--files", staging.path(), "--out", out.path()});
    ASSERT_TRUE(packed.ended);
    ASSERT_EQ(packed.exitCode, 0u) << packed.output << packed.errors;
    EXPECT_EQ(packed.output.find('\r'), std::string::npos) << "the console build writes its bytes as they are";
    EXPECT_NE(packed.output.find("\nread back: every entry whole"), std::string::npos) << packed.output;
    for (const char* name : {"setup.exe", "Setup.ini", "English.dat", "License.txt", "setup.zip"}) {
        EXPECT_TRUE(exists(out / name)) << name;
    }
    EXPECT_EQ(readFile(out / "setup.exe"), readFile(testProgramFolder() + "\\setup.exe"));

    // Started in the package folder, where it finds setup.zip.
    RunningProgram setup(out / "setup.exe", "", out.path());
    DWORD exitCode = 12345;
    ASSERT_TRUE(setup.waitForExit(kExitTimeout, exitCode)) << "setup.exe did not end";
    EXPECT_EQ(exitCode, 0u);

    SystemFacts facts = detectSystemFacts();
    const std::string appDir = facts.folders.programFiles + "\\" + kInstallFolder;
    EXPECT_EQ(readFile(appDir + "\\bin\\tool.exe"), "MZ tool");
    // The archive's time, read as local time, is the staged file's time again.
    const std::uint64_t staged = (std::uint64_t{kStagedTime.dwHighDateTime} << 32) | kStagedTime.dwLowDateTime;
    EXPECT_EQ(lastWrite(appDir + "\\app.txt"), staged);
    EXPECT_EQ(lastWrite(appDir + "\\bin\\tool.exe"), staged);

    std::vector<std::string> arguments = {"plan", out.path(), "--setup-log"};
    for (const std::string& setting : planSettingsOf(facts, out.path())) {
        arguments.push_back(setting);
    }
    ConsoleRun preview = runConsoleProgram(setupkit, arguments);
    ASSERT_TRUE(preview.ended);
    ASSERT_EQ(preview.exitCode, 0u) << preview.errors;
    EXPECT_FALSE(exists(appDir + "\\error.log")) << readFile(appDir + "\\error.log");
    EXPECT_EQ(preview.output, readFile(appDir + "\\setup.log"));
}

// The Windows build packs the installation as one file, which installs from
// a folder of its own; it cannot sign, says how to sign on Windows instead,
// and writes nothing.
TEST(PackTest, TheWindowsBuildPacksOneFileAndLeavesSigningToTheSystemsTool) {
    InstallationTraces traces;
    TempFolder source, staging, out, downloads;
    writeFile(source / "Setup.ini", kScript);
    copyFileOrThrow(fixturePath("flow", "English.dat"), source / "English.dat");
    copyFileOrThrow(fixturePath("flow", "License.txt"), source / "License.txt");
    stage(staging / "app.txt", "application");
    ASSERT_TRUE(CreateDirectoryW(widen(staging / "bin").c_str(), nullptr));
    stage(staging / "bin\\tool.exe", "MZ tool");
    const std::string setupkit = testProgramFolder() + "\\setupkit.exe";
    const std::vector<std::string> pack = {"pack", source.path(), "--files", staging.path(), "--out"};

    std::vector<std::string> signing = pack;
    signing.insert(signing.end(),
                   {out / "signed", "--single-file", downloads / "Signed.exe", "--sign", source / "License.txt"});
    ConsoleRun refused = runConsoleProgram(setupkit, signing);
    ASSERT_TRUE(refused.ended);
    EXPECT_EQ(refused.exitCode, 2u);
    EXPECT_NE(refused.errors.find("setupkit.exe cannot sign"), std::string::npos) << refused.errors;
    EXPECT_NE(refused.errors.find("signtool sign"), std::string::npos) << refused.errors;
    EXPECT_EQ(refused.output, "");
    EXPECT_FALSE(exists(out / "signed"));
    EXPECT_FALSE(exists(downloads / "Signed.exe"));

    std::vector<std::string> single = pack;
    single.insert(single.end(), {out / "folder", "--single-file", downloads / "Packed-Setup.exe"});
    ConsoleRun packed = runConsoleProgram(setupkit, single);
    ASSERT_TRUE(packed.ended);
    ASSERT_EQ(packed.exitCode, 0u) << packed.output << packed.errors;
    EXPECT_NE(packed.output.find("the setup adds"), std::string::npos) << packed.output;

    RunningProgram setup(downloads / "Packed-Setup.exe", "", downloads.path());
    DWORD exitCode = 12345;
    ASSERT_TRUE(setup.waitForExit(kExitTimeout, exitCode)) << "the one file did not end";
    EXPECT_EQ(exitCode, 0u);
    const std::string appDir = detectSystemFacts().folders.programFiles + "\\" + kInstallFolder;
    EXPECT_EQ(readFile(appDir + "\\bin\\tool.exe"), "MZ tool");
    EXPECT_EQ(readFile(appDir + "\\app.txt"), "application");
}
