#include "base/system/WideText.h"
#include "helpers/SetupRun.h"
#include "setup/wizard/ResourceIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Languages in a code page other than the system's (Wine's English one,
// 1252): what the pages show is read back as UTF-16 and must be the
// language's letters.

namespace {

const std::string kByteOrderMark = "\xEF\xBB\xBF";

// A language file in UTF-8 with Greek and Cyrillic texts.
const std::string kGreek = kByteOrderMark + "[WELCOME_DIALOG]\r\n"
                                            "Dialog_Title=Καλώς ήρθατε\r\n"
                                            "Static1=Καλώς ήρθατε στην εγκατάσταση του %ProductName%.\r\n"
                                            "Static2=Программа установит %ProductName% на ваш компьютер.\r\n"
                                            "Next=&Επόμενο >\r\n"
                                            "Cancel=Άκυρο\r\n"
                                            "[EXIT_SETUP_DIALOG]\r\n"
                                            "Dialog_Title=Έξοδος\r\n"
                                            "Resume=&Συνέχεια\r\n"
                                            "Exit=&Выход\r\n";

class CodePageTest : public SetupRunTest {
protected:
    void SetUp() override {
        SetupRunTest::SetUp();
        copyFileOrThrow(fixturePath("demo", "Turkish.dat"), program / "Turkish.dat");
    }

    void writeLanguagesScript(const std::string& defaultLanguage, const std::string& dialogs,
                              const std::string& requirements = "AnyWindows=Yes\r\n") {
        writeRawScript("[GENERAL_INFO]\r\nProductName=Demo\r\nProductVersion=1.0\r\n"
                       "[SETUP_INFO]\r\nEnableUninstaller=No\r\nDefaultInstallationPath=" +
                       installFolder() +
                       "\r\nDefaultShortcutFolderName=Demo Group\r\nSetupLanguages=English,Turkish,Greek\r\n"
                       "DefaultSetupLanguage=" +
                       defaultLanguage + "\r\n[SYSTEM_REQUIREMENTS]\r\n" + requirements + "[DIALOGS]\r\n" + dialogs +
                       "SplashWindow=No\r\nSetupWindow=Yes\r\n"
                       "[SETUP_WINDOW]\r\nWindowTitle=%ProductName% kurulum sihirbaz\xFD\r\n"
                       "[APPLICATION_FOLDERS]\r\n%AppDir%\r\n"
                       "[APPLICATION_FILES]\r\n1,app.txt,%AppDir%\\app.txt,0,0\r\n");
    }

    static std::wstring text(HWND page, int id) { return wideWindowText(GetDlgItem(page, id)); }

    // The background window's title, a text of the script shown in the
    // language's code page. The system keeps a title as UTF-16 and gives it
    // to other processes so.
    std::wstring backgroundTitle() {
        HWND background = setup->waitForWindow("Pellwick", nullptr, kWindowTimeout, Wanted::Shown);
        wchar_t title[64] = {};
        if (background)
            GetWindowTextW(background, title, 64);
        return title;
    }

    // Leaves through the exit confirmation, whose texts are the language's
    // too.
    void exitThroughConfirmation(HWND page, const std::wstring& confirmationTitle, const std::wstring& exitButton) {
        PostMessageW(page, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        EXPECT_TRUE(waitUntilTaken(page));
        HWND confirmation = waitForWide(confirmationTitle);
        ASSERT_NE(confirmation, nullptr);
        EXPECT_EQ(text(confirmation, IDC_EXIT), exitButton);
        PostMessageW(confirmation, WM_COMMAND, MAKEWPARAM(IDC_EXIT, BN_CLICKED), 0);
        EXPECT_EQ(exitCode(), 0u);
    }
};

} // namespace

TEST_F(CodePageTest, TheTurkishDemoShowsItsOwnLettersOnASystemOfAnotherCodePage) {
    writeLanguagesScript("Turkish", "WelcomeDialog=Yes\r\nTargetDirectoryDialog=Yes\r\nStartDialog=Yes\r\n");
    start();

    HWND page = waitForWide(L"Hoş geldiniz");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(backgroundTitle(), L"Demo kurulum sihirbazı");
    EXPECT_EQ(text(page, IDC_TEXT1), L"Demo 1.0 kurulumuna hoş geldiniz.");
    EXPECT_EQ(text(page, IDC_TEXT2), L"Bu program Demo programını bilgisayarınıza kurar.");
    EXPECT_EQ(text(page, IDC_TEXT3), L"Devam etmeden önce diğer bütün programları kapatın.");
    EXPECT_EQ(text(page, IDC_TEXT4), L"Devam etmek için İleri düğmesine tıklayın.");
    EXPECT_EQ(text(page, IDC_NEXT), L"&İleri >");
    EXPECT_EQ(text(page, IDCANCEL), L"İptal");
    PostMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_NEXT, BN_CLICKED), 0);
    EXPECT_TRUE(waitUntilTaken(page));

    // The folder browser's caption and prompt are the language's too.
    page = waitForWide(L"Hedef klasör");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(text(page, IDC_BROWSE), L"G&özat...");
    EXPECT_EQ(text(page, IDC_EDIT), widen(installFolder()));
    PostMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_BROWSE, BN_CLICKED), 0);
    EXPECT_TRUE(waitUntilTaken(page));
    HWND browser = waitForWide(L"Klasör seçin");
    ASSERT_NE(browser, nullptr);
    std::vector<std::wstring> prompts = wideStaticTexts(browser);
    EXPECT_NE(std::find(prompts.begin(), prompts.end(), L"Demo programının kurulacağı klasörü seçin."), prompts.end());
    PostMessageW(browser, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(waitUntilGone(browser));
    page = waitForWide(L"Hedef klasör");
    ASSERT_NE(page, nullptr);
    PostMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_NEXT, BN_CLICKED), 0);
    EXPECT_TRUE(waitUntilTaken(page));

    page = waitForWide(L"Kuruluma hazır");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(text(page, IDC_TEXT1), L"Kurulum Demo programını kurmaya hazır.");
    // The headings in Turkish, the folder as the system names it.
    EXPECT_EQ(text(page, IDC_EDIT).substr(0, 14), L"Hedef klasör:\r");
    exitThroughConfirmation(page, L"Kurulumdan çık", L"&Kurulumdan çık");
}

