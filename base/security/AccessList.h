#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Who may do what to a file or folder, as the system's security descriptor
// language writes it ("O:BAD:P(A;OICI;FA;;;SY)..."). The Windows layer reads
// a file's descriptor in that language, so that what it means is decided
// here, without the system.

// One entry of the list: an allowing or denying entry with its rights and the
// account or group (a SID, "S-1-...") it is for.
struct AccessEntry {
    bool allows = true;
    std::uint32_t inheritance = 0; // the kAccessInherit... flags
    std::uint32_t rights = 0;
    std::string trustee;
};

constexpr std::uint32_t kAccessInheritToFiles = 0x1;   // OI
constexpr std::uint32_t kAccessInheritToFolders = 0x2; // CI
constexpr std::uint32_t kAccessInheritOneLevel = 0x4;  // NP
constexpr std::uint32_t kAccessInheritOnly = 0x8;      // IO: not for the object itself
constexpr std::uint32_t kAccessInheritedEntry = 0x10;  // ID

struct AccessList {
    std::string owner; // a SID; empty when the descriptor does not say
    // No list at all ("D:NO_ACCESS_CONTROL", or a drive without access
    // control): everybody may do everything.
    bool everybodyMayDoAnything = false;
    bool isProtected = false; // does not take entries from the folder above
    std::vector<AccessEntry> entries;
};

// Reads a descriptor; none when it is not one this reader understands in
// full (an entry of a kind it does not know might allow anything).
std::optional<AccessList> parseSecurityDescriptor(std::string_view text);

// Who counts as an administrator: the administrators' group, the system and
// the installer service by their well-known SIDs; any other account when
// isAdministratorAccount says it is one (the user running the program, when
// an administrator, and other members of the administrators' group). Groups
// of ordinary users and everybody else do not.
using AdministratorAccounts = std::function<bool(const std::string& sid)>;
bool isAdministratorTrustee(const std::string& sid, const AdministratorAccounts& isAdministratorAccount);

// Rights that change a file (its data, its name, its list, its owner), or
// what a folder holds (a file or folder added, one of its entries removed).
constexpr std::uint32_t kChangingRights = 0x2 | 0x4 | 0x40 | 0x10000 | 0x40000 | 0x80000 | 0x10000000 | 0x40000000;

// Whether someone who is not an administrator may change the file or folder
// the list is of: an entry for the object itself gives them a changing right,
// or they own it (an owner may always rewrite the list). Denying entries are
// not weighed: a list is judged by what it allows.
bool othersCanChange(const AccessList& list, const AdministratorAccounts& isAdministratorAccount);

// Whether someone who is not an administrator may change a folder made in
// the folder the list is of, or what is made in it: an entry the new folder
// inherits (for folders or files) gives them a changing right. The owner of a
// new folder is its creator, an administrator, whom the creator-owner entries
// stand for.
bool othersCanChangeWhatIsMadeIn(const AccessList& folder, const AdministratorAccounts& isAdministratorAccount);

// A folder made in this folder needs a list of its own, which takes nothing
// from above: others may change this folder or what is made in it; also when
// its list could not be read.
bool madeFolderNeedsProtectedList(const std::optional<AccessList>& parent,
                                  const AdministratorAccounts& isAdministratorAccount);

// The list such a folder gets is protectedFolderDescriptor
// (base/security/ProtectedFolder.h).
