#include "base/archive/PackageOverlay.h"
#include "base/archive/PortableExecutable.h"
#include "base/system/SystemDetection.h"
#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"
#include "base/text/Path.h"

#include "helpers/AccessLists.h"
#include "helpers/CommandRecord.h"
#include "helpers/ProcessFamily.h"
#include "helpers/ProgramDriver.h"
#include "helpers/TempFolder.h"
#include "helpers/TestFiles.h"
#include "helpers/UninstallRun.h"
#include "helpers/ZipWriter.h"

#include <gtest/gtest.h>
#include <shlwapi.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

const char* const kSourceKey = "Software\\QuillOneFile";
// The type of resource setup.exe carries its launcher as (RT_RCDATA).
constexpr unsigned kDataResource = 10;

// The last field of a recorder's line: the path of the recorder that ran.
std::string programOf(const std::string& line) {
    return line.substr(line.rfind('|') + 1);
}

std::string folderOf(const std::string& path) {
    std::string folder, name;
    splitPath(path, folder, name);
    return folder;
}

// Folders a one file made for its parts below the temporary folder, with
// their full paths: of the process given, or of any.
std::vector<std::string> partsFoldersOf(std::optional<DWORD> process) {
    std::vector<std::string> left;
    const std::string temp = detectSystemFacts().folders.temp;
    const std::string pattern = "setup-" + (process ? std::to_string(*process) + "-*" : std::string("*"));
    WIN32_FIND_DATAW found;
    FindHandle search(FindFirstFileW(widen(joinPath(temp, pattern.c_str())).c_str(), &found));
    if (search) {
        do {
            left.push_back(joinPath(temp, narrow(found.cFileName).c_str()));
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

std::string withByteChanged(const std::string& file, std::uint64_t offset) {
    std::string changed = file;
    changed[static_cast<std::size_t>(offset)] ^= 0x08;
    return changed;
}

// The file with one byte changed in the middle of its solid block.
std::string withSolidByteChanged(const std::string& file) {
    PackageLayout layout = readPackageLayout(StringBytes(file));
    EXPECT_EQ(layout.state, PackageLayout::Found) << layout.problem;
    EXPECT_GT(layout.block.size, 0u) << "no solid block";
    return withByteChanged(file, layout.block.offset + layout.block.size / 2);
}

// The file with one byte changed in the middle of a part carried as it is.
std::string withStoredByteChanged(const std::string& file, const std::string& name) {
    PackageLayout layout = readPackageLayout(StringBytes(file));
    EXPECT_EQ(layout.state, PackageLayout::Found) << layout.problem;
    for (const PackagePart& part : layout.parts) {
        if (part.name == name && !part.solid) {
            return withByteChanged(file, part.offset + part.size / 2);
        }
    }
    ADD_FAILURE() << name << " is no part carried as it is";
    return file;
}

// Points the temporary folder of the programs the test starts elsewhere
// for the object's lifetime.
class ChildrensTemporaryFolder {
public:
    explicit ChildrensTemporaryFolder(const std::string& folder) : savedTmp(value(L"TMP")), savedTemp(value(L"TEMP")) {
        SetEnvironmentVariableW(L"TMP", widen(folder).c_str());
        SetEnvironmentVariableW(L"TEMP", widen(folder).c_str());
    }
    ~ChildrensTemporaryFolder() {
        SetEnvironmentVariableW(L"TMP", savedTmp.empty() ? nullptr : savedTmp.c_str());
        SetEnvironmentVariableW(L"TEMP", savedTemp.empty() ? nullptr : savedTemp.c_str());
    }
    ChildrensTemporaryFolder(const ChildrensTemporaryFolder&) = delete;
    ChildrensTemporaryFolder& operator=(const ChildrensTemporaryFolder&) = delete;

private:
    static std::wstring value(const wchar_t* name) {
        wchar_t buffer[MAX_PATH] = {};
        const DWORD length = GetEnvironmentVariableW(name, buffer, MAX_PATH);
        return length > 0 && length < MAX_PATH ? std::wstring(buffer, length) : std::wstring();
    }

    std::wstring savedTmp;
    std::wstring savedTemp;
};

// The launcher setup.exe carries, as setupkit pack takes it.
std::string launcherOf(const std::string& setupProgram) {
    std::optional<std::string> launcher = programResource(setupProgram, kDataResource, kLauncherResourceId);
    EXPECT_TRUE(launcher) << "setup.exe carries no launcher";
    return launcher.value_or(std::string());
}

// A one-file setup and the download folder it is started from, full of other
// files: a script, a language file, an archive, a licence and programs of the
// names the one file carries, setup.exe among them. An installation into a
// folder of the test: a file, a component registered with the registration
// tool it ships, the folder it was started from written to the registry, a
// program run afterwards from beside it.
class SingleFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        earlierFolders = partsFoldersOf(std::nullopt);
        SHDeleteKeyW(HKEY_CURRENT_USER, widen(kSourceKey).c_str());
        const std::string decoy = "[GENERAL_INFO]\r\nProductName=Decoy\r\n[SETUP_INFO]\r\nSetupType=1\r\n"
                                  "DefaultInstallationPath=" +
                                  target / "Decoy" + "\r\n[APPLICATION_FOLDERS]\r\n%AppDir%\r\n";
        writeFile(downloads / "Setup.ini", decoy);
        copyFileOrThrow(fixturePath("flow", "English.dat"), downloads / "English.dat");
        writeFile(downloads / "License.txt", "not the licence");
        writeZip(downloads / "setup.zip", {{"app.txt", "a stranger's file"}, {"component.dll", "MZ stranger"}});
        copyFileOrThrow(testProgramFolder() + "\\Regsvr32.exe", downloads / "Regsvr32.exe");
        copyFileOrThrow(CommandRecord::recorderPath(), downloads / "setup.exe");
        CreateDirectoryW(widen(downloads / "tools").c_str(), nullptr);
        copyFileOrThrow(CommandRecord::recorderPath(), downloads / "tools\\recorder.exe");
    }
    void TearDown() override { SHDeleteKeyW(HKEY_CURRENT_USER, widen(kSourceKey).c_str()); }

    // The script: silent (SetupType=1) or with the wizard's pages, with more
    // record lines when given.
    std::string script(bool silent, const std::string& moreLines = "") const {
        return "[GENERAL_INFO]\r\nProductName=One File Demo\r\nProductVersion=1.0\r\n"
               "[SETUP_INFO]\r\nEnableUninstaller=No\r\nSetupType=" +
               std::string(silent ? "1" : "0") + "\r\nDefaultInstallationPath=" + target / "Demo" +
               "\r\n[SYSTEM_REQUIREMENTS]\r\nAnyWindows=Yes\r\n"
               "[DIALOGS]\r\nSetupWindow=Yes\r\nLicenseDialog=Yes\r\n"
               "[LICENSE_DIALOG]\r\nLicense_Pathname=%SourceDir%\\License.txt\r\n"
               "[RUNAPPS]\r\nRunAfterInstall=Yes\r\nAfterInstall=%SourceDir%\\tools\\recorder.exe,after,,1\r\n"
               "[APPLICATION_FOLDERS]\r\n%AppDir%\r\n"
               "[APPLICATION_FILES]\r\n1,app.txt,%AppDir%\\app.txt,0,0\r\n"
               "2,component.dll,%AppDir%\\component.dll,2,0\r\n"
               "[REGISTRY_ENTRIES]\r\nkey,HKCU," +
               kSourceKey + "\r\nvalue,HKCU," + kSourceKey + ",Source,s,%SourceDir%\r\n" + moreLines;
    }

    // As pack makes it: setup.exe and the files of the setup folder packed
    // solid, a part in a subfolder among them; the licence and the archive
    // carried as they are, as a large application's archive is.
    std::string oneFile(const std::string& setupScript) const {
        const std::string setupProgram = readFile(testProgramFolder() + "\\setup.exe");
        const std::vector<PartBytes> parts = {
            {"setup.exe", setupProgram, true},
            {"Setup.ini", setupScript, true},
            {"English.dat", readFile(fixturePath("flow", "English.dat")), true},
            {"Regsvr32.exe", readFile(testProgramFolder() + "\\Regsvr32.exe"), true},
            {"tools/recorder.exe", readFile(CommandRecord::recorderPath()), true},
            {"License.txt", "the licence", false},
            {"setup.zip", zipBytes({{"app.txt", "from the one file"}, {"component.dll", "MZ component"}}), false},
        };
        return programWithPackage(launcherOf(setupProgram), parts);
    }

    // Runs the one file from the download folder until it ends.
    DWORD run(const std::string& bytes, const std::string& arguments = "", DWORD* process = nullptr) {
        writeFile(downloads / "Demo-Setup.exe", bytes);
        RunningProgram setup(downloads / "Demo-Setup.exe", arguments, downloads.path());
        if (process) {
            *process = setup.processId();
        }
        DWORD exitCode = 12345;
        EXPECT_TRUE(setup.waitForExit(kExitTimeout, exitCode)) << "the one file did not end";
        return exitCode;
    }

    // The folders the one file of that process left, but for those that were
    // there before the test: a one file that was killed (a benchmark ends
    // its runs so) cannot remove its folder, and the system gives its
    // process's number to others later.
    std::vector<std::string> partsFoldersLeftBy(DWORD process) const {
        std::vector<std::string> left;
        for (const std::string& folder : partsFoldersOf(process)) {
            if (std::find(earlierFolders.begin(), earlierFolders.end(), folder) == earlierFolders.end()) {
                left.push_back(folder);
            }
        }
        return left;
    }

    TempFolder downloads;
    TempFolder target;
    std::vector<std::string> earlierFolders;
};

} // namespace

