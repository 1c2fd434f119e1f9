/*
 * Runs the installer thread against real files and the real registry. The script is written into a
 * temporary program folder, the archive into a temporary current folder, and the application goes
 * into a third folder. RecordingProgress is the observer: it starts the installation, polls the
 * thread's handle and gathers the events, step counts and failure the thread reports. The tests
 * trace the full script's file tree, error log, registry entries, after-install command and
 * uninstall log. They then cover a dry run, a script without uninstaller, unreadable archives, an
 * empty script and a stop part way.
 */
#include "setup/engine/InstallerThread.h"
#include "base/failure/FileException.h"
#include "base/records/InstallPlan.h"
#include "base/script/SetupContext.h"
#include "base/system/SystemDetection.h"
#include "base/system/WideText.h"
#include "setup/engine/ContextLoading.h"
#include "setup/engine/InstallObserver.h"
#include "setup/handlers/LogFiles.h"

#include "base/system/UniqueHandle.h"

#include "helpers/CommandRecord.h"
#include "helpers/LogSections.h"
#include "helpers/TempFolder.h"
#include "helpers/TestFiles.h"
#include "helpers/ZipWriter.h"

#include <gtest/gtest.h>

#include <shlwapi.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

using Lines = std::vector<std::string>;

// Every file and folder below a folder, relative to it, in a stable order.
void listTree(const std::string& folder, const std::string& prefix, Lines& entries) {
    // This recurses into each subfolder, adding its entries with the folder's name as prefix.
    WIN32_FIND_DATAW found;
    FindHandle search(FindFirstFileW(widen(folder + "\\*").c_str(), &found));
    // A folder that cannot be listed, such as a missing one, adds nothing, so tree() of a missing
    // folder is empty.
    if (!search) {
        return;
    }
    do {
        std::string name = narrow(found.cFileName);
        if (name == "." || name == "..") {
            continue;
        }
        bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // The trailing backslash marks a folder, so "Docs\" sorts just before "Docs\readme.txt".
        entries.push_back(prefix + name + (isFolder ? "\\" : ""));
        if (isFolder) {
            listTree(folder + "\\" + name, prefix + name + "\\", entries);
        }
    } while (FindNextFileW(search.get(), &found));
}

Lines tree(const std::string& folder) {
    Lines entries;
    listTree(folder, "", entries);
    // The sort is byte-wise, so uppercase names come first: "Docs\", "Menu\", "Shared\" and
    // "System\" all come before "app.txt".
    std::sort(entries.begin(), entries.end());
    return entries;
}

// A stand-in for the progress page: it records what the installer reports,
// on the installer's own thread.
class RecordingProgress : public InstallObserver {
public:
    // Starts the installation and waits until its thread has ended, calling
    // onWait meanwhile.
    bool install(SetupContext& context) {
        // The loop waits 100 ms at a time for up to 60 seconds. Unsigned tick subtraction keeps
        // the elapsed time right across a counter wrap.
        auto installer = startInstallation(context, *this);
        DWORD start = GetTickCount();
        bool ended = false;
        while (!ended && GetTickCount() - start < 60000) {
            ended = WaitForSingleObject(installer->nativeHandle(), 100) == WAIT_OBJECT_0;
            if (onWait) {
                // onWait also runs after the wait that sees the thread end.
                onWait(installer->work());
            }
        }
        if (!ended) {
            // Releasing leaves the installer object alive, so its destructor cannot block on a
            // thread that never ends. The test then fails on the false result.
            installer.release(); // still running: it must not be waited for here
            return false;
        }
        // These are read only after the thread has ended, so nothing is shared with a thread still
        // writing them.
        restartNeeded = installer->work().restartNeeded();
        failure = installer->work().failure();
        return true;
    }

    // The observer calls arrive on the installer's thread.
    void progressRange(int steps) override { events.push_back("range " + std::to_string(steps)); }
    void stepDone() override { ++steps; }
    void showStatus(const std::string& text) override { events.push_back("text:" + text); }
    void undoStarted(int steps) override {
        undoSteps = steps;
        events.push_back("undoing");
    }
    void stepUndone() override { ++stepsUndone; }
    void recordsDone() override { events.push_back("hidden"); }
    void finished() override {
        ++completions;
        events.push_back("done");
    }

    // Called on the test's thread while the installer runs.
    std::function<void(Installer&)> onWait;
    bool restartNeeded = false;
    std::exception_ptr failure;
    std::vector<std::string> events;
    int completions = 0;
    // steps is atomic because onWait reads it on the test's thread while the installer is still
    // counting. The other fields are read only after the thread has ended.
    std::atomic<int> steps{0};
    // A value of -1 means undoStarted never came.
    int undoSteps = -1;
    int stepsUndone = 0;
};

class InstallerThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeFile(program / "English.dat", "[UNINSTALL_DIALOG]\r\nTitle=Remove Demo\r\n");
        // The archive deliberately has no missing.txt, which the full script asks for.
        writeZip(current / "setup.zip", {{"app.txt", "application"},
                                         {"readme.txt", "read me"},
                                         {"shared.txt", "shared"},
                                         {"system.txt", "system"}});
    }

    // A script whose application folder is in the test's folder.
    std::unique_ptr<SetupContext> load(const std::string& sections, const std::string& general = "",
                                       const std::string& setup = "") {
        // The extra general lines must land inside [GENERAL_INFO] and the extra setup lines inside
        // [SETUP_INFO], so their order here matters. The caller's sections come last.
        writeFile(program / "Setup.ini", "[GENERAL_INFO]\r\nProductName=Demo\r\n" + general +
                                             "[SETUP_INFO]\r\nDefaultInstallationPath=" + target / "Demo" + "\r\n" +
                                             setup + sections);
        // The context is built directly from this machine's detected facts and the program folder,
        // not through loadSetupContext.
        return std::make_unique<SetupContext>(detectSystemFacts(), program.path(), diskReader(program.path()),
                                              systemCodec());
    }

    bool install(SetupContext& context) {
        // The archive is looked for in the current folder, so the whole installation runs with
        // current as the working folder.
        CurrentFolder inside(current.path());
        return window.install(context);
    }

    TempFolder program;
    TempFolder current;
    TempFolder target;
    RecordingProgress window;
};

const char* const kFullGeneral = "CompanyName=QuillTest\r\nProductVersion=1.0\r\n";
const char* const kFullSetup = "EnableUninstaller=Yes\r\nAddRemoveProgramsDescription=Demo for tests\r\n";
// The record lines number 11: one folder, three application files, one shared file, one system
// file, two registry lines, a file type, a shortcut and an INI entry. That matches the range and
// the step count the tests expect.
const char* const kFullScript =
    "[RUNAPPS]\r\nRunAfterInstall=yes\r\nAfterInstall=%RecorderPath%,%AppDir%,,1\r\n"
    "[APPLICATION_FOLDERS]\r\n%AppDir%\r\n"
    "[APPLICATION_FILES]\r\n"
    "1,app.txt,%AppDir%\\app.txt,0,0\r\n"
    "2,missing.txt,%AppDir%\\missing.txt\r\n"
    "3,readme.txt,%AppDir%\\Docs\\readme.txt\r\n"
    "[SHARED_FILES]\r\n1,shared.txt,%AppDir%\\Shared\\shared.txt\r\n"
    "[SYSTEM_FILES]\r\n1,system.txt,%AppDir%\\System\\system.txt\r\n"
    "[REGISTRY_ENTRIES]\r\nkey,HKCU,Software\\SetupTests\\Demo\r\n"
    "value,HKCU,Software\\SetupTests\\Demo,Path,s,%AppDir%\r\n"
    "[FILE_TYPES]\r\n.setuptestdemo,SetupTestDemo.Document,Demo document,notepad.exe,%AppDir%\\app.txt,0\r\n"
    "[SHORTCUTS]\r\ns,%AppDir%\\Menu\\Demo,%AppDir%\\app.txt,,,,1,%AppDir%\r\n"
    "[INI_FILES]\r\n%AppDir%\\demo.ini,Settings,Folder,%AppDir%\r\n";

// These are the keys the full script and the uninstaller's registration create.
const char* const kTestKeys[][2] = {
    {"HKCU", "Software\\SetupTests\\Demo"},
    {"HKCR", ".setuptestdemo"},
    {"HKCR", "SetupTestDemo.Document"},
    {"HKLM", "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Demo"},
    {"HKLM", "SOFTWARE\\Quend Software\\Tavrello\\UserData\\QuillTest"},
};

// The keys the full script makes are removed before and after the test, so
// that each run creates them anew.
struct TestKeysGuard {
    TestKeysGuard() { removeAll(); }
    ~TestKeysGuard() { removeAll(); }
    // The root is chosen from the prefix, and any prefix other than HKCU or HKCR means HKLM.
    static void removeAll() {
        for (const auto& key : kTestKeys) {
            HKEY root = std::string(key[0]) == "HKCU"   ? HKEY_CURRENT_USER
                        : std::string(key[0]) == "HKCR" ? HKEY_CLASSES_ROOT
                                                        : HKEY_LOCAL_MACHINE;
            SHDeleteKeyW(root, widen(key[1]).c_str());
        }
    }
};

