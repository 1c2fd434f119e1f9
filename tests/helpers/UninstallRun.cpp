/*
 * Runs an installation through setup.exe from a script and zip the test builds, or lays one down
 * by hand, then starts uninstall.exe and finds its dialogs by class and title among the processes
 * it and its children own. SetUp points this process's TMP and TEMP at a folder of the test's own,
 * and TearDown ends whatever still runs under the uninstaller and setup before restoring both
 * variables and handing on to the base class. Dialog lookups poll with a zero timeout inside
 * waitUntil, so each poll can also check the dialog's static texts.
 */
#include "UninstallRun.h"

#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"

#include <shlwapi.h>

namespace {

// A result of MAX_PATH or more is the buffer size the call would need rather than a copied value,
// so such a value comes back empty, just like a missing one.
std::string environmentValue(const char* name) {
    wchar_t value[MAX_PATH] = {};
    DWORD length = GetEnvironmentVariableW(widen(name).c_str(), value, MAX_PATH);
    return length > 0 && length < MAX_PATH ? narrow(value) : "";
}

// An empty saved value removes the variable, so one that was unset before SetUp ends up unset
// again.
void restoreEnvironmentValue(const char* name, const std::string& value) {
    SetEnvironmentVariableW(widen(name).c_str(), value.empty() ? nullptr : widen(value).c_str());
}

} // namespace

void UninstallRunTest::SetUp() {
    SetupRunTest::SetUp();
    // The demo's English texts: setup copies its uninstaller texts into
    // setup.log.
    addDemoLanguage("English");
    // Saved before being overwritten, for TearDown to restore.
    savedTmp = environmentValue("TMP");
    savedTemp = environmentValue("TEMP");
    SetEnvironmentVariableW(L"TMP", widen(temporary.path()).c_str());
    SetEnvironmentVariableW(L"TEMP", widen(temporary.path()).c_str());
}

void UninstallRunTest::TearDown() {
    // Whatever the test left running goes before the folders it works in.
    if (uninstaller) {
        // The uninstaller works from a copy it starts, so ending only its own process could leave
        // that copy holding files in the test's folders.
        endDescendants(uninstaller->processId());
        uninstaller.reset();
    }
    if (setup) {
        endDescendants(setup->processId());
    }
    // Restored only after the processes started with the test's folder have been ended, and before
    // the base class tears down.
    restoreEnvironmentValue("TMP", savedTmp);
    restoreEnvironmentValue("TEMP", savedTemp);
    SetupRunTest::TearDown();
}

std::string UninstallRunTest::productScript(const std::string& product, const std::string& folder,
                                            const std::string& records, const std::string& language,
                                            const std::string& setupInfo) {
    // setupInfo is spliced in as-is at the end of SETUP_INFO, so it must bring its own CRLF line
    // ends; records come last, after DIALOGS, with any section headers of their own.
    return "[GENERAL_INFO]\r\nProductName=" + product + "\r\nCompanyName=SetupTests\r\nProductVersion=1.0\r\n" +
           "[SETUP_INFO]\r\nEnableUninstaller=Yes\r\nAddRemoveProgramsDescription=" + product +
           "\r\nSetupType=1\r\nDefaultInstallationPath=" + folder + "\r\nDefaultSetupLanguage=" + language +
           "\r\nSetupLanguages=" + language + "\r\n" + setupInfo +
           "[SYSTEM_REQUIREMENTS]\r\nAnyWindows=Yes\r\n[DIALOGS]\r\nSplashWindow=No\r\nSetupWindow=No\r\n" + records;
}

void UninstallRunTest::install(const std::string& script, std::vector<ZipEntry> entries) {
    // entries is taken by value, so adding the built uninstaller leaves the caller's list
    // untouched.
    entries.push_back({"uninstall.exe", readFile(testProgramFolder() + "\\uninstall.exe")});
    writeZip(current / "setup.zip", entries);
    writeRawScript(script);
    start();
    EXPECT_EQ(exitCode(), 0u) << "the installation failed";
    // Dropped so that TearDown finds no setup whose descendants it would end.
    setup.reset();
}

void UninstallRunTest::addDemoLanguage(const std::string& language) {
    copyFileOrThrow(fixturePath("demo", language + ".dat"), program / (language + ".dat"));
}

void UninstallRunTest::writeInstallation(const std::string& folder, const std::string& logText) {
    // The result is not checked, so an existing folder is reused; the copy throws when it cannot
    // be made.
    CreateDirectoryW(widen(folder).c_str(), nullptr);
    copyFileOrThrow(testProgramFolder() + "\\uninstall.exe", uninstallerPath(folder));
    writeFile(folder + "\\setup.log", logText);
}

void UninstallRunTest::startUninstaller(const std::string& folder, const std::string& arguments,
                                        const std::string& currentFolder) {
    // Replaces any uninstaller started before; an empty current folder means the installation
    // folder.
    uninstaller = std::make_unique<RunningProgram>(uninstallerPath(folder), arguments,
                                                   currentFolder.empty() ? folder : currentFolder);
}

