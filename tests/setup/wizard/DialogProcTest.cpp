/*
 * Runs real dialogs from the program's templates, while a DialogScript plays its steps against the
 * modal dialog. The steps wait for a dialog by caption, click controls, press keys, post messages
 * and run lambdas that read or change the dialog. Some tests check ExitSetupDialog's answers,
 * texts and placement. Others go through RecordingPage and small local SetupDialog subclasses to
 * see how the dialog procedure hands initialisation, commands, private messages, timers and
 * destruction to a page. They also check what show returns when the template cannot be made, how
 * an exception thrown in a page leaves the dialog, and how a font and an icon follow resolution
 * changes.
 */
#include "base/display/DpiScaling.h"
#include "base/failure/FileException.h"
#include "base/system/WideText.h"
#include "base/ui/CallbackFailure.h"
#include "base/ui/DialogControl.h"
#include "base/ui/Gdi.h"
#include "base/ui/WindowDpi.h"
#include "helpers/DialogScript.h"
#include "helpers/MemoryContext.h"
#include "helpers/ProgramDriver.h"
#include "setup/logic/WizardMessages.h"
#include "setup/wizard/ExitSetupDialog.h"
#include "setup/wizard/ResourceIds.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The product name is what %ProductName% becomes in the dialog's title and texts.
const char* const kScript = "[GENERAL_INFO]\r\nProductName=Demo\r\n";
// The exit section is empty, so the dialog's texts come from the variables a test sets.
const char* const kLanguage = "[EXIT_SETUP_DIALOG]\r\n";

// What a recording page saw, kept beyond the page's life.
struct PageLog {
    int initialised = 0;
    std::vector<std::pair<int, int>> commands;
    std::vector<UINT_PTR> timers;
    int destroyed = 0;
    int deleted = 0;
    std::vector<bool> confirmations;
};

// A page on the exit template that records what reaches it. Command 4242
// ends it with 4242; Cancel asks for confirmation, as the wizard pages do.
class RecordingPage : public SetupDialog {
public:
    // Uses the exit dialog's template and texts, so the page has IDC_TEXT1 to IDC_TEXT3,
    // IDC_RESUME and IDC_EXIT to work with.
    RecordingPage(SetupContext& context, PageLog& log, bool focusItself)
        : SetupDialog(context, IDD_EXIT_SETUP, DialogTexts::ExitSetup), log(log), focusItself(focusItself) {}
    ~RecordingPage() override { ++log.deleted; }

protected:
    // After focusing IDC_RESUME itself the page returns false so that focus stays. Returning true
    // leaves the default focus, which the focus test expects on IDC_EXIT.
    bool onFill(HWND window) override {
        ++log.initialised;
        SetWindowTextW(window, L"Recording");
        if (focusItself)
            DialogControl(window, IDC_RESUME).focus();
        return !focusItself;
    }
    bool onCommand(HWND window, int id, int code) override {
        log.commands.emplace_back(id, code);
        if (id == 4242) {
            EndDialog(window, 4242);
            return true;
        }
        // The confirmation is owned by this page's window, as the cancel test checks. A false
        // answer keeps the page open and reports the command unhandled.
        if (id == IDCANCEL) {
            bool leave = confirmExit(window, context);
            log.confirmations.push_back(leave);
            if (leave)
                EndDialog(window, MSG_END);
            return leave;
        }
        return false;
    }
    // The timer is killed on its first tick so log.timers holds exactly one entry.
    void onTimer(HWND window, UINT_PTR id) override {
        log.timers.push_back(id);
        KillTimer(window, id);
    }
    void onDestroy(HWND) override { ++log.destroyed; }

private:
    PageLog& log;
    bool focusItself;
};

// A control that answers for its own colours and drawing with marks the
// test can see.
LRESULT CALLBACK markingProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CTLCOLORSTATIC)
        return 0x5151;
    if (message == WM_DRAWITEM) {
        SetPropW(control, L"drawn", reinterpret_cast<HANDLE>(wParam));
        return TRUE;
    }
    auto previous = reinterpret_cast<WNDPROC>(GetPropW(control, L"previous"));
    return CallWindowProcW(previous, control, message, wParam, lParam);
}

