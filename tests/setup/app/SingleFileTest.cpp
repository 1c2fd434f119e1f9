#include "base/archive/PackageOverlay.h"
#include "base/archive/PortableExecutable.h"
#include "base/system/SystemDetection.h"
#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"
#include "base/text/Path.h"

#include "helpers/CommandRecord.h"
#include "helpers/ProgramDriver.h"
#include "helpers/TempFolder.h"
#include "helpers/TestFiles.h"
#include "helpers/UninstallRun.h"
#include "helpers/ZipWriter.h"

#include <gtest/gtest.h>
#include <shlwapi.h>

#include <string>
#include <vector>

namespace {

const char* const kSourceKey = "Software\\QuillOneFile";

// The last field of a recorder's line: the path of the recorder that ran.
std::string programOf(const std::string& line) {
    return line.substr(line.rfind('|') + 1);
}

std::string folderOf(const std::string& path) {
    std::string folder, name;
    splitPath(path, folder, name);
    return folder;
}

// Folders the setup program of that process made for its parts below the
// temporary folder and left there.
std::vector<std::string> partsFoldersLeftBy(DWORD process) {
    std::vector<std::string> left;
    const std::string temp = detectSystemFacts().folders.temp;
    WIN32_FIND_DATAW found;
    FindHandle search(
        FindFirstFileW(widen(joinPath(temp, ("setup-" + std::to_string(process) + "-*").c_str())).c_str(), &found));
    if (search) {
        do {
            left.push_back(narrow(found.cFileName));
        } while (FindNextFileW(search.get(), &found));
    }
    return left;
}

// What a one-file setup that refused to run showed and ended with.
struct Refusal {
    std::vector<std::string> texts; // of its error box
    DWORD exitCode = 12345;
    DWORD process = 0;
};

// Runs the program until its error box appears, reads the box and closes it.
Refusal refusedRun(const std::string& program, const std::string& folder) {
    RunningProgram setup(program, "", folder);
    Refusal refusal;
    refusal.process = setup.processId();
    HWND box = setup.waitForWindow("#32770", "Error", kWindowTimeout);
    EXPECT_NE(box, nullptr) << "no error box";
    if (box) {
        refusal.texts = staticTexts(box);
        EXPECT_TRUE(clickButton(box, "OK"));
    }
    EXPECT_TRUE(setup.waitForExit(kExitTimeout, refusal.exitCode)) << "the one file did not end";
    return refusal;
}

// The file with one byte of the archive it carries changed.
std::string withArchiveByteChanged(const std::string& file) {
    PackageLayout layout = readPackageLayout(StringBytes(file));
    EXPECT_EQ(layout.state, PackageLayout::Found) << layout.problem;
    std::string changed = file;
    if (!layout.parts.empty() && layout.parts.back().name == "setup.zip") {
        const PackagePart& archive = layout.parts.back();
        changed[archive.offset + archive.size / 2] ^= 0x08;
    } else {
        ADD_FAILURE() << "the archive is not the last part";
    }
    return changed;
}

// A one-file setup and the download folder it is started from, full of other
// files: a script, a language file, an archive, a licence and programs of the
// names the one file carries. A silent installation into a folder of the
// test: a file, a component registered with the registration tool it ships,
// the folder it was started from written to the registry, a program run
// afterwards from beside it.
class SingleFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        SHDeleteKeyW(HKEY_CURRENT_USER, widen(kSourceKey).c_str());
        const std::string decoy = "[GENERAL_INFO]\r\nProductName=Decoy\r\n[SETUP_INFO]\r\nSetupType=1\r\n"
                                  "DefaultInstallationPath=" +
                                  target / "Decoy" + "\r\n[APPLICATION_FOLDERS]\r\n%AppDir%\r\n";
        writeFile(downloads / "Setup.ini", decoy);
        copyFileOrThrow(fixturePath("flow", "English.dat"), downloads / "English.dat");
        writeFile(downloads / "License.txt", "not the licence");
        writeZip(downloads / "setup.zip", {{"app.txt", "a stranger's file"}, {"component.dll", "MZ stranger"}});
        copyFileOrThrow(testProgramFolder() + "\\Regsvr32.exe", downloads / "Regsvr32.exe");
        CreateDirectoryW(widen(downloads / "tools").c_str(), nullptr);
        copyFileOrThrow(CommandRecord::recorderPath(), downloads / "tools\\recorder.exe");
    }
    void TearDown() override { SHDeleteKeyW(HKEY_CURRENT_USER, widen(kSourceKey).c_str()); }

    std::vector<PartBytes> parts() const {
        const std::string script =
            "[GENERAL_INFO]\r\nProductName=One File Demo\r\nProductVersion=1.0\r\n"
            "[SETUP_INFO]\r\nEnableUninstaller=No\r\nSetupType=1\r\nDefaultInstallationPath=" +
            target / "Demo" +
            "\r\n[SYSTEM_REQUIREMENTS]\r\nAnyWindows=Yes\r\n"
            "[DIALOGS]\r\nSetupWindow=Yes\r\nLicenseDialog=Yes\r\n"
            "[LICENSE_DIALOG]\r\nLicense_Pathname=%SourceDir%\\License.txt\r\n"
            "[RUNAPPS]\r\nRunAfterInstall=Yes\r\nAfterInstall=%SourceDir%\\tools\\recorder.exe,after,,1\r\n"
            "[APPLICATION_FOLDERS]\r\n%AppDir%\r\n"
            "[APPLICATION_FILES]\r\n1,app.txt,%AppDir%\\app.txt,0,0\r\n2,component.dll,%AppDir%\\component.dll,2,0\r\n"
            "[REGISTRY_ENTRIES]\r\nkey,HKCU," +
            kSourceKey + "\r\nvalue,HKCU," + kSourceKey + ",Source,s,%SourceDir%\r\n";
        return {
            {"Setup.ini", script},
            {"English.dat", readFile(fixturePath("flow", "English.dat"))},
            {"License.txt", "the licence"},
            {"Regsvr32.exe", readFile(testProgramFolder() + "\\Regsvr32.exe")},
            {"tools/recorder.exe", readFile(CommandRecord::recorderPath())},
            {"setup.zip", zipBytes({{"app.txt", "from the one file"}, {"component.dll", "MZ component"}})},
        };
    }

    std::string oneFile() const { return programWithPackage(readFile(testProgramFolder() + "\\setup.exe"), parts()); }

    // Runs the one file from the download folder until it ends.
    DWORD run(const std::string& bytes, DWORD* process = nullptr) {
        writeFile(downloads / "Demo-Setup.exe", bytes);
        RunningProgram setup(downloads / "Demo-Setup.exe", "", downloads.path());
        if (process) {
            *process = setup.processId();
        }
        DWORD exitCode = 12345;
        EXPECT_TRUE(setup.waitForExit(kExitTimeout, exitCode)) << "the one file did not end";
        return exitCode;
    }

    TempFolder downloads;
    TempFolder target;
};

} // namespace

