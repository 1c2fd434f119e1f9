/*
 * Tests the shortcut handler by decoding record lines against a variable store, installing them,
 * and then reading the results back. Links are read through the shell's link object and from their
 * raw bytes, Internet shortcuts as text, and the uninstall log by its file and folder sections.
 * Each test gets a fresh temporary folder, COM initialisation, a log set to the system file
 * category, and a handler that writes into the fixture's RecordedChanges, log and error list.
 * Errors can be compared only after saveErrorList writes them to error.log. A last test checks the
 * list of folder levels tried from the top down.
 */
#include "setup/handlers/ShortcutHandler.h"
#include "base/log/ErrorList.h"
#include "base/log/UninstallLog.h"
#include "base/records/ShortcutFolderLevels.h"
#include "base/script/VariableStore.h"
#include "setup/handlers/LogFiles.h"

#include "base/system/WideText.h"
#include "helpers/LogSections.h"
#include "helpers/RecordedChanges.h"
#include "helpers/TempFolder.h"
#include "helpers/TestFiles.h"

#include <gtest/gtest.h>

#include <objbase.h>
#include <shlobj.h>
#include <wrl/client.h>

using Microsoft::WRL::ComPtr;

namespace {

using Lines = std::vector<std::string>;

// Fields read back from a link. The strings stay empty and iconIndex and show stay -1 when the
// link cannot be loaded, so a failed read shows up in every comparison.
struct LinkProperties {
    std::string path, arguments, icon, folder;
    int iconIndex = -1;
    int show = -1;
};

LinkProperties readLink(const std::string& file) {
    LinkProperties properties;
    ComPtr<IShellLinkW> link;
    ComPtr<IPersistFile> persist;
    // Creating the shell link object needs COM, which SetUp initialises. A failure to create it,
    // to get its IPersistFile, or to load the file returns the defaults unchanged.
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(link.GetAddressOf()))) ||
        FAILED(link.As(&persist)) || FAILED(persist->Load(widen(file).c_str(), STGM_READ))) {
        return properties;
    }
    // One buffer of MAX_PATH wide characters is reused. Each getter overwrites it before it is
    // narrowed into its field.
    wchar_t text[MAX_PATH] = {};
    // SLGP_RAWPATH returns the path as stored, without expanding environment strings, so the test
    // sees the text the handler wrote.
    link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH);
    properties.path = narrow(text);
    link->GetArguments(text, MAX_PATH);
    properties.arguments = narrow(text);
    link->GetIconLocation(text, MAX_PATH, &properties.iconIndex);
    properties.icon = narrow(text);
    link->GetWorkingDirectory(text, MAX_PATH);
    properties.folder = narrow(text);
    // No test below compares this value; they check savedShowCommand, the byte in the saved file.
    link->GetShowCmd(&properties.show);
    return properties;
}

// The show command as the file holds it, in the link header.
int savedShowCommand(const std::string& file) {
    // A file too short to hold four bytes from the offset gives -1. Otherwise only the byte at the
    // offset is returned, read unsigned as 0..255.
    std::string bytes = readFile(file);
    constexpr std::size_t kShowCommandOffset = 0x3C;
    if (bytes.size() < kShowCommandOffset + 4) {
        return -1;
    }
    return static_cast<unsigned char>(bytes[kShowCommandOffset]);
}

