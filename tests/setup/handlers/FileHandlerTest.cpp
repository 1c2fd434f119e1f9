/*
 * Tests FileHandler installing single decoded file and folder lines from an archive in the current
 * folder. Each test checks the files on disk, the uninstall log's sections, the error list,
 * recorded changes, registration tool commands and moves pending for the restart. SetUp writes a
 * zip with text entries, versioned and unversioned module fixtures, an entry stamped at noon on 1
 * June 2010 and a damaged one. It then makes that folder current and builds the handler, which
 * opens the archive in its constructor. The install and makeFolders helpers decode a text line and
 * pass it on. The overwrite mode in a line's fifth field decides, by version or by time, whether
 * an existing target is replaced.
 */
#include "setup/handlers/FileHandler.h"
#include "base/failure/FileException.h"
#include "base/log/ErrorList.h"
#include "base/log/UninstallLog.h"
#include "base/records/InstallPlan.h"
#include "base/system/SystemDetection.h"
#include "base/system/UniqueHandle.h"

#include "base/system/WideText.h"
#include "helpers/CommandRecord.h"
#include "helpers/LogSections.h"
#include "helpers/PendingMoves.h"
#include "helpers/RecordedChanges.h"
#include "helpers/TempFolder.h"
#include "helpers/TestFiles.h"
#include "helpers/WaitUntil.h"
#include "helpers/ZipWriter.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <thread>

namespace {

using Lines = std::vector<std::string>;

// The raw bytes of a module fixture, used both as archive entries and as files already on disk.
std::string moduleBytes(const char* name) {
    return readFile(fixturePath("modules", name));
}

// Midnight of a local date, converted to UTC and packed as one FILETIME count of 100-nanosecond
// ticks.
std::uint64_t ticks(int year, int month, int day) {
    SYSTEMTIME time = {};
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(day);
    FILETIME local, utc;
    SystemTimeToFileTime(&time, &local);
    LocalFileTimeToFileTime(&local, &utc);
    return (static_cast<std::uint64_t>(utc.dwHighDateTime) << 32) | utc.dwLowDateTime;
}

void setLastWrite(const std::string& path, std::uint64_t when) {
    FileHandle file(CreateFileW(widen(path).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    // The 64-bit count is split back into its low and high 32-bit words.
    FILETIME time = {static_cast<DWORD>(when), static_cast<DWORD>(when >> 32)};
    SetFileTime(file.get(), nullptr, nullptr, &time);
}

// An archive in the current folder, an uninstall log, and a file handler.
class FileHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Noon, so an existing file stamped at local noon on the same day has exactly the entry's
        // time.
        const std::uint16_t midday = ZipEntry::dosTime(12, 0, 0);
        writeZip(current / "setup.zip", {
                                            {"app.txt", "new app"},
                                            {"a,b.txt", "comma"},
                                            {"v5.dll", moduleBytes("versioned_5_1_2600.dll")},
                                            {"v1.dll", moduleBytes("versioned_app.exe")},
                                            {"none.dll", moduleBytes("unversioned.dll")},
                                            {"in2010.txt", "from 2010", ZipEntry::dosDate(2010, 6, 1), midday},
                                            {"damaged.txt", "bad", ZipEntry::dosDate(2010, 6, 1), midday, true, true},
                                        });
        // The folder must be current before the handler is built, because the handler opens
        // setup.zip there as it is constructed.
        inside = std::make_unique<CurrentFolder>(current.path());
        files = std::make_unique<FileHandler>(kArchiveName, changes, log, errors,
                                              replacementSettingsFor(detectSystemFacts()), tools);
    }
    // The handler goes first, so the archive it holds is closed before the current folder is given
    // back and the temporary folders are removed.
    void TearDown() override {
        files.reset();
        inside.reset();
    }

    std::string logText() const { return log.text(); }
    Lines errorLines() const { return errors.lines(); }
    bool install(const std::string& line) { return files->install(decodeFileLine(line)); }
    bool makeFolders(const std::string& line) { return files->makeFolders(decodeFolderLine(line)); }

    TempFolder current;
    TempFolder app;
    RecordedChanges changes;
    UninstallLog log{app / "log", "setup.log", false};
    ErrorList errors{app / "log", &log};
    // The first tool is the bundled one beside the test program, and the second is a system path
    // that does not exist. Later tests swap them.
    RegistrationTools tools{testProgramFolder() + "\\Regsvr32.exe", "C:\\does-not-exist\\regsvr32.exe"};
    std::unique_ptr<CurrentFolder> inside;
    std::unique_ptr<FileHandler> files;
};

} // namespace

