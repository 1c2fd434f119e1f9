/*
 * Tests Rollback, which undoes an installation's changes using only its journal. The fixture sets
 * up files in a temp folder, a HKEY_CURRENT_USER key, SharedDLLs counts and an INI file, then
 * takes a MachinePicture of them. Each change is made after a JournalRecord for it is appended;
 * the records are read back from disk, turned into UndoSteps by rollbackSteps and passed to
 * Rollback().apply, which returns the steps that still fail. Afterwards the picture and the
 * pending restart moves must match what they were before.
 */
#include "base/system/Rollback.h"

#include "base/journal/JournalRecord.h"
#include "base/system/JournalFile.h"
#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"

#include "helpers/MachinePicture.h"
#include "helpers/PendingMoves.h"
#include "helpers/TempFolder.h"
#include "helpers/TestFiles.h"

#include <gtest/gtest.h>
#include <shlwapi.h>

#include <cstdio>

namespace {

// The process id in the name keeps this key apart from other runs' keys.
const std::string kKey = "Software\\SetupTests\\Rollback" + std::to_string(GetCurrentProcessId());
const char* const kShared = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

// Lowercase hex, two digits per byte, as ValueSet records carry old data: a byte 0x0a gives 0a.
std::string hexOf(const std::string& bytes) {
    std::string hex;
    char pair[3];
    for (const unsigned char c : bytes) {
        std::snprintf(pair, sizeof pair, "%02x", c);
        hex += pair;
    }
    return hex;
}

// Creates the key path as needed and stores text as REG_SZ including its NUL; failures are not
// checked.
void setString(const std::string& path, const std::string& name, const std::string& text) {
    RegistryKey key;
    RegCreateKeyExW(HKEY_CURRENT_USER, widen(path).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.receive(),
                    nullptr);
    const std::wstring wide = widen(text);
    RegSetValueExW(key.get(), widen(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                   static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
}

// Writes into the machine-wide SharedDLLs key, not a per-test key, so TearDown deletes each value
// the tests add.
void setCount(const std::string& path, DWORD count) {
    RegistryKey key;
    RegCreateKeyExW(HKEY_LOCAL_MACHINE, widen(kShared).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.receive(),
                    nullptr);
    RegSetValueExW(key.get(), widen(path).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count), sizeof count);
}

void removeCount(const std::string& path) {
    RegistryKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, widen(kShared).c_str(), 0, KEY_SET_VALUE, key.receive()) == ERROR_SUCCESS)
        RegDeleteValueW(key.get(), widen(path).c_str());
}

void writeIni(const std::string& file, const char* section, const char* key, const std::string& value) {
    WritePrivateProfileStringW(widen(section).c_str(), widen(key).c_str(), widen(value).c_str(), widen(file).c_str());
}

// The last write time as the decimal value of the 64-bit FILETIME, high half shifted above the
// low; a FileTimeKept record stores it.
std::string lastWriteTicks(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    GetFileAttributesExW(widen(path).c_str(), GetFileExInfoStandard, &data);
    return std::to_string((static_cast<unsigned long long>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                          data.ftLastWriteTime.dwLowDateTime);
}

// A machine with files, a key and a value, a shared count, an INI file and
// a move at the restart of its own, changed as an installation changes it
// while journaling each change, then rolled back from the journal alone.
class RollbackTest : public ::testing::Test {
protected:
    // SharedDLLs values are removed for both paths whether or not a test set them; removeCount
    // ignores a missing key.
    void TearDown() override {
        SHDeleteKeyW(HKEY_CURRENT_USER, widen(kKey).c_str());
        for (const std::string& path : {existing(), added()})
            removeCount(path);
    }

    std::string folder() const {
        return temp / "\xC5\x81\xC3\xB3"
                      "d\xC5\xBA";
    }
    std::string existing() const { return folder() + "\\old.dll"; }
    std::string added() const { return folder() + "\\Nowy\\new.dll"; }

    MachinePicture picture() const {
        MachinePicture picture;
        picture.addFiles(temp.path());
        picture.addKey(HKEY_CURRENT_USER, kKey, "HKCU\\" + kKey);
        picture.addKey(HKEY_LOCAL_MACHINE, kShared, "SharedDLLs");
        return picture;
    }

    TempFolder temp;
    PendingMovesGuard pendingMovesKept;
};

} // namespace