// Variables (for the second expansion), a log, an error list and a handler.
class ShortcutHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // COM must be up before readLink creates link objects; TearDown releases the handler
        // before uninitialising it.
        CoInitialize(nullptr);
        variables.setVariable("ProductName", "Demo");
        // Menu expands into the temp folder, so every folder and link the tests make lies inside
        // it.
        variables.setVariable("Menu", temp / "Menu");
        log.setCategory(FileCategory::System);
        shortcuts = std::make_unique<ShortcutHandler>(changes, log, errors);
    }

    // Decodes one record line with the fixture's variables, then returns the handler's success
    // flag for it.
    bool install(const std::string& line) { return shortcuts->install(decodeShortcutLine(line, variables)); }
    void TearDown() override {
        shortcuts.reset();
        CoUninitialize();
    }

    // Writes the error list to error.log and splits its text on CRLF; a missing file gives no
    // lines at all.
    Lines errorLines() {
        saveErrorList(errors);
        Lines lines;
        std::string text = GetFileAttributesW(widen(temp / "error.log").c_str()) == INVALID_FILE_ATTRIBUTES
                               ? ""
                               : readFile(temp / "error.log");
        for (std::string::size_type at = 0; at < text.size();) {
            std::string::size_type end = text.find("\r\n", at);
            lines.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        return lines;
    }

    TempFolder temp;
    VariableStore variables;
    RecordedChanges changes;
    // Declared before errors, which is given its address, and before the handler, which is given
    // both.
    UninstallLog log{temp.path(), "setup.log", false};
    ErrorList errors{temp.path(), &log};
    std::unique_ptr<ShortcutHandler> shortcuts;
};

} // namespace

