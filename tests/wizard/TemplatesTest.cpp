/*
 * Checks the dialog templates, the side bitmap and the icon carried in the running program's
 * resources against tables written here. parseTemplate reads each RT_DIALOG resource field by
 * field through TemplateReader into a ParsedDialog, which is compared with the kDialogs entry of
 * the same resource number. HiddenDialog creates the real dialog from the same template to check
 * creation order, loaded pictures, Tab order and the default button. One test ties kDialogs to the
 * stored resources, so a template added or dropped makes it fail. Two more tests read the bitmap
 * and the icon group directly.
 */
#include "helpers/ProgramDriver.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

// The dialog templates, the side picture and the icon, read back from the
// resources this test program carries, which are those of setup.exe.

namespace {

// A control as a template describes it. A caption of the form "#134" is a
// resource ordinal (the picture a static shows), not a text.
struct Control {
    // id is a WORD, so kNoId marks statics given no id of their own.
    WORD id;
    std::string className;
    std::string caption;
    // Position and size are in dialog units, as the template stores them.
    short x, y, cx, cy;
    DWORD style;
};

// Class names compare without regard to case. Every other field must match exactly, including the
// whole style with WS_CHILD and WS_VISIBLE.
bool operator==(const Control& a, const Control& b) {
    return a.id == b.id && lstrcmpiA(a.className.c_str(), b.className.c_str()) == 0 && a.caption == b.caption &&
           a.x == b.x && a.y == b.y && a.cx == b.cx && a.cy == b.cy && a.style == b.style;
}

// gtest calls this to show a Control in a failed expectation. The style is printed in hex; for
// example, a default push button shows as 0x50010001.
void PrintTo(const Control& control, std::ostream* out) {
    char style[16];
    std::snprintf(style, sizeof(style), "0x%08lX", static_cast<unsigned long>(control.style));
    *out << "{" << control.id << ", " << control.className << ", \"" << control.caption << "\", " << control.x << ","
         << control.y << " " << control.cx << "x" << control.cy << ", " << style << "}";
}

// name names a parameterised test instance, resource is the RT_DIALOG number looked up, and cx and
// cy are the expected size in dialog units.
struct Dialog {
    const char* name;
    int resource;
    std::string title;
    short cx, cy;
    std::vector<Control> controls;
};

// Prints a parameter in gtest's output as its name and resource number.
void PrintTo(const Dialog& dialog, std::ostream* out) {
    *out << dialog.name << " (" << dialog.resource << ")";
}

// This is the WORD id read back for statics given none; it is the same bits as -1 cut to 16 bits.
constexpr WORD kNoId = 0xFFFF;
// Every template must have exactly this style. Its DS_SETFONT is what makes parseTemplate read a
// point size and a font.
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

// kChild is part of every control style below, so each compared style includes WS_CHILD |
// WS_VISIBLE.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kDefaultButton = kChild | BS_DEFPUSHBUTTON | WS_TABSTOP;
constexpr DWORD kButton = kChild | BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kCheckBox = kChild | BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kText = kChild | SS_LEFT | WS_GROUP;
constexpr DWORD kLineEdit = kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kTextBox = kChild | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | WS_VSCROLL | WS_BORDER;
constexpr DWORD kList = kChild | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP;

// "#134" is the bitmap resource that SidePictureIs120By260In16Colours loads.
const Control kSidePicture = {1040, "Static", "#134", 10, 10, 80, 160, kChild | SS_BITMAP};
// "#107" is the icon group checked by ProgramIconHasA32And16PixelImage.
const Control kIcon = {kNoId, "Static", "#107", 10, 10, 20, 20, kChild | SS_ICON};
// This is a line one unit high at y 178, just above the button row at y 186.
const Control kSeparator = {kNoId, "Static", "", 10, 178, 295, 1, kChild | SS_ETCHEDHORZ};

// Each list is in template order, which the tests below also require as creation order and Tab
// order. Here, for example, Tab visits 1001 before 1000.
const std::vector<Control> kExitSetupControls = {
    {1001, "Button", "E&xit Setup", 169, 93, 54, 14, kDefaultButton},
    {1000, "Button", "&Resume", 109, 93, 54, 14, kButton},
    {1009, "Static", "Text1", 7, 7, 220, 20, kText},
    {1010, "Static", "Text2", 7, 32, 220, 20, kText},
    {1011, "Static", "Text3", 7, 57, 220, 32, kText},
};

const std::vector<Control> kLanguageControls = {
    {1003, "Button", "&Next >", 180, 186, 56, 14, kDefaultButton},
    {2, "Button", "Cancel", 250, 186, 56, 14, kButton},
    {1009, "Static", "Text1", 100, 9, 205, 26, kText},
    kSidePicture,
    {1017, "ListBox", "", 100, 39, 205, 130, kList},
    kSeparator,
};

const std::vector<Control> kWelcomeControls = {
    {1003, "Button", "&Next >", 180, 186, 56, 14, kDefaultButton},
    {2, "Button", "Cancel", 250, 186, 55, 14, kButton},
    {1009, "Static", "Text1", 100, 10, 205, 26, kText},
    {1010, "Static", "Text2", 100, 42, 205, 26, kText},
    {1011, "Static", "Text3", 100, 74, 205, 36, kText},
    {1012, "Static", "Text4", 100, 116, 205, 52, kText},
    kSidePicture,
    {1000, "Button", "< &Back", 124, 186, 56, 14, kButton},
    kSeparator,
};

// This page has no Next and no Cancel: the answers are &Yes (6) and &No (7), and neither is the
// default. OnlyTheDefaultButtonTakesEnter therefore skips DM_GETDEFID here.
const std::vector<Control> kLicenseControls = {
    {6, "Button", "&Yes", 180, 186, 56, 14, kButton},
    {1000, "Button", "< &Back", 124, 186, 56, 14, kButton},
    {7, "Button", "&No", 250, 186, 56, 14, kButton},
    {1005, "Edit", "", 10, 36, 296, 112, kTextBox},
    kIcon,
    {1009, "Static", "Text1", 45, 10, 254, 24, kText},
    {1010, "Static", "Text2", 10, 149, 295, 26, kText},
    kSeparator,
};

const std::vector<Control> kReadmeControls = {
    {1003, "Button", "&Next >", 180, 186, 56, 14, kDefaultButton},
    {1000, "Button", "< &Back", 124, 186, 56, 14, kButton},
    {2, "Button", "Cancel", 250, 186, 56, 14, kButton},
    kIcon,
    {1009, "Static", "Text1", 41, 10, 263, 26, kText},
    {1005, "Edit", "", 10, 39, 294, 134, kTextBox | WS_TABSTOP},
    kSeparator,
};

const std::vector<Control> kUserInfoControls = {
    {1003, "Button", "&Next >", 181, 186, 56, 14, kDefaultButton},
    {1000, "Button", "< &Back", 124, 186, 57, 14, kButton},
    {2, "Button", "Cancel", 250, 186, 56, 14, kButton},
    {1009, "Static", "Text1", 100, 12, 205, 38, kText},
    {1010, "Static", "Text2", 100, 58, 55, 12, kText},
    {1011, "Static", "Text3", 100, 77, 56, 12, kText},
    {1012, "Static", "Text4", 100, 95, 56, 12, kText},
    {1005, "Edit", "", 156, 56, 150, 12, kLineEdit},
    {1030, "Edit", "", 156, 75, 150, 12, kLineEdit},
    {1031, "Edit", "", 156, 93, 150, 12, kLineEdit},
    kSidePicture,
    kSeparator,
};

const std::vector<Control> kTargetDirectoryControls = {
    {1003, "Button", "&Next >", 180, 186, 56, 14, kDefaultButton},
    {1000, "Button", "< &Back", 124, 186, 56, 14, kButton},
    {2, "Button", "Cancel", 250, 185, 56, 14, kButton},
    {1009, "Static", "Text1", 98, 10, 205, 26, kText},
    {1010, "Static", "Text2", 98, 38, 205, 26, kText},
    {1011, "Static", "Text3", 98, 66, 205, 26, kText},
    {1012, "Static", "Text4", 98, 92, 205, 25, kText},
    kSidePicture,
    {1006, "Button", "&Browse", 249, 145, 56, 14, kButton},
    {1005, "Edit", "", 98, 127, 207, 14, kLineEdit},
    {1013, "Static", "Text5", 98, 145, 90, 16, kText},
    {1037, "Static", "Text6", 190, 145, 59, 10, kText},
    {1015, "Static", "Text7", 98, 161, 90, 16, kText},
    {1038, "Static", "Text8", 190, 161, 59, 10, kText},
    kSeparator,
};

const std::vector<Control> kProgramGroupControls = {
    {1003, "Button", "&Next >", 180, 186, 56, 14, kDefaultButton},
    {1000, "Button", "< &Back", 124, 186, 56, 14, kButton},
    {2, "Button", "Cancel", 250, 186, 56, 14, kButton},
    {1009, "Static", "Text1", 100, 10, 205, 34, kText},
    {1010, "Static", "Text2", 100, 50, 200, 10, kText},
    {1005, "Edit", "", 100, 60, 205, 12, kLineEdit},
    {1011, "Static", "Text3", 100, 85, 200, 10, kText},
    kSidePicture,
    {1017, "ListBox", "", 100, 95, 205, 75, kList | LBS_SORT},
    kSeparator,
};

const std::vector<Control> kStartControls = {
    {1003, "Button", "&Next >", 180, 186, 56, 14, kDefaultButton},
    {1000, "Button", "< &Back", 124, 186, 56, 14, kButton},
    {2, "Button", "Cancel", 250, 186, 56, 14, kButton},
    {1009, "Static", "Text1", 100, 10, 205, 46, kText},
    {1010, "Static", "Text2", 100, 56, 205, 10, kText},
    {1005, "Edit", "", 100, 66, 205, 104, kTextBox | WS_TABSTOP},
    kSidePicture,
    kSeparator,
};

// Only Cancel is a tab stop here. The progress bar's class is registered by HiddenDialog before
// the dialog is made.
const std::vector<Control> kProcessControls = {
    {2, "Button", "Cancel", 65, 74, 50, 14, kButton},
    {1032, "msctls_progress32", "Progress1", 7, 41, 172, 16, kChild | WS_BORDER},
    {1033, "Static", "", 7, 20, 172, 13, kChild | SS_LEFTNOWORDWRAP | WS_GROUP},
};

const std::vector<Control> kFinishControls = {
    {1018, "Button", "&Finish", 180, 186, 56, 14, kDefaultButton},
    {1000, "Button", "< &Back", 124, 186, 56, 14, kButton | WS_DISABLED},
    {1009, "Static", "Text1", 100, 10, 205, 44, kText},
    {1010, "Static", "Text2", 100, 88, 205, 79, kText},
    kSidePicture,
    {1020, "Button", "Check1", 100, 62, 205, 12, kCheckBox},
    {1021, "Button", "Check2", 100, 74, 205, 12, kCheckBox},
    kSeparator,
};

// Cancel here is 1056, not 2.
const std::vector<Control> kReinstallControls = {
    {1059, "Button", "&Yes", 81, 51, 50, 14, kDefaultButton},
    {1060, "Button", "&No", 141, 51, 50, 14, kButton},
    {1056, "Button", "Cancel", 199, 51, 50, 14, kButton},
    {1009, "Static", "Text1", 7, 8, 304, 35, kText},
};

// The first test requires these resource numbers to equal the stored RT_DIALOG names, and each
// entry becomes one instance of every DialogTemplate test.
const std::vector<Dialog> kDialogs = {
    {"ExitSetup", 129, "Exit Setup", 231, 110, kExitSetupControls},
    {"Language", 145, "Select Language", 314, 204, kLanguageControls},
    {"Welcome", 130, "Welcome", 314, 204, kWelcomeControls},
    {"License", 131, "Software License Agreement", 314, 204, kLicenseControls},
    {"Readme", 135, "Readme Information", 314, 204, kReadmeControls},
    {"UserInfo", 143, "User Information", 314, 204, kUserInfoControls},
    {"TargetDirectory", 136, "Choose Destination Directory", 314, 204, kTargetDirectoryControls},
    {"ProgramGroup", 137, "Select Program Folder", 314, 204, kProgramGroupControls},
    {"Start", 138, "Start Copying Files", 314, 204, kStartControls},
    {"Process", 144, "Dialog", 186, 95, kProcessControls},
    {"Finish", 139, "Setup Complete", 314, 204, kFinishControls},
    {"Reinstall", 159, "Reinstall", 321, 71, kReinstallControls},
};

// What a DLGTEMPLATE and its DLGITEMTEMPLATEs hold, read field by field.
struct ParsedControl {
    // exStyle and creationDataSize are kept beside the Control because the tests expect both to be
    // 0.
    Control control;
    DWORD exStyle;
    WORD creationDataSize;
};

// menu and windowClass read as "" when the template stores a single 0 word. font and pointSize are
// read only under DS_SETFONT.
struct ParsedDialog {
    DWORD style, exStyle;
    short x, y, cx, cy;
    std::string menu, windowClass, title;
    WORD pointSize;
    std::string font;
    std::vector<ParsedControl> controls;
};

class TemplateReader {
public:
    // data is not copied; it points into the resource of the running program.
    TemplateReader(const BYTE* data, DWORD size) : data(data), size(size) {}

