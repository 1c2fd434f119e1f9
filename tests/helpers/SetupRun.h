#pragma once

#include "base/system/WideText.h"
#include "helpers/ProgramDriver.h"
#include "helpers/TempFolder.h"
#include "helpers/TestFiles.h"
#include "helpers/ZipWriter.h"

#include <gtest/gtest.h>
#include <shlwapi.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// setup.exe run from outside, as a user would run it: the fixture of the
// end-to-end tests.

inline const char* const kStartTitle = "Ready to install";
inline const char* const kProgressTitle = "Installing";
inline const char* const kExitTitle = "Exit Setup";

inline bool exists(const std::string& path) {
    return GetFileAttributesW(widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A registry value of Wine's per-program settings for setup.exe, removed
// again when the test ends.
class SetupExeDefault {
public:
    SetupExeDefault(const std::string& subkey, const char* name, const char* value)
        : key("Software\\Wine\\AppDefaults\\setup.exe" + subkey) {
        HKEY handle = nullptr;
        RegCreateKeyExW(HKEY_CURRENT_USER, widen(key).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle, nullptr);
        const std::wstring wide = widen(value);
        RegSetValueExW(handle, widen(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                       static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(handle);
    }
    ~SetupExeDefault() { SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Wine\\AppDefaults\\setup.exe"); }
    SetupExeDefault(const SetupExeDefault&) = delete;
    SetupExeDefault& operator=(const SetupExeDefault&) = delete;

private:
    std::string key;
};

// setup.exe with a script of the test's making, in a folder of its own,
// started from another folder that holds the archive, installing into a
// third. The test drives its windows from outside.
class SetupRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        copyFileOrThrow(testProgramFolder() + "\\setup.exe", program / "setup.exe");
        copyFileOrThrow(fixturePath("flow", "English.dat"), program / "English.dat");
        writeZip(current / "setup.zip", {{"app.txt", "application"}, {"readme.txt", "read me"}});
    }

    // The script: a background window, the start page and the progress
    // page, one folder and one file, unless the test says otherwise.
    void writeScript(const std::string& setupInfo = "", const std::string& dialogs = "StartDialog=Yes\r\n",
                     const std::string& records = "[APPLICATION_FOLDERS]\r\n%AppDir%\r\n"
                                                  "[APPLICATION_FILES]\r\n1,app.txt,%AppDir%\\app.txt,0,0\r\n",
                     const std::string& requirements = "AnyWindows=Yes\r\n") {
        writeFile(program / "Setup.ini",
                  "[GENERAL_INFO]\r\nProductName=Demo\r\nProductVersion=1.0\r\n"
                  "[SETUP_INFO]\r\nEnableUninstaller=No\r\nDefaultShortcutFolderName=Demo Group\r\n"
                  "DefaultInstallationPath=" +
                      installFolder() + "\r\n" + setupInfo + "[SYSTEM_REQUIREMENTS]\r\n" + requirements +
                      "[DIALOGS]\r\n" + dialogs + "SplashWindow=No\r\nSetupWindow=Yes\r\n" +
                      "[SETUP_WINDOW]\r\nWindowTitle=%ProductName% Setup\r\nGradientFill=Yes\r\n" + records);
    }

    std::string installFolder() const { return target / "Demo"; }

    void writeRawScript(const std::string& text) { writeFile(program / "Setup.ini", text); }
    void addFixture(const char* name) { copyFileOrThrow(fixturePath("flow", name), program / name); }

    // What a press does to its dialog: a dialog takes it (ends, or puts a
    // modal window over itself), or refuses it and stays as it was, as a page
    // does with Next when a field it needs is empty.
    enum class Press { Taken, Refused };

    // Presses a control of the window with that title once it is there, and
    // returns once the program has handled the press, so that what the test
    // reads next is the program's answer to it.
    void pressId(const char* title, int id, Press expected = Press::Taken) {
        HWND window = waitFor(title);
        if (!window)
            return;
        PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
        if (expected == Press::Taken) {
            EXPECT_TRUE(waitUntilTaken(window)) << "\"" << title << "\" did not take the press of " << id;
        } else {
            EXPECT_TRUE(waitForPostedMessages(window)) << "\"" << title << "\" went away on the press of " << id;
            EXPECT_FALSE(tookPress(window)) << "\"" << title << "\" took the press of " << id;
        }
    }
    // Waits until the window has been hidden or destroyed.
    bool waitUntilGone(HWND window) {
        return waitUntil([window] { return !IsWindow(window) || !IsWindowVisible(window); }, kWindowTimeout);
    }

    void start(const std::string& arguments = "") {
        setup = std::make_unique<RunningProgram>(program / "setup.exe", arguments, current.path());
    }

    // The dialog with that title once it is there and usable: not under a
    // modal box, not ended.
    HWND waitFor(const char* title) {
        HWND window = setup->waitForWindow("#32770", title, kWindowTimeout);
        EXPECT_NE(window, nullptr) << "no window \"" << title << "\"";
        return window;
    }

    // A message box with that title and text, once it is there: another
    // window of the same title may still be closing.
    HWND waitForBox(const char* title, const std::string& text) {
        HWND found = nullptr;
        waitUntil(
            [&] {
                HWND box = setup->waitForWindow("#32770", title, 0);
                std::vector<std::string> texts = box ? staticTexts(box) : std::vector<std::string>();
                if (std::find(texts.begin(), texts.end(), text) != texts.end())
                    found = box;
                return found != nullptr;
            },
            kWindowTimeout);
        if (!found)
            ADD_FAILURE() << "no box \"" << title << "\" saying \"" << text << "\"";
        return found;
    }

    // The dialog with that title, compared as UTF-16, once it is there and
    // usable: a title in a code page other than the system's.
    HWND waitForWide(const std::wstring& title) {
        HWND found = setup->waitForWindow("#32770", title, kWindowTimeout);
        EXPECT_NE(found, nullptr) << "no window with the expected title";
        return found;
    }

    // Presses a button of the window with that title once it is there, and
    // returns once the window has taken the press.
    void press(const char* title, const char* button) {
        HWND window = waitFor(title);
        if (window) {
            EXPECT_TRUE(clickButton(window, button))
                << "no button \"" << button << "\" on \"" << title << "\", or the press was not taken";
        }
    }

    DWORD exitCode() {
        DWORD code = 12345;
        EXPECT_TRUE(setup->waitForExit(kExitTimeout, code)) << "setup.exe did not end";
        return code;
    }

    TempFolder program;
    TempFolder current;
    TempFolder target;
    std::unique_ptr<RunningProgram> setup;
};
