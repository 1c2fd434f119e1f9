/*
 * Runs the uninstaller against installations and logs built to test what it refuses to do. The
 * fixture writes logs through UninstallLog, splits reports into lines and deletes the products'
 * registry keys afterwards. The tests cover a file in use left to a pending move at restart, a log
 * naming paths and keys outside the installation, a damaged or absent log, and an installation
 * whose folder or log ordinary users may change. Each test compares exit codes, files, keys,
 * pending moves or a picture of the machine with what the uninstaller must leave.
 */
#include "base/log/UninstallLog.h"
#include "base/system/FolderSecurity.h"
#include "base/system/SystemDetection.h"
#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"
#include "helpers/AccessLists.h"
#include "helpers/MachinePicture.h"
#include "helpers/PendingMoves.h"
#include "helpers/ProcessFamily.h"
#include "helpers/UninstallRun.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class SafetyTest : public UninstallRunTest {
protected:
    // The keys of both products and the data key go even when a test fails midway, so the next run
    // finds none of them.
    void TearDown() override {
        SHDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Demo InUse");
        SHDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Demo Guarded");
        SHDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Quend Software\\Tavrello\\UserData\\SetupTests");
        UninstallRunTest::TearDown();
    }

    // A log of the files and folders given, beside the uninstaller and the
    // log itself.
    static std::string logOf(const std::string& folder, const std::vector<std::string>& files,
                             const std::vector<std::string>& folders, const std::vector<std::string>& keys,
                             const std::vector<std::string>& components = {}) {
        UninstallLogStart start;
        start.applicationFolder = folder;
        start.commonLines = {"Application_Name=Demo Safety"};
        UninstallLog log(start);
        // The application folder is logged as a created folder and the uninstaller as an installed
        // file. The given files follow, then the folders under the shortcut category, then the
        // keys and the registered components, in that order.
        log.addEntryIn(FileCategory::Application, CreatedFolder, folder);
        log.addEntryIn(FileCategory::Application, InstalledFile, folder + "\\uninstall.exe");
        for (const std::string& file : files) {
            log.addEntryIn(FileCategory::Application, InstalledFile, file);
        }
        for (const std::string& added : folders) {
            log.addEntryIn(FileCategory::ShortcutFile, CreatedFolder, added);
        }
        for (const std::string& key : keys) {
            log.addEntry(RegistryKeyEntry, key);
        }
        for (const std::string& component : components) {
            log.addEntry(RegisteredComponent, component);
        }
        return log.text();
    }

    // Splits on CRLF and keeps only the pieces a CRLF ends: "a\r\nb\r\nc" gives {"a", "b"}, and
    // text without any CRLF gives an empty vector.
    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> all;
        std::string::size_type start = 0, end;
        while ((end = text.find("\r\n", start)) != std::string::npos) {
            all.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        return all;
    }
};

// A folder that cannot be searched, a missing one included, counts as not empty; any entry other
// than . and .. also makes it not empty.
bool isEmptyFolder(const std::string& folder) {
    WIN32_FIND_DATAW found;
    FindHandle search(FindFirstFileW(widen(folder + "\\*").c_str(), &found));
    if (!search) {
        return false;
    }
    do {
        if (narrow(found.cFileName) != "." && narrow(found.cFileName) != "..") {
            return false;
        }
    } while (FindNextFileW(search.get(), &found));
    return true;
}

} // namespace