    WORD word() {
        WORD value;
        take(&value, sizeof(value));
        return value;
    }

    DWORD dword() {
        DWORD value;
        take(&value, sizeof(value));
        return value;
    }

    // Coordinates are signed words, so 0xFFFF reads as -1.
    short coordinate() { return static_cast<short>(word()); }

    // A zero-terminated UTF-16 string, or 0xFFFF and an ordinal, given as "#n".
    std::string nameOrOrdinal() {
        WORD first = word();
        if (first == 0xFFFF) {
            // For example, the words 0xFFFF 0x0086 read as "#134".
            return "#" + std::to_string(word());
        }
        std::string text;
        // The first word is already the first character, so a 0 first word gives "".
        for (WORD c = first; c != 0; c = word()) {
            // Characters outside ASCII become '?', which is enough for the names compared here.
            text += c < 0x80 ? static_cast<char>(c) : '?';
        }
        return text;
    }

    // skip does not check the size, but the next read past the end still throws.
    void skip(DWORD count) { offset += count; }

    // Each item of a template starts on a DWORD boundary of the template.
    void alignToDword() { offset = (offset + 3) & ~static_cast<DWORD>(3); }

private:
    void take(void* out, DWORD count) {
        // A read that would pass size throws instead of reading beyond the resource. For example,
        // with 10 bytes and an offset of 8, reading a dword fails because 8 + 4 > 10.
        if (offset + count > size) {
            throw std::runtime_error("dialog template ends early");
        }
        std::memcpy(out, data + offset, count);
        offset += count;
    }