// The old procedure must be stored before any message reaches markingProc, because markingProc
// reads it back from that property.
void markControl(HWND control) {
    SetPropW(
        control, L"previous",
        reinterpret_cast<HANDLE>(SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(markingProc))));
}

class DialogProcTest : public ::testing::Test {
protected:
    // Returns the value the dialog ended with, such as MSG_END or MSG_RESUME.
    int runExitDialog() { return ExitSetupDialog(*context).show(GetModuleHandleW(nullptr), nullptr); }

    int runRecordingPage(PageLog& log, bool focusItself = false) {
        // The page lives on the stack, so its destructor has run by the time this returns.
        RecordingPage page(*context, log, focusItself);
        return page.show(GetModuleHandleW(nullptr), nullptr);
    }

    std::unique_ptr<SetupContext> context = makeContext(kScript, kLanguage);
};

} // namespace

// Each run first posts command 4711, which no case uses. The script finishing shows the dialog was
// still open for the action after it. A private message from WM_USER up acts like a click on the
// button whose id is in wParam's low word, and an lParam of 99 makes no difference.
TEST_F(DialogProcTest, ExitConfirmationAnswersByButtonKeyAndCloseBox) {
    struct Case {
        const char* name;
        DialogScript::Step action;
        int result;
    } const cases[] = {
        {"Exit Setup", clickControl(IDC_EXIT), MSG_END},
        {"Resume", clickControl(IDC_RESUME), MSG_RESUME},
        {"Esc", pressKey(VK_ESCAPE), MSG_END},
        {"Enter on the default button", pressKey(VK_RETURN), MSG_END},
        {"close box", closeBox(), MSG_END},
        {"private message naming Resume", postToDialog(WM_USER + 7, IDC_RESUME, 0), MSG_RESUME},
        {"private message naming Exit", postToDialog(WM_APP, MAKEWPARAM(IDC_EXIT, 0), 99), MSG_END},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        DialogScript script({waitForDialog(""), postToDialog(WM_COMMAND, 4711, 0), test.action});
        EXPECT_EQ(runExitDialog(), test.result);
        EXPECT_TRUE(script.finished());
        EXPECT_FALSE(script.timedOut());
    }
}

// The title is expanded, so the script waits for "Leave Demo?". The empty second text stays empty,
// the buttons keep their ampersands, and focus starts on Exit.
TEST_F(DialogProcTest, ExitConfirmationShowsItsTextsCentred) {
    context->setVariable("ExitSetupTitle", "Leave %ProductName%?");
    context->setVariable("ExitSetupText1", "The setup of %ProductName% is not complete.");
    context->setVariable("ExitSetupText2", "");
    context->setVariable("ExitSetupText3", "Run it again later.");
    context->setVariable("ExitResume", "&Stay");
    context->setVariable("ExitExit", "&Leave");

    std::vector<std::string> texts;
    RECT placed = {};
    int focusId = 0;
    DialogScript script({waitForDialog("Leave Demo?"),
                         [&] {
                             HWND dialog = activeDialog();
                             for (int id : {IDC_TEXT1, IDC_TEXT2, IDC_TEXT3, IDC_RESUME, IDC_EXIT})
                                 texts.push_back(windowText(GetDlgItem(dialog, id)));
                             GetWindowRect(dialog, &placed);
                             focusId = GetDlgCtrlID(GetFocus());
                             return true;
                         },
                         clickControl(IDC_RESUME)});
    EXPECT_EQ(runExitDialog(), MSG_RESUME);
    EXPECT_EQ(texts, (std::vector<std::string>{"The setup of Demo is not complete.", "", "Run it again later.", "&Stay",
                                               "&Leave"}));
    EXPECT_EQ(focusId, IDC_EXIT);

    RECT desktop = {};
    GetWindowRect(GetDesktopWindow(), &desktop);
    // The dialog is centred on the desktop window with integer halving: a 1920 wide desktop and a
    // 400 wide dialog put the left edge at 760.
    EXPECT_EQ(placed.left, (desktop.right - (placed.right - placed.left)) / 2);
    EXPECT_EQ(placed.top, (desktop.bottom - (placed.bottom - placed.top)) / 2);
}

