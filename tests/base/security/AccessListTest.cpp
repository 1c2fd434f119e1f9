/*
 * Checks how security descriptors in SDDL text are read into an AccessList and judged. The
 * questions are whether accounts other than administrators may change a folder or what is made in
 * it, and so whether a folder made there needs the protected list. aliceIsAdministrator is the
 * predicate for account SIDs that are no well-known group. Text that cannot be read in full gives
 * no list, which counts as needing protection. The protected descriptors themselves are parsed
 * back to check that they leave others no change.
 */
#include "base/security/AccessList.h"
#include "base/security/ProtectedFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kAdministratorAlice = "S-1-5-21-1-2-3-1001";
constexpr const char* kUserBob = "S-1-5-21-1-2-3-1002";

// Alice is an administrator's account; Bob, and every other account, is not.
bool aliceIsAdministrator(const std::string& sid) {
    return sid == kAdministratorAlice;
}

// Access lists as the system writes them for folders of a fresh Windows, of
// Wine's drives, and for the cases between.
struct FolderCase {
    const char* name;
    std::string descriptor;
    // Expected from othersCanChange for the folder itself.
    bool othersChangeIt;
    // Expected from othersCanChangeWhatIsMadeIn, judged by the entries a new folder or file inside
    // would inherit.
    bool othersChangeWhatIsMadeIn;
};

const std::string kInstallerService = "S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464";

// The rows show these rules: inherit-only (IO) entries reach only what is made inside, and an
// object-only entry (OI without CI) reaches the files made there. Deny and audit entries are not
// weighed, and a missing list lets everybody do everything. An owner who is no administrator may
// rewrite the list unless an owner-rights (OW) entry narrows that.
const FolderCase kFolders[] = {
    {"drive root: users make folders, and may change what they make",
     "O:SYG:SYD:(A;OICIIO;SDGXGWGR;;;AU)(A;;LC;;;AU)(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;BU)", true,
     true},
    {"program files: only the installer service, the system and administrators",
     "O:" + kInstallerService + "G:" + kInstallerService + "D:PAI(A;;FA;;;" + kInstallerService + ")(A;CIIO;GA;;;" +
         kInstallerService +
         ")(A;;0x1301bf;;;SY)(A;OICIIO;GA;;;SY)(A;;0x1301bf;;;BA)(A;OICIIO;GA;;;BA)(A;;0x1200a9;;;BU)"
         "(A;OICIIO;GXGR;;;BU)(A;OICIIO;GA;;;CO)(A;;0x1200a9;;;AC)(A;OICIIO;GXGR;;;AC)",
     false, false},
    {"the system's temporary folder: users add files and folders",
     "O:SYG:SYD:PAI(A;CI;0x100026;;;BU)(A;OICIIO;GA;;;CO)(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)", true, true},
    {"shared program data: users write into the folders below",
     "O:SYG:SYD:PAI(A;OICIIO;GA;;;CO)(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;BU)(A;CIIO;0x100116;;;BU)",
     false, true},
    {"an administrator's own profile",
     std::string("O:") + kAdministratorAlice + "D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;FA;;;" +
         kAdministratorAlice + ")",
     false, false},
    {"another user's profile",
     std::string("O:") + kUserBob + "D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;FA;;;" + kUserBob + ")", true, true},
    {"Wine's drive as it is made",
     std::string("O:") + kAdministratorAlice + "D:(A;OICI;FA;;;SY)(A;OICI;FA;;;" + kAdministratorAlice +
         ")(A;OICI;0x1200a9;;;WD)",
     false, false},
    {"Wine's drive that everybody may write to",
     std::string("O:") + kAdministratorAlice + "D:(A;OICI;FA;;;SY)(A;OICI;FA;;;" + kAdministratorAlice +
         ")(A;OICI;0x1301ff;;;WD)",
     true, true},
    {"no list at all: everybody may do everything", "O:BAD:NO_ACCESS_CONTROL", true, true},
    {"an owner who is no administrator may rewrite the list", std::string("O:") + kUserBob + "D:P(A;OICI;FA;;;BA)",
     true, false},
    {"...unless the owner's rights are cut to reading it",
     std::string("O:") + kUserBob + "D:P(A;OICI;FA;;;BA)(A;;RC;;;OW)", false, false},
    {"an owner-rights entry that lets the owner change things counts for the owner",
     "O:BAD:P(A;OICI;FA;;;BA)(A;;FA;;;OW)", false, false},
    {"a right to delete the folder, or to rewrite its list, is a change", "O:BAD:P(A;OICI;FA;;;BA)(A;;SD;;;BU)", true,
     false},
    {"...and so is the right to rewrite the owner", "O:BAD:P(A;OICI;FA;;;BA)(A;;WO;;;IU)", true, false},
    {"reading, running and reading the list are no changes", "O:BAD:P(A;OICI;FA;;;BA)(A;OICI;FRFXRC;;;WD)", false,
     false},
    {"an entry for files only reaches the files of a folder made here", "O:BAD:P(A;OICI;FA;;;BA)(A;OIIO;FW;;;BU)",
     false, true},
    {"a deny is not weighed: the list is judged by what it allows",
     "O:BAD:P(D;OICI;FA;;;BU)(A;OICI;FA;;;BA)(A;OICI;FA;;;BU)", true, true},
    {"audit entries say nothing of who may: passed over", "O:BAD:P(A;OICI;FA;;;BA)S:(AU;SAFA;FA;;;WD)", false, false},
    {"a member of no well-known group but not known as administrator",
     "O:BAD:P(A;OICI;FA;;;BA)(A;;FA;;;S-1-5-21-9-9-9-500)", true, false},
};

} // namespace