    const BYTE* data;
    DWORD size;
    DWORD offset = 0;
};

// Predefined classes may be stored as ordinals; they read as their names.
std::string className(const std::string& stored) {
    static const char* const kNames[] = {"Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox"};
    // 0x80 to 0x85 are the predefined class atoms in the order of kNames. For example, "#130"
    // (0x82) becomes "Static".
    for (int ordinal = 0x80; ordinal <= 0x85; ++ordinal) {
        if (stored == "#" + std::to_string(ordinal)) {
            return kNames[ordinal - 0x80];
        }
    }
    return stored;
}

// Reads the DLGTEMPLATE layout in its field order: style, extended style, item count, position and
// size, then menu, class and title.
ParsedDialog parseTemplate(int resource) {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(resource), RT_DIALOG);
    if (!found) {
        throw std::runtime_error("no dialog template " + std::to_string(resource));
    }
    const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
    // SizeofResource bounds the reader, so a short template throws instead of being overrun.
    TemplateReader reader(data, SizeofResource(module, found));

    ParsedDialog dialog;
    dialog.style = reader.dword();
    dialog.exStyle = reader.dword();
    // count drives the item loop below.
    WORD count = reader.word();
    dialog.x = reader.coordinate();
    dialog.y = reader.coordinate();
    dialog.cx = reader.coordinate();
    dialog.cy = reader.coordinate();
    dialog.menu = reader.nameOrOrdinal();
    dialog.windowClass = reader.nameOrOrdinal();
    dialog.title = reader.nameOrOrdinal();
    dialog.pointSize = 0;
    // Point size and face name are present only with DS_SETFONT; without them the first item
    // follows the title.
    if (dialog.style & DS_SETFONT) {
        dialog.pointSize = reader.word();
        dialog.font = reader.nameOrOrdinal();
    }
    for (WORD i = 0; i < count; ++i) {
        // Each item starts on a 4-byte boundary counted from the start of the template. For
        // example, after a header ending at offset 58, the item begins at 60.
        reader.alignToDword();
        ParsedControl item;
        item.control.style = reader.dword();
        item.exStyle = reader.dword();
        item.control.x = reader.coordinate();
        item.control.y = reader.coordinate();
        item.control.cx = reader.coordinate();
        item.control.cy = reader.coordinate();
        item.control.id = reader.word();
        item.control.className = className(reader.nameOrOrdinal());
        item.control.caption = reader.nameOrOrdinal();
        item.creationDataSize = reader.word();
        // The creation-data word is followed by that many bytes, which are skipped. The tests
        // expect 0 of them.
        reader.skip(item.creationDataSize);
        dialog.controls.push_back(item);
    }
    return dialog;
}