TEST_F(RollbackTest, EveryChangeOfAnUncommittedJournalIsUndone) {
    ASSERT_TRUE(CreateDirectoryW(widen(folder()).c_str(), nullptr));
    writeFile(existing(), "old component");
    setCount(existing(), 1);
    setString(kKey, "Kept", "before");
    const std::string ini = folder() + "\\app.ini";
    writeIni(ini, "Settings", "Folder", "C:\\Before");
    const MachinePicture before = picture();
    const std::string movesBefore = pendingMoves();

    auto journal = JournalFile::create(temp / "journal.txt");
    ASSERT_TRUE(journal);
    // Every record is appended before its change is made, so a run stopped in between leaves a
    // record of a change that never happened.
    auto change = [&](JournalRecord record) { ASSERT_TRUE(journal->append(record)); };

    // As an installation makes them, each announced first.
    change({Change::FolderCreated, {folder() + "\\Nowy"}});
    CreateDirectoryW(widen(folder() + "\\Nowy").c_str(), nullptr);
    change({Change::FileCreated, {added()}});
    writeFile(added(), "new");
    change({Change::FileReplaced, {existing(), existing() + ".~setup"}});
    // The FileReplaced record must be on disk before the original is moved to its .~setup copy.
    ASSERT_TRUE(journal->flush());
    MoveFileExW(widen(existing()).c_str(), widen(existing() + ".~setup").c_str(), 0);
    writeFile(existing(), "new component");
    // SharedCount keeps the earlier count as text: 1 for the existing file, empty for a path with
    // no value.
    change({Change::SharedCount, {existing(), "1"}});
    setCount(existing(), 2);
    change({Change::SharedCount, {added(), ""}});
    setCount(added(), 1);
    change({Change::KeyCreated, {"HKCU", kKey + "\\Sub"}});
    // A value that did not exist has empty old type and data.
    change({Change::ValueSet, {"HKCU", kKey + "\\Sub", "New", "", ""}});
    setString(kKey + "\\Sub", "New", "value");
    // The old data is the UTF-16 bytes of before with its terminator, 7 characters of 2 bytes, 14
    // in all, as the registry held them.
    const std::string before16 = std::string(reinterpret_cast<const char*>(L"before"), sizeof L"before");
    change({Change::ValueSet, {"HKCU", kKey, "Kept", std::to_string(REG_SZ), hexOf(before16)}});
    setString(kKey, "Kept", "overwritten");
    change({Change::FileTimeKept, {ini, lastWriteTicks(ini)}});
    // The last field is 1 with the old text for Folder, which existed, and 0 with empty text for
    // the values that are new.
    change({Change::IniValueSet, {ini, "Settings", "Folder", "C:\\Before", "1"}});
    writeIni(ini, "Settings", "Folder", "C:\\After");
    change({Change::IniValueSet, {ini, "Settings", "Added", "", "0"}});
    writeIni(ini, "Settings", "Added", "yes");
    const std::string created = folder() + "\\created.ini";
    change({Change::IniFileCreated, {created}});
    change({Change::IniValueSet, {created, "S", "K", "", "0"}});
    writeIni(created, "S", "K", "v");
    const std::string waiting = folder() + "\\busy.dll.~new";
    // The restart move is recorded before it is queued; undoing it must leave the pending moves as
    // they were.
    change({Change::RestartMove, {waiting, existing()}});
    writeFile(waiting, "for the restart");
    ASSERT_TRUE(MoveFileExW(widen(waiting).c_str(), widen(existing()).c_str(),
                            MOVEFILE_DELAY_UNTIL_REBOOT | MOVEFILE_REPLACE_EXISTING));
    // Confirms the changes are visible before anything is undone.
    EXPECT_NE(before.differencesTo(picture()), std::vector<std::string>{});

    // Read back from the disk, as a later start would.
    std::optional<JournalReading> reading = readJournalFile(journal->path());
    ASSERT_TRUE(reading);
    // 14 records, one for each change call above.
    EXPECT_EQ(reading->records.size(), 14u);
    // apply returns the steps that still failed after their retry; empty means all were undone.
    EXPECT_TRUE(Rollback().apply(rollbackSteps(reading->records)).empty());
    // The journal lies inside the pictured temp folder, so it is removed before the picture is
    // compared.
    ASSERT_TRUE(journal->remove());

    EXPECT_EQ(before.differencesTo(picture()), std::vector<std::string>{});
    EXPECT_EQ(pendingMoves(), movesBefore);
}

TEST_F(RollbackTest, AChangeTheRunNeverGotToMakeHasNothingToUndo) {
    ASSERT_TRUE(CreateDirectoryW(widen(folder()).c_str(), nullptr));
    writeFile(existing(), "old component");
    const MachinePicture before = picture();
    // Killed after each record was written and before its change was made.
    const std::vector<JournalRecord> records = {
        {Change::FolderCreated, {folder() + "\\Nowy"}},
        {Change::FileCreated, {added()}},
        {Change::FileReplaced, {existing(), existing() + ".~setup"}},
        {Change::KeyCreated, {"HKCU", kKey + "\\Sub"}},
        {Change::ValueSet, {"HKCU", kKey + "\\Sub", "New", "", ""}},
        {Change::IniFileCreated, {folder() + "\\created.ini"}},
        {Change::RestartMove, {folder() + "\\busy.dll.~new", existing()}},
    };
    // None of these changes was made, so undoing must accept a missing folder, file, backup, key,
    // value, INI file and pending move, and change nothing.
    EXPECT_TRUE(Rollback().apply(rollbackSteps(records)).empty());
    EXPECT_EQ(before.differencesTo(picture()), std::vector<std::string>{});
}

// A step that fails gets a second try once the others are done: a key that
// still held a key the later step removes goes then; one that holds a key
// of someone else's fails again and is reported.
TEST_F(RollbackTest, AFailedStepIsTriedAgainAfterTheOthers) {
    setString(kKey + "\\Made\\Inner", "Value", "x");
    setString(kKey + "\\Held\\Foreign", "Value", "y");
    // Removing Made first fails because Inner is still there; the later steps clear Inner, so the
    // retry succeeds. Held still holds Foreign, which no step removes, so it fails twice.
    const std::vector<UndoStep> steps = {
        {UndoStep::RemoveKey, {"HKCU", kKey + "\\Made"}},
        {UndoStep::RemoveValue, {"HKCU", kKey + "\\Made\\Inner", "Value"}},
        {UndoStep::RemoveKey, {"HKCU", kKey + "\\Made\\Inner"}},
        {UndoStep::RemoveKey, {"HKCU", kKey + "\\Held"}},
    };
    // Only the Held step is returned, and the checks below show Foreign is left in place.
    EXPECT_EQ(Rollback().apply(steps), (std::vector<UndoStep>{steps[3]}));
    const auto there = [](const std::string& path) {
        RegistryKey key;
        return RegOpenKeyExW(HKEY_CURRENT_USER, widen(path).c_str(), 0, KEY_READ, key.receive()) == ERROR_SUCCESS;
    };
    EXPECT_FALSE(there(kKey + "\\Made"));
    EXPECT_TRUE(there(kKey + "\\Held\\Foreign"));
}