// WM_USER + 50 carrying id 1234 and code 7 in wParam reaches onCommand as (1234, 7), the same as
// the WM_COMMAND before it. The lambda sends the colour and drawing messages straight to the
// dialog, and the marked controls' answers show they were handed on.
TEST_F(DialogProcTest, CommandsPrivateMessagesAndTimersReachThePage) {
    PageLog log;
    LRESULT colourAnswer = 0, drawnItem = 0;
    DialogScript script({waitForDialog("Recording"), postToDialog(WM_COMMAND, MAKEWPARAM(1234, 7), 0),
                         postToDialog(WM_USER + 50, MAKEWPARAM(1234, 7), 5),
                         [&] {
                             HWND dialog = activeDialog();
                             SetTimer(dialog, 9, 10, nullptr);
                             HWND text1 = GetDlgItem(dialog, IDC_TEXT1);
                             HWND text2 = GetDlgItem(dialog, IDC_TEXT2);
                             markControl(text1);
                             markControl(text2);
                             HDC dc = GetDC(dialog);
                             colourAnswer = SendMessageW(dialog, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                         reinterpret_cast<LPARAM>(text1));
                             ReleaseDC(dialog, dc);
                             DRAWITEMSTRUCT draw = {};
                             draw.CtlID = IDC_TEXT2;
                             draw.hwndItem = text2;
                             SendMessageW(dialog, WM_DRAWITEM, IDC_TEXT2, reinterpret_cast<LPARAM>(&draw));
                             drawnItem = reinterpret_cast<LPARAM>(GetPropW(text2, L"drawn"));
                             return true;
                         },
                         [&] { return !log.timers.empty(); }, postToDialog(WM_COMMAND, 4242, 0)});
    EXPECT_EQ(runRecordingPage(log), 4242);

    // At least three commands: the two with id 1234 and the 4242 that ends the page.
    ASSERT_GE(log.commands.size(), 3u);
    EXPECT_EQ(log.commands[0], std::make_pair(1234, 7));
    EXPECT_EQ(log.commands[1], std::make_pair(1234, 7));
    EXPECT_EQ(log.timers, std::vector<UINT_PTR>{9});
    EXPECT_EQ(colourAnswer, 0x5151);
    EXPECT_EQ(drawnItem, IDC_TEXT2); // handed on unchanged to the control it names
    // onDestroy ran once when 4242 ended the dialog, and the destructor ran once when
    // runRecordingPage returned.
    EXPECT_EQ(log.destroyed, 1);
    EXPECT_EQ(log.deleted, 1);
}

TEST_F(DialogProcTest, InitialisationDecidesWhereTheFocusStarts) {
    for (bool focusItself : {false, true}) {
        PageLog log;
        int focusId = 0;
        DialogScript script({waitForDialog("Recording"),
                             [&] {
                                 focusId = GetDlgCtrlID(GetFocus());
                                 return true;
                             },
                             postToDialog(WM_COMMAND, 4242, 0)});
        runRecordingPage(log, focusItself);
        EXPECT_EQ(focusId, focusItself ? IDC_RESUME : IDC_EXIT);
    }
}

