/*
 * Installs one package again and again, making each change fail in turn, and checks that every
 * failed run is undone back to a snapshot of the machine taken before the first run. SetUp clears
 * leftover keys and writes the archive, the language file and the setup script. It also lays out a
 * machine that already holds files, registry values, a file type, a shared count, a shortcut and
 * INI entries that the script touches. install builds a context and a plan, runs the Installer
 * with failAtChange, and copies what the run reported into a Run. picture gathers the target tree,
 * the journals' folder and the touched registry keys into a MachinePicture, so two pictures can be
 * compared line by line.
 */
#include "base/failure/FileException.h"
#include "base/records/InstallPlan.h"
#include "base/script/SetupContext.h"
#include "base/system/SystemDetection.h"
#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"
#include "setup/engine/ContextLoading.h"
#include "setup/engine/InstallObserver.h"
#include "setup/engine/Installer.h"

#include "helpers/CommandRecord.h"
#include "helpers/MachinePicture.h"
#include "helpers/PendingMoves.h"
#include "helpers/RegistryValues.h"
#include "helpers/TempFolder.h"
#include "helpers/TestFiles.h"
#include "helpers/ZipWriter.h"

#include <gtest/gtest.h>

#include <shlwapi.h>
#include <windows.h>

namespace {

using Lines = std::vector<std::string>;

// What an installation reported about its undoing.
class UndoCount : public InstallObserver {
public:
    void progressRange(int) override {}
    void stepDone() override {}
    void showStatus(const std::string&) override {}
    // The installer announces how many steps it will undo; the -1 default stays only when undoing
    // never began.
    void undoStarted(int steps) override { undoSteps = steps; }
    void stepUndone() override { ++undone; }
    void recordsDone() override {}
    // Counted so each run, failed or not, can be checked to report its end exactly once.
    void finished() override { ++finishes; }

