/*
 * Tests two helpers for files that are in use. replaceInUse9x records a rename to be done at the
 * next start as a target=source line in the [Rename] section of a WinInit-style INI file, and
 * reports failure when that file cannot be edited. addSharedReference raises a per-path DWORD
 * count under a given registry key and returns the new count, or -1 when the key is missing.
 */
#include "setup/handlers/InUseReplacement.h"
#include "base/system/UniqueHandle.h"

#include "base/system/WideText.h"
#include "helpers/TempFolder.h"
#include "helpers/TestFiles.h"

#include <gtest/gtest.h>

#include <shlwapi.h>
#include <windows.h>

TEST(InUseReplacement, Windows9xListsTheFileInWinInit) {
    TempFolder temp;
    std::string winInit = temp / "WinInit.Ini";
    EXPECT_TRUE(replaceInUse9x(temp / "new.tmp", temp / "x.dll", winInit));
    // The file holds exactly one [Rename] section with the file to replace on the left and the
    // temporary file on the right, each line ending in CRLF.
    EXPECT_EQ(readFile(winInit), "[Rename]\r\n" + temp / "x.dll" + "=" + temp / "new.tmp" + "\r\n");
}

TEST(InUseReplacement, WinInitEditsPutTheNewestLineFirst) {
    TempFolder temp;
    std::string winInit = temp / "WinInit.Ini";
    writeFile(winInit, "[Other]\r\nkey=value\r\n");
    EXPECT_TRUE(replaceInUse9x("C:\\a.tmp", "C:\\A.DLL", winInit));
    EXPECT_TRUE(replaceInUse9x("C:\\b.tmp", "C:\\B.DLL", winInit));
    // The existing [Other] section is kept as it was, [Rename] is appended after it, and within
    // [Rename] the second call's line sits above the first's.
    EXPECT_EQ(readFile(winInit), "[Other]\r\nkey=value\r\n[Rename]\r\nC:\\B.DLL=C:\\b.tmp\r\nC:\\A.DLL=C:\\a.tmp\r\n");

    // Share mode 0 makes any other open of the file fail while busy lives, so this edit must
    // report false.
    FileHandle busy(CreateFileW(widen(winInit).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_FALSE(replaceInUse9x("C:\\c.tmp", "C:\\C.DLL", winInit));
}

TEST(SharedReference, CountsEachInstallation) {
    std::string keyPath = "Software\\SetupTests\\SharedDLLs" + std::to_string(GetCurrentProcessId());
    // A run that was cut short may have left the key behind.
    SHDeleteKeyW(HKEY_LOCAL_MACHINE, widen(keyPath).c_str());
    RegistryKey key;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, widen(keyPath).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              key.receive(), nullptr),
              ERROR_SUCCESS);
    DWORD three = 3;
    // Seeds old.dll with a count of 3, so the next reference to it must return 4.
    RegSetValueExW(key.get(), L"C:\\Shared\\old.dll", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&three), 4);

    // A path with no value yet starts at 1; a second call for the same path gives 2.
    EXPECT_EQ(addSharedReference("C:\\Shared\\New.dll", keyPath.c_str()), 1);
    EXPECT_EQ(addSharedReference("C:\\Shared\\New.dll", keyPath.c_str()), 2);
    EXPECT_EQ(addSharedReference("C:\\Shared\\old.dll", keyPath.c_str()), 4);

    wchar_t name[MAX_PATH];
    DWORD nameSize = MAX_PATH;
    bool sawCase = false;
    for (DWORD index = 0;
         RegEnumValueW(key.get(), index, name, &nameSize, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
         ++index, nameSize = MAX_PATH) {
        // Value names match without regard to case, so a lookup cannot show case; enumerating the
        // names checks that the stored name keeps the caller's spelling.
        sawCase = sawCase || narrow(name) == "C:\\Shared\\New.dll";
    }
    EXPECT_TRUE(sawCase);
    key.reset();
    SHDeleteKeyW(HKEY_LOCAL_MACHINE, widen(keyPath).c_str());

    // Once the key is deleted the call returns -1, and the check below shows it does not create
    // the key again.
    EXPECT_EQ(addSharedReference("C:\\x.dll", keyPath.c_str()), -1);
    EXPECT_NE(RegOpenKeyExW(HKEY_LOCAL_MACHINE, widen(keyPath).c_str(), 0, KEY_READ, key.receive()), ERROR_SUCCESS);
}
