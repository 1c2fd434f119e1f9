#pragma once

#include "helpers/MachinePicture.h"
#include "helpers/PendingMoves.h"
#include "helpers/ProcessFamily.h"
#include "helpers/SetupRun.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// An installation made by setup.exe from a script of the test's making, run
// silently, and uninstall.exe started from outside as a user, a script or
// setup would start it. The uninstaller works from a copy of itself, so its
// windows are looked for among the processes it started.
//
// For the test's duration the temporary folder of the programs it starts is
// a folder of its own, where the working copies land and go with it, and the
// system's list of moves at the next restart is restored afterwards.
class UninstallRunTest : public SetupRunTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The script of a product with the uninstaller enabled, installing into
    // the folder in the language (the name of a language file beside
    // setup.exe), with the records given, and more lines of SETUP_INFO.
    static std::string productScript(const std::string& product, const std::string& folder, const std::string& records,
                                     const std::string& language = "English", const std::string& setupInfo = "");
    // Runs setup.exe silently with the script; setup.zip holds the entries
    // and uninstall.exe. Fails the test unless it ends with exit code 0.
    void install(const std::string& script, std::vector<ZipEntry> entries = {{"app.txt", "application"}});
    // A language file of the demo beside setup.exe.
    void addDemoLanguage(const std::string& language);

    // An installation made by hand: the folder with uninstall.exe in it and
    // setup.log of that text.
    void writeInstallation(const std::string& folder, const std::string& logText);

    // Starts the uninstaller of the folder, in the current folder given (the
    // installation's own when none is).
    void startUninstaller(const std::string& folder, const std::string& arguments = "",
                          const std::string& currentFolder = "");
    // The uninstaller's exit code once it has ended, and its working copy too.
    DWORD uninstallerExitCode();

    // A dialog of the uninstaller with the title, once it is there and usable.
    HWND waitForUninstallDialog(const std::string& title);
    // The same with the title compared as UTF-16, for texts in a code page
    // other than the system's, and when a text is given, with that text
    // among its static texts.
    HWND waitForUninstallDialog(const std::wstring& title, const std::wstring& text = L"");
    // A dialog of the uninstaller with the title and the text among its
    // static texts, once it is there: the progress window and the question
    // carry the same title. The uninstaller is the one the test started, or
    // one started by the process given.
    HWND waitForUninstallBox(const std::string& title, const std::string& text, DWORD startedBy = 0);

    // Drive C but the temporary folders (where the programs and the tests
    // keep their own files), and the registry an installation writes. Left
    // out: the volatile keys where Wine keeps the session's system
    // parameters, which the first program of a session that opens a window
    // makes, and which go with the session; nothing of an installation is
    // there.
    MachinePicture wholeMachine() const;

    // The folder the programs started by the test take as temporary.
    std::string temporaryFolder() const { return temporary.path(); }
    std::string uninstallerPath(const std::string& folder) const { return folder + "\\uninstall.exe"; }

    std::unique_ptr<RunningProgram> uninstaller;

private:
    PendingMovesGuard pendingMovesKept;
    TempFolder temporary;
    std::string savedTmp, savedTemp;
};

// A registry key of the test's own below a root, made when missing and
// removed with what it holds when the test ends, whatever it did.
class TestKey {
public:
    TestKey(HKEY root, std::string path);
    ~TestKey();
    TestKey(const TestKey&) = delete;
    TestKey& operator=(const TestKey&) = delete;

private:
    HKEY root;
    std::string path;
};

// The value of a key as text; empty when it is missing.
std::string registryText(HKEY root, const std::string& path, const char* name);
bool keyExists(HKEY root, const std::string& path);
