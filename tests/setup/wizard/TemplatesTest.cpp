/*
 * Each RT_DIALOG template of the running module is parsed byte by byte with TemplateReader and
 * parseTemplate, and its frame style, title, font and each control's id, class, caption and style
 * are compared with the kDialogs table. The same table drives a parameterised suite that also
 * builds each dialog hidden through HiddenDialog, to check creation order, picture loading, Tab
 * order and the default button. A separate test demands that the stored templates and the table
 * name the same resources, so a template added to the program fails until it is described here.
 * The side picture bitmaps are decoded as RLE4, and the icon's group directory is read to check
 * its image sizes.
 */
#include "base/display/Rle4Bitmap.h"
#include "base/ui/Gdi.h"
#include "base/ui/ResourceBytes.h"
#include "setup/wizard/ResourceIds.h"

#include "helpers/ProgramDriver.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

// The dialog templates, the side picture and the icon, read back from the
// resources this test program carries, which are those of setup.exe.

namespace {

// A control as the program relies on it: the identifier the code finds it
// by, its class, its caption and its style (what kind of button, what a
// static shows, whether Tab stops at it). A caption of the form "#134" is a
// resource ordinal (the picture a static shows), not a text. Where a control
// sits on the dialog is the template's business and not repeated here.
struct Control {
    // Compared with the id word of the item template; kNoId marks controls the code never looks
    // up.
    WORD id;
    std::string className;
    std::string caption;
    DWORD style;
};

// Class names compare without regard to case, so "STATIC" in a template matches "Static" here;
// caption, id and style must match exactly.
bool operator==(const Control& a, const Control& b) {
    return a.id == b.id && lstrcmpiA(a.className.c_str(), b.className.c_str()) == 0 && a.caption == b.caption &&
           a.style == b.style;
}

// Lets gtest print a Control in failure messages; the style is shown as eight hex digits so a
// single differing bit can be read off, and 16 chars hold "0x", the eight digits and the
// terminator.
void PrintTo(const Control& control, std::ostream* out) {
    char style[16];
    std::snprintf(style, sizeof(style), "0x%08lX", static_cast<unsigned long>(control.style));
    *out << "{" << control.id << ", " << control.className << ", \"" << control.caption << "\", " << style << "}";
}

// One row of the table: name becomes the test name suffix, resource is the template's number, and
// controls are listed in template order.
struct Dialog {
    const char* name;
    int resource;
    std::string title;
    std::vector<Control> controls;
};

// Prints a test parameter by name and number instead of as raw bytes.
void PrintTo(const Dialog& dialog, std::ostream* out) {
    *out << dialog.name << " (" << dialog.resource << ")";
}

// The WORD form of -1, the id resource scripts give controls that are never looked up.
constexpr WORD kNoId = 0xFFFF;
// Every template must carry exactly this style; DS_SETFONT is also what makes parseTemplate read a
// point size and face name.
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

// Each preset is an exact bit combination; a template that adds or drops any bit fails the
// equality.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kDefaultButton = kChild | BS_DEFPUSHBUTTON | WS_TABSTOP;
constexpr DWORD kButton = kChild | BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kCheckBox = kChild | BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kText = kChild | SS_LEFT | WS_GROUP;
constexpr DWORD kLineEdit = kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
// Carries no WS_TABSTOP; the readme and start pages add it where their text box must be reachable
// by Tab.
constexpr DWORD kTextBox = kChild | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | WS_VSCROLL | WS_BORDER;
constexpr DWORD kList = kChild | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP;

// A static that shows a picture names it by its resource number.
const std::string kSidePictureOrdinal = "#" + std::to_string(IDB_SIDE_PICTURE);
const std::string kIconOrdinal = "#" + std::to_string(IDI_SETUP);

// Its caption is the picture's ordinal, so the static loads the built-in side picture when it is
// created.
const Control kSidePicture = {IDC_SIDE_PICTURE, "Static", kSidePictureOrdinal, kChild | SS_BITMAP | SS_CENTERIMAGE};
const Control kIcon = {kNoId, "Static", kIconOrdinal, kChild | SS_ICON};
const Control kSeparator = {kNoId, "Static", "", kChild | SS_ETCHEDHORZ};

// Each list is in template order, which is also the creation order and, for the tab stops among
// them, the Tab order checked below.
const std::vector<Control> kExitSetupControls = {
    {IDC_EXIT, "Button", "E&xit Setup", kDefaultButton},
    {IDC_RESUME, "Button", "&Resume", kButton},
    {IDC_TEXT1, "Static", "Text1", kText},
    {IDC_TEXT2, "Static", "Text2", kText},
    {IDC_TEXT3, "Static", "Text3", kText},
};

const std::vector<Control> kLanguageControls = {
    {IDC_NEXT, "Button", "&Next >", kDefaultButton},
    {IDCANCEL, "Button", "Cancel", kButton},
    {IDC_TEXT1, "Static", "Text1", kText},
    kSidePicture,
    {IDC_LIST, "ListBox", "", kList},
    kSeparator,
};

const std::vector<Control> kWelcomeControls = {
    {IDC_NEXT, "Button", "&Next >", kDefaultButton},
    {IDCANCEL, "Button", "Cancel", kButton},
    {IDC_TEXT1, "Static", "Text1", kText},
    {IDC_TEXT2, "Static", "Text2", kText},
    {IDC_TEXT3, "Static", "Text3", kText},
    {IDC_TEXT4, "Static", "Text4", kText},
    kSidePicture,
    {IDC_BACK, "Button", "< &Back", kButton},
    kSeparator,
};

// No default push button here: Yes is a plain button, so OnlyTheDefaultButtonTakesEnter skips its
// DM_GETDEFID check for this page.
const std::vector<Control> kLicenseControls = {
    {IDYES, "Button", "&Yes", kButton},
    {IDC_BACK, "Button", "< &Back", kButton},
    {IDNO, "Button", "&No", kButton},
    {IDC_EDIT, "Edit", "", kTextBox},
    kIcon,
    {IDC_TEXT1, "Static", "Text1", kText},
    {IDC_TEXT2, "Static", "Text2", kText},
    kSeparator,
};

const std::vector<Control> kReadmeControls = {
    {IDC_NEXT, "Button", "&Next >", kDefaultButton},
    {IDC_BACK, "Button", "< &Back", kButton},
    {IDCANCEL, "Button", "Cancel", kButton},
    kIcon,
    {IDC_TEXT1, "Static", "Text1", kText},
    {IDC_EDIT, "Edit", "", kTextBox | WS_TABSTOP},
    kSeparator,
};

const std::vector<Control> kUserInfoControls = {
    {IDC_NEXT, "Button", "&Next >", kDefaultButton},
    {IDC_BACK, "Button", "< &Back", kButton},
    {IDCANCEL, "Button", "Cancel", kButton},
    {IDC_TEXT1, "Static", "Text1", kText},
    {IDC_TEXT2, "Static", "Text2", kText},
    {IDC_TEXT3, "Static", "Text3", kText},
    {IDC_TEXT4, "Static", "Text4", kText},
    {IDC_EDIT, "Edit", "", kLineEdit},
    {IDC_EDIT2, "Edit", "", kLineEdit},
    {IDC_EDIT3, "Edit", "", kLineEdit},
    kSidePicture,
    kSeparator,
};

const std::vector<Control> kTargetDirectoryControls = {
    {IDC_NEXT, "Button", "&Next >", kDefaultButton},
    {IDC_BACK, "Button", "< &Back", kButton},
    {IDCANCEL, "Button", "Cancel", kButton},
    {IDC_TEXT1, "Static", "Text1", kText},
    {IDC_TEXT2, "Static", "Text2", kText},
    {IDC_TEXT3, "Static", "Text3", kText},
    {IDC_TEXT4, "Static", "Text4", kText},
    kSidePicture,
    {IDC_BROWSE, "Button", "&Browse", kButton},
    {IDC_EDIT, "Edit", "", kLineEdit},
    {IDC_TEXT5, "Static", "Text5", kText},
    {IDC_REQUIRED_SPACE, "Static", "Text6", kText},
    {IDC_TEXT7, "Static", "Text7", kText},
    {IDC_AVAILABLE_SPACE, "Static", "Text8", kText},
    kSeparator,
};

// The folder list adds LBS_SORT to the common list style.
const std::vector<Control> kProgramGroupControls = {
    {IDC_NEXT, "Button", "&Next >", kDefaultButton}, {IDC_BACK, "Button", "< &Back", kButton},
    {IDCANCEL, "Button", "Cancel", kButton},         {IDC_TEXT1, "Static", "Text1", kText},
    {IDC_TEXT2, "Static", "Text2", kText},           {IDC_EDIT, "Edit", "", kLineEdit},
    {IDC_TEXT3, "Static", "Text3", kText},           kSidePicture,
    {IDC_LIST, "ListBox", "", kList | LBS_SORT},     kSeparator,
};

const std::vector<Control> kStartControls = {
    {IDC_NEXT, "Button", "&Next >", kDefaultButton},
    {IDC_BACK, "Button", "< &Back", kButton},
    {IDCANCEL, "Button", "Cancel", kButton},
    {IDC_TEXT1, "Static", "Text1", kText},
    {IDC_TEXT2, "Static", "Text2", kText},
    {IDC_EDIT, "Edit", "", kTextBox | WS_TABSTOP},
    kSidePicture,
    kSeparator,
};

// Cancel is the only tab stop on the progress page, so the Tab test visits just that one control.
const std::vector<Control> kProcessControls = {
    {IDCANCEL, "Button", "Cancel", kButton},
    {IDC_PROGRESS, "msctls_progress32", "Progress1", kChild | WS_BORDER},
    {IDC_STATUS, "Static", "", kChild | SS_LEFTNOWORDWRAP | WS_GROUP},
};

// Back is disabled, so tabStops leaves it out: Tab visits Finish and then the two check boxes.
const std::vector<Control> kFinishControls = {
    {IDC_FINISH, "Button", "&Finish", kDefaultButton},
    {IDC_BACK, "Button", "< &Back", kButton | WS_DISABLED},
    {IDC_TEXT1, "Static", "Text1", kText},
    {IDC_TEXT2, "Static", "Text2", kText},
    kSidePicture,
    {IDC_VIEW_README, "Button", "Check1", kCheckBox},
    {IDC_RUN_APPLICATION, "Button", "Check2", kCheckBox},
    kSeparator,
};

const std::vector<Control> kReinstallControls = {
    {IDC_REINSTALL_YES, "Button", "&Yes", kDefaultButton},
    {IDC_REINSTALL_NO, "Button", "&No", kButton},
    {IDC_REINSTALL_CANCEL, "Button", "Cancel", kButton},
    {IDC_TEXT1, "Static", "Text1", kText},
};

// Each entry becomes one instance of every TEST_P below, and its resource numbers must equal the
// set of dialog templates the module carries.
const std::vector<Dialog> kDialogs = {
    {"ExitSetup", IDD_EXIT_SETUP, "Exit Setup", kExitSetupControls},
    {"Language", IDD_LANGUAGE, "Select Language", kLanguageControls},
    {"Welcome", IDD_WELCOME, "Welcome", kWelcomeControls},
    {"License", IDD_LICENSE, "Software License Agreement", kLicenseControls},
    {"Readme", IDD_README, "Readme Information", kReadmeControls},
    {"UserInfo", IDD_USER_INFO, "User Information", kUserInfoControls},
    {"TargetDirectory", IDD_TARGET_DIRECTORY, "Choose Destination Directory", kTargetDirectoryControls},
    {"ProgramGroup", IDD_PROGRAM_GROUP, "Select Program Folder", kProgramGroupControls},
    {"Start", IDD_START, "Start Copying Files", kStartControls},
    {"Process", IDD_PROCESS, "Dialog", kProcessControls},
    {"Finish", IDD_FINISH, "Setup Complete", kFinishControls},
    {"Reinstall", IDD_REINSTALL, "Reinstall", kReinstallControls},
};

// What a DLGTEMPLATE and its DLGITEMTEMPLATEs hold, read field by field.
struct ParsedControl {
    // Wraps the comparable fields; exStyle and creationDataSize are kept apart because every
    // template is expected to have them zero.
    Control control;
    DWORD exStyle;
    WORD creationDataSize;
};

struct ParsedDialog {
    // Read in the order the DLGTEMPLATE header stores them; the four coordinates are in dialog
    // units.
    DWORD style, exStyle;
    short x, y, cx, cy;
    std::string menu, windowClass, title;
    WORD pointSize;
    std::string font;
    std::vector<ParsedControl> controls;
};

class TemplateReader {
public:
    // Holds the pointer without copying; the bytes come from LockResource and stay valid while the
    // module is loaded.
    TemplateReader(const BYTE* data, DWORD size) : data(data), size(size) {}

