#include "base/display/DpiScaling.h"
#include "base/system/WideText.h"
#include "helpers/Pixels.h"
#include "helpers/ScreenResolution.h"
#include "helpers/SetupRun.h"
#include "helpers/TemplateDialog.h"
#include "helpers/TextFit.h"
#include "setup/wizard/ResourceIds.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <algorithm>
#include <string>
#include <vector>

// setup.exe with the demo's script and texts at 100, 150 and 200 %: each
// page as large as its template at that resolution, every text fitting its
// control, the side picture and the icons filling their frames, and the
// background's margins grown with the resolution. Wine gives a program its
// resolution when it starts, so this program runs itself again at each one
// and measures there, in the fonts the pages have at that resolution.

namespace {

// Ample for a picture to paint itself, short enough for a run that finds
// every page bare to end within its time limit.
constexpr DWORD kPaintTimeout = 5000;

const char* const kProductKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Trayvik";
const char* const kUserDataKey = "SOFTWARE\\Quend Software\\Tavrello\\UserData\\Lintrel Soft";

std::string programsFolder() {
    wchar_t path[MAX_PATH] = {};
    SHGetSpecialFolderPathW(nullptr, path, CSIDL_PROGRAMS, TRUE);
    return narrow(path);
}

void replaceOnce(std::string& text, const std::string& from, const std::string& to) {
    std::string::size_type at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

std::string describe(SIZE size) {
    return std::to_string(size.cx) + "x" + std::to_string(size.cy);
}

std::string lines(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& text : texts)
        joined += "\n  " + text;
    return joined;
}

// A pixel of the side picture's sky: the palette's blues, from the light top
// to the deep bottom, and never the grey of a page.
bool isPictureBlue(COLORREF colour) {
    return GetBValue(colour) >= 64 && GetBValue(colour) > GetRValue(colour) + 24 &&
           GetBValue(colour) > GetGValue(colour) + 24;
}

// What the demo's installation leaves besides its folder.
void removeTraces() {
    SHDeleteKeyW(HKEY_LOCAL_MACHINE, widen(kProductKey).c_str());
    SHDeleteKeyW(HKEY_LOCAL_MACHINE, widen(kUserDataKey).c_str());
    removeTree(programsFolder() + "\\Trayvik");
}

class SetupAtThisResolution : public SetupRunTest {
protected:
    void SetUp() override {
        dpi = resolutionUnderTest();
        if (dpi == 0)
            GTEST_SKIP() << "runs in this program started again at each resolution (SetupAtEveryResolution)";
        ASSERT_EQ(screenDpi(), dpi) << "Wine did not give the program the resolution";
        SetupRunTest::SetUp();
        removeTraces();
        for (const char* name : {"English.dat", "Turkish.dat", "License.txt", "Readme.txt"})
            copyFileOrThrow(fixturePath("demo", name), program / name);
        std::string script = readFile(fixturePath("demo", "Setup.ini"));
        replaceOnce(script, "DefaultInstallationPath=%ProgramFiles%\\Trayvik",
                    "DefaultInstallationPath=" + installFolder());
        // The installed program is no program here.
        replaceOnce(script, "Show_RunApplication_Checked=yes", "Show_RunApplication_Checked=no");
        writeRawScript(script);
        writeZip(current / "setup.zip",
                 {{"Lintrel.exe", "program"}, {"readme.txt", "read me"}, {"uninstall.exe", "uninstaller"}});
    }
    void TearDown() override {
        if (dpi != 0)
            removeTraces();
    }