// A line of three fields has no flags and no mode, and it replaces the target whatever is there.
TEST_F(FileHandlerTest, ThreeFieldsInstallAndReplaceAlways) {
    writeFile(app / "app.txt", "old app");
    EXPECT_TRUE(install("x,app.txt," + app / "app.txt"));
    EXPECT_EQ(readFile(app / "app.txt"), "new app");
    EXPECT_EQ(logSection(logText(), "[APPFILES]").front(), app / "app.txt");
}

// Each rejected line adds one error line and nothing to the log.
TEST_F(FileHandlerTest, LinesThatCannotBeCarriedOutLogNothingAndAreReported) {
    std::string before = logText();
    EXPECT_FALSE(install("x,app.txt"));
    EXPECT_FALSE(install("x,missing.txt," + app / "missing.txt"));
    EXPECT_FALSE(install("x,app.txt,app.txt")); // no folder
    // A name of 260 characters on its own goes past MAX_PATH.
    EXPECT_FALSE(install("x,app.txt," + app / std::string(260, 'l')));
    EXPECT_FALSE(install("x,app.txt,Q:\\Nowhere\\app.txt")); // a drive that does not exist
    // A folder where the file should go is never moved aside, in any mode.
    CreateDirectoryW(widen(app / "Data").c_str(), nullptr);
    writeFile(app / "Data\\kept.txt", "kept");
    // A folder in the target's place stays under mode 0, which always replaces, and under mode 3,
    // which compares times.
    EXPECT_FALSE(install("x,app.txt," + app / "Data,0,0"));
    EXPECT_FALSE(install("x,app.txt," + app / "Data,0,3"));
    EXPECT_EQ(readFile(app / "Data\\kept.txt"), "kept");
    EXPECT_TRUE(changes.of(Change::FileReplaced).empty());
    EXPECT_EQ(logText(), before);
    EXPECT_FALSE(GetFileAttributesW(widen(app / "missing.txt").c_str()) != INVALID_FILE_ATTRIBUTES);
    // A line with no target is reported whole. Every other line is reported by its target.
    EXPECT_EQ(errorLines(), (Lines{"can't install file:x,app.txt", "can't install file:" + app / "missing.txt",
                                   "can't install file:app.txt", "can't install file:" + app / std::string(260, 'l'),
                                   "can't install file:Q:\\Nowhere\\app.txt", "can't install file:" + app / "Data",
                                   "can't install file:" + app / "Data"}));
}

// Of the two folders made, only the innermost, New\Sub, is logged.
TEST_F(FileHandlerTest, OnlyTheTargetsOwnFolderIsLogged) {
    EXPECT_TRUE(install("x,app.txt," + app / "New\\Sub\\f.txt"));
    EXPECT_EQ(readFile(app / "New\\Sub\\f.txt"), "new app");
    EXPECT_EQ(logSection(logText(), "[APPDIR]"), (Lines{app / "New\\Sub"}));

    log.setCategory(FileCategory::System);
    EXPECT_TRUE(install("x,app.txt," + app / "Sys\\f.txt,8"));
    EXPECT_EQ(logSection(logText(), "[APPFOLDERS]"), (Lines{app / "Sys"})); // logged also with flag 8
    EXPECT_TRUE(logSection(logText(), "[STDFILES]").empty());
}

