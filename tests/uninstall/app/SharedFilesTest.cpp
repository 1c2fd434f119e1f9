/*
 * Checks how the uninstaller treats a file that several products share, using real installs and
 * uninstalls run through the UninstallRunTest base. Each install raises the file's shared count,
 * an uninstall that is not the last only lowers it, and the last one asks whether to remove the
 * file. Products come either from scripts (installProduct) or from a hand-written log whose counts
 * are preset to 1 (twoSharedFiles), and waitForSharedQuestion finds each per-file question box by
 * its exact text. TearDown clears the counts, both uninstall keys and the application-data key
 * both products write, so every test and table case starts from the same registry.
 */
#include "base/log/UninstallLog.h"
#include "base/system/WideText.h"
#include "helpers/UninstallRun.h"
#include "uninstall/app/UninstallResourceIds.h"
#include "uninstall/removal/SharedCounts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SharedFilesTest : public UninstallRunTest {
protected:
    void TearDown() override {
        // Both files' counts are cleared even when a test used only one, so a failed run cannot
        // leave a count that changes what the next uninstaller asks.
        for (const std::string& file : {sharedFile("one.txt"), sharedFile("two.txt")}) {
            SharedCounts().removeCount(file);
        }
        for (const char* product : {"Share One", "Share Two"}) {
            SHDeleteKeyW(
                HKEY_LOCAL_MACHINE,
                widen(std::string("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") + product).c_str());
        }
        // Both products record themselves under this one key, and the first test expects it to
        // survive the first uninstall, so it has to be removed here.
        SHDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Quend Software\\Tavrello\\UserData\\SetupTests");
        UninstallRunTest::TearDown();
    }

    // Every shared file lives in target\Shared, outside both products' folders; the tests create
    // that folder themselves because no script lists it among its folders.
    std::string sharedFile(const std::string& name) const { return target / ("Shared\\" + name); }

    // A product with its own folder and the shared file that both install.
    void installProduct(const std::string& product, const std::string& folder) {
        // Each install of this script adds one to the count of Shared\one.txt, so installing two
        // products gives a count of 2.
        install(productScript(product, folder,
                              "[APPLICATION_FOLDERS]\r\n%AppDir%\r\n"
                              "[APPLICATION_FILES]\r\n1,uninstall.exe,%AppDir%\\uninstall.exe,0,5\r\n"
                              "[SHARED_FILES]\r\n1,one.txt," +
                                  sharedFile("one.txt") + ",4,0\r\n"),
                {{"one.txt", "shared"}});
    }

    // The log of an installation of two shared files that no other program
    // counts any more, made by hand.
    std::string twoSharedFiles(const std::string& folder) {
        // one.txt is logged as a shared file and two.txt as a system file; both are treated as
        // shared, so the uninstaller asks about each in log order, one.txt first.
        UninstallLogStart start;
        start.applicationFolder = folder;
        start.commonLines = {"Application_Name=Share Two"};
        UninstallLog log(start);
        log.addEntryIn(FileCategory::Application, CreatedFolder, folder);
        log.addEntryIn(FileCategory::Application, InstalledFile, folder + "\\uninstall.exe");
        log.addEntryIn(FileCategory::Shared, InstalledFile, sharedFile("one.txt"));
        log.addEntryIn(FileCategory::System, InstalledFile, sharedFile("two.txt"));
        for (const char* name : {"one.txt", "two.txt"}) {
            writeFile(sharedFile(name), "shared");
            // A count of 1 makes this installation the last user, so the uninstaller asks instead
            // of only lowering the count.
            EXPECT_TRUE(SharedCounts().setCount(sharedFile(name), 1));
        }
        return log.text();
    }

    // The text must match the box exactly, path included; callers treat a null window as the
    // question never having shown.
    HWND waitForSharedQuestion(const std::string& file) {
        return waitForUninstallBox("Uninstall Share Two", "No other program seems to use the shared file " + file +
                                                              " any more. Do you want to remove it?");
    }
};

} // namespace

