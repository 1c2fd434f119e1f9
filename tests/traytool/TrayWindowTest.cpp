#include "TrayIconImage.h"
#include "TrayLayout.h"

#include "base/system/UniqueHandle.h"

#include "base/system/WideText.h"
#include "helpers/CommandRecord.h"
#include "helpers/ManifestResource.h"
#include "helpers/Pixels.h"
#include "helpers/ProgramDriver.h"
#include "helpers/ScreenResolution.h"
#include "helpers/TempFolder.h"
#include "helpers/TestFiles.h"
#include "helpers/TextFit.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

int px(int twips) {
    return twipsToPixels(twips, screenDpi());
}

std::wstring wideText(HWND window) {
    wchar_t text[256] = {};
    SendMessageW(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
    return text;
}

std::wstring turkish(const char* text) {
    wchar_t wide[256] = {};
    MultiByteToWideChar(1254, 0, text, -1, wide, 256);
    return wide;
}

const TrayControl& layoutOf(int id) {
    for (int i = 0; i < kTrayControlCount; ++i)
        if (kTrayControls[i].id == id)
            return kTrayControls[i];
    throw std::runtime_error("no control " + std::to_string(id));
}

SIZE outerSize(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

// Lintrel.exe with the stand-in winmm.dll beside it, started and its window
// found.
class TrayWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        copyFileOrThrow(testProgramFolder() + "\\Lintrel.exe", folder / "Lintrel.exe");
        copyFileOrThrow(fixturePath("traytool", "winmm.dll"), folder / "winmm.dll");
        // Wine takes the DLL beside the program only when told to, per program.
        RegistryKey overrides;
        RegCreateKeyExW(HKEY_CURRENT_USER, widen(kOverrideKey).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        overrides.receive(), nullptr);
        RegSetValueExW(overrides.get(), L"winmm", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"native,builtin"),
                       sizeof L"native,builtin");
        program = std::make_unique<RunningProgram>(folder / "Lintrel.exe", "", folder.path());
        window = program->waitForWindow(nullptr, kWindowCaption, kWindowTimeout);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        program.reset();
        RegDeleteKeyW(HKEY_CURRENT_USER, widen(kOverrideKey).c_str());
    }

    // The outer height with the status line shown: the layout's, and what
    // the status line's frame has grown by to hold the line.
    int heightWithStatus() {
        RECT frame;
        GetWindowRect(GetDlgItem(window, kFrame2), &frame);
        return px(kHeightWithStatusTwips) + (frame.bottom - frame.top) - px(layoutOf(kFrame2).height);
    }

    // As a click on the button does it; returns once the window has handled it.
    void press(int id) {
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
    }

    static constexpr const char* kOverrideKey = "Software\\Wine\\AppDefaults\\Lintrel.exe\\DllOverrides";
    CommandRecord record;
    TempFolder folder;
    std::unique_ptr<RunningProgram> program;
    HWND window = nullptr;
};

// Lintrel at 100, 150 and 200 %: Wine gives a program its resolution when it
// starts, so this program runs itself again at each one (TrayAtEveryResolution)
// and measures there, in the fonts Lintrel has at that resolution.
class TrayAtThisResolution : public TrayWindowTest {
protected:
    void SetUp() override {
        dpi = resolutionUnderTest();
        if (dpi == 0)
            GTEST_SKIP() << "runs in this program started again at each resolution (TrayAtEveryResolution)";
        ASSERT_EQ(screenDpi(), dpi) << "Wine did not give the program the resolution";
        TrayWindowTest::SetUp();
        NONCLIENTMETRICSW metrics = {};
        metrics.cbSize = sizeof(metrics);
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
        metrics.lfMessageFont.lfCharSet = TURKISH_CHARSET;
        messageFont = Font(CreateFontIndirectW(&metrics.lfMessageFont));
        boldFont = Font(CreateFontW(boldFontHeight(dpi), 0, 0, 0, FW_BOLD, 0, 0, 0, TURKISH_CHARSET, OUT_DEFAULT_PRECIS,
                                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"MS Sans Serif"));
    }
    void TearDown() override {
        if (dpi != 0)
            TrayWindowTest::TearDown();
    }

    // The About panel, moved wholly onto the screen to be read from it: at
    // 200 % it reaches past the right edge of the screen of the tests where
    // the window opens, and what lies beyond reads black.
    HWND shownAboutPicture() {
        press(kCommand3);
        SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        HWND picture = GetDlgItem(window, kImage2);
        RECT onScreen = {};
        GetWindowRect(picture, &onScreen);
        EXPECT_LE(onScreen.right, GetSystemMetrics(SM_CXSCREEN));
        EXPECT_LE(onScreen.bottom, GetSystemMetrics(SM_CYSCREEN));
        return picture;
    }