std::string registryText(HKEY root, const char* path, const char* name) {
    wchar_t value[MAX_PATH] = {};
    // One character is held back and the buffer starts zeroed, so the text read stays
    // null-terminated even when it fills the rest.
    DWORD size = sizeof(value) - sizeof(value[0]);
    RegistryKey key;
    if (RegOpenKeyExW(root, widen(path).c_str(), 0, KEY_READ, key.receive()) != ERROR_SUCCESS) {
        return "<no key>";
    }
    // A null name queries the key's default value.
    const std::wstring wideName = name ? widen(name) : std::wstring();
    LONG result = RegQueryValueExW(key.get(), name ? wideName.c_str() : nullptr, nullptr, nullptr,
                                   reinterpret_cast<BYTE*>(value), &size);
    return result == ERROR_SUCCESS ? narrow(value) : "<no value>";
}

std::optional<DWORD> registryNumber(HKEY root, const char* path, const char* name) {
    // RRF_RT_REG_DWORD accepts only a DWORD value, so a value of another type yields nullopt like
    // a missing one.
    DWORD value = 0, size = sizeof value;
    if (RegGetValueW(root, widen(path).c_str(), widen(name).c_str(), RRF_RT_REG_DWORD, nullptr, &value, &size) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    return value;
}

} // namespace