    // Copies through take rather than dereferencing, so fields that sit at odd offsets are read
    // without an unaligned access.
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

    // Signed, because a dialog's position may be negative.
    short coordinate() { return static_cast<short>(word()); }

    // A zero-terminated UTF-16 string, or 0xFFFF and an ordinal, given as "#n".
    std::string nameOrOrdinal() {
        // A leading 0x0000 gives an empty string, since the loop below never runs; a leading
        // 0xFFFF means the next word is an ordinal, so 0xFFFF then 134 reads as "#134".
        WORD first = word();
        if (first == 0xFFFF) {
            return "#" + std::to_string(word());
        }
        std::string text;
        for (WORD c = first; c != 0; c = word()) {
            // Only ASCII is kept; any other UTF-16 unit, each half of a surrogate pair included,
            // becomes '?', so texts compared here must be ASCII.
            text += c < 0x80 ? static_cast<char>(c) : '?';
        }
        return text;
    }

    // Moves without a bounds check; an overrun shows up at the next take, which throws.
    void skip(DWORD count) { offset += count; }

    // Each item of a template starts on a DWORD boundary of the template.
    void alignToDword() { offset = (offset + 3) & ~static_cast<DWORD>(3); }

private:
    // Throws instead of reading past the resource, so a truncated template fails the test with a
    // message rather than reading foreign memory.
    void take(void* out, DWORD count) {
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
    // The predefined classes in the order of their ordinals 0x80 to 0x85, so "#130" (0x82) reads
    // as "Static"; any other name, such as "msctls_progress32", is returned unchanged.
    static const char* const kNames[] = {"Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox"};
    for (int ordinal = 0x80; ordinal <= 0x85; ++ordinal) {
        if (stored == "#" + std::to_string(ordinal)) {
            return kNames[ordinal - 0x80];
        }
    }
    return stored;
}

// Reads the plain DLGTEMPLATE layout: header, menu, class and title, the font only when DS_SETFONT
// is set, then the count of items, each starting on a DWORD boundary.
ParsedDialog parseTemplate(int resource) {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(resource), RT_DIALOG);
    if (!found) {
        throw std::runtime_error("no dialog template " + std::to_string(resource));
    }
    // A locked resource needs no unlocking or freeing; the pointer lasts as long as the module.
    const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
    TemplateReader reader(data, SizeofResource(module, found));