    // The dialog with the title, once it is there: as large as its template
    // at this resolution, which shows that it has the font the test measures
    // in, and every text of it fitting its control.
    HWND expectFitting(const char* title, int templateId) {
        HWND dialog = waitFor(title);
        if (!dialog)
            return nullptr;
        SCOPED_TRACE(title);
        TemplateDialog design(program / "setup.exe", templateId);
        EXPECT_EQ(describe(clientSizeOf(dialog)), describe(design.clientSize()));
        TextFitReport report = textsThatDoNotFit(dialog, design.font());
        EXPECT_GT(report.measured, 0);
        EXPECT_TRUE(report.misfits.empty()) << lines(report.misfits);
        if (HWND picture = GetDlgItem(dialog, IDC_SIDE_PICTURE))
            expectPictureFillsItsFrame(picture, design.controlRect(IDC_SIDE_PICTURE));
        for (HWND icon : childWindows(dialog, "Static")) {
            if ((GetWindowLongW(icon, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
                const int side = scaleForDpi(32, dpi);
                EXPECT_EQ(describe(clientSizeOf(icon)), describe({side, side})) << "the icon";
            }
        }
        return dialog;
    }

    // The control keeps its frame on the template, and the picture reaches
    // its right and bottom edges, where the page's grey would show through.
    void expectPictureFillsItsFrame(HWND picture, const RECT& frame) {
        const RECT shown = rectInParent(picture);
        EXPECT_EQ(describe({shown.left, shown.top}), describe({frame.left, frame.top}));
        EXPECT_EQ(describe(clientSizeOf(picture)), describe({frame.right - frame.left, frame.bottom - frame.top}));
        EXPECT_TRUE(paintsAllOfItself(picture, kPaintTimeout)) << "part of the frame stays bare";
        // The sky's blue along the right edge, deep blue along the bottom:
        // the picture reaches both, rather than sitting in the middle.
        PixelGrid grid = readControl(picture);
        ASSERT_GT(grid.width, 0);
        for (int y = 0; y < grid.height; ++y)
            ASSERT_TRUE(isPictureBlue(grid.at(grid.width - 1, y)))
                << "right edge, row " << y << ": " << std::hex << grid.at(grid.width - 1, y);
        for (int x = 0; x < grid.width; ++x)
            ASSERT_TRUE(isPictureBlue(grid.at(x, grid.height - 1)) && GetBValue(grid.at(x, grid.height - 1)) < 160)
                << "bottom edge, column " << x << ": " << std::hex << grid.at(x, grid.height - 1);
    }

    // The heading (white) and the footer (silver) of the background start
    // the margins in from their corners that the resolution asks for, where
    // they show beside the page: on a small screen at 200 % the page hides
    // the heading.
    void expectBackgroundMargins(HWND page) {
        HWND background = setup->waitForWindow("Pellwick", "Trayvik Setup", kWindowTimeout, Wanted::Shown);
        ASSERT_NE(background, nullptr);
        RECT covered = {};
        GetWindowRect(page, &covered);
        MapWindowPoints(nullptr, background, reinterpret_cast<POINT*>(&covered), 2);
        PixelBounds heading, footer;
        SIZE size = {};
        waitUntil(
            [&] {
                PixelGrid grid = readControl(background);
                size = {grid.width, grid.height};
                for (int y = std::max<int>(covered.top, 0); y < std::min<int>(covered.bottom, grid.height); ++y)
                    for (int x = std::max<int>(covered.left, 0); x < std::min<int>(covered.right, grid.width); ++x)
                        grid.pixels[static_cast<size_t>(y) * grid.width + x] = RGB(1, 2, 3);
                heading = boundsOf(grid, [](COLORREF colour) { return colour == RGB(255, 255, 255); });
                footer = boundsOf(grid, [](COLORREF colour) { return colour == RGB(0xC0, 0xC0, 0xC0); });
                return !footer.empty;
            },
            kWindowTimeout);
        ASSERT_FALSE(footer.empty) << "no footer beside the page";
        // A glyph's own bearing and the descent below the line move the ink
        // a few pixels from where the text's box ends.
        EXPECT_LE(footer.right, size.cx - scaleForDpi(20, dpi));
        EXPECT_GE(footer.right, size.cx - scaleForDpi(20, dpi) - scaleForDpi(4, dpi));
        EXPECT_LE(footer.bottom, size.cy - scaleForDpi(10, dpi));
        EXPECT_GE(footer.bottom, size.cy - scaleForDpi(10, dpi) - scaleForDpi(8, dpi));
        if (heading.empty)
            return;
        // The italic's slant moves the ink a little further.
        EXPECT_GE(heading.left, scaleForDpi(20, dpi) - 2);
        EXPECT_LE(heading.left, scaleForDpi(20, dpi) + scaleForDpi(10, dpi));
        EXPECT_GE(heading.top, scaleForDpi(10, dpi));
    }

    int dpi = 0;
};

class SetupAtEveryResolution : public ::testing::TestWithParam<int> {};

} // namespace

TEST_F(SetupAtThisResolution, EveryPageFitsItsTextsAndPictures) {
    start();
    HWND page = expectFitting("Language", IDD_LANGUAGE);
    ASSERT_NE(page, nullptr);
    expectBackgroundMargins(page);
    ASSERT_FALSE(HasFailure()) << "Language";
    pressId("Language", IDC_NEXT);

    // Each page in turn and the button that leaves it; the first page that
    // does not fit ends the run.
    const struct {
        const char* title;
        int templateId;
        int button;
    } pages[] = {
        {"Welcome", IDD_WELCOME, IDCANCEL},
        {kExitTitle, IDD_EXIT_SETUP, IDC_RESUME},
        {"Welcome", IDD_WELCOME, IDC_NEXT},
        {"Licence agreement", IDD_LICENSE, IDYES},
        {"Read me", IDD_README, IDC_NEXT},
        {"User information", IDD_USER_INFO, IDC_NEXT},
        {"Destination folder", IDD_TARGET_DIRECTORY, IDC_NEXT},
        {"Program folder", IDD_PROGRAM_GROUP, IDC_NEXT},
        {kStartTitle, IDD_START, IDC_NEXT},
        {"Setup complete", IDD_FINISH, IDC_FINISH},
    };
    for (const auto& next : pages) {
        expectFitting(next.title, next.templateId);
        ASSERT_FALSE(HasFailure()) << next.title;
        pressId(next.title, next.button);
    }
    EXPECT_EQ(exitCode(), 0u);
    EXPECT_TRUE(exists(installFolder() + "\\readme.txt"));

    // Run again, the product is there: the question whether to remove it.
    start();
    expectFitting("Setup", IDD_REINSTALL);
    pressId("Setup", IDC_REINSTALL_CANCEL);
    EXPECT_EQ(exitCode(), 0u);
}

TEST_P(SetupAtEveryResolution, PagesAndBackground) {
    expectTestsPassAt(GetParam(), "SetupAtThisResolution.*");
}

INSTANTIATE_TEST_SUITE_P(Dpi, SetupAtEveryResolution, ::testing::ValuesIn(kTestedResolutions));