    struct FontTraits {
        using Handle = HFONT;
        static Handle none() { return nullptr; }
        static void release(Handle handle) { DeleteObject(handle); }
    };
    using Font = UniqueHandle<FontTraits>;

    int dpi = 0;
    Font messageFont;
    Font boldFont;
};

class TrayAtEveryResolution : public ::testing::TestWithParam<int> {};

std::string describe(SIZE size) {
    return std::to_string(size.cx) + "x" + std::to_string(size.cy);
}

SIZE clientSize(HWND window) {
    RECT client = {};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

} // namespace

TEST_F(TrayWindowTest, WindowAndControlsSitWhereTheLayoutSays) {
    EXPECT_EQ(windowText(window), "Trayvik");
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, px(kClientWidthTwips));
    EXPECT_EQ(client.bottom, px(kClientHeightTwips));
    LONG style = GetWindowLongW(window, GWL_STYLE);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);

    for (int i = 0; i < kTrayControlCount; ++i) {
        const TrayControl& control = kTrayControls[i];
        int left = control.left, top = control.top;
        for (int j = 0; j < kTrayControlCount; ++j) {
            if (kTrayControls[j].id == control.parentId) {
                left += kTrayControls[j].left;
                top += kTrayControls[j].top;
            }
        }
        HWND child = GetDlgItem(window, control.id);
        ASSERT_NE(child, nullptr) << control.name;
        RECT rect;
        GetWindowRect(child, &rect);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
        EXPECT_EQ(rect.top, px(top)) << control.name;
        if (control.id == kStatusLabel) {
            // After its caption, which may have grown: sized to its text.
            RECT caption;
            GetWindowRect(GetDlgItem(window, kLabel1), &caption);
            MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&caption), 2);
            EXPECT_GE(rect.left, px(left));
            EXPECT_GT(rect.left, caption.right);
        } else if (control.kind == ControlKind::Label) {
            // A label grows to its text in the font it has, never shrinks.
            EXPECT_EQ(rect.left, px(left)) << control.name;
            EXPECT_GE(rect.right - rect.left, px(control.width)) << control.name;
            EXPECT_GE(rect.bottom - rect.top, px(control.height)) << control.name;
        } else {
            EXPECT_EQ(rect.left, px(left)) << control.name;
            EXPECT_EQ(rect.right - rect.left, px(control.width)) << control.name;
            EXPECT_EQ(rect.bottom - rect.top, px(control.height)) << control.name;
        }
        EXPECT_EQ(wideText(child), turkish(control.text)) << control.name;
    }
    EXPECT_EQ(wideText(GetDlgItem(window, kCommand4)), L"\u00C7\u0131k\u0131\u015F(Esc)");
}

TEST_F(TrayWindowTest, OpenAndCloseDriveTheTrayAndTheStatusLine) {
    RECT start;
    GetWindowRect(window, &start);
    press(kCommand1);
    EXPECT_EQ(outerSize(window).cy, heightWithStatus());
    EXPECT_EQ(wideText(GetDlgItem(window, kStatusLabel)), L"Cd-Rom'un kapa\u011F\u0131 a\u00E7\u0131k");
    // The line, and its frame around it, show whole.
    RECT client, frame, line;
    GetClientRect(window, &client);
    GetWindowRect(GetDlgItem(window, kFrame2), &frame);
    GetWindowRect(GetDlgItem(window, kStatusLabel), &line);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&frame), 2);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&line), 2);
    EXPECT_LT(line.bottom, frame.bottom);
    EXPECT_LT(line.right, frame.right);
    EXPECT_LE(frame.bottom, client.bottom);
    press(kCommand2);
    EXPECT_EQ(outerSize(window).cy, px(kHeightWithoutStatusTwips));
    EXPECT_EQ(wideText(GetDlgItem(window, kStatusLabel)), turkish(kTrayOpenText));
    EXPECT_EQ(record.lines(), (Lines{"set CDAudio door Open Wait|0|0", "Set CDAudio Door Closed Wait|0|0"}));

    RECT now;
    GetWindowRect(window, &now);
    EXPECT_EQ(now.left, start.left);
    EXPECT_EQ(now.top, start.top);
}

TEST_F(TrayWindowTest, AboutPanelAndStatusLineShowTogether) {
    SIZE before = outerSize(window);
    press(kCommand3);
    EXPECT_EQ(outerSize(window).cx, px(kWidthWithAboutTwips));
    EXPECT_EQ(outerSize(window).cy, before.cy);
    press(kCommand1);
    EXPECT_EQ(outerSize(window).cx, px(kWidthWithAboutTwips));
    EXPECT_EQ(outerSize(window).cy, heightWithStatus());
    press(kCommand5);
    EXPECT_EQ(outerSize(window).cx, px(kWidthWithoutAboutTwips));
    EXPECT_EQ(outerSize(window).cy, heightWithStatus());
}