TEST_F(InstallerThreadTest, InstallsTheScriptInOrderAndReportsOnce) {
    TestKeysGuard keys;
    auto context = load(kFullScript, kFullGeneral, kFullSetup);
    // This fills %RecorderPath% in the [RUNAPPS] line, so the after-install command runs the
    // recorder.
    context->setVariable("RecorderPath", CommandRecord::recorderPath());
    CommandRecord record;
    ASSERT_TRUE(install(*context));

    std::string app = target / "Demo";
    // The uninstall log is written to disk only here, which is why setup.log appears in the tree
    // below.
    saveUninstallLog(*context->uninstallLog());
    EXPECT_EQ(tree(app),
              (Lines{"Docs\\", "Docs\\readme.txt", "Menu\\", "Menu\\Demo.lnk", "Shared\\", "Shared\\shared.txt",
                     "System\\", "System\\system.txt", "app.txt", "demo.ini", "error.log", "setup.log", "setup.own"}));
    // The line whose entry is missing from the archive is the one reported.
    EXPECT_EQ(readFile(app + "\\error.log"), "can't install file:" + app + "\\missing.txt\r\n");
    EXPECT_EQ(readFile(app + "\\app.txt"), "application");
    EXPECT_EQ(readFile(app + "\\Docs\\readme.txt"), "read me");
    EXPECT_EQ(readFile(app + "\\Shared\\shared.txt"), "shared");
    EXPECT_EQ(readFile(app + "\\System\\system.txt"), "system");

    EXPECT_EQ(window.completions, 1);
    // The missing file still counts as a step, so all 11 record lines advance the bar.
    EXPECT_EQ(window.steps, 11);
    EXPECT_EQ(window.events, (Lines{"range 11", "text:", "text:" + app + "\\app.txt", "text:" + app + "\\missing.txt",
                                    "text:" + app + "\\Docs\\readme.txt", "text:" + app + "\\Shared\\shared.txt",
                                    "text:" + app + "\\System\\system.txt", "text:Create registry keys",
                                    "text:Create shortcuts", "text:", "text:", "hidden", "done"}));
    // The command after installation ran, expanded, and was waited for.
    EXPECT_EQ(record.lines(), (Lines{"\"" + CommandRecord::recorderPath() + "\" " + app + "|1"}));
    EXPECT_FALSE(window.restartNeeded);

    const std::string userData = "SOFTWARE\\Quend Software\\Tavrello\\UserData\\QuillTest";
    EXPECT_EQ(registryText(HKEY_CURRENT_USER, "Software\\SetupTests\\Demo", "Path"), app);
    EXPECT_EQ(registryText(HKEY_CLASSES_ROOT, ".setuptestdemo", nullptr), "SetupTestDemo.Document");
    // The Add/Remove Programs entry, as Windows' list of programs and
    // package managers read it.
    const char* entry = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Demo";
    EXPECT_EQ(registryText(HKEY_LOCAL_MACHINE, entry, "DisplayName"), "Demo for tests");
    EXPECT_EQ(registryText(HKEY_LOCAL_MACHINE, entry, "UninstallString"), "\"" + app + "\\uninstall.exe\"");
    EXPECT_EQ(registryText(HKEY_LOCAL_MACHINE, entry, "QuietUninstallString"), "\"" + app + "\\uninstall.exe\" -s");
    EXPECT_EQ(registryText(HKEY_LOCAL_MACHINE, entry, "DisplayVersion"), "1.0");
    EXPECT_EQ(registryText(HKEY_LOCAL_MACHINE, entry, "Publisher"), "QuillTest");
    EXPECT_EQ(registryText(HKEY_LOCAL_MACHINE, entry, "InstallLocation"), app);
    EXPECT_EQ(registryText(HKEY_LOCAL_MACHINE, entry, "DisplayIcon"), app + "\\uninstall.exe,0");
    SYSTEMTIME today;
    GetLocalTime(&today);
    char date[16];
    // The date is eight digits (year, month and day), each zero-padded.
    std::snprintf(date, sizeof date, "%04u%02u%02u", today.wYear, today.wMonth, today.wDay);
    EXPECT_EQ(registryText(HKEY_LOCAL_MACHINE, entry, "InstallDate"), date);
    // The four files installed (the missing one is not) hold 30 bytes.
    EXPECT_EQ(registryNumber(HKEY_LOCAL_MACHINE, entry, "EstimatedSize"), 1u);
    EXPECT_EQ(registryNumber(HKEY_LOCAL_MACHINE, entry, "NoModify"), 1u);
    EXPECT_EQ(registryNumber(HKEY_LOCAL_MACHINE, entry, "NoRepair"), 1u);
    EXPECT_EQ(registryText(HKEY_LOCAL_MACHINE, (userData + "\\Demo\\1.0").c_str(), "AppDir"), app);
    EXPECT_EQ(registryText(HKEY_LOCAL_MACHINE, (userData + "\\Demo\\1.0").c_str(), "InstallerVersion"), "1.5.2");

    std::string expected = "[COMMON]\r\nApplication_Name=Demo\r\nTitle=Remove Demo\r\n";
    // Twelve empty lines follow the title, one for each value of line from 1 to 12.
    for (int line = 1; line < 13; ++line) {
        expected += "\r\n";
    }
    // Within [REGENTRY] each key comes before its parent, such as the version key before the
    // product key before UserData, and likewise Docs before the application folder in [APPDIR].
    expected += "[SHAREDFILES]\r\n" + app + "\\Shared\\shared.txt\r\n" + "[STDFILES]\r\n" + app +
                "\\System\\system.txt\r\n" + "[APPFILES]\r\n" + app + "\\error.log\r\n" + app + "\\Menu\\Demo.lnk\r\n" +
                app + "\\Docs\\readme.txt\r\n" + app + "\\app.txt\r\n" + app + "\\setup.log\r\n" + "[APPFOLDERS]\r\n" +
                app + "\\Menu\r\n" + app + "\\System\r\n" + app + "\\Shared\r\n" + "[APPDIR]\r\n" + app + "\\Docs\r\n" +
                app + "\r\n" + "[REGENTRY]\r\n" + "HKLM," + userData + "\\Demo\\1.0\r\n" + "HKLM," + userData +
                "\\Demo\r\n" + "HKLM," + userData + "\r\n" +
                "HKLM,SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Demo\r\n" +
                "HKCR,SetupTestDemo.Document\\DefaultIcon\r\n" +
                "HKCR,SetupTestDemo.Document\\shell\\open\\command\r\n" + "HKCR,SetupTestDemo.Document\r\n" +
                "HKCR,.setuptestdemo\r\n" + "HKCU,Software\\SetupTests\\Demo\r\n" + "[REGDLLS]\r\n[RUNAPPS]\r\n";
    EXPECT_EQ(readFile(app + "\\setup.log"), expected);
}