// ASSERT_TRUE returns from the whole test, so a descriptor that fails to parse hides the rows
// after it. madeFolderNeedsProtectedList must be true exactly when either expectation is.
TEST(AccessList, WhoMayChangeAFolderAndWhatIsMadeInIt) {
    for (const FolderCase& folder : kFolders) {
        SCOPED_TRACE(folder.name);
        std::optional<AccessList> list = parseSecurityDescriptor(folder.descriptor);
        ASSERT_TRUE(list) << folder.descriptor;
        EXPECT_EQ(othersCanChange(*list, aliceIsAdministrator), folder.othersChangeIt);
        EXPECT_EQ(othersCanChangeWhatIsMadeIn(*list, aliceIsAdministrator), folder.othersChangeWhatIsMadeIn);
        EXPECT_EQ(madeFolderNeedsProtectedList(list, aliceIsAdministrator),
                  folder.othersChangeIt || folder.othersChangeWhatIsMadeIn);
    }
}

// The administrators group, the system and the installer service SID count whatever the predicate
// says. Other well-known groups never count, and other account SIDs are put to the predicate.
TEST(AccessList, AnAdministratorIsKnownByGroupOrAccountNeverByAWellKnownGroup) {
    const struct {
        const char* sid;
        bool administrator;
    } cases[] = {
        {"S-1-5-32-544", true}, // administrators
        {"S-1-5-18", true},     // the system
        {kInstallerService.c_str(), true},
        {kAdministratorAlice, true},
        {kUserBob, false},
        {"S-1-5-32-545", false}, // users
        {"S-1-5-11", false},     // authenticated users
        {"S-1-1-0", false},      // everybody
        {"S-1-3-0", false},      // the creator stands for someone else, judged where it is known
        {"S-1-5-32-551", false}, // backup operators
    };
    for (const auto& account : cases) {
        SCOPED_TRACE(account.sid);
        EXPECT_EQ(isAdministratorTrustee(account.sid, aliceIsAdministrator), account.administrator);
    }
    // A predicate that calls every account an administrator still cannot make
    // a group of ordinary users one.
    EXPECT_FALSE(isAdministratorTrustee("S-1-5-32-545", [](const std::string&) { return true; }));
    // A null predicate makes no account an administrator.
    EXPECT_FALSE(isAdministratorTrustee(kAdministratorAlice, nullptr));
}