TEST_F(TrayWindowTest, EscEndsTheProgram) {
    GUITHREADINFO gui = {};
    gui.cbSize = sizeof(gui);
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &gui);
    HWND target = gui.hwndFocus ? gui.hwndFocus : window;
    PostMessageW(target, WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessageW(target, WM_KEYUP, VK_ESCAPE, 0);
    DWORD exitCode = 99;
    EXPECT_TRUE(program->waitForExit(kExitTimeout, exitCode));
    EXPECT_EQ(exitCode, 0u);
}

TEST_F(TrayAtThisResolution, TheWindowGrowsWithTheResolutionAndEveryTextFits) {
    EXPECT_EQ(describe(clientSize(window)),
              describe({twipsToPixels(kClientWidthTwips, dpi), twipsToPixels(kClientHeightTwips, dpi)}));
    press(kCommand1); // the status line
    press(kCommand3); // the About panel

    // The status label takes the size of its text in Lintrel's font, its
    // lines broken inside its frame: the same size in the test's font shows
    // that the test measures in Lintrel's.
    HWND status = GetDlgItem(window, kStatusLabel);
    const SIZE statusSize = clientSize(status);
    EXPECT_EQ(describe(statusSize),
              describe(textRoom(messageFont.get(), wideText(status), DT_WORDBREAK | DT_EXPANDTABS, statusSize.cx)));
    RECT frame = {}, label = {};
    GetWindowRect(GetDlgItem(window, kFrame2), &frame);
    GetWindowRect(status, &label);
    EXPECT_LE(label.right, frame.right) << "the status line runs out of its frame";

    TextFitReport report = textsThatDoNotFit(window, messageFont.get());
    EXPECT_EQ(report.measured, 7); // two group boxes' captions, four labels, the mail address
    std::string misfits;
    for (const std::string& misfit : report.misfits)
        misfits += "\n  " + misfit;
    EXPECT_TRUE(misfits.empty()) << misfits;

    // The buttons draw their texts themselves on one line: the four large
    // ones in their lower half, under the picture.
    for (int id : {kCommand1, kCommand2, kCommand3, kCommand4, kCommand5, kCommand6}) {
        HWND button = GetDlgItem(window, id);
        const std::wstring text = wideText(button);
        const SIZE size = clientSize(button);
        const bool large = id != kCommand5 && id != kCommand6;
        const SIZE room = {size.cx, large ? size.cy / 2 : size.cy};
        const SIZE needed = textRoom(id == kCommand6 ? boldFont.get() : messageFont.get(), text, DT_SINGLELINE, 0);
        EXPECT_TRUE(needed.cx <= room.cx && needed.cy <= room.cy) << misfit(button, text, needed, room);
    }
}

TEST_F(TrayAtThisResolution, TheAboutPanelsIconFillsItsPicture) {
    HWND picture = shownAboutPicture();
    const SIZE size = clientSize(picture);
    EXPECT_EQ(describe(size), describe({twipsToPixels(720, dpi), twipsToPixels(720, dpi)}));
    // The disc and its tray span most of the icon's square, whatever its size.
    PixelBounds drawn;
    const bool filled = waitUntil(
        [&] {
            drawn = boundsOf(readControl(picture), [](COLORREF colour) { return colour != RGB(192, 192, 255); });
            return !drawn.empty && drawn.right - drawn.left + 1 >= size.cx * 8 / 10 &&
                   drawn.bottom - drawn.top + 1 >= size.cy * 8 / 10;
        },
        kWindowTimeout);
    EXPECT_TRUE(filled) << "drawn " << drawn.left << "," << drawn.top << " to " << drawn.right << "," << drawn.bottom
                        << " of " << describe(size);
}