TEST_F(InstallerThreadTest, DryRunMovesTheBarAndChangesNothing) {
    TestKeysGuard keys;
    auto context = load(kFullScript, kFullGeneral, kFullSetup);
    context->setVariable("RecorderPath", CommandRecord::recorderPath());
    // The Imitation variable makes this a dry run.
    context->setVariable("Imitation", "Y");
    CommandRecord record;
    DWORD started = GetTickCount();
    ASSERT_TRUE(install(*context));

    // Each of the 11 lines waits kLinePause. The 20 ms of slack allows for the coarse tick
    // counter.
    EXPECT_GE(GetTickCount() - started, 11 * Installer::kLinePause - 20);
    EXPECT_EQ(window.steps, 11);
    EXPECT_EQ(registryText(HKEY_CURRENT_USER, "Software\\SetupTests\\Demo", "Path"), "<no key>");
    EXPECT_EQ(registryText(HKEY_CLASSES_ROOT, ".setuptestdemo", nullptr), "<no key>");
    EXPECT_EQ(window.completions, 1);
    // The application folder was never created.
    EXPECT_FALSE(GetFileAttributesW(widen(target / "Demo").c_str()) != INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(record.lines().size(), 1u); // the command after installation still runs
    saveUninstallLog(*context->uninstallLog());
    EXPECT_FALSE(GetFileAttributesW(widen(target / "Demo\\setup.log").c_str()) != INVALID_FILE_ATTRIBUTES);
}

TEST_F(InstallerThreadTest, WithoutUninstallerOnlyTheApplicationDataIsWritten) {
    TestKeysGuard keys;
    // No record sections are given, and the uninstaller is switched off.
    auto context = load("", kFullGeneral, "EnableUninstaller=No\r\n");
    ASSERT_TRUE(install(*context));
    EXPECT_EQ(registryText(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Demo",
                           "UninstallString"),
              "<no key>");
    EXPECT_EQ(registryText(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quend Software\\Tavrello\\UserData\\QuillTest\\Demo\\1.0",
                           "AppDir"),
              target / "Demo");
}

TEST_F(InstallerThreadTest, AnUnreadableArchiveEndsTheSequenceWithItsFailure) {
    const struct {
        const char* archive; // null: none at all
        int code;
    } cases[] = {
        {nullptr, FileException::NotFound},
        {"no archive", FileException::CannotOpen},
        {"PK\x03\x04 cut short", FileException::CannotOpen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto context = load(kFullScript, kFullGeneral, kFullSetup);
        DeleteFileW(widen(current / "setup.zip").c_str());
        if (c.archive) {
            writeFile(current / "setup.zip", c.archive);
        }
        window.events.clear();
        // install still returns true because the thread ended. The failure is stored for later
        // rather than thrown here.
        ASSERT_TRUE(install(*context));
        // Nothing was carried out, the completion still came once, and the
        // failure waits to be reported.
        EXPECT_EQ(window.events, (Lines{"range 11", "text:", "done"}));
        EXPECT_EQ(window.steps, 0);
        EXPECT_FALSE(GetFileAttributesW(widen(target / "Demo").c_str()) != INVALID_FILE_ATTRIBUTES);
        ASSERT_TRUE(window.failure);
        try {
            std::rethrow_exception(window.failure);
        } catch (const FileException& e) {
            EXPECT_EQ(e.fileName, "setup.zip");
            EXPECT_EQ(e.code, c.code);
        }
    }
}

TEST_F(InstallerThreadTest, ScriptWithoutRecordsStillCompletes) {
    auto context = load("");
    ASSERT_TRUE(install(*context));
    EXPECT_EQ(window.events.front(), "range 0");
    EXPECT_EQ(window.steps, 0);
    EXPECT_EQ(window.completions, 1);
}

TEST_F(InstallerThreadTest, StopRequestSkipsTheRestAndStillCompletes) {
    std::string lines = "[APPLICATION_FILES]\r\n";
    // There are 40 records, so plenty remain when the stop arrives after the third step.
    for (int i = 0; i < 40; ++i) {
        lines += "x,app.txt,%AppDir%\\copy" + std::to_string(i) + ".txt\r\n";
    }
    auto context = load(lines + "[RUNAPPS]\r\nRunAfterInstall=yes\r\nAfterInstall=%RecorderPath%\r\n");
    context->setVariable("RecorderPath", CommandRecord::recorderPath());
    CommandRecord record;
    // This runs on the test's thread after each 100 ms wait and asks for a stop once three steps
    // are done.
    window.onWait = [this](Installer& installer) {
        if (window.steps >= 3) {
            installer.requestStop();
        }
    };
    ASSERT_TRUE(install(*context));

    EXPECT_EQ(window.completions, 1);
    EXPECT_FALSE(window.failure); // a stop is no failure
    // The bound of 10 allows for the steps taken between reaching three and the next poll.
    EXPECT_LT(window.steps, 10);
    // A stopped run skips the command after installation.
    EXPECT_TRUE(record.lines().empty());
    // What was installed is undone, the bar running back, and no log is
    // left of it.
    EXPECT_NE(std::find(window.events.begin(), window.events.end(), "undoing"), window.events.end());
    EXPECT_GT(window.undoSteps, 3);
    // Every undo step that was announced was also reported.
    EXPECT_EQ(window.stepsUndone, window.undoSteps);
    saveUninstallLog(*context->uninstallLog());
    // Even the application folder itself is gone.
    EXPECT_EQ(tree(target.path()), Lines{});
}