    ParsedDialog dialog;
    dialog.style = reader.dword();
    dialog.exStyle = reader.dword();
    // The number of item templates that follow the header.
    WORD count = reader.word();
    dialog.x = reader.coordinate();
    dialog.y = reader.coordinate();
    dialog.cx = reader.coordinate();
    dialog.cy = reader.coordinate();
    dialog.menu = reader.nameOrOrdinal();
    dialog.windowClass = reader.nameOrOrdinal();
    dialog.title = reader.nameOrOrdinal();
    dialog.pointSize = 0;
    // Without DS_SETFONT no font fields are stored, so pointSize stays 0 and font empty and the
    // font test fails.
    if (dialog.style & DS_SETFONT) {
        dialog.pointSize = reader.word();
        dialog.font = reader.nameOrOrdinal();
    }
    for (WORD i = 0; i < count; ++i) {
        // The header and each previous item end on arbitrary word boundaries, so every item is
        // realigned first.
        reader.alignToDword();
        ParsedControl item;
        item.control.style = reader.dword();
        item.exStyle = reader.dword();
        reader.skip(4 * sizeof(WORD)); // the control's place and size
        item.control.id = reader.word();
        item.control.className = className(reader.nameOrOrdinal());
        item.control.caption = reader.nameOrOrdinal();
        // A creation-data size precedes that many bytes of data; they are skipped so the next item
        // is found, and the tests expect the size to be zero.
        item.creationDataSize = reader.word();
        reader.skip(item.creationDataSize);
        dialog.controls.push_back(item);
    }
    return dialog;
}

// Returning FALSE leaves every message to default dialog handling, so the controls stay exactly as
// the template made them.
INT_PTR CALLBACK passiveDialogProc(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

// A dialog made from a template and never shown; destroyed with the object.
class HiddenDialog {
public:
    // The progress class is registered first because the process template holds a
    // msctls_progress32 control, which a dialog cannot create otherwise; the dialog stays hidden
    // because kDialogStyle has no WS_VISIBLE, and window stays null when creation fails.
    explicit HiddenDialog(int resource) {
        INITCOMMONCONTROLSEX classes = {sizeof(classes), ICC_PROGRESS_CLASS};
        InitCommonControlsEx(&classes);
        window =
            CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resource), nullptr, passiveDialogProc, 0);
    }
    ~HiddenDialog() {
        if (window) {
            DestroyWindow(window);
        }
    }
    // Not copyable, so the window is destroyed exactly once.
    HiddenDialog(const HiddenDialog&) = delete;
    HiddenDialog& operator=(const HiddenDialog&) = delete;

