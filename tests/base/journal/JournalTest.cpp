/*
 * Tests the installation journal: records are encoded one line each after a header line, and
 * readJournal reports whether the header was recognised, whether reading stopped at a damaged or
 * incomplete line (torn) and whether a Committed record was found. rollbackSteps turns the records
 * of an unfinished installation into undo steps, last record first, and backupsToDiscard lists the
 * set-aside copies once the journal is committed. The pending-move helpers split a null-separated
 * UTF-16 list of source and target pairs, drop the pairs of one source and join the rest again.
 */
#include "base/journal/JournalRecord.h"
#include "base/journal/PendingMoves.h"
#include "base/journal/RollbackPlan.h"

#include <gtest/gtest.h>

namespace {

// Header line with its CR LF, which readJournal needs to recognise the text as a journal.
const std::string kHeader = std::string(kJournalHeader) + "\r\n";

// Builds the text a writer would leave: the header, then each record's encoded line in the given
// order.
std::string journalOf(const std::vector<JournalRecord>& records) {
    std::string text = kHeader;
    for (const JournalRecord& record : records) {
        text += encodeRecord(record);
    }
    return text;
}

// Every kind of change, with fields that need escaping and letters of any
// script.
const std::vector<JournalRecord> kRecords = {
    {Change::FolderCreated,
     {"C:\\Programy\\\xC5\x81\xC3\xB3"
      "d\xC5\xBA"}},
    {Change::FileCreated, {"C:\\App\\new.txt"}},
    {Change::FileReplaced, {"C:\\App\\old.dll", "C:\\App\\~setup0.tmp"}},
    {Change::SharedCount, {"C:\\Shared\\a.dll", "2"}},
    {Change::SharedCount, {"C:\\Shared\\b.dll", ""}},
    {Change::ComponentRegistered, {"C:\\App\\old.dll", "C:\\Windows\\system32\\regsvr32.exe"}},
    {Change::KeyCreated, {"HKLM", "SOFTWARE\\Vendor"}},
    {Change::ValueSet, {"HKLM", "SOFTWARE\\Vendor", "Path", "", ""}},
    {Change::ValueSet, {"HKCU", "Software\\Other", "Tabbed\tname", "1", "43003a000000"}},
    {Change::ShortcutCreated, {"C:\\Menu\\App.lnk"}},
    {Change::ShortcutReplaced, {"C:\\Desktop\\App.lnk", "C:\\Desktop\\~setup1.tmp"}},
    {Change::IniFileCreated, {"C:\\Windows\\app.ini"}},
    {Change::IniSectionCreated, {"C:\\Windows\\app.ini", "Settings"}},
    {Change::IniValueSet, {"C:\\Windows\\app.ini", "Settings", "Folder", "", "0"}},
    {Change::IniValueSet, {"C:\\Windows\\win.ini", "Apps", "Line", "two\r\nlines \\ here", "1"}},
    {Change::RestartMove, {"C:\\App\\~setup2.tmp", "C:\\App\\busy.dll"}},
    {Change::FileTimeKept, {"C:\\Windows\\win.ini", "132000000000000000"}},
};

} // namespace

TEST(Journal, RecordsReadBackAsWritten) {
    // No Committed record here, so the journal reads back whole but unfinished.
    const JournalReading reading = readJournal(journalOf(kRecords));
    EXPECT_TRUE(reading.recognised);
    EXPECT_FALSE(reading.torn);
    EXPECT_FALSE(reading.committed);
    EXPECT_EQ(reading.records, kRecords);
    // One line a record, whatever its fields hold.
    const std::string line = encodeRecord(kRecords[14]);
    // Record 14 carries a CR LF and a backslash inside one field, so the only CR LF left in its
    // line must be the terminator at the end.
    EXPECT_EQ(line.find("\r\n"), line.size() - 2);

    // Appending a Committed record is what marks the journal finished.
    std::vector<JournalRecord> committed = kRecords;
    committed.push_back({Change::Committed, {}});
    EXPECT_TRUE(readJournal(journalOf(committed)).committed);
}

TEST(Journal, ReadingStopsAtTheFirstLineThatIsNoWholeRecord) {
    const std::string whole = journalOf({kRecords[0], kRecords[1], kRecords[2]});
    const std::string lastLine = encodeRecord(kRecords[2]);
    // The journal up to and including the second record's line, so each case below damages only
    // the third record.
    const std::string firstTwo = whole.substr(0, whole.size() - lastLine.size());
    std::string changed = lastLine;
    // Capitalising one letter leaves the line well formed, but its check value no longer matches
    // it.
    changed[changed.find("old")] = 'O';
    // Each case gives the damaged text and how many records must survive: every record before the
    // first bad line is kept and the reading is torn, even when the bad bytes follow three whole
    // records.
    const struct {
        const char* name;
        std::string text;
        std::size_t records;
    } cases[] = {
        // A write cut off by a power loss, at any byte of the last line.
        {"cut in the check", whole.substr(0, whole.size() - 5), 2},
        {"cut before CR LF", whole.substr(0, whole.size() - 2), 2},
        {"cut after the name", firstTwo + "file-replaced\t", 2},
        // A byte changed on the disk.
        {"changed byte", firstTwo + changed, 2},
        {"unknown change", firstTwo + "file-moved\tx\t00000000\r\n", 2},
        {"garbage after", whole + "\x01\x02", 3},
    };
    for (const auto& c : cases) {
        const JournalReading reading = readJournal(c.text);
        EXPECT_TRUE(reading.recognised) << c.name;
        EXPECT_EQ(reading.records.size(), c.records) << c.name;
        EXPECT_TRUE(reading.torn) << c.name;
    }
    // Empty text, or a header that differs from kJournalHeader, is no journal at all.
    EXPECT_FALSE(readJournal("").recognised);
    EXPECT_FALSE(readJournal("setup journal 2\r\n").recognised);
    // A bare header is a recognised journal with no records.
    EXPECT_TRUE(readJournal(kHeader).records.empty());
}

