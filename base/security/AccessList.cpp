/*
 * Reads a security descriptor string into an AccessList and judges from it whether anyone not
 * counted as an administrator could change a file or folder, or what is made in it.
 * parseSecurityDescriptor finds the owner and list parts, splits each bracketed entry into fields
 * and turns it into an AccessEntry through the code tables and the alias lookup. Any part it
 * cannot read makes the whole parse return none, never a partial list. The judging functions weigh
 * only allowing entries against kChangingRights and ask isAdministratorTrustee about each trustee.
 */
#include "base/security/AccessList.h"

#include <cctype>
#include <cstdlib>

namespace {

// Trustees are compared with these as exact strings, which is why sidOf uppercases every SID it
// does not take from the aliases.
constexpr const char* kAdministrators = "S-1-5-32-544";
constexpr const char* kLocalSystem = "S-1-5-18";
constexpr const char* kInstallerService = "S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464";
constexpr const char* kCreatorOwner = "S-1-3-0";
constexpr const char* kOwnerRights = "S-1-3-4";

struct Alias {
    const char* name;
    const char* sid;
};

// The two-letter names the system writes for well-known SIDs. One that is
// missing here stays as it is written, and counts as no administrator.
constexpr Alias kAliases[] = {
    {"BA", kAdministrators}, {"SY", kLocalSystem},   {"CO", kCreatorOwner},  {"OW", kOwnerRights},
    {"BU", "S-1-5-32-545"},  {"BG", "S-1-5-32-546"}, {"PU", "S-1-5-32-547"}, {"AO", "S-1-5-32-548"},
    {"SO", "S-1-5-32-549"},  {"PO", "S-1-5-32-550"}, {"BO", "S-1-5-32-551"}, {"RE", "S-1-5-32-552"},
    {"RD", "S-1-5-32-555"},  {"NO", "S-1-5-32-556"}, {"WD", "S-1-1-0"},      {"CG", "S-1-3-1"},
    {"AU", "S-1-5-11"},      {"IU", "S-1-5-4"},      {"NU", "S-1-5-2"},      {"SU", "S-1-5-6"},
    {"AN", "S-1-5-7"},       {"PS", "S-1-5-10"},     {"RC", "S-1-5-12"},     {"LS", "S-1-5-19"},
    {"NS", "S-1-5-20"},      {"AC", "S-1-15-2-1"},   {"ED", "S-1-5-9"},      {"ER", "S-1-5-32-573"},
};

struct Right {
    const char* name;
    std::uint32_t bits;
};

// Two-letter rights codes and their bits; codes ORs the bits of each code in a field, so "FRFW"
// gives 0x120089 | 0x120116.
constexpr Right kRights[] = {
    {"GA", 0x10000000}, {"GR", 0x80000000}, {"GW", 0x40000000}, {"GX", 0x20000000}, {"RC", 0x20000},
    {"SD", 0x10000},    {"WD", 0x40000},    {"WO", 0x80000},    {"FA", 0x1F01FF},   {"FR", 0x120089},
    {"FW", 0x120116},   {"FX", 0x1200A0},   {"KA", 0xF003F},    {"KR", 0x20019},    {"KW", 0x20006},
    {"KX", 0x20019},    {"CC", 0x1},        {"DC", 0x2},        {"LC", 0x4},        {"SW", 0x8},
    {"RP", 0x10},       {"WP", 0x20},       {"DT", 0x40},       {"LO", 0x80},       {"CR", 0x100},
};

struct Flag {
    const char* name;
    std::uint32_t bits;
};

// The first five are the flags named in the header; any code not listed makes the entry
// unreadable.
constexpr Flag kEntryFlags[] = {
    {"OI", kAccessInheritToFiles},
    {"CI", kAccessInheritToFolders},
    {"NP", kAccessInheritOneLevel},
    {"IO", kAccessInheritOnly},
    {"ID", kAccessInheritedEntry},
    {"SA", 0x40},
    {"FA", 0x80},
};

std::string sidOf(std::string_view text) {
    for (const Alias& alias : kAliases) {
        // Matching is case-sensitive: "ba" is not taken for BA, but is uppercased to "BA", a text
        // that equals none of the SIDs compared below.
        if (text == alias.name) {
            return alias.sid;
        }
    }
    std::string sid(text);
    for (char& c : sid) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return sid;
}

std::optional<std::uint32_t> number(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    // Copied because strtoull needs a terminated string, which a string_view does not promise.
    std::string digits(text);
    char* end = nullptr;
    // Base 0 takes decimal, "0x" hexadecimal or leading-zero octal; a trailing character or a
    // value above 32 bits gives none rather than a cut-down mask.
    unsigned long long value = std::strtoull(digits.c_str(), &end, 0);
    if (end != digits.c_str() + digits.size() || value > 0xFFFFFFFFull) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

// A sequence of two-letter codes, each of the table.
template <typename Table> std::optional<std::uint32_t> codes(std::string_view text, const Table& table) {
    // Codes come in pairs, so an odd length cannot be read; an empty text gives 0, as an entry
    // with no flags needs.
    if (text.size() % 2 != 0) {
        return std::nullopt;
    }
    std::uint32_t bits = 0;
    for (std::size_t at = 0; at < text.size(); at += 2) {
        std::string_view code = text.substr(at, 2);
        bool known = false;
        for (const auto& entry : table) {
            if (code == entry.name) {
                bits |= entry.bits;
                known = true;
                break;
            }
        }
        if (!known) {
            return std::nullopt;
        }
    }
    return bits;
}

std::optional<std::uint32_t> rightsOf(std::string_view text) {
    // A leading digit means a numeric mask such as "0x1200a9"; otherwise codes are read, and an
    // empty field gives no rights.
    if (!text.empty() && std::isdigit(static_cast<unsigned char>(text.front()))) {
        return number(text);
    }
    return codes(text, kRights);
}

// Splits at every semicolon, so "A;;FA;;;SY" gives six fields ending in "SY", and a trailing
// semicolon adds an empty field.
std::vector<std::string_view> fieldsOf(std::string_view entry) {
    std::vector<std::string_view> fields;
    for (;;) {
        std::size_t semicolon = entry.find(';');
        fields.push_back(entry.substr(0, semicolon));
        if (semicolon == std::string_view::npos) {
            return fields;
        }
        entry.remove_prefix(semicolon + 1);
    }
}

// One "(type;flags;rights;object;inherited object;trustee[;condition])".
// Audit and alarm entries say who is watched, not who may: they are passed
// over. None for a kind the list could not be judged with.
std::optional<std::optional<AccessEntry>> entryOf(std::string_view text) {
    std::vector<std::string_view> fields = fieldsOf(text);
    // With fewer than six fields there is no trustee; fields after the sixth are not read.
    if (fields.size() < 6) {
        return std::nullopt;
    }
    const std::string_view type = fields[0];
    AccessEntry entry;
    if (type == "A" || type == "OA" || type == "XA" || type == "ZA") {
        entry.allows = true;
    } else if (type == "D" || type == "OD" || type == "XD") {
        entry.allows = false;
    } else if (type == "AU" || type == "AL" || type == "OU" || type == "OL" || type == "ML" || type == "SP" ||
               type == "RA" || type == "XU") {
        // An empty inner value: the entry is read but kept out of the list, while an outer none
        // fails the whole descriptor.
        return std::optional<AccessEntry>();
    } else {
        return std::nullopt;
    }
    std::optional<std::uint32_t> flags = codes(fields[1], kEntryFlags);
    std::optional<std::uint32_t> rights = rightsOf(fields[2]);
    // The object and inherited-object fields are not read, so an object entry is judged like any
    // other.
    if (!flags || !rights || fields[5].empty()) {
        return std::nullopt;
    }
    entry.inheritance = *flags;
    entry.rights = *rights;
    entry.trustee = sidOf(fields[5]);
    return std::optional<AccessEntry>(entry);
}

// Where the part "X:" of the descriptor starts, outside the entries'
// brackets; none when it has no such part.
std::optional<std::size_t> partStart(std::string_view text, char letter) {
    // Depth counts brackets so that a letter followed by ':' inside an entry is not taken for a
    // part; a stray ')' never takes depth below zero.
    std::size_t depth = 0;
    for (std::size_t at = 0; at + 1 < text.size(); ++at) {
        if (text[at] == '(') {
            ++depth;
        } else if (text[at] == ')') {
            depth = depth > 0 ? depth - 1 : 0;
        } else if (depth == 0 && text[at] == letter && text[at + 1] == ':') {
            return at + 2;
        }
    }
    return std::nullopt;
}

// The part after "X:", up to the next part's letter.
std::string_view partOf(std::string_view text, std::size_t start) {
    std::size_t depth = 0;
    std::size_t end = start;
    for (; end < text.size(); ++end) {
        if (text[end] == '(') {
            ++depth;
        } else if (text[end] == ')') {
            depth = depth > 0 ? depth - 1 : 0;
        } else if (depth == 0 && end + 1 < text.size() && text[end + 1] == ':' &&
                   (text[end] == 'O' || text[end] == 'G' || text[end] == 'D' || text[end] == 'S')) {
            break;
        }
    }
    return text.substr(start, end - start);
}

bool appliesToObject(const AccessEntry& entry) {
    // An inherit-only entry is only passed on, never applied to the object that holds it.
    return !(entry.inheritance & kAccessInheritOnly);
}

bool reachesWhatIsMadeIn(const AccessEntry& entry) {
    // Either inheritance flag lets a new file or folder take the entry; NP is not weighed, since a
    // direct child still inherits.
    return (entry.inheritance & (kAccessInheritToFiles | kAccessInheritToFolders)) != 0;
}

bool givesOthersAChange(const AccessEntry& entry, const std::string& creator,
                        const AdministratorAccounts& isAdministratorAccount) {
    // Rights 0x120089 share no bit with kChangingRights and never count; 0x120116 shares 0x2 and
    // 0x4.
    if (!entry.allows || (entry.rights & kChangingRights) == 0) {
        return false;
    }
    // A creator-owner entry is judged as if for the creator passed in; both callers pass
    // kAdministrators, so such an entry never counts.
    const std::string& trustee = entry.trustee == kCreatorOwner ? creator : entry.trustee;
    return !isAdministratorTrustee(trustee, isAdministratorAccount);
}

} // namespace

std::optional<AccessList> parseSecurityDescriptor(std::string_view text) {
    AccessList list;
    if (std::optional<std::size_t> ownerStart = partStart(text, 'O')) {
        std::string_view owner = partOf(text, *ownerStart);
        // The owner part may be absent, but one that is present and empty fails the descriptor.
        if (owner.empty()) {
            return std::nullopt;
        }
        list.owner = sidOf(owner);
    }
    std::optional<std::size_t> listStart = partStart(text, 'D');
    if (!listStart) {
        return std::nullopt; // says nothing of who may do what
    }
    std::string_view dacl = partOf(text, *listStart);
    // The text before the first '(' holds the list's flags; with no entries the whole part is
    // flags.
    std::size_t firstEntry = dacl.find('(');
    std::string_view flags = dacl.substr(0, firstEntry);
    // Checked before the flag loop, which would refuse it.
    if (flags == "NO_ACCESS_CONTROL") {
        list.everybodyMayDoAnything = true;
        return list;
    }
    // P, AI and AR may come in any order and number, as in "PAI"; only P changes the list, and any
    // other text fails it.
    for (std::size_t at = 0; at < flags.size();) {
        if (flags.compare(at, 1, "P") == 0) {
            list.isProtected = true;
            at += 1;
        } else if (flags.compare(at, 2, "AI") == 0 || flags.compare(at, 2, "AR") == 0) {
            at += 2;
        } else {
            return std::nullopt;
        }
    }
    // No entries at all leaves an empty list, which othersCanChange then judges by the owner
    // alone.
    std::string_view rest = firstEntry == std::string_view::npos ? std::string_view() : dacl.substr(firstEntry);
    while (!rest.empty()) {
        // Entries must follow one another with nothing in between; stray text fails the
        // descriptor.
        if (rest.front() != '(') {
            return std::nullopt;
        }
        std::size_t close = rest.find(')');
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        std::optional<std::optional<AccessEntry>> entry = entryOf(rest.substr(1, close - 1));
        if (!entry) {
            return std::nullopt;
        }
        // Audit and alarm entries come back empty and are dropped here.
        if (*entry) {
            list.entries.push_back(**entry);
        }
        rest.remove_prefix(close + 1);
    }
    return list;
}

bool isAdministratorTrustee(const std::string& sid, const AdministratorAccounts& isAdministratorAccount) {
    // Exact string comparison: a SID differing only in letter case would not match, which sidOf's
    // uppercasing prevents.
    if (sid == kAdministrators || sid == kLocalSystem || sid == kInstallerService) {
        return true;
    }
    // A well-known group or an alias: never an administrator's account.
    if (sid.rfind("S-1-5-21-", 0) != 0) {
        return false;
    }
    // With no callback, no account under S-1-5-21- counts as an administrator.
    return isAdministratorAccount && isAdministratorAccount(sid);
}

bool othersCanChange(const AccessList& list, const AdministratorAccounts& isAdministratorAccount) {
    if (list.everybodyMayDoAnything) {
        return true;
    }
    // An owner may rewrite the list, unless owner-rights entries say what
    // the owner may do instead.
    bool ownerRightsGiven = false;
    for (const AccessEntry& entry : list.entries) {
        // Only an owner-rights entry that applies to the object itself, not an inherit-only one,
        // takes the owner's implied rights away.
        ownerRightsGiven = ownerRightsGiven || (entry.trustee == kOwnerRights && appliesToObject(entry));
    }
    // An unknown owner is not weighed here; an owner such as "S-1-5-32-545" makes the list fail
    // unless an owner-rights entry applies.
    if (!ownerRightsGiven && !list.owner.empty() && !isAdministratorTrustee(list.owner, isAdministratorAccount)) {
        return true;
    }
    // Entries are copied so that an owner-rights trustee can stand for the owner, or for the
    // administrators when the owner is unknown, and be judged as that account.
    for (AccessEntry entry : list.entries) {
        if (entry.trustee == kOwnerRights) {
            entry.trustee = list.owner.empty() ? kAdministrators : list.owner;
        }
        if (appliesToObject(entry) && givesOthersAChange(entry, kAdministrators, isAdministratorAccount)) {
            return true;
        }
    }
    return false;
}

bool othersCanChangeWhatIsMadeIn(const AccessList& folder, const AdministratorAccounts& isAdministratorAccount) {
    if (folder.everybodyMayDoAnything) {
        return true;
    }
    // Inherit-only entries count here, since they do reach the new object; the folder's own owner
    // is not weighed.
    for (const AccessEntry& entry : folder.entries) {
        if (reachesWhatIsMadeIn(entry) && givesOthersAChange(entry, kAdministrators, isAdministratorAccount)) {
            return true;
        }
    }
    return false;
}

bool madeFolderNeedsProtectedList(const std::optional<AccessList>& parent,
                                  const AdministratorAccounts& isAdministratorAccount) {
    // The || stops at a missing parent before *parent is read.
    return !parent || othersCanChange(*parent, isAdministratorAccount) ||
           othersCanChangeWhatIsMadeIn(*parent, isAdministratorAccount);
}
