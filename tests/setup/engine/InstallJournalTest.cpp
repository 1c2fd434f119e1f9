#include "setup/engine/InstallJournal.h"

#include "base/system/WideText.h"
#include "setup/engine/JournalRecovery.h"

#include "helpers/MachinePicture.h"
#include "helpers/TempFolder.h"
#include "helpers/TestFiles.h"

#include <gtest/gtest.h>
#include <shlwapi.h>

namespace {

// An installation's journal as the run keeps it: undone by the run itself
// when it is cancelled or fails, or committed when it is complete.
class InstallJournalTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CreateDirectoryW(widen(app()).c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryW(widen(journals()).c_str(), nullptr));
        writeFile(app() + "\\old.txt", "the user's file");
    }
    void TearDown() override { SHDeleteKeyW(HKEY_LOCAL_MACHINE, widen(kOpenJournalsKey).c_str()); }

    std::string app() const { return temp / "App"; }
    std::string journals() const { return InstallJournal::folderIn(temp.path()); }

    MachinePicture picture() const {
        MachinePicture picture;
        picture.addFiles(temp.path());
        picture.addKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quend Software", "HKLM\\SOFTWARE\\Quend Software");
        return picture;
    }

    // A replacement and a new file, each announced before it is made.
    void install(InstallJournal& journal) {
        const std::string old = app() + "\\old.txt";
        ASSERT_TRUE(journal.recordDurably({Change::FileReplaced, {old, old + ".~setup"}}));
        ASSERT_TRUE(MoveFileExW(widen(old).c_str(), widen(old + ".~setup").c_str(), 0));
        writeFile(old, "the new file");
        ASSERT_TRUE(journal.record({Change::FolderCreated, {app() + "\\Nowy"}}));
        ASSERT_TRUE(CreateDirectoryW(widen(app() + "\\Nowy").c_str(), nullptr));
        ASSERT_TRUE(journal.record({Change::FileCreated, {app() + "\\Nowy\\new.txt"}}));
        writeFile(app() + "\\Nowy\\new.txt", "new");
    }

    TempFolder temp;
};

} // namespace

TEST_F(InstallJournalTest, ACancelledRunUndoesItselfAndLeavesNoJournal) {
    const MachinePicture before = picture();
    std::optional<InstallJournal> journal = InstallJournal::open(journals());
    ASSERT_TRUE(journal);
    // Named as open while it runs, so that a kill now is undone at the next start.
    const std::string path = journal->path();
    EXPECT_NE(path.find(journals()), std::string::npos);
    install(*journal);
    EXPECT_EQ(journal->records().size(), 3u);
    EXPECT_TRUE(journal->rollBack().empty());
    EXPECT_EQ(before.differencesTo(picture()), std::vector<std::string>{});
}

TEST_F(InstallJournalTest, ACompleteRunKeepsWhatItInstalledAndDropsWhatItSetAside) {
    std::optional<InstallJournal> journal = InstallJournal::open(journals());
    ASSERT_TRUE(journal);
    install(*journal);
    const MachinePicture installed = picture();
    ASSERT_TRUE(journal->commit());
    const std::vector<std::string> changed = installed.differencesTo(picture());
    // The old file set aside and the journal go, with its name and key.
    ASSERT_EQ(changed.size(), 4u) << ::testing::PrintToString(changed);
    EXPECT_EQ(changed[0].rfind("- file " + app() + "\\old.txt.~setup", 0), 0u) << changed[0];
    EXPECT_EQ(readFile(app() + "\\old.txt"), "the new file");
    EXPECT_EQ(readFile(app() + "\\Nowy\\new.txt"), "new");
    EXPECT_EQ(recoverOpenJournals().rolledBack, 0);
}