TEST_F(SafetyTest, AFileInUseGoesAtTheRestartWithItsFolderAndTheUserIsAsked) {
    const struct {
        const char* what;
        std::string arguments;
    } cases[] = {{"asked", ""}, {"silent", "-s"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = target / "InUse";
        install(productScript("Demo InUse", folder,
                              "[APPLICATION_FOLDERS]\r\n%AppDir%\r\n"
                              "[APPLICATION_FILES]\r\n1,app.txt,%AppDir%\\app.txt,0,0\r\n"
                              "2,uninstall.exe,%AppDir%\\uninstall.exe,0,5\r\n"));
        const std::string file = folder + "\\app.txt";
        {
            // Open as a running program keeps its file: it may be read, but
            // not deleted.
            FileHandle held(
                CreateFileW(widen(file).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
            ASSERT_TRUE(held);
            startUninstaller(folder, c.arguments);
            // Without -s the uninstaller asks three times: whether to remove, then that removal
            // finished, then whether to restart now. The last is declined, so the run ends without
            // a restart.
            if (c.arguments.empty()) {
                EXPECT_TRUE(clickButton(waitForUninstallDialog("Uninstall Demo InUse"), "&Yes"));
                EXPECT_TRUE(clickButton(
                    waitForUninstallBox("Uninstall Demo InUse", "Demo InUse was removed from your computer."), "OK"));
                HWND restart =
                    waitForUninstallBox("Uninstall Demo InUse", "Windows must be restarted to finish removing "
                                                                "Demo InUse. Do you want to restart now?");
                ASSERT_NE(restart, nullptr);
                EXPECT_TRUE(clickButton(restart, "&No"));
            }
            // Both runs end with 4; the handle is closed only after the uninstaller has exited.
            EXPECT_EQ(uninstallerExitCode(), 4u);
        }
        // The file, then the folder that holds nothing else.
        const std::string moves = pendingMoves();
        // Searching with the bar that follows each path keeps the folder's own entry apart from
        // the file's, whose path starts with the folder.
        std::string::size_type fileMove = moves.find(file + "|");
        std::string::size_type folderMove = moves.find(folder + "|");
        EXPECT_NE(fileMove, std::string::npos) << moves;
        EXPECT_NE(folderMove, std::string::npos) << moves;
        // The file must be moved before the folder, which can go only once it is empty.
        EXPECT_LT(fileMove, folderMove) << moves;
        // The held file stays until the restart, while setup.log and uninstall.exe, not held open,
        // are already gone.
        EXPECT_TRUE(exists(file));
        EXPECT_FALSE(exists(folder + "\\setup.log"));
        EXPECT_FALSE(exists(folder + "\\uninstall.exe"));
        // The next case installs into the same folder.
        removeTree(folder);
    }
}

TEST_F(SafetyTest, AHostileLogTouchesNothingOutsideItsOwnInstallation) {
    const std::string folder = target / "Hostile";
    const std::string outside = target / "outside.txt";
    writeFile(outside, "not the installation's");
    const std::string startUp = shellFolderPath(CSIDL_STARTUP);
    const std::string adminTools = shellFolderPath(CSIDL_ADMINTOOLS);
    const std::string programs = shellFolderPath(CSIDL_PROGRAMS);
    // Empty: nothing but the protection keeps them.
    ASSERT_TRUE(isEmptyFolder(startUp)) << startUp;
    ASSERT_TRUE(isEmptyFolder(adminTools)) << adminTools;
    TestKey own(HKEY_CURRENT_USER, "Software\\SetupTests Hostile");
    TestKey emptyNeighbour(HKEY_CURRENT_USER, "Software\\SetupTests Neighbour");

    // Relative paths, dot segments that step out or stay in, drive roots, and names rooted without
    // a drive or relative to one: each must be kept and reported.
    const std::vector<std::string> refused = {"..\\outside.txt",       "outside.txt",  folder + "\\..\\outside.txt",
                                              folder + "\\.\\own.txt", "C:\\",         "C:",
                                              "\\outside.txt",         "C:outside.txt"};
    std::vector<std::string> files = refused;
    files.push_back(windowsFolder()); // a folder named as a file
    files.push_back(folder + "\\own.txt");
    // Folders the log claims to have created: system and shell folders, the installation's parent
    // through .., and a relative name.
    const std::vector<std::string> folders = {"C:\\",     windowsFolder(), programs, startUp,
                                              adminTools, folder + "\\..", "Outside"};
    // Key entries with no path, the bare root, no comma, an unknown or empty root key, the root of
    // the user's software keys, and the one key the installation really owns.
    const std::vector<std::string> keys = {"HKLM,",
                                           "HKCU,\\",
                                           "HKCU",
                                           "HKXX,Software\\SetupTests Neighbour",
                                           ",Software\\SetupTests Neighbour",
                                           "HKCU,Software",
                                           "HKCU,Software\\SetupTests Hostile"};
    writeInstallation(folder, logOf(folder, files, folders, keys, {"..\\outside.txt"}));
    writeFile(folder + "\\own.txt", "the installation's");

    startUninstaller(folder, "-s -l \"" + (target / "report.txt") + "\"");
    // The run ends with 3 here, where entries were kept while the rest was removed.
    EXPECT_EQ(uninstallerExitCode(), 3u);

    EXPECT_EQ(readFile(outside), "not the installation's");
    for (const std::string& kept : {windowsFolder(), programs, startUp, adminTools}) {
        EXPECT_TRUE(exists(kept)) << kept;
    }
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, "Software\\SetupTests Neighbour"));
    // What is the installation's own went.
    EXPECT_FALSE(exists(folder));
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, "Software\\SetupTests Hostile"));

    const std::vector<std::string> report = lines(readFile(target / "report.txt"));
    std::vector<std::string> left;
    for (const std::string& line : report) {
        // Only report lines starting with "left" are compared; the lines of what was removed are
        // not checked here.
        if (line.compare(0, 4, "left") == 0) {
            left.push_back(line);
        }
    }
    // Every entry that was refused is named as kept: the folder named as a
    // file lies outside the installation, and the root of the user's
    // programs' keys is no log's to remove.
    std::vector<std::string> expected = {"left (kept): ..\\outside.txt", // the component
                                         "left (kept): " + windowsFolder()};
    for (const std::string& file : refused) {
        expected.push_back("left (kept): " + file);
    }
    for (const std::string& added : folders) {
        expected.push_back("left (kept): " + added);
    }
    for (const std::string& key : keys) {
        if (key != "HKCU,Software\\SetupTests Hostile") {
            expected.push_back("left (kept): " + key);
        }
    }
    // Sorting both sides makes the comparison ignore the order of the report.
    std::sort(left.begin(), left.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
}

