#include "setup/handlers/InUseReplacement.h"
#include "base/system/UniqueHandle.h"

#include "base/system/WideText.h"
#include "helpers/PendingMoves.h"
#include "helpers/TempFolder.h"
#include "helpers/TestFiles.h"

#include <gtest/gtest.h>

#include <shlwapi.h>
#include <windows.h>

namespace {

FileHandle holdOpen(const std::string& path, DWORD share) {
    return FileHandle(CreateFileW(widen(path).c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr));
}

const ReplacementSettings kNt = {Platform::NT, ""};

class InUseReplacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeFile(source, "new version");
        writeFile(target, "old version");
    }

    TempFolder temp;
    std::string source = temp / "new.tmp";
    std::string target = temp / "x.dll";
    PendingMovesGuard pending;
};

} // namespace

TEST_F(InUseReplacementTest, TheNewFileTakesTheTargetsPlaceInOneStep) {
    CopyOutcome outcome = copyOverTarget(source, target, kNt);
    EXPECT_EQ(readFile(target), "new version");
    EXPECT_TRUE(outcome.replaced);
    EXPECT_FALSE(outcome.restartNeeded);
    EXPECT_FALSE(outcome.sourceKept);
    EXPECT_FALSE(GetFileAttributesW(widen(source).c_str()) != INVALID_FILE_ATTRIBUTES); // moved, not copied
}