    HWND get() const { return window; }

private:
    HWND window = nullptr;
};

// The controls that Tab visits, in the order it visits them.
std::vector<WORD> tabStops(const std::vector<Control>& controls) {
    // Built from the expected table, not the dialog; disabled controls are left out because Tab
    // passes over them.
    std::vector<WORD> ids;
    for (const Control& control : controls) {
        if ((control.style & WS_TABSTOP) && !(control.style & WS_DISABLED)) {
            ids.push_back(control.id);
        }
    }
    return ids;
}

// Names stored as strings are recorded as -1 so they make the comparison fail instead of being
// dropped; returning TRUE keeps the enumeration going.
BOOL CALLBACK collectDialogName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR names) {
    reinterpret_cast<std::vector<int>*>(names)->push_back(
        IS_INTRESOURCE(name) ? static_cast<int>(reinterpret_cast<ULONG_PTR>(name)) : -1);
    return TRUE;
}

class DialogTemplate : public ::testing::TestWithParam<Dialog> {};

} // namespace

// Numbers that drivers and other programs know the templates and the
// pictures by.
TEST(DialogTemplates, KeepTheirNumbers) {
    // Pins each identifier to its number, so a change in ResourceIds.h that renumbers a template,
    // picture or the icon fails here.
    const std::pair<int, int> numbers[] = {
        {IDD_EXIT_SETUP, 129},   {IDD_WELCOME, 130},          {IDD_LICENSE, 131},
        {IDD_README, 135},       {IDD_TARGET_DIRECTORY, 136}, {IDD_PROGRAM_GROUP, 137},
        {IDD_START, 138},        {IDD_FINISH, 139},           {IDD_USER_INFO, 143},
        {IDD_PROCESS, 144},      {IDD_LANGUAGE, 145},         {IDD_REINSTALL, 159},
        {IDB_SIDE_PICTURE, 134}, {IDB_SIDE_PICTURE_150, 170}, {IDB_SIDE_PICTURE_200, 171},
        {IDI_SETUP, 107},
    };
    for (const auto& [name, number] : numbers)
        EXPECT_EQ(name, number);
}