TEST_F(SafetyTest, ADamagedOrMissingLogChangesNothingAtAll) {
    const std::string folder = target / "Damaged";
    std::string good = logOf(folder, {folder + "\\own.txt"}, {}, {"HKCU,Software\\SetupTests Damaged"});
    std::string damaged = good;
    // Removes the [REGDLLS] header and its CRLF, 9 characters plus 2, from a log that is otherwise
    // whole.
    damaged.erase(damaged.find("[REGDLLS]\r\n"), 11);
    const struct {
        const char* what;
        std::string log; // none: no setup.log at all
        std::string arguments;
    } cases[] = {
        {"a header missing, silent", damaged, "-s"},
        {"a header missing", damaged, ""},
        {"no log, silent", "", "-s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestKey key(HKEY_CURRENT_USER, "Software\\SetupTests Damaged");
        writeInstallation(folder, c.log);
        // An empty log stands for none: whatever setup.log writeInstallation left is deleted.
        if (c.log.empty()) {
            DeleteFileW(widen(folder + "\\setup.log").c_str());
        }
        writeFile(folder + "\\own.txt", "own");
        startUninstaller(folder, c.arguments);
        // Only the asked run shows a box naming the log; the silent runs show nothing and must end
        // with the same code.
        if (c.arguments.empty()) {
            HWND box = waitForUninstallBox("Uninstall", "The uninstall log " + folder +
                                                            "\\setup.log is missing or is not a log of this setup. "
                                                            "Nothing was removed.");
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(clickButton(box, "OK"));
        }
        // 2 in every case, with own.txt, the uninstaller and the key all still there.
        EXPECT_EQ(uninstallerExitCode(), 2u);
        EXPECT_TRUE(exists(folder + "\\own.txt"));
        EXPECT_TRUE(exists(folder + "\\uninstall.exe"));
        EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, "Software\\SetupTests Damaged"));
        // Not even the working copy was made.
        EXPECT_TRUE(isEmptyFolder(temporaryFolder()));
        removeTree(folder);
    }
}