TEST_F(SharedFilesTest, TheFirstToGoLowersTheCountTheLastAsksWhetherToRemoveTheFile) {
    // Made first because neither script lists the Shared folder among its folders.
    CreateDirectoryW(widen(target / "Shared").c_str(), nullptr);
    installProduct("Share One", target / "One");
    installProduct("Share Two", target / "Two");
    ASSERT_EQ(SharedCounts().count(sharedFile("one.txt")), 2u);

    // Silent and with a report file, so the first uninstall needs no clicks and its outcome can be
    // read back as text.
    startUninstaller(target / "One", "-s -l \"" + (target / "report.txt") + "\"");
    // The company's key of the application data holds the other product's
    // too: it stays, and is named.
    EXPECT_EQ(uninstallerExitCode(), 3u);
    const std::string report = readFile(target / "report.txt");
    EXPECT_NE(report.find("still used by other programs: " + sharedFile("one.txt") + "\r\n"), std::string::npos)
        << report;
    // The first "left" of the report falling on the key's line means that line is where reported
    // leftovers start; one.txt appears as still used, not as left.
    EXPECT_EQ(report.find("left"), report.find("left (holds other items): HKLM,SOFTWARE\\Quend Software\\Tavrello\\"
                                               "UserData\\SetupTests\r\n"))
        << report;
    // The count went from 2 to 1 and the file stays, so the second product's uninstall sees itself
    // as the last user.
    EXPECT_EQ(SharedCounts().count(sharedFile("one.txt")), 1u);
    EXPECT_EQ(readFile(sharedFile("one.txt")), "shared");
    EXPECT_FALSE(exists(target / "One"));

    startUninstaller(target / "Two");
    // Interactive this time: first the confirmation, then the question about one.txt, whose count
    // is now 1.
    EXPECT_TRUE(clickButton(waitForUninstallDialog("Uninstall Share Two"), "&Yes"));
    HWND question = waitForSharedQuestion(sharedFile("one.txt"));
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(clickButton(question, "&Yes"));
    EXPECT_TRUE(
        clickButton(waitForUninstallBox("Uninstall Share Two", "Share Two was removed from your computer."), "OK"));
    EXPECT_EQ(uninstallerExitCode(), 0u);
    EXPECT_FALSE(exists(sharedFile("one.txt")));
    EXPECT_FALSE(SharedCounts().count(sharedFile("one.txt")));
    EXPECT_FALSE(exists(target / "Two"));
}

TEST_F(SharedFilesTest, NoKeepsTheFileNoToAllKeepsEveryOneAndSilenceAsksNothing) {
    const std::string kept = " (kept)";
    const struct {
        const char* what;
        std::string arguments;
        std::vector<int> answers; // to the questions in turn
        // Whether two.txt is still there after the run; one.txt is kept in every case, because no
        // case answers Yes to the first question.
        bool twoKept;
    } cases[] = {
        {"No, then Yes", "", {IDNO, IDYES}, false},
        {"No to all", "", {IDC_NO_TO_ALL}, true},
        {"Esc, then Yes", "", {IDCANCEL, IDYES}, false},
        {"silent", "-s", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = target / "Two";
        CreateDirectoryW(widen(target / "Shared").c_str(), nullptr);
        writeInstallation(folder, twoSharedFiles(folder));
        startUninstaller(folder, c.arguments);
        // Only an interactive run shows the confirmation; the silent case asks nothing at all.
        if (c.arguments.empty()) {
            EXPECT_TRUE(clickButton(waitForUninstallDialog("Uninstall Share Two"), "&Yes"));
        }
        const char* names[] = {"one.txt", "two.txt"};
        // Answers go to the questions in log order, one.txt then two.txt; after No to all the
        // second question never comes, so that case has a single answer.
        for (std::size_t i = 0; i < c.answers.size(); ++i) {
            HWND question = waitForSharedQuestion(sharedFile(names[i]));
            ASSERT_NE(question, nullptr);
            // Keeping is the default answer.
            EXPECT_EQ(LOWORD(SendMessageW(question, DM_GETDEFID, 0, 0)), IDNO);
            // Posting WM_COMMAND with a button id reaches answers that have no plain caption to
            // click, such as Esc's IDCANCEL and No to all, without blocking on the box's handler.
            PostMessageW(question, WM_COMMAND, MAKEWPARAM(c.answers[i], BN_CLICKED), 0);
            EXPECT_TRUE(waitUntilTaken(question));
        }
        // The expected list holds one.txt always, plus two.txt when it was kept, each with the
        // (kept) suffix on its own CR LF line.
        std::string left = sharedFile("one.txt") + kept;
        if (c.twoKept) {
            left += "\r\n" + sharedFile("two.txt") + kept;
        }
        if (c.arguments.empty()) {
            EXPECT_TRUE(clickButton(
                waitForUninstallBox("Uninstall Share Two", "Share Two was removed. Some items were left:\r\n" + left),
                "OK"));
        }
        // Every case leaves one.txt behind, so every run ends with exit code 3, as the first
        // test's run that left a key did.
        EXPECT_EQ(uninstallerExitCode(), 3u);
        // A file kept is no longer counted: no program claims it any more.
        EXPECT_TRUE(exists(sharedFile("one.txt")));
        EXPECT_EQ(exists(sharedFile("two.txt")), c.twoKept);
        EXPECT_FALSE(SharedCounts().count(sharedFile("one.txt")));
        EXPECT_FALSE(SharedCounts().count(sharedFile("two.txt")));
        EXPECT_FALSE(exists(folder));
        // The uninstaller removed the product folder but not Shared, which may still hold kept
        // files; clearing it lets the next case start empty.
        removeTree(target / "Shared");
    }
}