TEST_F(CodePageTest, AMessageBoxShowsTheLanguagesLetters) {
    // The numbered texts of the demo's file, but for the refusal, which here
    // holds every Turkish letter: the first section of a name wins.
    writeFile(program / "Turkish.dat",
              "[STRINGS]\r\n1=Kurulum\r\n21=%1 desteklenmiyor: \xFD\xFE\xF0\xDD\xE7\xF6\xFC\r\n" +
                  readFile(program / "Turkish.dat"));
    // Wine reports the Windows version a program's settings ask for.
    SetupExeDefault windowsXp("", "Version", "winxp");
    writeLanguagesScript("Turkish", "StartDialog=Yes\r\n",
                         "AnyWindows=No\r\nWindows2000=Yes\r\nAbortInstallation=Yes\r\n");
    start();
    HWND box = nullptr;
    waitUntil(
        [&] {
            HWND window = setup->waitForWindow("#32770", "Kurulum", 0);
            std::vector<std::wstring> texts = window ? wideStaticTexts(window) : std::vector<std::wstring>();
            if (std::find(texts.begin(), texts.end(), L"Windows XP desteklenmiyor: ışğİçöü") != texts.end())
                box = window;
            return box != nullptr;
        },
        kWindowTimeout);
    ASSERT_NE(box, nullptr) << "no refusal in Turkish";
    EXPECT_TRUE(clickButton(box, "OK"));
    EXPECT_EQ(exitCode(), 0u);
}

TEST_F(CodePageTest, AUtf8LanguageFileShowsGreekAndCyrillic) {
    writeFile(program / "Greek.dat", kGreek);
    writeLanguagesScript("Greek", "WelcomeDialog=Yes\r\n");
    start();

    HWND page = waitForWide(L"Καλώς ήρθατε");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(text(page, 1009), L"Καλώς ήρθατε στην εγκατάσταση του Demo.");
    EXPECT_EQ(text(page, 1010), L"Программа установит Demo на ваш компьютер.");
    EXPECT_EQ(text(page, IDC_NEXT), L"&Επόμενο >");
    exitThroughConfirmation(page, L"Έξοδος", L"&Выход");
}

TEST_F(CodePageTest, SwitchingLanguageSwitchesTextsAndCodePage) {
    writeFile(program / "Greek.dat", kGreek);
    writeLanguagesScript("English", "LanguageDialog=Yes\r\nWelcomeDialog=Yes\r\n");
    start();

    // The script's title ends with the byte 0xFD: ı in Turkish, ý in the
    // system's code page. The script is decoded once, in the code page of
    // its default language's file (English, which declares none): the
    // title stays as it was read while the pages change language.
    const struct {
        int item;
        std::wstring title;
        std::wstring next;
        std::wstring backgroundTitle;
    } choices[] = {
        {1, L"Hoş geldiniz", L"&İleri >", L"Demo kurulum sihirbaz\u00FD"},
        {2, L"Καλώς ήρθατε", L"&Επόμενο >", L"Demo kurulum sihirbaz\u00FD"},
        {1, L"Hoş geldiniz", L"&İleri >", L"Demo kurulum sihirbaz\u00FD"},
    };
    for (const auto& choice : choices) {
        HWND page = waitFor("Language");
        ASSERT_NE(page, nullptr);
        SendMessageW(GetDlgItem(page, IDC_LIST), LB_SETCURSEL, choice.item, 0);
        PostMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_NEXT, BN_CLICKED), 0);
        EXPECT_TRUE(waitUntilTaken(page));

        page = waitForWide(choice.title);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(text(page, IDC_NEXT), choice.next);
        EXPECT_EQ(backgroundTitle(), choice.backgroundTitle);
        PostMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_BACK, BN_CLICKED), 0);
        EXPECT_TRUE(waitUntilTaken(page));
    }
    // The exit confirmation was reloaded with the last language.
    HWND page = waitFor("Language");
    ASSERT_NE(page, nullptr);
    exitThroughConfirmation(page, L"Kurulumdan çık", L"&Kurulumdan çık");
}
