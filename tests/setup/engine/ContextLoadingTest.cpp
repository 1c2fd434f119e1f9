/*
 * Tests loadSetupContext with the files split across two temporary folders. Setup.ini and
 * English.dat sit beside the program, and setup.zip sits in the current folder. load() switches
 * into that current folder only for the call. The tests check that variables and paths resolve
 * against this machine, and that each missing file surfaces as a FileException naming it. They
 * also check that the archive is looked for only in the current folder.
 */
#include "setup/engine/ContextLoading.h"

#include "base/failure/FileException.h"
#include "base/system/ModuleFolder.h"

#include "base/system/WideText.h"
#include "helpers/TempFolder.h"
#include "helpers/TestFiles.h"

#include <gtest/gtest.h>

#include <shlobj.h>
#include <windows.h>

namespace {

// The expected path comes from the shell itself, so the test holds on any machine. If the call
// fails, the buffer stays empty.
std::string shellFolder(int csidl) {
    wchar_t path[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, csidl, nullptr, 0, path);
    return narrow(path);
}

// A program folder with a script and a language file, and a current folder
// that holds setup.zip.
class ContextLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeFile(program / "Setup.ini", "[SETUP_INFO]\r\nDefaultInstallationPath=%ProgramFiles%\\My App\r\n");
        writeFile(program / "English.dat", "[STRINGS]\r\n1=Setup\r\n");
        writeFile(current / "setup.zip", "PK");
    }

    // CurrentFolder changes the working folder only while this call runs, so the archive lookup
    // sees current.
    std::unique_ptr<SetupContext> load() {
        CurrentFolder inside(current.path());
        return loadSetupContext(program.path());
    }

    // Only a FileException is caught, and any other exception passes on to the test. When nothing
    // is thrown, the failure is recorded and an empty exception with code 0 is returned, so the
    // checks that follow fail as well.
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

TEST_F(ContextLoadingTest, ReadsTheFilesBesideTheProgramWithThisMachinesFolders) {
    auto context = load();
    EXPECT_EQ(context->getVariable("SetupDir"), program.path());
    // %ProgramFiles% in the script expands to this machine's Program Files folder.
    EXPECT_EQ(context->appDir(), shellFolder(CSIDL_PROGRAM_FILES) + "\\My App");
    EXPECT_EQ(context->stringText(1), "Setup");
    EXPECT_EQ(context->systemFacts().moduleFolder, moduleFolder());
}

TEST_F(ContextLoadingTest, MissingFilesAreReportedByName) {
    DeleteFileW(widen(program / "English.dat").c_str());
    FileException language = loadFailure();
    EXPECT_EQ(language.fileName, "English.dat");
    EXPECT_EQ(language.code, FileException::CannotOpen);

    // With both files now gone the script is the one named, so it is opened before the language
    // file.
    DeleteFileW(widen(program / "Setup.ini").c_str());
    FileException script = loadFailure();
    EXPECT_EQ(script.fileName, "Setup.ini");
    EXPECT_EQ(script.code, FileException::CannotOpen);
}

TEST_F(ContextLoadingTest, ArchiveIsLookedForInTheCurrentFolder) {
    DeleteFileW(widen(current / "setup.zip").c_str());
    writeFile(program / "setup.zip", "PK"); // beside the program does not count
    FileException archive = loadFailure();
    EXPECT_EQ(archive.fileName, "setup.zip");
    // NotFound, unlike the CannotOpen of the other files, marks an archive that is absent rather
    // than one that failed to open.
    EXPECT_EQ(archive.code, FileException::NotFound);
    EXPECT_STREQ(archive.description(), "File not found");
}