TEST_F(FileHandlerTest, OverwriteModesCompareVersionsAndTimes) {
    // 12 h × 3600 s × 10,000,000 ticks is 432,000,000,000 ticks, which moves midnight to local
    // noon on 1 June 2010, the entry's own time.
    const std::uint64_t in2010 = ticks(2010, 6, 1) + 12ull * 3600 * 10000000;
    const struct {
        const char* what;
        const char* existing; // a test module, or a text
        std::uint64_t existingTime;
        const char* entry;
        int mode;
        bool replaced;
    } cases[] = {
        {"mode 1 newer", "versioned_app.exe", 0, "v5.dll", 1, true},
        {"mode 1 same", "versioned_5_1_2600.dll", 0, "v5.dll", 1, true},
        {"mode 1 older", "versioned_5_1_2600.dll", 0, "v1.dll", 1, false},
        {"mode 2 same", "versioned_5_1_2600.dll", 0, "v5.dll", 2, false},
        {"mode 2 newer", "versioned_app.exe", 0, "v5.dll", 2, true},
        {"mode 1 new file unversioned", "versioned_app.exe", 0, "none.dll", 1, false},
        {"mode 3 same time", "text", in2010, "in2010.txt", 3, true},
        {"mode 4 same time", "text", in2010, "in2010.txt", 4, false},
        {"mode 4 later", "text", ticks(2009, 1, 1), "in2010.txt", 4, true},
        {"mode 3 earlier", "text", ticks(2011, 1, 1), "in2010.txt", 3, false},
        {"mode 9 never", "text", 0, "in2010.txt", 9, false},
        {"mode -1 never", "text", 0, "in2010.txt", -1, false},
    };
    // By the cases below, mode 1 replaces an equal or older version and mode 2 only an older one.
    // An unversioned entry does not replace a versioned file. Mode 3 replaces a file no later than
    // the entry and mode 4 only an earlier one. Modes 9 and -1 never replace.
    int n = 0;
    for (const auto& c : cases) {
        // Every case gets its own target, so one result cannot affect the next.
        std::string target = app / ("target" + std::to_string(n++) + ".dll");
        // Old modules carry a tail of their own, so that a replacement by the
        // same module still shows.
        std::string old = std::string(c.existing) == "text" ? "old text" : moduleBytes(c.existing) + "old";
        writeFile(target, old);
        if (c.existingTime) {
            setLastWrite(target, c.existingTime);
        }
        // The fields are entry, target, flags 0 and the case's mode.
        std::string line = std::string("x,") + c.entry + "," + target + ",0," + std::to_string(c.mode);
        EXPECT_TRUE(install(line)) << c.what;
        EXPECT_EQ(readFile(target) != old, c.replaced) << c.what;
        // Kept or replaced, the line counts as installed.
        EXPECT_EQ(logSection(logText(), "[APPFILES]").front(), target) << c.what;
    }
}

TEST_F(FileHandlerTest, Mode5FallsBackToTheTimeWhenTheVersionIsOlder) {
    // The new file is older by version (1.2.3.4 against 5.1.2600.0) but its
    // time stamp, 2002, is later than the one on disk.
    std::string target = app / "lib.dll";
    writeFile(target, moduleBytes("versioned_5_1_2600.dll"));
    setLastWrite(target, ticks(1999, 1, 1));
    EXPECT_TRUE(install("x,v1.dll," + target + ",0,5"));
    EXPECT_EQ(readFile(target), moduleBytes("versioned_app.exe"));

    writeFile(target, moduleBytes("versioned_5_1_2600.dll"));
    // With the file on disk stamped 2020, later than the entry, mode 6 keeps it.
    setLastWrite(target, ticks(2020, 1, 1));
    EXPECT_TRUE(install("x,v1.dll," + target + ",0,6"));
    EXPECT_EQ(readFile(target), moduleBytes("versioned_5_1_2600.dll"));
}