    int undoSteps = -1; // never started
    int undone = 0;
    int finishes = 0;
};

// The uninstall and user-data keys are deleted around every test. The vendor and shared keys are
// only compared, and of the shared key only this test's own value is removed.
const char* const kUninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\TxnDemo";
const char* const kSharedKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
const char* const kVendorKey = "SOFTWARE\\Quend Software";
const char* const kUserDataKey = "SOFTWARE\\Quend Software\\Tavrello\\UserData\\QuillTxn";

// The stamp is midnight on 1 January of the given year, converted without any local-time shift.
// Only the last-write time is set, because nullptr leaves creation and access as they were.
void setLastWrite(const std::string& path, int year) {
    SYSTEMTIME time = {};
    time.wYear = static_cast<WORD>(year);
    time.wMonth = 1;
    time.wDay = 1;
    FILETIME stamp;
    SystemTimeToFileTime(&time, &stamp);
    FileHandle file(CreateFileW(widen(path).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    SetFileTime(file.get(), nullptr, nullptr, &stamp);
}

// A package with a line of every kind, over a machine that already has some
// of what it installs: files it replaces or keeps, a key and a value it
// overwrites, a file type's key, a shared count, a shortcut and INI entries.
class TransactionTest : public ::testing::Test {
protected:
    // Keys left by an earlier run that was cut short are cleared first, so they cannot enter the
    // picture taken before installing.
    void SetUp() override {
        removeKeys();
        writeZip(current / "setup.zip", {{"app.txt", "application"},
                                         {"readme.txt", "read me"},
                                         {"shared.txt", "shared"},
                                         {"component.txt", "component"}});
        writeFile(program / "English.dat", "[UNINSTALL_DIALOG]\r\nTitle=Remove TxnDemo\r\n");
        const std::string app = target / "TxnDemo";
        const std::string e = existing();
        // Mode 3 on newer.txt meets a file stamped 2035 and keeps it. busy.txt is held open by the
        // first test, so its replacement waits for a restart. Flag 2 on component.ocx registers it
        // and flag 4 on shared.dll raises its shared count.
        writeFile(
            program / "Setup.ini",
            "[GENERAL_INFO]\r\nProductName=TxnDemo\r\nCompanyName=QuillTxn\r\nProductVersion=1.0\r\n"
            "[SETUP_INFO]\r\nDefaultInstallationPath=" +
                app +
                "\r\nEnableUninstaller=Yes\r\n"
                "[APPLICATION_FOLDERS]\r\n%AppDir%\\Data\r\n"
                "[APPLICATION_FILES]\r\n"
                "1,app.txt,%AppDir%\\app.txt,0,0\r\n"
                "2,readme.txt,%AppDir%\\Docs\\readme.txt,0,0\r\n"
                "3,app.txt," +
                e + "\\old.txt,0,0\r\n4,app.txt," + e + "\\newer.txt,0,3\r\n5,app.txt," + e +
                "\\busy.txt,0,0\r\n6,component.txt," + e +
                "\\component.ocx,2,0\r\n"
                "[SHARED_FILES]\r\n1,shared.txt," +
                e +
                "\\shared.dll,4,0\r\n"
                "[REGISTRY_ENTRIES]\r\n"
                "key,HKCU,Software\\SetupTests\\Txn\\Sub\\Deep\r\n"
                "value,HKCU,Software\\SetupTests\\Txn,Path,s,%AppDir%\r\n"
                "value,HKCU,Software\\SetupTests\\Txn\\Sub\\Deep,New,s,x\r\n"
                "[FILE_TYPES]\r\n.setuptesttxn,SetupTestTxn.Document,Txn document,notepad.exe,%AppDir%\\app.txt,0\r\n"
                "[SHORTCUTS]\r\ns," +
                e +
                "\\Menu\\Demo,%AppDir%\\app.txt,,,,1,%AppDir%\r\n"
                "s,%AppDir%\\Menu\\New,%AppDir%\\app.txt,,,,1,%AppDir%\r\n"
                "[INI_FILES]\r\n" +
                e + "\\demo.ini,Settings,Folder,%AppDir%\r\n" + e + "\\demo.ini,Settings,NewKey,1\r\n" + e +
                "\\demo.ini,Paths,Home,%AppDir%\r\n%AppDir%\\own.ini,Own,Key,1\r\n");

        // The folders come first because writeFile does not make the folders it writes into.
        CreateDirectoryW(widen(e).c_str(), nullptr);
        CreateDirectoryW(widen(e + "\\Menu").c_str(), nullptr);
        writeFile(e + "\\old.txt", "the user's old file");
        writeFile(e + "\\newer.txt", "a newer file");
        // The year 2035 makes the file on disk later than the entry, so the mode-3 line keeps it,
        // as the test checks at its end.
        setLastWrite(e + "\\newer.txt", 2035);
        writeFile(e + "\\busy.txt", "in use");
        writeFile(e + "\\shared.dll", "shared before");
        writeFile(e + "\\Menu\\Demo.lnk", "an older shortcut");
        writeFile(e + "\\demo.ini", "[Settings]\r\nFolder=old\r\nKeep=1\r\n");
        // A fixed old stamp on the INI file means an INI write that changed its time would show in
        // the picture.
        setLastWrite(e + "\\demo.ini", 2001);
        writeRegistryText(HKEY_CURRENT_USER, "Software\\SetupTests\\Txn", "Path", "old path");
        writeRegistryText(HKEY_CLASSES_ROOT, "SetupTestTxn.Document", nullptr, "Old type");
        RegistryKey shared;
        // The shared count for shared.dll starts at 3. Installing raises it, and undoing must
        // bring it back to exactly 3.
        RegCreateKeyExW(HKEY_LOCAL_MACHINE, widen(kSharedKey).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        shared.receive(), nullptr);
        const DWORD three = 3;
        RegSetValueExW(shared.get(), widen(e + "\\shared.dll").c_str(), 0, REG_DWORD,
                       reinterpret_cast<const BYTE*>(&three), sizeof three);
        // The journals' folder is there from the first run on.
        CreateDirectoryW(widen(journals()).c_str(), nullptr);
    }

    // The held file is released first, so nothing of the test keeps busy.txt open after it ends.
    void TearDown() override {
        busy.reset();
        RegistryKey shared;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, widen(kSharedKey).c_str(), 0, KEY_ALL_ACCESS, shared.receive()) ==
            ERROR_SUCCESS) {
            // Only this test's value is removed, since the SharedDLLs key also holds counts for
            // other programs.
            RegDeleteValueW(shared.get(), widen(existing() + "\\shared.dll").c_str());
        }
        removeKeys();
    }

    static void removeKeys() {
        SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\SetupTests\\Txn");
        SHDeleteKeyW(HKEY_CLASSES_ROOT, L".setuptesttxn");
        SHDeleteKeyW(HKEY_CLASSES_ROOT, L"SetupTestTxn.Document");
        SHDeleteKeyW(HKEY_LOCAL_MACHINE, widen(kUninstallKey).c_str());
        SHDeleteKeyW(HKEY_LOCAL_MACHINE, widen(kUserDataKey).c_str());
    }

    std::string existing() const { return target / "Existing"; }
    // Under the Windows folder that detectSystemFacts reports. The injected failures are reported
    // against files in it.
    static std::string journals() { return detectSystemFacts().folders.windows + "\\Setup Journals"; }

    // The journals' folder is pictured as well, so a journal left behind by any run shows up as a
    // difference.
    MachinePicture picture() const {
        MachinePicture now;
        now.addFiles(target.path(), {}, MachinePicture::Contents::Seen);
        now.addFiles(journals());
        now.addKey(HKEY_CURRENT_USER, "Software\\SetupTests\\Txn", "HKCU\\Txn");
        now.addKey(HKEY_CLASSES_ROOT, ".setuptesttxn", "HKCR\\.setuptesttxn");
        now.addKey(HKEY_CLASSES_ROOT, "SetupTestTxn.Document", "HKCR\\SetupTestTxn.Document");
        now.addKey(HKEY_LOCAL_MACHINE, kUninstallKey, "HKLM\\Uninstall\\TxnDemo");
        now.addKey(HKEY_LOCAL_MACHINE, kVendorKey, "HKLM\\Vendor");
        now.addKey(HKEY_LOCAL_MACHINE, kSharedKey, "HKLM\\SharedDLLs");
        return now;
    }

    // One installation of the package, the change of that number failing
    // (none: 0); what it reported and what ended it.
    struct Run {
        UndoCount observer;
        // Null when the run ended without a failure.
        std::exception_ptr failure;
        bool undone = false;
        Lines notUndone; // each step's kind and fields
    };
    // The archive's folder is made current for the run because the archive is opened from the
    // current folder by its name. The uninstall log is started before the Installer is built,
    // since the Installer is given that log.
    void install(std::size_t failingChange, Run& run) {
        CurrentFolder inside(current.path());
        SetupContext context(detectSystemFacts(), program.path(), diskReader(program.path()), systemCodec());
        InstallPlan plan = planInstallation(context);
        context.startUninstallLog(plan.uninstallLog);
        Installer installer(std::move(plan), *context.uninstallLog(), run.observer);
        installer.setLinePause(0);
        // The number counts changes from 1, and 0 lets the whole run succeed.
        installer.failAtChange(failingChange);
        installer.run();
        run.failure = installer.failure();
        run.undone = installer.undone();
        // Each step left undone is flattened to "kind|field|field…", so a failed comparison prints
        // it whole.
        for (const UndoStep& step : installer.stepsNotUndone()) {
            std::string text = std::to_string(step.kind);
            for (const std::string& field : step.fields) {
                text += "|" + field;
            }
            run.notUndone.push_back(text);
        }
    }

    TempFolder program;
    TempFolder current;
    TempFolder target;
    CommandRecord registrations;
    PendingMovesGuard pending;
    FileHandle busy;
};

} // namespace

