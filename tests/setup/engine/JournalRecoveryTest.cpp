#include "setup/engine/JournalRecovery.h"

#include "base/system/FileSystem.h"
#include "base/system/JournalFile.h"
#include "base/system/WideText.h"

#include "helpers/AccessLists.h"
#include "helpers/MachinePicture.h"
#include "helpers/TempFolder.h"
#include "helpers/TestFiles.h"

#include <gtest/gtest.h>
#include <shlwapi.h>

namespace {

// The journals a run killed half-way leaves named, found and settled by
// the next start, from the journals alone.
class JournalRecoveryTest : public ::testing::Test {
protected:
    void TearDown() override { SHDeleteKeyW(HKEY_LOCAL_MACHINE, widen(kOpenJournalsKey).c_str()); }

    MachinePicture picture() const {
        MachinePicture picture;
        picture.addFiles(temp.path());
        picture.addKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quend Software", "HKLM\\SOFTWARE\\Quend Software");
        return picture;
    }

    std::optional<JournalFile> openJournal(const std::string& name) {
        std::optional<JournalFile> journal = JournalFile::create(temp / name);
        EXPECT_TRUE(journal && nameOpenJournal(journal->path()));
        return journal;
    }

    TempFolder temp;
};

} // namespace

TEST_F(JournalRecoveryTest, AnUncommittedRunIsUndoneAndACommittedOneLosesItsBackups) {
    const std::string app = temp / "\xC5\x81\xC3\xB3"
                                   "d\xC5\xBA";
    ASSERT_TRUE(CreateDirectoryW(widen(app).c_str(), nullptr));
    writeFile(app + "\\old.txt", "the user's file");
    const MachinePicture before = picture();

    // A run killed after replacing one file and making a folder with a file.
    std::optional<JournalFile> cut = openJournal("cut.journal");
    ASSERT_TRUE(cut);
    cut->append({Change::FileReplaced, {app + "\\old.txt", app + "\\old.txt.~setup"}});
    cut->flush();
    MoveFileExW(widen(app + "\\old.txt").c_str(), widen(app + "\\old.txt.~setup").c_str(), 0);
    writeFile(app + "\\old.txt", "the new file");
    cut->append({Change::FolderCreated, {app + "\\Nowy"}});
    CreateDirectoryW(widen(app + "\\Nowy").c_str(), nullptr);
    cut->append({Change::FileCreated, {app + "\\Nowy\\new.txt"}});
    writeFile(app + "\\Nowy\\new.txt", "new");
    // One named before its file was made, and one that is no journal.
    ASSERT_TRUE(nameOpenJournal(temp / "never made.journal"));
    writeFile(temp / "garbage.journal", "not a journal");
    ASSERT_TRUE(nameOpenJournal(temp / "garbage.journal"));

    cut.reset(); // a kill closes the run's handles
    RecoveryOutcome outcome = recoverOpenJournals();
    EXPECT_EQ(outcome.rolledBack, 1);
    EXPECT_TRUE(outcome.failed.empty());
    EXPECT_EQ(before.differencesTo(picture()), std::vector<std::string>{});

    // A run cut off after its commit keeps what it installed.
    std::optional<JournalFile> done = openJournal("done.journal");
    ASSERT_TRUE(done);
    done->append({Change::FileReplaced, {app + "\\old.txt", app + "\\old.txt.~setup"}});
    MoveFileExW(widen(app + "\\old.txt").c_str(), widen(app + "\\old.txt.~setup").c_str(), 0);
    writeFile(app + "\\old.txt", "the new file");
    done->commit();
    done.reset();
    outcome = recoverOpenJournals();
    EXPECT_EQ(outcome.completed, 1);
    EXPECT_EQ(readFile(app + "\\old.txt"), "the new file");
    const std::vector<std::string> changed = before.differencesTo(picture());
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].rfind("~ file " + app + "\\old.txt ", 0), 0u) << changed[0];
}

TEST_F(JournalRecoveryTest, AJournalOthersMayChangeIsNotFollowed) {
    const std::string app = temp / "App";
    ASSERT_TRUE(CreateDirectoryW(widen(app).c_str(), nullptr));
    writeFile(app + "\\keep.txt", "the user's file");
    // A journal that would delete the user's file, once others may change
    // the journal or the folder that holds it.
    const std::string journals = temp / "Journals";
    ASSERT_TRUE(CreateDirectoryW(widen(journals).c_str(), nullptr));
    std::optional<JournalFile> journal = JournalFile::create(journals + "\\changed.journal");
    ASSERT_TRUE(journal && nameOpenJournal(journal->path()));
    journal->append({Change::FileCreated, {app + "\\keep.txt"}});
    journal->flush();
    const std::string path = journal->path();
    journal.reset();

    for (const std::string& changeable : {path, journals}) {
        SCOPED_TRACE(changeable);
        ASSERT_TRUE(openToEverybody(changeable));
        const MachinePicture before = picture();
        RecoveryOutcome outcome = recoverOpenJournals();
        EXPECT_EQ(outcome.refused, std::vector<std::string>{path});
        EXPECT_EQ(outcome.rolledBack, 0);
        EXPECT_EQ(before.differencesTo(picture()), std::vector<std::string>{});
        ASSERT_TRUE(closeToOthers(changeable));
    }
    // Only administrators' again, it is followed.
    RecoveryOutcome outcome = recoverOpenJournals();
    EXPECT_TRUE(outcome.refused.empty());
    EXPECT_EQ(outcome.rolledBack, 1);
    EXPECT_FALSE(fileExists(app + "\\keep.txt"));
}