TEST_F(InUseReplacementTest, ReadOnlyTargetIsReplacedAndLosesTheAttribute) {
    SetFileAttributesW(widen(target).c_str(), FILE_ATTRIBUTE_READONLY);
    CopyOutcome outcome = copyOverTarget(source, target, kNt);
    EXPECT_EQ(readFile(target), "new version");
    EXPECT_FALSE(GetFileAttributesW(widen(target).c_str()) & FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(outcome.restartNeeded);
}

TEST_F(InUseReplacementTest, FileInUseIsSetAsideUnderAFreeName) {
    writeFile(temp / "x.001", "someone else's");
    // Open for reading with delete sharing, as the system holds a loaded
    // library: it cannot be written, but it can be renamed.
    FileHandle locked = holdOpen(target, FILE_SHARE_READ | FILE_SHARE_DELETE);
    ASSERT_TRUE(locked);
    CopyOutcome outcome = copyOverTarget(source, target, kNt);
    locked.reset();

    EXPECT_TRUE(outcome.restartNeeded);
    EXPECT_FALSE(outcome.sourceKept);
    EXPECT_EQ(readFile(target), "new version");
    EXPECT_EQ(readFile(temp / "x.002"), "old version");
    EXPECT_EQ(readFile(temp / "x.001"), "someone else's");
    EXPECT_NE(pendingMoves().find("x.002"), std::string::npos) << pendingMoves();
}

TEST_F(InUseReplacementTest, FileWithoutDllInItsPathGetsANumberAppended) {
    std::string tool = temp / "tool.exe";
    writeFile(tool, "old tool");
    FileHandle locked = holdOpen(tool, FILE_SHARE_READ | FILE_SHARE_DELETE);
    CopyOutcome outcome = copyOverTarget(source, tool, kNt);
    locked.reset();
    EXPECT_TRUE(outcome.restartNeeded);
    EXPECT_EQ(readFile(tool), "new version");
    EXPECT_EQ(readFile(temp / "tool.exe.001"), "old tool");
    EXPECT_NE(pendingMoves().find("tool.exe.001"), std::string::npos);
}

TEST_F(InUseReplacementTest, LockedFileIsReplacedAtTheNextRestart) {
    FileHandle locked = holdOpen(target, 0);
    ASSERT_TRUE(locked);
    CopyOutcome outcome = copyOverTarget(source, target, kNt);
    locked.reset();

    EXPECT_TRUE(outcome.restartNeeded);
    EXPECT_TRUE(outcome.sourceKept);
    EXPECT_EQ(readFile(target), "old version");
    std::string moves = pendingMoves();
    EXPECT_NE(moves.find("new.tmp|"), std::string::npos) << moves;
    EXPECT_NE(moves.find("x.dll"), std::string::npos) << moves;
}

TEST_F(InUseReplacementTest, ATargetSetAsideComesBackWhenTheNewFileCannotTakeItsPlace) {
    FileHandle locked = holdOpen(target, FILE_SHARE_READ | FILE_SHARE_DELETE);
    ASSERT_TRUE(locked);
    bool sourceKept = true;
    replaceInUseNt(temp / "vanished.tmp", target, sourceKept);
    locked.reset();
    EXPECT_EQ(readFile(target), "old version");
    EXPECT_FALSE(GetFileAttributesW(widen(temp / "x.001").c_str()) != INVALID_FILE_ATTRIBUTES);
}

TEST_F(InUseReplacementTest, OtherCopyErrorsScheduleNothing) {
    CopyOutcome outcome = copyOverTarget(temp / "missing.tmp", target, kNt);
    EXPECT_FALSE(outcome.replaced);
    EXPECT_FALSE(outcome.restartNeeded);
    EXPECT_FALSE(outcome.sourceKept);
    EXPECT_EQ(readFile(target), "old version");
    EXPECT_EQ(pendingMoves().find("x.dll"), std::string::npos);
}

TEST_F(InUseReplacementTest, Windows9xListsTheFileInWinInit) {
    std::string winInit = temp / "WinInit.Ini";
    FileHandle locked = holdOpen(target, 0);
    CopyOutcome outcome = copyOverTarget(source, target, {Platform::Windows9x, winInit});
    locked.reset();
    EXPECT_FALSE(outcome.restartNeeded);
    EXPECT_TRUE(outcome.sourceKept);
    EXPECT_EQ(readFile(winInit), "[Rename]\r\n" + target + "=" + source + "\r\n");
}

TEST_F(InUseReplacementTest, WinInitEditsPutTheNewestLineFirst) {
    std::string winInit = temp / "WinInit.Ini";
    writeFile(winInit, "[Other]\r\nkey=value\r\n");
    EXPECT_TRUE(replaceInUse9x("C:\\a.tmp", "C:\\A.DLL", winInit));
    EXPECT_TRUE(replaceInUse9x("C:\\b.tmp", "C:\\B.DLL", winInit));
    EXPECT_EQ(readFile(winInit), "[Other]\r\nkey=value\r\n[Rename]\r\nC:\\B.DLL=C:\\b.tmp\r\nC:\\A.DLL=C:\\a.tmp\r\n");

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
    RegSetValueExW(key.get(), L"C:\\Shared\\old.dll", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&three), 4);

    EXPECT_EQ(addSharedReference("C:\\Shared\\New.dll", keyPath.c_str()), 1);
    EXPECT_EQ(addSharedReference("C:\\Shared\\New.dll", keyPath.c_str()), 2);
    EXPECT_EQ(addSharedReference("C:\\Shared\\old.dll", keyPath.c_str()), 4);

    wchar_t name[MAX_PATH];
    DWORD nameSize = MAX_PATH;
    bool sawCase = false;
    for (DWORD index = 0;
         RegEnumValueW(key.get(), index, name, &nameSize, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
         ++index, nameSize = MAX_PATH) {
        sawCase = sawCase || narrow(name) == "C:\\Shared\\New.dll";
    }
    EXPECT_TRUE(sawCase);
    key.reset();
    SHDeleteKeyW(HKEY_LOCAL_MACHINE, widen(keyPath).c_str());

    EXPECT_EQ(addSharedReference("C:\\x.dll", keyPath.c_str()), -1);
    EXPECT_NE(RegOpenKeyExW(HKEY_LOCAL_MACHINE, widen(keyPath).c_str(), 0, KEY_READ, key.receive()), ERROR_SUCCESS);
}