TEST_F(FileHandlerTest, LockedTargetRaisesTheRestartFlag) {
    PendingMovesGuard pending;
    std::string target = app / "busy.dll";
    writeFile(target, "old");
    // A 1999 stamp against the entry's 2010 makes mode 3 want to replace it.
    setLastWrite(target, ticks(1999, 1, 1));
    // Readable, so that its time can be compared, but neither writable nor
    // movable.
    FileHandle locked(
        CreateFileW(widen(target).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_FALSE(files->restartNeeded());
    EXPECT_TRUE(install("x,in2010.txt," + target + ",0,3"));
    locked.reset();
    // The install still succeeds and logs the target, but the replacement is only scheduled, so a
    // restart is flagged.
    EXPECT_TRUE(files->restartNeeded());
    EXPECT_EQ(readFile(target), "old");
    EXPECT_EQ(logSection(logText(), "[APPFILES]").front(), target);
    // The extracted file waits for the restart to be moved into place.
    std::string moves = pendingMoves();
    std::string::size_type separator = moves.find('|');
    ASSERT_NE(separator, std::string::npos);
    std::string waiting = moves.substr(0, separator);
    if (waiting.compare(0, 4, "\\??\\") == 0) {
        waiting = waiting.substr(4);
    }
    EXPECT_EQ(readFile(waiting), "from 2010");
    // It waits in the target's own folder, not in a folder other users can write.
    EXPECT_EQ(waiting.substr(0, waiting.rfind('\\')), app.path());
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(FileHandlerTest, ModeAlwaysReplacesALockedTargetAtTheNextRestartToo) {
    PendingMovesGuard pending;
    std::string target = app / "busy.exe";
    writeFile(target, "old");
    FileHandle locked(
        CreateFileW(widen(target).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    // Mode 0 schedules the same move at the restart for a locked target.
    EXPECT_TRUE(install("x,app.txt," + target + ",0,0"));
    locked.reset();
    EXPECT_TRUE(files->restartNeeded());
    EXPECT_EQ(readFile(target), "old");
    EXPECT_NE(pendingMoves().find("busy.exe"), std::string::npos) << pendingMoves();
    EXPECT_EQ(logSection(logText(), "[APPFILES]").front(), target);
}

TEST_F(FileHandlerTest, NewFilesAreWrittenBesideTheTargetNotInTheTemporaryFolder) {
    // A temporary folder that cannot be used: nothing may depend on it.
    wchar_t saved[MAX_PATH] = {};
    // TMP and TEMP both point at a folder that does not exist. The saved TMP value is written back
    // to both afterwards.
    GetEnvironmentVariableW(L"TMP", saved, MAX_PATH);
    SetEnvironmentVariableW(L"TMP", widen(app / "no such folder").c_str());
    SetEnvironmentVariableW(L"TEMP", widen(app / "no such folder").c_str());
    std::string target = app / "compared.txt";
    writeFile(target, "old");
    setLastWrite(target, ticks(1999, 1, 1));
    bool installed = install("x,in2010.txt," + target + ",0,3");
    SetEnvironmentVariableW(L"TMP", saved);
    SetEnvironmentVariableW(L"TEMP", saved);
    EXPECT_TRUE(installed);
    EXPECT_EQ(readFile(target), "from 2010");

    // Nothing is left beside it, whether the new file replaced the target or not.
    setLastWrite(target, ticks(2020, 1, 1));
    EXPECT_TRUE(install("x,in2010.txt," + target + ",0,3"));
    WIN32_FIND_DATAW found;
    FindHandle leftover(FindFirstFileW(widen(app / "~stp*").c_str(), &found));
    EXPECT_FALSE(leftover) << found.cFileName;
}

TEST_F(FileHandlerTest, ReadOnlyTargetIsReplaced) {
    for (int mode : {0, 3}) {
        std::string target = app / ("ro" + std::to_string(mode) + ".txt");
        writeFile(target, "old");
        setLastWrite(target, ticks(1999, 1, 1));
        // The read-only attribute must not stop the replacement under either mode, and it is
        // cleared on the new file.
        SetFileAttributesW(widen(target).c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
        EXPECT_TRUE(install("x,in2010.txt," + target + ",0," + std::to_string(mode)));
        EXPECT_EQ(readFile(target), "from 2010") << mode;
        EXPECT_FALSE(GetFileAttributesW(widen(target).c_str()) & FILE_ATTRIBUTE_READONLY) << mode;
    }
}

TEST_F(FileHandlerTest, DamagedEntryKeepsTheTargetAndLogsNothing) {
    writeFile(app / "keep.txt", "precious");
    EXPECT_FALSE(install("x,damaged.txt," + app / "keep.txt"));
    EXPECT_FALSE(install("x,damaged.txt," + app / "keep.txt,0,3"));
    EXPECT_EQ(readFile(app / "keep.txt"), "precious");
    // [APPFILES] holds only the log file's own path, so neither damaged line was logged.
    EXPECT_EQ(logSection(logText(), "[APPFILES]"), (Lines{log.path()}));
    EXPECT_EQ(errorLines(),
              (Lines{"can't install file:" + app / "keep.txt", "can't install file:" + app / "keep.txt"}));
}

TEST_F(FileHandlerTest, EscapedCommasBelongToTheField) {
    // &comma; becomes a comma in both the entry name and the target.
    EXPECT_TRUE(install("x,a&comma;b.txt," + app / "a&comma;b.txt"));
    EXPECT_EQ(readFile(app / "a,b.txt"), "comma");
}

TEST_F(FileHandlerTest, FlagsRegisterCountAndHide) {
    CommandRecord record;
    // The registration tool is the stand-in beside the test program.
    std::string target = app / "with space\\ctl.ocx";
    // Flag 2 runs the tool silently, with the path quoted because it contains a space. Each record
    // line ends with the tool's exit code after "|".
    EXPECT_TRUE(install("x,v5.dll," + target + ",2"));
    EXPECT_TRUE(install("x,v5.dll," + app / "hidden.ocx,10"));
    EXPECT_EQ(record.lines(),
              (Lines{"\"" + testProgramFolder() + "\\Regsvr32.exe\" /s \"" + target + "\"|0",
                     "\"" + testProgramFolder() + "\\Regsvr32.exe\" /s \"" + app / "hidden.ocx" + "\"|0"}));
    EXPECT_TRUE(errorLines().empty());
    // hidden.ocx, with flag 10, is registered too but does not appear in [REGDLLS].
    EXPECT_EQ(logSection(logText(), "[REGDLLS]"), (Lines{target}));
    EXPECT_EQ(logSection(logText(), "[APPFILES]").front(), target);

    const char* sharedKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
    RegistryKey key;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, widen(sharedKey).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              key.receive(), nullptr),
              ERROR_SUCCESS);
    std::string shared = app / "shared.dll";
    // Flag 4 raises the shared count on each install even under mode 9, which never replaces: two
    // installs give 2.
    EXPECT_TRUE(install("x,v5.dll," + shared + ",4,9"));
    EXPECT_TRUE(install("x,v5.dll," + shared + ",4,9"));
    DWORD count = 0, size = sizeof(count);
    RegQueryValueExW(key.get(), widen(shared).c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&count), &size);
    // The value is deleted before the check, so it goes even when the check fails.
    RegDeleteValueW(key.get(), widen(shared).c_str());
    EXPECT_EQ(count, 2u);
}

TEST_F(FileHandlerTest, FolderLinesLogEveryLevelTheyCreate) {
    // The trailing backslash and the second field are ignored. Levels are logged deepest first:
    // Prog\App, then Prog.
    EXPECT_TRUE(makeFolders(app / "Prog\\App\\,ignored"));
    EXPECT_EQ(logSection(logText(), "[APPDIR]"), (Lines{app / "Prog\\App", app / "Prog"}));
    // A folder that already exists returns false.
    EXPECT_FALSE(makeFolders(app / "Prog\\App"));
    EXPECT_TRUE(makeFolders(app / "Prog\\A&comma;B"));
    EXPECT_EQ(logSection(logText(), "[APPDIR]").front(), app / "Prog\\A,B");
    EXPECT_FALSE(makeFolders(app / std::string(260, 'f')));
}

TEST_F(FileHandlerTest, ComponentsThatCannotBeRegisteredAreReported) {
    std::string target = app / "ctl.ocx";
    {
        // The recorder ends with exit code 1 when it has no file to record in.
        EXPECT_TRUE(install("x,v5.dll," + target + ",2"));
        // No CommandRecord is active, so the tool ends with exit code 1 and the component is
        // reported.
        EXPECT_EQ(errorLines(), (Lines{"can't register component:" + target}));
    }
    CommandRecord record;
    // The bundled tool is missing, so the system's tool runs instead. When that one is missing
    // too, a second error is added.
    tools.bundled = app / "no Regsvr32.exe here";
    tools.system = testProgramFolder() + "\\Regsvr32.exe";
    files = std::make_unique<FileHandler>(kArchiveName, changes, log, errors, ReplacementSettings(), tools);
    EXPECT_TRUE(install("x,v5.dll," + target + ",2"));
    EXPECT_EQ(record.lines().size(), 1u); // the system's tool when the package ships none
    tools.system = app / "missing\\regsvr32.exe";
    files = std::make_unique<FileHandler>(kArchiveName, changes, log, errors, ReplacementSettings(), tools);
    EXPECT_TRUE(install("x,v5.dll," + target + ",2"));
    EXPECT_EQ(errorLines().size(), 2u);
    EXPECT_EQ(errorLines().back(), "can't register component:" + target);
    // After three registrations, [REGDLLS] still holds the target only once.
    EXPECT_EQ(logSection(logText(), "[REGDLLS]"), (Lines{target}));
}

TEST_F(FileHandlerTest, AStopEndsTheWaitForARegistrationToolThatDoesNotReturn) {
    CommandRecord record;
    // The tool waits 8,000 ms. The stop must cut the wait well before that, within 4,000 ms of the
    // start.
    record.setDelay(8000); // far longer than the wait may take
    KernelHandle stop(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    files->setStopEvent(stop.get());
    DWORD started = GetTickCount();
    // The stop comes once the file is in place, and the tool runs.
    const std::string component = app / "slow.ocx";
    // The stop is signalled only once the file exists, so it lands while the handler is waiting on
    // the tool, not during the extraction.
    std::thread stopper([&stop, component] {
        waitUntil([&] { return GetFileAttributesW(widen(component).c_str()) != INVALID_FILE_ATTRIBUTES; }, 4000);
        SetEvent(stop.get());
    });
    EXPECT_TRUE(install("x,v5.dll," + component + ",2"));
    stopper.join();
    // Unsigned subtraction of tick counts stays right even when GetTickCount wraps around.
    EXPECT_LT(GetTickCount() - started, 4000u);
    EXPECT_EQ(errorLines(), (Lines{"can't register component:" + app / "slow.ocx"}));
}

// Building the handler in a folder with no setup.zip throws NotFound, naming the archive as given.
TEST(FileHandler, MissingArchiveIsFileNotFound) {
    TempFolder current;
    CurrentFolder inside(current.path());
    UninstallLog log("", "setup.log", true);
    try {
        ErrorList errors("", nullptr);
        RecordedChanges changes;
        FileHandler files(kArchiveName, changes, log, errors, ReplacementSettings(), {});
        FAIL() << "no exception";
    } catch (const FileException& e) {
        EXPECT_EQ(e.fileName, "setup.zip");
        EXPECT_EQ(e.code, FileException::NotFound);
    }
}

// A setup.zip that is not an archive throws CannotOpen from the constructor.
TEST(FileHandler, UnreadableArchiveCannotBeOpened) {
    TempFolder current;
    CurrentFolder inside(current.path());
    writeFile(current / "setup.zip", "not an archive");
    UninstallLog log("", "setup.log", true);
    ErrorList errors("", nullptr);
    try {
        RecordedChanges changes;
        FileHandler files(kArchiveName, changes, log, errors, ReplacementSettings(), {});
        FAIL() << "no exception";
    } catch (const FileException& e) {
        EXPECT_EQ(e.fileName, "setup.zip");
        EXPECT_EQ(e.code, FileException::CannotOpen);
    }
}
