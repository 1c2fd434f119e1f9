#include "base/display/DpiScaling.h"
#include "base/ui/DialogFont.h"
#include "helpers/ScreenResolution.h"
#include "helpers/TemplateDialog.h"
#include "helpers/TextFit.h"
#include "helpers/UninstallRun.h"
#include "uninstall/app/UninstallResourceIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The uninstaller's question at 100, 150 and 200 %, in English and in
// Turkish, whose texts have a font of their own: the dialog as large as its
// template at that resolution, and every text and button fitting. Wine gives
// a program its resolution when it starts, so this program runs itself again
// at each one and measures there.

namespace {

const char* const kRecords = "[APPLICATION_FOLDERS]\r\n%AppDir%\r\n"
                             "[APPLICATION_FILES]\r\n1,app.txt,%AppDir%\\app.txt,0,0\r\n"
                             "2,uninstall.exe,%AppDir%\\uninstall.exe,0,5\r\n";

std::string describe(SIZE size) {
    return std::to_string(size.cx) + "x" + std::to_string(size.cy);
}

class UninstallAtThisResolution : public UninstallRunTest {
protected:
    void SetUp() override {
        dpi = resolutionUnderTest();
        if (dpi == 0)
            GTEST_SKIP() << "runs in this program started again at each resolution (UninstallAtEveryResolution)";
        ASSERT_EQ(screenDpi(), dpi) << "Wine did not give the program the resolution";
        UninstallRunTest::SetUp();
    }
    void TearDown() override {
        if (dpi == 0)
            return;
        SHDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Trayvik");
        SHDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Quend Software\\Tavrello\\UserData\\SetupTests");
        UninstallRunTest::TearDown();
    }

    int dpi = 0;
};

class UninstallAtEveryResolution : public ::testing::TestWithParam<int> {};

} // namespace

TEST_F(UninstallAtThisResolution, TheQuestionFitsItsTextsInEveryLanguage) {
    const struct {
        const char* language;
        std::wstring title;
        unsigned codePage; // of the texts, which may give them a font of their own
    } cases[] = {
        {"English", L"Uninstall Trayvik", 0},
        {"Turkish", L"Trayvik Kald\u0131r", 1254},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        addDemoLanguage(c.language);
        const std::string folder = target / c.language;
        install(productScript("Trayvik", folder, kRecords, c.language));
        startUninstaller(folder);
        HWND question = waitForUninstallDialog(c.title);
        ASSERT_NE(question, nullptr);

        TemplateDialog design(uninstallerPath(folder), IDD_QUESTION);
        EXPECT_EQ(describe(clientSizeOf(question)), describe(design.clientSize()));
        Font languageFont = languageDialogFont(design.get(), c.codePage);
        TextFitReport report = textsThatDoNotFit(question, languageFont ? languageFont.get() : design.font());
        EXPECT_EQ(report.measured, 3); // the question, Yes and No
        std::string misfits;
        for (const std::string& misfit : report.misfits)
            misfits += "\n  " + misfit;
        EXPECT_TRUE(report.misfits.empty()) << misfits;

        PostMessageW(question, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
        EXPECT_EQ(uninstallerExitCode(), 1u);
        SHDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Trayvik");
    }
}

TEST_P(UninstallAtEveryResolution, TheQuestion) {
    expectTestsPassAt(GetParam(), "UninstallAtThisResolution.*");
}

INSTANTIATE_TEST_SUITE_P(Dpi, UninstallAtEveryResolution, ::testing::ValuesIn(kTestedResolutions));