// setup.exe carries a launcher of its own machine, which pack appends the
// parts to.
TEST(SetupLauncher, SetupCarriesALauncherForItsOwnMachine) {
    const std::string setupProgram = readFile(testProgramFolder() + "\\setup.exe");
    const std::string launcher = launcherOf(setupProgram);
    std::optional<ProgramLayout> layout = readProgramLayout(StringBytes(launcher));
    ASSERT_TRUE(layout) << "the launcher is no Windows program";
    EXPECT_EQ(layout->imageEnd, launcher.size()) << "the launcher carries something after its image";
    auto machine = [](const std::string& program) {
        const std::size_t pe = static_cast<unsigned char>(program[0x3C]) | static_cast<unsigned char>(program[0x3D])
                                                                               << 8;
        return static_cast<unsigned char>(program[pe + 4]) | static_cast<unsigned char>(program[pe + 5]) << 8;
    };
    EXPECT_EQ(machine(launcher), machine(setupProgram));
    EXPECT_LT(launcher.size(), setupProgram.size() / 4);
}

// Started in a download folder, the one file installs what it carries, with
// %SourceDir% its own folder; setup, the registration tool and the program
// run afterwards are its own parts, run from the folder it made for them,
// which is gone when it has ended.
TEST_F(SingleFileTest, InstallsWhatItCarriesAndNothingThatLiesBesideIt) {
    CommandRecord record;
    record.recordProgramPath();
    DWORD process = 0;
    EXPECT_EQ(run(oneFile(script(true)), "", &process), 0u);

    EXPECT_EQ(readFile(target / "Demo\\app.txt"), "from the one file");
    EXPECT_EQ(readFile(target / "Demo\\component.dll"), "MZ component");
    EXPECT_FALSE(exists(target / "Decoy"));
    EXPECT_TRUE(samePath(registryText(HKEY_CURRENT_USER, kSourceKey, "Source"), downloads.path()))
        << registryText(HKEY_CURRENT_USER, kSourceKey, "Source");

    std::vector<std::string> lines = record.lines();
    ASSERT_EQ(lines.size(), 2u) << "the registration tool and the program run afterwards, and no setup.exe beside it";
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
// in a run with pages and a silent one alike: one error box (none in a quiet
// run), exit code -1, nothing installed and nothing left of its parts.
TEST_F(SingleFileTest, ADamagedOneFileIsRefusedBeforeItInstallsAnything) {
    for (bool silent : {false, true}) {
        const std::string whole = oneFile(script(silent));
        const struct {
            const char* what;
            std::string bytes;
            const char* problem;
        } cases[] = {
            {"cut short by one byte", whole.substr(0, whole.size() - 1),
             "the end of its package is missing or changed"},
            {"a byte of its solid block changed", withSolidByteChanged(whole),
             "the files packed in it are not what was packed"},
            {"a byte of the archive changed", withStoredByteChanged(whole, "setup.zip"),
             "\"setup.zip\" in it is not what was packed"},
            {"its package cut off", launcherOf(readFile(testProgramFolder() + "\\setup.exe")),
             "the files it carries are missing"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (silent ? ", silent" : ", with pages"));
            writeFile(downloads / "Demo-Setup.exe", c.bytes);
            Refusal refusal = refusedRun(downloads / "Demo-Setup.exe", downloads.path());
            ASSERT_EQ(refusal.texts.size(), 1u);
            const std::string& text = refusal.texts[0];
            EXPECT_EQ(text.rfind("This setup program is damaged: ", 0), 0u) << text;
            EXPECT_NE(text.find(c.problem), std::string::npos) << text;
            EXPECT_NE(text.find("Download it again."), std::string::npos) << text;
            EXPECT_EQ(refusal.exitCode, static_cast<DWORD>(-1));
            EXPECT_FALSE(exists(target / "Demo"));
            EXPECT_FALSE(exists(target / "Decoy"));
            EXPECT_TRUE(partsFoldersLeftBy(refusal.process).empty());
        }
    }

    // A quiet run shows no box: it ends by itself, and the exit code and its
    // log tell.
    const std::string damaged = withStoredByteChanged(oneFile(script(true)), "setup.zip");
    const std::string log = downloads / "run.log";
    DWORD process = 0;
    EXPECT_EQ(run(damaged, "-Q -l \"" + log + "\"", &process), static_cast<DWORD>(-1));
    EXPECT_NE(readFile(log).find("This setup program is damaged: \"setup.zip\" in it is not what was packed"),
              std::string::npos)
        << readFile(log);
    EXPECT_NE(readFile(log).find("exit code -1"), std::string::npos) << readFile(log);
    EXPECT_FALSE(exists(target / "Demo"));
    EXPECT_TRUE(partsFoldersLeftBy(process).empty());
}

// Where no folder can be made for its parts, the one file says why in the
// system's words (in its log in a quiet run) and ends with exit code -1.
TEST_F(SingleFileTest, WithoutAFolderForItsPartsItSaysWhyAndEnds) {
    const std::string bytes = oneFile(script(true));
    ChildrensTemporaryFolder missing(downloads / "missing");
    const char* const failure = "Can't create a folder for the setup's files: ";

    writeFile(downloads / "Demo-Setup.exe", bytes);
    Refusal refusal = refusedRun(downloads / "Demo-Setup.exe", downloads.path());
    ASSERT_EQ(refusal.texts.size(), 1u);
    EXPECT_EQ(refusal.texts[0].rfind(failure, 0), 0u) << refusal.texts[0];
    EXPECT_GT(refusal.texts[0].size(), std::string(failure).size() + 10) << "no reason given";
    EXPECT_EQ(refusal.exitCode, static_cast<DWORD>(-1));

    const std::string log = downloads / "run.log";
    EXPECT_EQ(run(bytes, "-q -l \"" + log + "\""), static_cast<DWORD>(-1));
    EXPECT_EQ(readFile(log).rfind(failure, 0), 0u) << readFile(log);
    EXPECT_FALSE(exists(target / "Demo"));
    EXPECT_FALSE(exists(downloads / "missing"));
}

// The one file hands its own arguments to setup as they were written, and
// ends with setup's exit code: here a quiet run whose log goes to a path with
// blanks, and a line that fails.
TEST_F(SingleFileTest, PassesItsArgumentsToSetupAndEndsWithItsExitCode) {
    const std::string failingLine = "value,HKXX,Software\\Tool,a,s,b\r\n";
    const std::string log = downloads / "run log.txt";
    DWORD process = 0;
    EXPECT_EQ(run(oneFile(script(true, failingLine)), "-q  -l \"" + log + "\"", &process), static_cast<DWORD>(2));
    const std::string report = readFile(log);
    EXPECT_NE(report.find("failed (Invalid major key:HKXX)"), std::string::npos) << report;
    EXPECT_NE(report.find("exit code 2"), std::string::npos) << report;
    EXPECT_EQ(readFile(target / "Demo\\app.txt"), "from the one file");
    EXPECT_TRUE(partsFoldersLeftBy(process).empty());

    // A log named without its folder goes to the folder the one file was
    // started in, not to the parts' folder that goes with setup's end.
    EXPECT_EQ(run(oneFile(script(true, failingLine)), "-q -l \"relative log.txt\""), static_cast<DWORD>(2));
    EXPECT_NE(readFile(downloads / "relative log.txt").find("exit code 2"), std::string::npos);
}

// While setup runs, its parts lie in a folder that only administrators may
// change, which the one file removes when setup has ended, however it
// ended; the one file ends as setup did.
TEST_F(SingleFileTest, ThePartsLieInAProtectedFolderWhileSetupRunsAndGoAfterwards) {
    writeFile(downloads / "Demo-Setup.exe", oneFile(script(false)));
    RunningProgram oneFileRun(downloads / "Demo-Setup.exe", "", downloads.path());
    const DWORD process = oneFileRun.processId();
    ASSERT_NE(waitForFamilyWindow(process, "#32770", nullptr, kWindowTimeout), nullptr)
        << "setup showed no page; below the one file: " << describeDescendants(process);

    const std::vector<std::string> folders = partsFoldersLeftBy(process);
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_TRUE(exists(folders[0] + "\\setup.exe"));
    EXPECT_TRUE(exists(folders[0] + "\\tools\\recorder.exe"));
    EXPECT_FALSE(listsEverybody(folders[0])) << "the folder of the parts has the list of the folder above";

    // Ended as a crash ends it (exit code 99).
    endDescendants(process);
    DWORD exitCode = 12345;
    ASSERT_TRUE(oneFileRun.waitForExit(kExitTimeout, exitCode)) << "the one file did not end";
    EXPECT_EQ(exitCode, 99u);
    EXPECT_FALSE(exists(folders[0]));
    EXPECT_FALSE(exists(target / "Demo"));
}

// Signed by setupkit on Linux (tools/make-signed-fixture.sh): the signature
// follows the package, and the file installs; the uninstaller it carries is
// signed too. A byte changed in its solid block is refused as in any other
// one file.
TEST(SignedSingleFile, InstallsAndIsRefusedWithAByteOfItsPackageChanged) {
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

    writeFile(downloads / "Signed-Setup.exe", withSolidByteChanged(bytes));
    Refusal refusal = refusedRun(downloads / "Signed-Setup.exe", downloads.path());
    ASSERT_EQ(refusal.texts.size(), 1u);
    EXPECT_NE(refusal.texts[0].find("the files packed in it are not what was packed"), std::string::npos)
        << refusal.texts[0];
    EXPECT_EQ(refusal.exitCode, static_cast<DWORD>(-1));
    EXPECT_FALSE(exists(appDir));
}