TEST(DialogTemplates, EveryTemplateOfTheProgramIsDescribedHere) {
    std::vector<int> stored;
    EnumResourceNamesW(GetModuleHandleW(nullptr), RT_DIALOG, collectDialogName, reinterpret_cast<LONG_PTR>(&stored));
    std::vector<int> described;
    for (const Dialog& dialog : kDialogs) {
        described.push_back(dialog.resource);
    }
    // Enumeration order and table order need not agree, so both lists are sorted before they are
    // compared.
    std::sort(stored.begin(), stored.end());
    std::sort(described.begin(), described.end());
    EXPECT_EQ(stored, described);
}

TEST_P(DialogTemplate, FrameStyleTitleAndFont) {
    const Dialog& expected = GetParam();
    ParsedDialog dialog = parseTemplate(expected.resource);
    EXPECT_EQ(dialog.style, kDialogStyle);
    EXPECT_EQ(dialog.exStyle, 0u);
    EXPECT_EQ(dialog.menu, "");
    EXPECT_EQ(dialog.windowClass, "");
    EXPECT_EQ(dialog.title, expected.title);
    EXPECT_EQ(dialog.pointSize, 8);
    EXPECT_EQ(dialog.font, "MS Sans Serif");
}

TEST_P(DialogTemplate, ControlsInTabOrderWithTheirStyles) {
    const Dialog& expected = GetParam();
    ParsedDialog dialog = parseTemplate(expected.resource);
    // The sizes are asserted first so that indexing both lists by i stays in range.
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
    // The dialog's children are compared position by position with the table, so a template whose
    // controls are created in another order fails here.
    HiddenDialog dialog(expected.resource);
    ASSERT_NE(dialog.get(), nullptr) << "error " << GetLastError();

    std::vector<HWND> children = childWindows(dialog.get());
    ASSERT_EQ(children.size(), expected.controls.size());
    for (size_t i = 0; i < children.size(); ++i) {
        const Control& control = expected.controls[i];
        SCOPED_TRACE("control " + std::to_string(i) + " of the template");
        // GetDlgCtrlID returns an int; a control created with id 0xFFFF may read back as -1, and
        // masking turns that back into kNoId.
        EXPECT_EQ(GetDlgCtrlID(children[i]) & 0xFFFF, control.id);
        EXPECT_STRCASEEQ(windowClass(children[i]).c_str(), control.className.c_str());
        // A picture static loads its image from the program when it is created.
        DWORD type = control.style & SS_TYPEMASK;
        if (control.className == "Static" && (type == SS_BITMAP || type == SS_ICON)) {
            // A non-zero handle shows the ordinal in the caption found its picture in the module.
            EXPECT_NE(SendMessageW(children[i], STM_GETIMAGE, type == SS_BITMAP ? IMAGE_BITMAP : IMAGE_ICON, 0), 0)
                << "no picture";
        }
    }
}