// Returning FALSE for every message leaves everything to the default dialog handling, so the
// dialog is shaped by its template alone.
INT_PTR CALLBACK passiveDialogProc(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

// A dialog made from a template and never shown; destroyed with the object.
class HiddenDialog {
public:
    explicit HiddenDialog(int resource) {
        // The progress class must be registered before the dialog is created, or the Process
        // dialog's msctls_progress32 control cannot be made.
        INITCOMMONCONTROLSEX classes = {sizeof(classes), ICC_PROGRESS_CLASS};
        InitCommonControlsEx(&classes);
        // The dialog has no owner and kDialogStyle has no WS_VISIBLE, so it stays hidden. window
        // is null on failure, which each test asserts against.
        window =
            CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resource), nullptr, passiveDialogProc, 0);
    }
    ~HiddenDialog() {
        if (window) {
            DestroyWindow(window);
        }
    }
    // The object cannot be copied, so exactly one object destroys the window.
    HiddenDialog(const HiddenDialog&) = delete;
    HiddenDialog& operator=(const HiddenDialog&) = delete;

    HWND get() const { return window; }

private:
    HWND window = nullptr;
};

// The controls that Tab visits, in the order it visits them.
std::vector<WORD> tabStops(const std::vector<Control>& controls) {
    // A disabled control is skipped, as Tab passes over it. For example, Finish gives 1018, 1020,
    // 1021 without its Back button.
    std::vector<WORD> ids;
    for (const Control& control : controls) {
        if ((control.style & WS_TABSTOP) && !(control.style & WS_DISABLED)) {
            ids.push_back(control.id);
        }
    }
    return ids;
}