TEST_F(TrayAtThisResolution, TheAboutPanelsPictureIsTheIconDrawnAtItsSize) {
    HWND picture = shownAboutPicture();
    const int side = twipsToPixels(720, dpi);
    std::vector<unsigned char> image(static_cast<size_t>(trayIconImageBytes(side)));
    drawTrayIconImage(side, image.data());
    // Each pixel of the drawing over the panel's background, give or take
    // the rounding of the blend: an image of another size blown up or
    // shrunken differs along the edges of the disc, its hole and the tray.
    auto expected = [&](int x, int y) {
        const unsigned char* pixel = &image[40 + 4 * (static_cast<size_t>(side - 1 - y) * side + x)];
        const int alpha = pixel[3];
        auto over = [alpha](int colour, int background) {
            return static_cast<BYTE>((colour * alpha + background * (255 - alpha) + 127) / 255);
        };
        return RGB(over(pixel[2], 192), over(pixel[1], 192), over(pixel[0], 255));
    };
    int differing = -1;
    std::string first;
    const bool same = waitUntil(
        [&] {
            const PixelGrid grid = readControl(picture);
            if (grid.width != side || grid.height != side)
                return false;
            differing = 0;
            for (int y = 0; y < side; ++y) {
                for (int x = 0; x < side; ++x) {
                    if (nearColour(grid.at(x, y), expected(x, y), 2))
                        continue;
                    if (differing++ == 0)
                        first = std::to_string(x) + "," + std::to_string(y);
                }
            }
            return differing == 0;
        },
        kWindowTimeout);
    EXPECT_TRUE(same) << differing << " of " << side * side << " pixels differ from the drawing, the first at "
                      << first;
}

TEST_P(TrayAtEveryResolution, WindowTextsAndIcon) {
    expectTestsPassAt(GetParam(), "TrayAtThisResolution.*");
}

INSTANTIATE_TEST_SUITE_P(Dpi, TrayAtEveryResolution, ::testing::ValuesIn(kTestedResolutions));

TEST(TrayIcon, HasAnImageForEverySizeTheWindowAsksFor) {
    const std::string path = testProgramFolder() + "\\Lintrel.exe";
    HMODULE module = LoadLibraryExW(widen(path).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), RT_GROUP_ICON);
    ASSERT_NE(found, nullptr);
    // The group directory: reserved, type, count, then 14-byte entries
    // starting with width and height (0 for 256).
    const BYTE* group = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
    const WORD count = *reinterpret_cast<const WORD*>(group + 4);
    std::vector<int> sizes;
    for (WORD i = 0; i < count; ++i)
        sizes.push_back(group[6 + 14 * i]);
    FreeLibrary(module);
    std::sort(sizes.begin(), sizes.end());
    // The title bar's and the task bar's icons at 100 to 200 %; the About
    // panel draws its picture at its own size.
    EXPECT_EQ(sizes, (std::vector<int>{16, 20, 24, 32, 40, 48, 64}));
}

TEST(TrayVersion, ReadsBackAsShipped) {
    std::string path = testProgramFolder() + "\\Lintrel.exe";
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeW(widen(path).c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::vector<char> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(widen(path).c_str(), 0, size, block.data()));
    const struct {
        const char* name;
        const char* value;
    } cases[] = {{"ProductName", "Trayvik"},
                 {"FileVersion", "1.00"},
                 {"ProductVersion", "1.00"},
                 {"InternalName", "Lintrel"},
                 {"OriginalFilename", "Lintrel.exe"}};
    for (const auto& c : cases) {
        wchar_t* value = nullptr;
        UINT length = 0;
        std::string query = std::string("\\StringFileInfo\\040904b0\\") + c.name;
        ASSERT_TRUE(VerQueryValueW(block.data(), widen(query).c_str(), reinterpret_cast<void**>(&value), &length))
            << c.name;
        EXPECT_EQ(narrow(value), c.value);
    }
}

TEST(TrayManifest, RunsWithTheRightsOfItsUser) {
    const std::string manifest = manifestResource(testProgramFolder() + "\\Lintrel.exe");
    ASSERT_FALSE(manifest.empty()) << "Lintrel.exe carries no manifest";
    EXPECT_EQ(attributeOf(manifest, "requestedExecutionLevel", "level"), "asInvoker");
    EXPECT_EQ(attributeOf(manifest, "requestedExecutionLevel", "uiAccess"), "false");
}

TEST(TrayManifest, DeclaresItselfSharpAtTheResolutionOfEachScreen) {
    const std::string manifest = manifestResource(testProgramFolder() + "\\Lintrel.exe");
    ASSERT_FALSE(manifest.empty()) << "Lintrel.exe carries no manifest";
    // Per-monitor awareness where Windows knows it, the system's resolution
    // on older systems, which read only the first element.
    EXPECT_EQ(elementText(manifest, "dpiAware"), "true/pm");
    EXPECT_EQ(attributeOf(manifest, "dpiAware", "xmlns"), "http://schemas.microsoft.com/SMI/2005/WindowsSettings");
    EXPECT_EQ(elementText(manifest, "dpiAwareness"), "PerMonitorV2, PerMonitor");
    EXPECT_EQ(attributeOf(manifest, "dpiAwareness", "xmlns"), "http://schemas.microsoft.com/SMI/2016/WindowsSettings");
}