// Escape reaches the page as IDCANCEL and opens the confirmation. Resume answers false and the
// page comes back. The close box goes the same way, and Exit answers true, so the page ends with
// MSG_END.
TEST_F(DialogProcTest, CancelOnAPageAsksAndResumeKeepsThePage) {
    PageLog log;
    HWND page = nullptr;
    HWND confirmationOwner = nullptr;
    DialogScript script({waitForDialog("Recording"),
                         [&] {
                             page = activeDialog();
                             SetDlgItemTextW(page, IDC_TEXT2, L"typed by the user");
                             return true;
                         },
                         pressKey(VK_ESCAPE), waitForDialog(""),
                         [&] {
                             confirmationOwner = GetWindow(activeDialog(), GW_OWNER);
                             return true;
                         },
                         clickControl(IDC_RESUME), waitForDialog("Recording"), closeBox(), waitForDialog(""),
                         clickControl(IDC_EXIT)});
    EXPECT_EQ(runRecordingPage(log), MSG_END);
    EXPECT_EQ(confirmationOwner, page);
    EXPECT_EQ(log.confirmations, (std::vector<bool>{false, true}));
    EXPECT_TRUE(script.finished());
}

// 999 names no template the module can make, so run returns -1 and the page gets no onFill or
// onDestroy.
TEST_F(DialogProcTest, ADialogThatCannotBeMadeReturnsMinusOne) {
    struct Missing : RecordingPage {
        Missing(SetupContext& context, PageLog& log) : RecordingPage(context, log, false) {}
        int showMissing() { return static_cast<int>(run(GetModuleHandleW(nullptr), nullptr, 999)); }
    };
    PageLog log;
    EXPECT_EQ(Missing(*context, log).showMissing(), -1);
    // The page heard of nothing.
    EXPECT_EQ(log.initialised, 0);
    EXPECT_EQ(log.destroyed, 0);
}

// The exception thrown in onCommand ends the dialog, and show throws the same FileException to its
// caller. failureHeld() being false afterwards means nothing is left stored.
TEST_F(DialogProcTest, AFailureInAPageEndsTheDialogAndReachesTheCaller) {
    struct FailingPage : SetupDialog {
        explicit FailingPage(SetupContext& context) : SetupDialog(context, IDD_EXIT_SETUP, DialogTexts::ExitSetup) {}
        bool onFill(HWND window) override {
            SetWindowTextW(window, L"Exit Setup");
            return true;
        }
        bool onCommand(HWND, int id, int) override {
            if (id == 4242)
                throw FileException("Missing.dat", FileException::CannotOpen);
            return false;
        }
    };
    DialogScript script({waitForDialog("Exit Setup"), postToDialog(WM_COMMAND, 4242, 0)});
    try {
        FailingPage(*context).show(GetModuleHandleW(nullptr), nullptr);
        FAIL() << "nothing thrown";
    } catch (const FileException& error) {
        EXPECT_EQ(error.fileName, "Missing.dat");
    }
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(failureHeld());
}

// With code page 1254 the dialog uses a font of its own in TURKISH_CHARSET. For each
// kDpiChangedMessage that font is sized with scaleBetweenDpi from its first height, so returning
// to the start gives that height back exactly. With the system's code page the template's font
// keeps its height under these messages.
TEST_F(DialogProcTest, ALanguagesOwnFontFollowsTheResolutionFromItsFirstSize) {
    struct Case {
        const char* name;
        const char* language;
        bool ownFont;
    } const cases[] = {
        {"Turkish, a code page of its own", "[LANGUAGE]\r\nCodePage=1254\r\n[EXIT_SETUP_DIALOG]\r\n", true},
        {"the system's code page: the template's font, which the system scales", kLanguage, false},
    };
    auto fontOf = [](HWND control) {
        LOGFONTW font = {};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
        return font;
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        context = makeContext(kScript, test.language);
        const int startDpi = systemDpi();
        std::vector<LOGFONTW> fonts; // at the start, 144, 192 and back at the start
        DialogScript script({waitForDialog(""),
                             [&] {
                                 HWND dialog = activeDialog();
                                 fonts.push_back(fontOf(GetDlgItem(dialog, IDC_TEXT1)));
                                 for (int dpi : {144, 192, startDpi}) {
                                     RECT suggested = {};
                                     GetWindowRect(dialog, &suggested);
                                     SendMessageW(dialog, kDpiChangedMessage, MAKEWPARAM(dpi, dpi),
                                                  reinterpret_cast<LPARAM>(&suggested));
                                     fonts.push_back(fontOf(GetDlgItem(dialog, IDC_TEXT1)));
                                 }
                                 return true;
                             },
                             clickControl(IDC_RESUME)});
        EXPECT_EQ(runExitDialog(), MSG_RESUME);
        ASSERT_EQ(fonts.size(), 4u);
        // A negative lfHeight is a character height, which these checks compare directly.
        ASSERT_LT(fonts[0].lfHeight, 0);
        const LONG start = fonts[0].lfHeight;
        if (test.ownFont) {
            EXPECT_EQ(fonts[0].lfCharSet, TURKISH_CHARSET);
            EXPECT_EQ(fonts[1].lfHeight, scaleBetweenDpi(start, startDpi, 144));
            EXPECT_EQ(fonts[2].lfHeight, scaleBetweenDpi(start, startDpi, 192));
            for (const LOGFONTW& font : fonts)
                EXPECT_EQ(font.lfCharSet, TURKISH_CHARSET);
        } else {
            EXPECT_EQ(fonts[1].lfHeight, start);
            EXPECT_EQ(fonts[2].lfHeight, start);
        }
        EXPECT_EQ(fonts[3].lfHeight, start);
    }
}