// Entries marked ID, inherited from the folder above, weigh the same as entries set on the file
// itself.
TEST(AccessList, FilesAreJudgedByTheirOwnEntriesInheritedOrNot) {
    const struct {
        const char* descriptor;
        bool othersChangeIt;
    } cases[] = {
        {"O:BAD:AI(A;ID;FA;;;BA)(A;ID;FA;;;SY)(A;ID;0x1200a9;;;BU)", false},
        {"O:BAD:AI(A;ID;FA;;;BA)(A;ID;0x1301bf;;;BU)", true},
        {"O:BAD:AI(A;ID;FA;;;BA)(A;ID;0x100116;;;AU)", true},
        {"O:BAD:AI(A;ID;FA;;;BA)(A;ID;FR;;;AU)(A;;0x4;;;AU)", true}, // appending is a change
    };
    for (const auto& file : cases) {
        SCOPED_TRACE(file.descriptor);
        std::optional<AccessList> list = parseSecurityDescriptor(file.descriptor);
        ASSERT_TRUE(list);
        EXPECT_EQ(othersCanChange(*list, aliceIsAdministrator), file.othersChangeIt);
    }
}

// Any part parseSecurityDescriptor does not know, from entry kinds and rights to list flags or a
// cut-off entry, makes it give no list rather than a partial one.
TEST(AccessList, WhatCannotBeReadInFullIsNoListAndAFolderMadeBelowIsProtected) {
    const char* unreadable[] = {
        "",
        "garbage",
        "O:BA",                          // says nothing of who may
        "O:BAD:(Q;;FA;;;WD)",            // a kind of entry unknown here might allow anything
        "O:BAD:(A;;ZZ;;;WD)",            // rights unknown here
        "O:BAD:(A;XX;FA;;;WD)",          // inheritance unknown here
        "O:BAD:(A;;FA;;;WD",             // cut off
        "O:BAD:(A;;FA;;)",               // no trustee
        "O:BAD:(A;;0x1ffffffffff;;;WD)", // rights too large
        "O:BAD:QQ(A;;FA;;;BA)",          // list flags unknown here
    };
    for (const char* text : unreadable) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parseSecurityDescriptor(text));
    }
    // With no list, a folder made below needs the protected list.
    EXPECT_TRUE(madeFolderNeedsProtectedList(std::nullopt, aliceIsAdministrator));
}

// Of the three protected descriptors, the default is owned by the administrators group. The
// creator-owned one names no owner but has the same number of entries, and the one for a user
// names no owner and leaves others nothing.
TEST(AccessList, TheProtectedListLetsNoOtherChangeAnything) {
    // As an administrator gives it: owned by the administrators.
    std::optional<AccessList> administrators = parseSecurityDescriptor(protectedFolderDescriptor());
    ASSERT_TRUE(administrators);
    EXPECT_TRUE(administrators->isProtected);
    EXPECT_EQ(administrators->owner, "S-1-5-32-544");
    EXPECT_FALSE(othersCanChange(*administrators, aliceIsAdministrator));
    EXPECT_FALSE(othersCanChangeWhatIsMadeIn(*administrators, aliceIsAdministrator));

    // As an administrator whose token may not name the group as owner gives
    // it: the same entries, owned by its creator.
    std::optional<AccessList> creators = parseSecurityDescriptor(protectedFolderDescriptorOwnedByCreator());
    ASSERT_TRUE(creators);
    EXPECT_TRUE(creators->owner.empty());
    EXPECT_TRUE(creators->isProtected);
    EXPECT_EQ(creators->entries.size(), administrators->entries.size());
    EXPECT_FALSE(othersCanChangeWhatIsMadeIn(*creators, aliceIsAdministrator));

    // As a program that runs as no administrator gives it: its user keeps
    // every right, nobody else gets one.
    std::optional<AccessList> user = parseSecurityDescriptor(protectedFolderDescriptor(std::string(kUserBob)));
    ASSERT_TRUE(user);
    EXPECT_TRUE(user->owner.empty());
    // Bob is the only account that counts here, as the running user.
    auto bobCounts = [](const std::string& sid) { return sid == kUserBob; };
    EXPECT_FALSE(othersCanChange(*user, bobCounts));
    EXPECT_FALSE(othersCanChangeWhatIsMadeIn(*user, bobCounts));
    // Judged with Alice as the administrator, Bob's entry becomes another account's right to
    // change what is made inside.
    EXPECT_TRUE(othersCanChangeWhatIsMadeIn(*user, aliceIsAdministrator));
}