// Called for each dialog name. A name that is a string rather than a number is added as -1, which
// matches no resource number in kDialogs.
BOOL CALLBACK collectDialogName(HMODULE, LPCSTR, LPSTR name, LONG_PTR names) {
    reinterpret_cast<std::vector<int>*>(names)->push_back(
        IS_INTRESOURCE(name) ? static_cast<int>(reinterpret_cast<ULONG_PTR>(name)) : -1);
    return TRUE;
}

class DialogTemplate : public ::testing::TestWithParam<Dialog> {};

} // namespace

TEST(DialogTemplates, EveryTemplateOfTheProgramIsDescribedHere) {
    std::vector<int> stored;
    EnumResourceNamesA(GetModuleHandleA(nullptr), RT_DIALOG, collectDialogName, reinterpret_cast<LONG_PTR>(&stored));
    std::vector<int> described;
    for (const Dialog& dialog : kDialogs) {
        described.push_back(dialog.resource);
    }
    // Both sides are sorted because enumeration order need not follow the table; a duplicate on
    // either side then shows as a mismatch.
    std::sort(stored.begin(), stored.end());
    std::sort(described.begin(), described.end());
    EXPECT_EQ(stored, described);
}

TEST_P(DialogTemplate, FrameStyleSizeTitleAndFont) {
    const Dialog& expected = GetParam();
    ParsedDialog dialog = parseTemplate(expected.resource);
    EXPECT_EQ(dialog.style, kDialogStyle);
    EXPECT_EQ(dialog.exStyle, 0u);
    EXPECT_EQ(dialog.cx, expected.cx);
    EXPECT_EQ(dialog.cy, expected.cy);
    EXPECT_EQ(dialog.menu, "");
    EXPECT_EQ(dialog.windowClass, "");
    EXPECT_EQ(dialog.title, expected.title);
    EXPECT_EQ(dialog.pointSize, 8);
    EXPECT_EQ(dialog.font, "MS Sans Serif");
}