TEST(Journal, RollbackUndoesEveryChangeLastFirst) {
    // kRecords reversed, each change mapped to its inverse: created items are removed, replaced
    // files restored from their set-aside copy, a ValueSet or IniValueSet whose flag field is 1
    // restores the old data it carries while the others are removed, and a SharedCount with an
    // empty old count is removed rather than set.
    const std::vector<UndoStep> expected = {
        {UndoStep::RestoreFileTime, {"C:\\Windows\\win.ini", "132000000000000000"}},
        {UndoStep::WithdrawRestartMove, {"C:\\App\\~setup2.tmp", "C:\\App\\busy.dll"}},
        {UndoStep::RestoreIniValue, {"C:\\Windows\\win.ini", "Apps", "Line", "two\r\nlines \\ here"}},
        {UndoStep::RemoveIniValue, {"C:\\Windows\\app.ini", "Settings", "Folder"}},
        {UndoStep::RemoveIniSection, {"C:\\Windows\\app.ini", "Settings"}},
        {UndoStep::RemoveIniFile, {"C:\\Windows\\app.ini"}},
        {UndoStep::RestoreFile, {"C:\\Desktop\\App.lnk", "C:\\Desktop\\~setup1.tmp"}},
        {UndoStep::RemoveFile, {"C:\\Menu\\App.lnk"}},
        {UndoStep::RestoreValue, {"HKCU", "Software\\Other", "Tabbed\tname", "1", "43003a000000"}},
        {UndoStep::RemoveValue, {"HKLM", "SOFTWARE\\Vendor", "Path"}},
        {UndoStep::RemoveKey, {"HKLM", "SOFTWARE\\Vendor"}},
        {UndoStep::Unregister, {"C:\\App\\old.dll", "C:\\Windows\\system32\\regsvr32.exe"}},
        {UndoStep::RemoveSharedCount, {"C:\\Shared\\b.dll"}},
        {UndoStep::SetSharedCount, {"C:\\Shared\\a.dll", "2"}},
        {UndoStep::RestoreFile, {"C:\\App\\old.dll", "C:\\App\\~setup0.tmp"}},
        {UndoStep::RemoveFile, {"C:\\App\\new.txt"}},
        {UndoStep::RemoveFolder,
         {"C:\\Programy\\\xC5\x81\xC3\xB3"
          "d\xC5\xBA"}},
    };
    EXPECT_EQ(rollbackSteps(kRecords), expected);
    // A committed installation stays; its set-aside files go.
    std::vector<JournalRecord> committed = kRecords;
    committed.push_back({Change::Committed, {}});
    // Once committed, nothing is undone.
    EXPECT_TRUE(rollbackSteps(committed).empty());
    // Only the set-aside copies, the second field of the FileReplaced and ShortcutReplaced
    // records, are left to delete, in journal order.
    EXPECT_EQ(backupsToDiscard(committed),
              (std::vector<std::string>{"C:\\App\\~setup0.tmp", "C:\\Desktop\\~setup1.tmp"}));
}

TEST(Journal, AValueSetTwiceGoesBackToWhatWasThereFirst) {
    // Each record holds the data found before its own write, so the value set twice carries 6100
    // first and 6200 second.
    const std::vector<JournalRecord> records = {
        {Change::ValueSet, {"HKLM", "SOFTWARE\\V", "N", "1", "6100"}},
        {Change::ValueSet, {"HKLM", "SOFTWARE\\V", "N", "1", "6200"}},
    };
    const std::vector<UndoStep> steps = rollbackSteps(records);
    ASSERT_EQ(steps.size(), 2u);
    // Undo runs last first, so the final step restores the first record's data and the value ends
    // as it was before installing.
    EXPECT_EQ(steps.back(), (UndoStep{UndoStep::RestoreValue, {"HKLM", "SOFTWARE\\V", "N", "1", "6100"}}));
}

TEST(PendingMoves, AScheduledMoveIsWithdrawnByItsSource) {
    // The literal holds nulls, so its length of 87 units is given explicitly; it has three pairs
    // of source and target, the second pair's target empty.
    const std::u16string list = std::u16string(u"\\??\\C:\\App\\a.~new\0!\\??\\C:\\App\\a.dll\0"
                                               u"\\??\\C:\\Other\\b.tmp\0\0"
                                               u"\\??\\C:\\APP\\A.~NEW\0!\\??\\C:\\App\\a.dll\0\0",
                                               87);
    std::vector<std::u16string> strings = pendingMoveStrings(list);
    ASSERT_EQ(strings.size(), 6u);
    // Both of its pairs go, whatever the case of its letters; another's stays.
    EXPECT_EQ(withdrawPendingMove(strings, u"C:\\App\\a.~new"), 2u);
    // Both strings of each matching pair go; the other pair stays with its empty target.
    EXPECT_EQ(strings, (std::vector<std::u16string>{u"\\??\\C:\\Other\\b.tmp", u""}));
    // Each string gets a null and the list one more: the 18 units of the path, its null, the empty
    // target's null and the closing null make 21.
    EXPECT_EQ(pendingMoveMultiString(strings), std::u16string(u"\\??\\C:\\Other\\b.tmp\0\0\0", 21));
    EXPECT_EQ(withdrawPendingMove(strings, u"C:\\Other\\b.tmp"), 1u);
    EXPECT_TRUE(strings.empty());
    EXPECT_TRUE(pendingMoveStrings(u"").empty());
}
