#include "helpers/UninstallRun.h"
#include "uninstall/app/UninstallResourceIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using QuestionsTest = UninstallRunTest;

namespace {

const char* const kRecords = "[APPLICATION_FOLDERS]\r\n%AppDir%\r\n"
                             "[APPLICATION_FILES]\r\n1,app.txt,%AppDir%\\app.txt,0,0\r\n"
                             "2,uninstall.exe,%AppDir%\\uninstall.exe,0,5\r\n";

std::vector<std::wstring> shownButtons(HWND dialog) {
    std::vector<std::wstring> captions;
    for (HWND button : childWindows(dialog, "Button")) {
        if (IsWindowVisible(button)) {
            captions.push_back(wideWindowText(button));
        }
    }
    return captions;
}

// What setup.log's [COMMON] holds: the product's name and the first 13 lines
// of the language file's UNINSTALL_DIALOG, bytes as the file has them.
std::string commonSection(const std::string& product, const std::string& languageFile) {
    const std::string header = "[UNINSTALL_DIALOG]\r\n";
    std::string::size_type at = languageFile.find(header);
    if (at == std::string::npos) {
        return "";
    }
    at += header.size();
    std::string lines;
    for (int line = 0; line < 13; ++line) {
        std::string::size_type end = languageFile.find("\r\n", at);
        lines += languageFile.substr(at, end + 2 - at);
        at = end + 2;
    }
    return "[COMMON]\r\nApplication_Name=" + product + "\r\n" + lines;
}

} // namespace