TEST_P(DialogTemplate, ControlsInTabOrderWithTheirPlacesAndStyles) {
    const Dialog& expected = GetParam();
    ParsedDialog dialog = parseTemplate(expected.resource);
    // ASSERT stops the test when the counts differ, since the loop indexes both vectors.
    ASSERT_EQ(dialog.controls.size(), expected.controls.size());
    for (size_t i = 0; i < expected.controls.size(); ++i) {
        SCOPED_TRACE("control " + std::to_string(i) + " of the template");
        EXPECT_EQ(dialog.controls[i].control, expected.controls[i]);
        EXPECT_EQ(dialog.controls[i].exStyle, 0u);
        EXPECT_EQ(dialog.controls[i].creationDataSize, 0);
    }
}

TEST_P(DialogTemplate, CreatesItsControlsInTemplateOrder) {
    const Dialog& expected = GetParam();
    HiddenDialog dialog(expected.resource);
    // GetLastError reports why creation failed.
    ASSERT_NE(dialog.get(), nullptr) << "error " << GetLastError();

    // Children are compared by index with the template, so childWindows must list them in creation
    // order.
    std::vector<HWND> children = childWindows(dialog.get());
    ASSERT_EQ(children.size(), expected.controls.size());
    for (size_t i = 0; i < children.size(); ++i) {
        const Control& control = expected.controls[i];
        SCOPED_TRACE("control " + std::to_string(i) + " of the template");
        // The id is masked to 16 bits so that kNoId compares equal whatever the upper bits of the
        // returned int hold.
        EXPECT_EQ(GetDlgCtrlID(children[i]) & 0xFFFF, control.id);
        EXPECT_STRCASEEQ(windowClass(children[i]).c_str(), control.className.c_str());
        // A picture static loads its image from the program when it is created.
        DWORD type = control.style & SS_TYPEMASK;
        if (control.className == "Static" && (type == SS_BITMAP || type == SS_ICON)) {
            EXPECT_NE(SendMessageA(children[i], STM_GETIMAGE, type == SS_BITMAP ? IMAGE_BITMAP : IMAGE_ICON, 0), 0)
                << "no picture";
        }
    }
}

TEST_P(DialogTemplate, TabVisitsTheTabStopsInTemplateOrder) {
    const Dialog& expected = GetParam();
    HiddenDialog dialog(expected.resource);
    ASSERT_NE(dialog.get(), nullptr);

    std::vector<WORD> stops = tabStops(expected.controls);
    // stops.back() below needs at least one stop.
    ASSERT_FALSE(stops.empty());
    // Starting after the last stop, Tab comes round to the first one again.
    std::vector<WORD> visited;
    // Starting from the last stop, the first GetNextDlgTabItem wraps round to the first. For
    // Finish, for example, it visits 1018, 1020, 1021.
    HWND current = GetDlgItem(dialog.get(), stops.back());
    for (size_t i = 0; i < stops.size(); ++i) {
        current = GetNextDlgTabItem(dialog.get(), current, FALSE);
        visited.push_back(static_cast<WORD>(GetDlgCtrlID(current)));
    }
    EXPECT_EQ(visited, stops);
}