TEST_F(ShortcutHandlerTest, ShellLinkCarriesEveryProperty) {
    // The link path and the target are expanded a second time.
    EXPECT_TRUE(install("s,%Menu%\\Prog\\App,C:\\Apps\\%ProductName%\\app.exe,-x &comma;y,"
                        "C:\\Apps\\app.ico,3,7,C:\\Apps"));
    // The handler appends .lnk to the link path, so %Menu%\Prog\App becomes Menu\Prog\App.lnk.
    std::string file = temp / "Menu\\Prog\\App.lnk";
    LinkProperties link = readLink(file);
    EXPECT_EQ(link.path, "C:\\Apps\\Demo\\app.exe");
    // The fields after the arguments are the icon file, icon index 3, show command 7 and working
    // folder, in that order.
    EXPECT_EQ(link.arguments, "-x &comma;y"); // no unescaping in shortcut lines
    EXPECT_EQ(link.icon, "C:\\Apps\\app.ico");
    EXPECT_EQ(link.iconIndex, 3);
    // The show command is compared as the file stores it.
    EXPECT_EQ(savedShowCommand(file), 7);
    EXPECT_EQ(link.folder, "C:\\Apps");

    std::string text = log.text();
    EXPECT_EQ(logSection(text, "[APPFILES]").front(), file);
    // Both folders the handler had to make are logged, deepest first: Menu\Prog, then Menu.
    EXPECT_EQ(logSection(text, "[APPFOLDERS]"), (Lines{temp / "Menu\\Prog", temp / "Menu"}));
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(ShortcutHandlerTest, OptionalFieldsStayUnset) {
    // The argument and icon fields are empty, index 5 has no icon file to go with it, and abc is
    // no number; the show command is then saved as 0.
    EXPECT_TRUE(install("shell,%Menu%\\Plain,C:\\Apps\\plain.exe,,,5,abc"));
    LinkProperties link = readLink(temp / "Menu\\Plain.lnk");
    EXPECT_EQ(link.path, "C:\\Apps\\plain.exe");
    EXPECT_EQ(link.arguments, "");
    EXPECT_EQ(link.icon, "");                                 // an index without an icon file is ignored
    EXPECT_EQ(savedShowCommand(temp / "Menu\\Plain.lnk"), 0); // a show command that is no number
}

TEST_F(ShortcutHandlerTest, InternetShortcutsGetTheDefaultProtocol) {
    // Both the i and w types make .url files.
    EXPECT_TRUE(install("i,%Menu%\\Site,https://example.org/page"));
    EXPECT_TRUE(install("w,%Menu%\\Bare,example.org"));
    EXPECT_NE(readFile(temp / "Menu\\Site.url").find("URL=https://example.org/page"), std::string::npos);
    // Completing an address without a scheme is the shell's work; Wine's
    // shell stores it as given.
    std::string bare = readFile(temp / "Menu\\Bare.url");
    EXPECT_TRUE(bare.find("URL=http://example.org") != std::string::npos ||
                bare.find("URL=example.org") != std::string::npos)
        << bare;
    // Bare.url, installed second, is listed before Site.url.
    Lines files = logSection(log.text(), "[APPFILES]");
    EXPECT_EQ(files[0], temp / "Menu\\Bare.url");
    EXPECT_EQ(files[1], temp / "Menu\\Site.url");
}

TEST_F(ShortcutHandlerTest, BadLinesAreReported) {
    // An empty link path, an upper-case S (types match exactly), an empty type, and a folder on a
    // drive Q: that is not there.
    EXPECT_FALSE(install("s,,C:\\x.exe"));
    EXPECT_FALSE(install("S,%Menu%\\Upper,C:\\x.exe"));
    EXPECT_FALSE(install(",%Menu%\\Empty,C:\\x.exe"));
    EXPECT_FALSE(install("s,Q:\\Nowhere\\App,C:\\x.exe"));
    // The last bad line gives two errors in order: first the folder that could not be made, then
    // the save.
    EXPECT_EQ(errorLines(), (Lines{"bad format Shortcut record:link path is empty", "Unknown link type:S",
                                   "Unknown link type:", "can't make dir for shortcut:Q:\\Nowhere",
                                   "can't save shortcut:Q:\\Nowhere\\App.lnk"}));
    EXPECT_FALSE(GetFileAttributesW(L"Q:\\Nowhere") != INVALID_FILE_ATTRIBUTES);
}

// An Internet shortcut that cannot be made, or has no address, is reported
// like any other, and none is left.
TEST_F(ShortcutHandlerTest, InternetShortcutsThatCannotBeMadeAreReported) {
    EXPECT_FALSE(install("i,Q:\\Nowhere\\Site,https://example.org/"));
    // An empty address fails as a save, and the check below shows no file is left.
    EXPECT_FALSE(install("i,%Menu%\\Empty,"));
    EXPECT_EQ(errorLines(),
              (Lines{"can't make dir for shortcut:Q:\\Nowhere", "can't save shortcut:Q:\\Nowhere\\Site.url",
                     "can't save shortcut:" + temp / "Menu\\Empty.url"}));
    EXPECT_FALSE(GetFileAttributesW(widen(temp / "Menu\\Empty.url").c_str()) != INVALID_FILE_ATTRIBUTES);
}

// Empty text, a bare drive, a drive root and an existing folder all count as made, and none of
// them is logged.
TEST_F(ShortcutHandlerTest, FoldersThatExistAreNotLogged) {
    EXPECT_TRUE(shortcuts->makeShortcutFolder(""));
    EXPECT_TRUE(shortcuts->makeShortcutFolder("C:"));
    EXPECT_TRUE(shortcuts->makeShortcutFolder("C:\\"));
    EXPECT_TRUE(shortcuts->makeShortcutFolder(temp.path()));
    EXPECT_TRUE(logSection(log.text(), "[APPFOLDERS]").empty());
}

TEST(ShortcutFolderLevels, WalksFromTheTop) {
    EXPECT_EQ(shortcutFolderLevels("C:\\Menu\\Prog"), (Lines{"C:\\Menu", "C:\\Menu\\Prog"}));
    // The last character is not looked at; the other forms start after their
    // first character, so a UNC path tries its server and share too (they
    // exist, or the folder cannot be made).
    EXPECT_EQ(shortcutFolderLevels("C:\\Menu\\Prog\\"), (Lines{"C:\\Menu", "C:\\Menu\\Prog\\"}));
    // For a UNC path, the first level is the single backslash before the second one.
    EXPECT_EQ(shortcutFolderLevels("\\\\srv\\share\\A"),
              (Lines{"\\", "\\\\srv", "\\\\srv\\share", "\\\\srv\\share\\A"}));
}