TEST_P(DialogTemplate, TabVisitsTheTabStopsInTemplateOrder) {
    const Dialog& expected = GetParam();
    HiddenDialog dialog(expected.resource);
    ASSERT_NE(dialog.get(), nullptr);

    std::vector<WORD> stops = tabStops(expected.controls);
    // Every template must have at least one tab stop; stops.back() below would otherwise have
    // nothing to read.
    ASSERT_FALSE(stops.empty());
    // Starting after the last stop, Tab comes round to the first one again.
    std::vector<WORD> visited;
    // Starting at the last stop makes the first step wrap round to the first one; on the finish
    // page the walk goes Run application, Finish, View readme, Run application.
    HWND current = GetDlgItem(dialog.get(), stops.back());
    for (size_t i = 0; i < stops.size(); ++i) {
        current = GetNextDlgTabItem(dialog.get(), current, FALSE);
        // Cast to WORD so an id of -1 compares as kNoId.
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
        // The type is masked before comparing because BS_AUTOCHECKBOX shares the bit of
        // BS_DEFPUSHBUTTON, so testing the bit alone would count a check box as a default button;
        // the class check keeps static styles with the same low bits out.
        bool isDefault = control.className == "Button" && (control.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
        if (isDefault) {
            defaultId = control.id;
        }
        // A button reports DLGC_DEFPUSHBUTTON only while it is the default one; every other
        // control must not.
        LRESULT code = SendMessageW(children[i], WM_GETDLGCODE, 0, 0);
        EXPECT_EQ((code & DLGC_DEFPUSHBUTTON) != 0, isDefault) << "control " << control.id;
    }
    // Pages without a default button, such as the license page, skip the dialog-level check.
    if (defaultId != 0) {
        LRESULT answer = SendMessageW(dialog.get(), DM_GETDEFID, 0, 0);
        // DM_GETDEFID puts DC_HASDEFID in the high word when a default exists and the button's id
        // in the low word.
        EXPECT_EQ(HIWORD(answer), DC_HASDEFID);
        EXPECT_EQ(LOWORD(answer), defaultId);
    }
}

// Tests are named after each entry's name, for example
// Setup/DialogTemplate.FrameStyleTitleAndFont/License.
INSTANTIATE_TEST_SUITE_P(Setup, DialogTemplate, ::testing::ValuesIn(kDialogs),
                         [](const ::testing::TestParamInfo<Dialog>& info) { return std::string(info.param.name); });

// 120 by 260 at 100 %, and drawn again at 150 and 200 %: the shapes alone in
// 16 colours, run-length encoded, so that the empty sky costs next to nothing.
TEST(SetupPictures, SidePictureIs120By260In16ColoursAndDrawnForLargerScreens) {
    const struct {
        int id;
        int width;
        int height;
    } drawings[] = {{IDB_SIDE_PICTURE, 120, 260}, {IDB_SIDE_PICTURE_150, 180, 390}, {IDB_SIDE_PICTURE_200, 240, 520}};
    HMODULE module = GetModuleHandleW(nullptr);
    for (const auto& drawing : drawings) {
        SCOPED_TRACE(drawing.id);
        const ResourceBytes stored = resourceBytes(module, RT_BITMAP, drawing.id);
        ASSERT_TRUE(stored);
        const std::uint8_t* data = stored.data;
        // The size is that of the whole resource, header and palette included, which is what the
        // compression bound below is measured on: for 120 by 260 it is 31200 pixels, 15600 bytes
        // at two pixels a byte, and a quarter of that is 3900 bytes.
        const DWORD size = static_cast<DWORD>(stored.size);
        // A bitmap resource is a packed DIB without a file header, so it begins with a
        // BITMAPINFOHEADER.
        ASSERT_GE(size, sizeof(BITMAPINFOHEADER));
        BITMAPINFOHEADER header = {};
        // Copied out rather than cast, so the header is read without relying on the resource's
        // alignment.
        std::memcpy(&header, data, sizeof header);
        EXPECT_EQ(header.biBitCount, 4);
        EXPECT_EQ(header.biCompression, static_cast<DWORD>(BI_RLE4));
        IndexedPicture shapes;
        ASSERT_EQ(readRle4Bitmap(data, size, shapes), Rle4Result::Decoded);
        EXPECT_EQ(shapes.width, drawing.width);
        EXPECT_EQ(shapes.height, drawing.height);
        // Less than a quarter of the pixels stored plainly, two to a byte; a
        // dithered sky would not compress that far.
        EXPECT_LT(size, static_cast<DWORD>(drawing.width * drawing.height / 2 / 4));
    }
}

// The sizes Windows asks for at 100 to 200 %: the small icon's 16, 20, 24
// and 32, the large one's 32, 40, 48 and 64.
TEST(SetupPictures, ProgramIconHasAnImageForTheSizesOfEveryResolution) {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(IDI_SETUP), RT_GROUP_ICON);
    ASSERT_NE(found, nullptr);
    // The group directory: reserved, type, count, then 14-byte entries
    // starting with width and height.
    const BYTE* group = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
    // The count sits after the reserved and type words at offset 4, and entries start at offset 6;
    // each entry's first two bytes are width and height.
    WORD count = *reinterpret_cast<const WORD*>(group + 4);
    std::vector<int> sizes;
    for (WORD i = 0; i < count; ++i) {
        const BYTE* entry = group + 6 + 14 * i;
        // Each image must be square.
        EXPECT_EQ(entry[0], entry[1]);
        sizes.push_back(entry[0]);
    }
    // Sorted because the group may list its images in any order.
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<int>{16, 20, 24, 32, 40, 48, 64}));

    for (int size : {16, 20, 24, 32, 40, 48, 64}) {
        Icon icon(static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(IDI_SETUP), IMAGE_ICON, size, size, 0)));
        ASSERT_TRUE(icon) << size;
        ICONINFO info = {};
        // GetIconInfo hands back two new bitmaps, colour and mask, held here in Bitmap objects for
        // the rest of the iteration.
        ASSERT_TRUE(GetIconInfo(icon.get(), &info));
        Bitmap colourBitmap(info.hbmColor);
        Bitmap mask(info.hbmMask);
        BITMAP colour = {};
        // A missing colour bitmap makes GetObjectW fail, leaving width and height at 0, so the
        // checks below fail for it.
        GetObjectW(colourBitmap.get(), sizeof(colour), &colour);
        EXPECT_EQ(colour.bmWidth, size);
        EXPECT_EQ(colour.bmHeight, size);
    }
}