// Started in a download folder, the one file installs what it carries, with
// %SourceDir% its own folder; the registration tool and the program run
// afterwards are its own parts, run from the folder it made for them, which
// is gone when it has ended.
TEST_F(SingleFileTest, InstallsWhatItCarriesAndNothingThatLiesBesideIt) {
    CommandRecord record;
    record.recordProgramPath();
    DWORD process = 0;
    EXPECT_EQ(run(oneFile(), &process), 0u);

    EXPECT_EQ(readFile(target / "Demo\\app.txt"), "from the one file");
    EXPECT_EQ(readFile(target / "Demo\\component.dll"), "MZ component");
    EXPECT_FALSE(exists(target / "Decoy"));
    EXPECT_TRUE(samePath(registryText(HKEY_CURRENT_USER, kSourceKey, "Source"), downloads.path()))
        << registryText(HKEY_CURRENT_USER, kSourceKey, "Source");

    std::vector<std::string> lines = record.lines();
    ASSERT_EQ(lines.size(), 2u) << "the registration tool and the program run afterwards";
    const std::string tool = programOf(lines[0]);
    const std::string after = programOf(lines[1]);
    EXPECT_NE(lines[0].find("component.dll"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(" after|1|"), std::string::npos) << lines[1];
    EXPECT_FALSE(isWithinFolder(tool, downloads.path())) << tool;
    EXPECT_TRUE(samePath(after, joinPath(folderOf(tool), "tools\\recorder.exe"))) << after;
    EXPECT_TRUE(isWithinFolder(tool, detectSystemFacts().folders.temp)) << tool;
    EXPECT_FALSE(exists(folderOf(tool))) << "the parts are removed at the end";
    EXPECT_TRUE(partsFoldersLeftBy(process).empty());
}

// A file cut short or changed on its way is refused before anything else,
// silent script or not: one error box (none in a quiet run), exit code -1,
// nothing installed and nothing left of its parts.
TEST_F(SingleFileTest, ADamagedOneFileIsRefusedBeforeItInstallsAnything) {
    const std::string whole = oneFile();
    const struct {
        const char* what;
        std::string bytes;
        const char* problem;
    } cases[] = {
        {"cut short by one byte", whole.substr(0, whole.size() - 1), "the end of its package is missing or changed"},
        {"a byte of the archive changed", withArchiveByteChanged(whole), "\"setup.zip\" in it is not what was packed"},
    };
    for (const auto& c : cases) {
        writeFile(downloads / "Demo-Setup.exe", c.bytes);
        Refusal refusal = refusedRun(downloads / "Demo-Setup.exe", downloads.path());
        ASSERT_EQ(refusal.texts.size(), 1u) << c.what;
        const std::string& text = refusal.texts[0];
        EXPECT_EQ(text.rfind("This setup program is damaged: ", 0), 0u) << text;
        EXPECT_NE(text.find(c.problem), std::string::npos) << text;
        EXPECT_NE(text.find("Download it again."), std::string::npos) << text;
        EXPECT_EQ(refusal.exitCode, static_cast<DWORD>(-1)) << c.what;
        EXPECT_FALSE(exists(target / "Demo")) << c.what;
        EXPECT_FALSE(exists(target / "Decoy")) << c.what;
        EXPECT_TRUE(partsFoldersLeftBy(refusal.process).empty()) << c.what;
    }

    // A quiet run shows no box: the exit code and its log tell.
    writeFile(downloads / "Demo-Setup.exe", cases[0].bytes);
    const std::string log = downloads / "run.log";
    RunningProgram quiet(downloads / "Demo-Setup.exe", "-q -l \"" + log + "\"", downloads.path());
    DWORD exitCode = 12345;
    ASSERT_TRUE(quiet.waitForExit(kExitTimeout, exitCode)) << "the quiet run did not end";
    EXPECT_EQ(exitCode, static_cast<DWORD>(-1));
    EXPECT_NE(readFile(log).find("This setup program is damaged: "), std::string::npos) << readFile(log);
    EXPECT_FALSE(exists(target / "Demo"));
}

// Signed by setupkit on Linux (tools/make-signed-fixture.sh): the signature
// follows the package, and the file installs; the uninstaller it carries is
// signed too. A byte changed in its archive is refused as in any other one
// file.
TEST(SignedSingleFile, InstallsAndIsRefusedWithAByteOfItsArchiveChanged) {
    const std::string fixture = testProgramFolder() + "\\data\\signed\\Signed-Setup.exe";
    ASSERT_TRUE(exists(fixture)) << fixture << " is made by tools/make-signed-fixture.sh, which run-tests.sh runs";
    const std::string bytes = readFile(fixture);
    std::optional<ProgramLayout> program = readProgramLayout(StringBytes(bytes));
    ASSERT_TRUE(program && program->isSigned());

    const std::string appDir = detectSystemFacts().folders.programFiles + "\\Quill Signed Demo";
    removeTree(appDir);
    TempFolder downloads;
    writeFile(downloads / "Signed-Setup.exe", bytes);
    {
        RunningProgram setup(downloads / "Signed-Setup.exe", "", downloads.path());
        DWORD exitCode = 12345;
        ASSERT_TRUE(setup.waitForExit(kExitTimeout, exitCode));
        EXPECT_EQ(exitCode, 0u);
    }
    EXPECT_EQ(readFile(appDir + "\\app.txt"), "signed application\r\n");
    const std::string uninstaller = readFile(appDir + "\\uninstall.exe");
    std::optional<ProgramLayout> installed = readProgramLayout(StringBytes(uninstaller));
    EXPECT_TRUE(installed && installed->isSigned()) << "the uninstaller was signed before it was packed";
    removeTree(appDir);

    writeFile(downloads / "Signed-Setup.exe", withArchiveByteChanged(bytes));
    Refusal refusal = refusedRun(downloads / "Signed-Setup.exe", downloads.path());
    ASSERT_EQ(refusal.texts.size(), 1u);
    EXPECT_NE(refusal.texts[0].find("\"setup.zip\" in it is not what was packed"), std::string::npos)
        << refusal.texts[0];
    EXPECT_EQ(refusal.exitCode, static_cast<DWORD>(-1));
    EXPECT_FALSE(exists(appDir));
}