TEST_F(QuestionsTest, TheQuestionIsAskedInTheLogsLanguageAndNoChangesNothing) {
    // The texts of the demo's language files, which setup copies into
    // setup.log; the Turkish ones in code page 1254, which the file declares
    // and the log carries, so that they show right on a system of another.
    const struct {
        const char* language;
        std::wstring title;
        std::wstring question;
        std::wstring yes;
        std::wstring no;
        int answer; // the No button, or Esc
    } cases[] = {
        {"English", L"Uninstall Demo Texts", L"Do you want to remove Demo Texts and all of its components?", L"&Yes",
         L"&No", IDNO},
        {"Turkish", L"Demo Texts Kaldır", L"Demo Texts programını ve bütün bileşenlerini kaldırmak istiyor musunuz?",
         L"&Evet", L"&Hayır", IDCANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        addDemoLanguage(c.language);
        const std::string folder = target / c.language;
        install(productScript("Demo Texts", folder, kRecords, c.language));
        const std::string log = readFile(folder + "\\setup.log");
        // The log keeps the language file's bytes, the code page line too.
        const std::string common =
            commonSection("Demo Texts", readFile(fixturePath("demo", std::string(c.language) + ".dat")));
        EXPECT_NE(common.find("CodePage="), std::string::npos);
        EXPECT_EQ(log.substr(0, common.size()), common);

        startUninstaller(folder);
        HWND question = waitForUninstallDialog(c.title);
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(wideStaticTexts(question), std::vector<std::wstring>{c.question});
        EXPECT_EQ(shownButtons(question), (std::vector<std::wstring>{c.yes, c.no}));
        PostMessageW(question, WM_COMMAND, MAKEWPARAM(c.answer, BN_CLICKED), 0);
        EXPECT_EQ(uninstallerExitCode(), 1u);
        // Nothing was changed, the Add/Remove Programs entry neither.
        EXPECT_EQ(readFile(folder + "\\setup.log"), log);
        EXPECT_TRUE(exists(folder + "\\app.txt"));
        EXPECT_TRUE(exists(folder + "\\uninstall.exe"));
        EXPECT_TRUE(
            keyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Demo Texts"));
        SHDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Demo Texts");
        SHDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Quend Software\\Tavrello\\UserData\\SetupTests");
    }
}

TEST_F(QuestionsTest, YesRemovesTheInstallationAndTheResultSaysWhatWasLeft) {
    // A file of the user's own keeps the folder, which the result names.
    const struct {
        bool ownFile;
        std::string result;
        DWORD exitCode;
    } cases[] = {
        {false, "Demo Result was removed from your computer.", 0},
        {true, "Demo Result was removed. Some items were left:\r\n" + (target / "Result") + " (holds other items)", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ownFile ? "with a file of the user's" : "all removed");
        const std::string folder = target / "Result";
        install(productScript("Demo Result", folder, kRecords));
        if (c.ownFile) {
            writeFile(folder + "\\notes.txt", "mine");
        }
        // The report is named relative to the current folder of the caller.
        startUninstaller(folder, "-l report.txt", current.path());
        HWND question = waitForUninstallDialog("Uninstall Demo Result");
        ASSERT_NE(question, nullptr);
        EXPECT_TRUE(clickButton(question, "&Yes"));
        HWND result = waitForUninstallBox("Uninstall Demo Result", c.result);
        ASSERT_NE(result, nullptr);
        EXPECT_TRUE(clickButton(result, "OK"));
        EXPECT_EQ(uninstallerExitCode(), c.exitCode);

        EXPECT_FALSE(exists(folder + "\\app.txt"));
        EXPECT_FALSE(exists(folder + "\\setup.log"));
        EXPECT_FALSE(exists(folder + "\\uninstall.exe"));
        EXPECT_EQ(exists(folder), c.ownFile);
        if (c.ownFile) {
            EXPECT_EQ(readFile(folder + "\\notes.txt"), "mine");
        }
        const std::string report = readFile(current / "report.txt");
        EXPECT_NE(report.find("removed: " + folder + "\\app.txt\r\n"), std::string::npos) << report;
        EXPECT_EQ(report.find("left (holds other items): " + folder + "\r\n") != std::string::npos, c.ownFile)
            << report;
        removeTree(folder);
    }
}

// An uninstaller killed at its very end, with its result on the screen: the
// installation's records go last, so a second run finds them and finishes.
TEST_F(QuestionsTest, AnUninstallerKilledBeforeItsEndIsFinishedByTheNextRun) {
    const std::string folder = target / "Cut";
    install(productScript("Demo Cut", folder, kRecords));
    startUninstaller(folder);
    HWND question = waitForUninstallDialog("Uninstall Demo Cut");
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(clickButton(question, "&Yes"));
    ASSERT_NE(waitForUninstallBox("Uninstall Demo Cut", "Demo Cut was removed from your computer."), nullptr);
    EXPECT_FALSE(exists(folder + "\\app.txt"));
    EXPECT_TRUE(exists(folder + "\\setup.log"));
    // The working copy is killed; the original then ends as a failure, not
    // with the code the killer chose.
    endDescendants(uninstaller->processId());
    EXPECT_EQ(uninstallerExitCode(), static_cast<DWORD>(-1));

    startUninstaller(folder, "-s");
    EXPECT_EQ(uninstallerExitCode(), 0u);
    EXPECT_FALSE(exists(folder));
    HKEY entry = nullptr;
    EXPECT_NE(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Demo Cut", 0,
                            KEY_READ, &entry),
              ERROR_SUCCESS);
    if (entry) {
        RegCloseKey(entry);
    }
}

TEST_F(QuestionsTest, ATurkishLogShowsItsResultInTurkish) {
    addDemoLanguage("Turkish");
    const std::string folder = target / "Turkish";
    install(productScript("Demo Sonuc", folder, kRecords, "Turkish"));

    startUninstaller(folder);
    HWND question = waitForUninstallDialog(L"Demo Sonuc Kaldır");
    ASSERT_NE(question, nullptr);
    PostMessageW(question, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
    HWND result = waitForUninstallDialog(L"Demo Sonuc Kaldır", L"Demo Sonuc bilgisayarınızdan kaldırıldı.");
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(clickButton(result, "OK"));
    EXPECT_EQ(uninstallerExitCode(), 0u);
    EXPECT_FALSE(exists(folder));
}