// The icon is made anew for each resolution, and its control is as wide as the icon. It is 48 at
// 144 and 64 at 192, that is 32 × dpi / 96, and scaleForDpi(32, startDpi) at the start and after
// coming back.
TEST_F(DialogProcTest, IconsAreDrawnAnewForEachResolution) {
    // The readme page's template, which shows the program's icon.
    struct IconPage : SetupDialog {
        explicit IconPage(SetupContext& context) : SetupDialog(context, IDD_README, DialogTexts::Readme) {}
        bool onCommand(HWND window, int id, int) override {
            if (id == 4242)
                EndDialog(window, 4242);
            return id == 4242;
        }
    };
    // Finds the Static control whose style type is SS_ICON; when there is none, seen stays empty
    // and the final comparison fails.
    auto iconControl = [](HWND dialog) {
        for (HWND child : childWindows(dialog, "Static"))
            if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
                return child;
        return static_cast<HWND>(nullptr);
    };
    auto shownIconSize = [](HWND control) {
        ICONINFO info = {};
        auto icon = reinterpret_cast<HICON>(SendMessageW(control, STM_GETICON, 0, 0));
        if (!icon || !GetIconInfo(icon, &info))
            return 0;
        // GetIconInfo hands back both a colour and a mask bitmap, and both are wrapped although
        // only the colour one is measured.
        Bitmap colour(info.hbmColor);
        Bitmap mask(info.hbmMask);
        BITMAP bitmap = {};
        GetObjectW(colour.get(), sizeof bitmap, &bitmap);
        return static_cast<int>(bitmap.bmWidth);
    };
    const int startDpi = systemDpi();
    std::vector<std::pair<int, int>> seen; // the icon's size and its control's width, at each step
    DialogScript script({waitForDialog(""),
                         [&] {
                             HWND dialog = activeDialog();
                             HWND control = iconControl(dialog);
                             if (!control)
                                 return true;
                             // A dpi of 0 only takes the first reading, before any resolution
                             // change is sent.
                             for (int dpi : {0, 144, 192, startDpi}) {
                                 if (dpi) {
                                     RECT suggested = {};
                                     GetWindowRect(dialog, &suggested);
                                     SendMessageW(dialog, kDpiChangedMessage, MAKEWPARAM(dpi, dpi),
                                                  reinterpret_cast<LPARAM>(&suggested));
                                 }
                                 RECT client = {};
                                 GetClientRect(control, &client);
                                 seen.emplace_back(shownIconSize(control), static_cast<int>(client.right));
                             }
                             return true;
                         },
                         postToDialog(WM_COMMAND, 4242, 0)});
    EXPECT_EQ(IconPage(*context).show(GetModuleHandleW(nullptr), nullptr), 4242);
    const int start = scaleForDpi(32, startDpi);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{start, start}, {48, 48}, {64, 64}, {start, start}}));
}