// Whichever change fails, everything before it is undone: the machine is as
// it was, file bytes and times, keys, values, counts and moves at restart.
TEST_F(TransactionTest, AFailureAtAnyChangeLeavesTheMachineAsItWas) {
    // Open without leave to move it: replaced at the next restart.
    busy = FileHandle(CreateFileW(widen(existing() + "\\busy.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr));
    // The handle must be open before the first picture, so that every run meets the same file that
    // cannot be moved.
    ASSERT_TRUE(busy);
    const MachinePicture before = picture();
    // An undone run must also withdraw any move it scheduled for the restart, so the moves list is
    // compared too.
    const std::string movesBefore = pendingMoves();

    std::size_t changes = 0;
    // The first value that gives no failure has gone past the last change. For example, if run 36
    // succeeds, the package has 35 changes. The 200 only bounds the loop.
    for (std::size_t failing = 1; failing < 200; ++failing) {
        SCOPED_TRACE("change " + std::to_string(failing));
        Run run;
        install(failing, run);
        EXPECT_EQ(run.observer.finishes, 1);
        if (!run.failure) {
            changes = failing - 1;
            break;
        }
        // ASSERT stops the loop at the first bad run, so later runs never start from a changed
        // machine.
        ASSERT_TRUE(run.undone);
        ASSERT_EQ(run.notUndone, Lines{});
        try {
            std::rethrow_exception(run.failure);
        } catch (const FileException& e) {
            // The injected failure shows as a disk-full FileException on a file in the journals'
            // folder.
            EXPECT_EQ(e.code, FileException::DiskFull);
            EXPECT_EQ(e.fileName.find(journals()), 0u) << e.fileName;
        }
        // One step undoes each change made before the failing one.
        EXPECT_EQ(run.observer.undoSteps, failing == 1 ? -1 : static_cast<int>(failing - 1));
        EXPECT_EQ(run.observer.undone, failing == 1 ? 0 : static_cast<int>(failing - 1));
        ASSERT_EQ(before.differencesTo(picture()), Lines{});
        ASSERT_EQ(pendingMoves(), movesBefore);
    }
    // Every kind of change was among them, and the run without a failure
    // installed the package and kept no journal.
    EXPECT_GT(changes, 30u);
    // The clean run was the loop's last one and stays installed, so the differences are what the
    // package put in place.
    const Lines installed = before.differencesTo(picture());
    EXPECT_FALSE(installed.empty());
    for (const Lines::value_type& line : installed) {
        EXPECT_EQ(line.find(journals()), std::string::npos) << line;
    }
    // Mode 0 replaced the user's old.txt, mode 3 kept newer.txt, and busy.txt's replacement stays
    // scheduled for the restart.
    EXPECT_EQ(readFile(existing() + "\\old.txt"), "application");
    EXPECT_EQ(readFile(existing() + "\\newer.txt"), "a newer file");
    EXPECT_NE(pendingMoves(), movesBefore);
}