TEST_P(DialogTemplate, OnlyTheDefaultButtonTakesEnter) {
    const Dialog& expected = GetParam();
    HiddenDialog dialog(expected.resource);
    ASSERT_NE(dialog.get(), nullptr);

    std::vector<HWND> children = childWindows(dialog.get());
    ASSERT_EQ(children.size(), expected.controls.size());
    WORD defaultId = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        const Control& control = expected.controls[i];
        // BS_TYPEMASK keeps plain push buttons (type 0) and check boxes from counting as the
        // default.
        bool isDefault = control.className == "Button" && (control.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
        if (isDefault) {
            defaultId = control.id;
        }
        // The default push button must answer with DLGC_DEFPUSHBUTTON, and no other control may.
        LRESULT code = SendMessageA(children[i], WM_GETDLGCODE, 0, 0);
        EXPECT_EQ((code & DLGC_DEFPUSHBUTTON) != 0, isDefault) << "control " << control.id;
    }
    // License and Process have no default button, so DM_GETDEFID is checked only for the other
    // dialogs.
    if (defaultId != 0) {
        LRESULT answer = SendMessageA(dialog.get(), DM_GETDEFID, 0, 0);
        // The high word must be DC_HASDEFID and the low word the id of the default button.
        EXPECT_EQ(HIWORD(answer), DC_HASDEFID);
        EXPECT_EQ(LOWORD(answer), defaultId);
    }
}

// The name lambda names each instance after its dialog, for example
// Setup/DialogTemplate.FrameStyleSizeTitleAndFont/Welcome.
INSTANTIATE_TEST_SUITE_P(Setup, DialogTemplate, ::testing::ValuesIn(kDialogs),
                         [](const ::testing::TestParamInfo<Dialog>& info) { return std::string(info.param.name); });

TEST(SetupPictures, SidePictureIs120By260In16Colours) {
    // LR_CREATEDIBSECTION keeps the bitmap's stored format, so bmBitsPixel gives its depth; 4 bits
    // means 16 colours.
    HANDLE image =
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(134), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    ASSERT_NE(image, nullptr);
    DIBSECTION section = {};
    ASSERT_EQ(GetObjectA(image, sizeof(section), &section), static_cast<int>(sizeof(section)));
    EXPECT_EQ(section.dsBm.bmWidth, 120);
    EXPECT_EQ(section.dsBm.bmHeight, 260);
    EXPECT_EQ(section.dsBm.bmBitsPixel, 4);
    DeleteObject(image);
}

TEST(SetupPictures, ProgramIconHasA32And16PixelImage) {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(107), RT_GROUP_ICON);
    ASSERT_NE(found, nullptr);
    // The group directory: reserved, type, count, then 14-byte entries
    // starting with width and height.
    const BYTE* group = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
    // For example, the second entry starts at 6 + 14 = 20.
    WORD count = *reinterpret_cast<const WORD*>(group + 4);
    std::vector<int> sizes;
    for (WORD i = 0; i < count; ++i) {
        const BYTE* entry = group + 6 + 14 * i;
        // A stored width of 0 would mean 256 and would then fail the {16, 32} check.
        EXPECT_EQ(entry[0], entry[1]);
        sizes.push_back(entry[0]);
    }
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<int>{16, 32}));

    for (int size : {16, 32}) {
        HICON icon = static_cast<HICON>(LoadImageA(module, MAKEINTRESOURCEA(107), IMAGE_ICON, size, size, 0));
        ASSERT_NE(icon, nullptr) << size;
        ICONINFO info = {};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP colour = {};
        GetObjectA(info.hbmColor, sizeof(colour), &colour);
        EXPECT_EQ(colour.bmWidth, size);
        EXPECT_EQ(colour.bmHeight, size);
        // GetIconInfo hands back two bitmaps the caller owns, so both are deleted along with the
        // icon.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
}