DWORD UninstallRunTest::uninstallerExitCode() {
    // Returned when the wait fails, after the EXPECT has already failed the test.
    DWORD code = 12345;
    EXPECT_TRUE(uninstaller->waitForExit(kExitTimeout, code)) << "uninstall.exe did not end";
    // Waits for the whole family, so the working copy's effects are finished and not just the
    // launcher's exit.
    EXPECT_TRUE(waitForDescendantsToEnd(uninstaller->processId(), kExitTimeout))
        << "the uninstaller's working copy did not end; still running: "
        << describeDescendants(uninstaller->processId());
    return code;
}

HWND UninstallRunTest::waitForUninstallDialog(const std::string& title) {
    // #32770 is the window class of standard dialog boxes.
    HWND window = waitForFamilyWindow(uninstaller->processId(), "#32770", title.c_str(), kWindowTimeout);
    EXPECT_NE(window, nullptr) << "no window \"" << title << "\"";
    return window;
}

HWND UninstallRunTest::waitForUninstallDialog(const std::wstring& title, const std::wstring& text) {
    HWND found = nullptr;
    waitUntil(
        [&] {
            // A zero timeout makes each poll a single look, so waitUntil retries until the text is
            // there as well as the window.
            HWND window = waitForFamilyWindow(uninstaller->processId(), "#32770", title, 0);
            if (!window) {
                return false;
            }
            std::vector<std::wstring> texts = wideStaticTexts(window);
            // An empty text accepts any window with the title; otherwise a window whose texts
            // differ is looked at again on the next poll.
            if (text.empty() || std::find(texts.begin(), texts.end(), text) != texts.end()) {
                found = window;
            }
            return found != nullptr;
        },
        kWindowTimeout);
    EXPECT_NE(found, nullptr) << "no window with the expected title";
    return found;
}

HWND UninstallRunTest::waitForUninstallBox(const std::string& title, const std::string& text, DWORD startedBy) {
    // Zero means the started uninstaller's family; a nonzero id searches the processes started by
    // that process instead.
    DWORD family = startedBy ? startedBy : uninstaller->processId();
    HWND found = nullptr;
    std::vector<std::string> seen;
    waitUntil(
        [&] {
            HWND box = waitForFamilyWindow(family, "#32770", title.c_str(), 0);
            std::vector<std::string> texts = box ? staticTexts(box) : std::vector<std::string>();
            if (std::find(texts.begin(), texts.end(), text) != texts.end()) {
                found = box;
            }
            // The texts of the last box seen are kept even when they do not match, for the failure
            // message.
            if (box) {
                seen = texts;
            }
            return found != nullptr;
        },
        kWindowTimeout);
    std::string shown;
    for (const std::string& line : seen) {
        shown += "\n  \"" + line + "\"";
    }
    EXPECT_NE(found, nullptr) << "no box \"" << title << "\" saying \"" << text
                              << "\"; the last box shown said:" << shown;
    return found;
}

TestKey::TestKey(HKEY root, std::string path) : root(root), path(std::move(path)) {
    RegistryKey key;
    // The key is opened only to create it, and the handle closes when key leaves scope; the result
    // is not checked.
    RegCreateKeyExW(root, widen(this->path).c_str(), 0, nullptr, 0, KEY_READ, nullptr, key.receive(), nullptr);
}

TestKey::~TestKey() {
    // Removes the key together with all its subkeys and values.
    SHDeleteKeyW(root, widen(path).c_str());
}

std::string registryText(HKEY root, const std::string& path, const char* name) {
    RegistryKey key;
    if (RegOpenKeyExW(root, widen(path).c_str(), 0, KEY_QUERY_VALUE, key.receive()) != ERROR_SUCCESS) {
        return "";
    }
    wchar_t value[1024] = {};
    // One wchar_t short of the buffer, so the zeroed last one stays a terminator even if the
    // stored string has none: 1024 wchar_t are 2048 bytes, of which 2046 are offered.
    DWORD size = sizeof value - sizeof value[0];
    // A null name reads the key's default value.
    const std::wstring wideName = name ? widen(name) : std::wstring();
    if (RegQueryValueExW(key.get(), name ? wideName.c_str() : nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(value),
                         &size) != ERROR_SUCCESS) {
        return "";
    }
    return narrow(value);
}

bool keyExists(HKEY root, const std::string& path) {
    RegistryKey key;
    return RegOpenKeyExW(root, widen(path).c_str(), 0, KEY_READ, key.receive()) == ERROR_SUCCESS;
}

MachinePicture UninstallRunTest::wholeMachine() const {
    // Drops the last path component, so the parent of the test's temporary folder is left out: for
    // C:\a\b\tmp that is C:\a\b.
    const std::string temporaryFolders = temporaryFolder().substr(0, temporaryFolder().rfind('\\'));
    MachinePicture picture;
    picture.addFiles("C:", {temporaryFolders});
    picture.addKey(HKEY_LOCAL_MACHINE, "Software", "HKLM\\Software");
    picture.addKey(HKEY_CLASSES_ROOT, "", "HKCR");
    picture.addKey(HKEY_CURRENT_USER, "Software", "HKCU\\Software", {"Wine\\Temporary System Parameters"});
    return picture;
}