TEST_F(SafetyTest, AnInstallationWhereUsersMayWriteIsProtectedAndALogTheyMayChangeIsRefused) {
    // A folder every user may write to, as the root of a drive is.
    const std::string open = target / "Open";
    ASSERT_TRUE(CreateDirectoryW(widen(open).c_str(), nullptr));
    ASSERT_TRUE(openToEverybody(open));
    const std::string folder = open + "\\Guarded";
    install(productScript("Demo Guarded", folder,
                          "[APPLICATION_FOLDERS]\r\n%AppDir%\r\n%AppDir%\\Data\r\n"
                          "[APPLICATION_FILES]\r\n1,app.txt,%AppDir%\\Data\\app.txt,0,0\r\n"
                          "2,uninstall.exe,%AppDir%\\uninstall.exe,0,5\r\n"));
    // The folder setup made there lets nobody else change it or what it holds.
    for (const std::string& path :
         {folder, folder + "\\setup.log", folder + "\\uninstall.exe", folder + "\\Data", folder + "\\Data\\app.txt"}) {
        SCOPED_TRACE(path);
        // Setup must have closed each path it made to users other than administrators, even inside
        // a folder open to all.
        EXPECT_FALSE(othersCanChangePath(path));
    }
    // It was given a list of its own (Wine shows none for everybody then).
    EXPECT_FALSE(listsEverybody(folder));

    // Wine passes the entries of the folder above on to any list a folder is
    // given later: closed first, the parent lets the folder be closed again
    // below. The uninstaller weighs the installation's folder alone.
    ASSERT_TRUE(closeToOthers(open));

    // Pictures the open folder's files, the temporary folder and the product's uninstall key, so a
    // refused run can be shown to change none of them.
    auto picture = [&] {
        MachinePicture picture;
        picture.addFiles(open);
        picture.addFiles(temporaryFolder());
        picture.addKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Demo Guarded",
                       "Uninstall");
        return picture;
    };
    // Once others may change the folder, the log or the record of what the
    // product made, nothing is removed, and no working copy is made.
    const struct {
        // Each case opens one path to everybody: the folder, the log, or setup.own beside it.
        std::string changeable;
        std::string arguments;
    } cases[] = {
        {folder, "-s"},
        {folder + "\\setup.log", ""},
        {folder + "\\setup.own", "-s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.changeable);
        // The picture is taken after the path is opened, so opening it does not count as a change.
        ASSERT_TRUE(openToEverybody(c.changeable));
        const MachinePicture before = picture();
        startUninstaller(folder, c.arguments);
        if (c.arguments.empty()) {
            HWND box = waitForUninstallBox("Uninstall", "Users who are not administrators can change " + c.changeable +
                                                            ", so the uninstall log cannot be trusted. Nothing was "
                                                            "removed. Let only administrators change the "
                                                            "installation's folder and its uninstall log, then start "
                                                            "the uninstaller again.");
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(clickButton(box, "OK"));
        }
        // 5 in every case, with the picture unchanged, so nothing was removed and no working copy
        // appeared in the temporary folder.
        EXPECT_EQ(uninstallerExitCode(), 5u);
        EXPECT_EQ(before.differencesTo(picture()), std::vector<std::string>{});
        // Closed again before the next case, so each run finds only one path open.
        ASSERT_TRUE(closeToOthers(c.changeable));
    }

    // Closed again, the installation goes, quietly: no window at all, the
    // progress window neither. The working copy ran from a folder of its own
    // that nobody else may change either.
    startUninstaller(folder, "-q");
    // With -q a dialog titled like the progress window appearing within 3000 ms fails the test.
    HWND progress = waitForFamilyWindow(uninstaller->processId(), "#32770", "Uninstall Demo Guarded", 3000);
    EXPECT_EQ(progress, nullptr);
    EXPECT_EQ(uninstallerExitCode(), 0u);
    EXPECT_FALSE(exists(folder));
    EXPECT_FALSE(
        keyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Demo Guarded"));
    WIN32_FIND_DATAW found;
    // The working copy's folder name starts with uninstall- in the temporary folder; the first
    // match is the one checked.
    FindHandle copies(FindFirstFileW(widen(temporaryFolder() + "\\uninstall-*").c_str(), &found));
    ASSERT_TRUE(copies);
    const std::string copyFolder = temporaryFolder() + "\\" + narrow(found.cFileName);
    EXPECT_FALSE(listsEverybody(copyFolder));
    EXPECT_FALSE(othersCanChangePath(copyFolder));
}
