/*
 * Reads the access lists of files and folders and sets them through advapi32 and netapi32
 * functions found at run time, and decides when a folder needs the protected list.
 * runsAsAdministrator and administratorAccounts work out their answers once per run in local
 * statics, which othersCanChangePath and createFolderGuarded then reuse. The parsed lists are
 * judged by othersCanChange and madeFolderNeedsProtectedList. createFolderGuarded turns
 * protectedFolderDescriptor text into a descriptor and passes it to CreateDirectoryW, and
 * createPrivateFolder retries it under new names. SIDs, descriptors and texts that the system
 * allocates are held in LocalMemory objects for the rest of each function.
 */
#include "base/system/FolderSecurity.h"

#include "base/security/ProtectedFolder.h"
#include "base/system/SystemLibrary.h"
#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"
#include "base/text/Path.h"

#include <aclapi.h>
#include <lm.h>
#include <sddl.h>
#include <windows.h>

#include <memory>
#include <set>
#include <vector>

namespace {

// Taken from advapi32 and netapi32 when the program runs: Windows before 2000
// lacks some of them, and a program that imported them would not start there.
using GetNamedSecurityInfoFunction = DWORD(WINAPI*)(LPCWSTR, SE_OBJECT_TYPE, SECURITY_INFORMATION, PSID*, PSID*, PACL*,
                                                    PACL*, PSECURITY_DESCRIPTOR*);
using DescriptorToTextFunction = BOOL(WINAPI*)(PSECURITY_DESCRIPTOR, DWORD, SECURITY_INFORMATION, LPWSTR*, PULONG);
using TextToDescriptorFunction = BOOL(WINAPI*)(LPCWSTR, DWORD, PSECURITY_DESCRIPTOR*, PULONG);
using CheckTokenMembershipFunction = BOOL(WINAPI*)(HANDLE, PSID, PBOOL);
using SidToTextFunction = BOOL(WINAPI*)(PSID, LPWSTR*);
using TextToSidFunction = BOOL(WINAPI*)(LPCWSTR, PSID*);

using LocalGroupGetMembersFunction = DWORD(WINAPI*)(LPCWSTR, LPCWSTR, DWORD, LPBYTE*, DWORD, LPDWORD, LPDWORD,
                                                    PDWORD_PTR);
using NetApiBufferFreeFunction = DWORD(WINAPI*)(LPVOID);

using LookupAccountSidFunction = BOOL(WINAPI*)(LPCWSTR, PSID, LPWSTR, LPDWORD, LPWSTR, LPDWORD, PSID_NAME_USE);

// The well-known SID of the built-in Administrators group, written as text so it is the same on
// every system language.
constexpr const char* kAdministratorsSid = "S-1-5-32-544";

// The folder that holds a path, its root with the backslash ("C:\").
std::string parentFolderOf(const std::string& path) {
    // Either slash counts, and a path without one has the current folder as parent.
    std::string::size_type slash = path.find_last_of("\\/");
    if (slash == std::string::npos) {
        return ".";
    }
    std::string parent = path.substr(0, slash);
    // An empty parent, or one ending in a colon, is a root, so the slash is kept: C:\x gives C:\,
    // \x gives \, and C:\a\b gives C:\a.
    return parent.empty() || parent.back() == ':' ? path.substr(0, slash + 1) : parent;
}

bool hasAccessControl() {
    OSVERSIONINFOW version = {};
    version.dwOSVersionInfoSize = sizeof version;
    // Only the NT line of Windows reports VER_PLATFORM_WIN32_NT. The others have no access lists,
    // and for them this is false, as it is when GetVersionExW fails.
    return GetVersionExW(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

std::optional<std::string> textOfSid(PSID sid) {
    auto sidToText = systemFunction<SidToTextFunction>("advapi32.dll", "ConvertSidToStringSidW");
    LocalMemory text;
    LPWSTR written = nullptr;
    if (!sidToText || !sidToText(sid, &written)) {
        return std::nullopt;
    }
    // The system allocated the text; LocalMemory holds it until it has been narrowed into the
    // returned string.
    text.reset(written);
    return narrow(written);
}

// The SID of the user the program runs as.
std::optional<std::string> currentUser() {
    KernelHandle token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.receive())) {
        return std::nullopt;
    }
    DWORD size = 0;
    // This first call only learns the size, and its failure for lack of a buffer is expected. A
    // size still 0 means the token could not be asked.
    GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size);
    if (size == 0 || !GetTokenInformation(token.get(), TokenUser, buffer.data(), size, &size)) {
        return std::nullopt;
    }
    // TOKEN_USER points into the same buffer, so the buffer must live until textOfSid has made the
    // SID into text.
    return textOfSid(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid);
}

// The direct members of the administrators' group; a member through another
// group is not found, and then counts as no administrator.
std::set<std::string> administratorsGroupMembers() {
    std::set<std::string> members;
    auto getMembers = systemFunction<LocalGroupGetMembersFunction>("netapi32.dll", "NetLocalGroupGetMembers");
    auto freeBuffer = systemFunction<NetApiBufferFreeFunction>("netapi32.dll", "NetApiBufferFree");
    auto textToSid = systemFunction<TextToSidFunction>("advapi32.dll", "ConvertStringSidToSidW");
    auto lookupAccountSid = systemFunction<LookupAccountSidFunction>("advapi32.dll", "LookupAccountSidW");
    // Any missing function gives an empty set. Every account then counts as no administrator,
    // except the running user that administratorAccounts adds.
    if (!getMembers || !freeBuffer || !textToSid || !lookupAccountSid) {
        return members;
    }
    // The group's name depends on the system's language: it is looked up.
    LocalMemory groupSid;
    PSID sid = nullptr;
    if (!textToSid(widen(kAdministratorsSid).c_str(), &sid)) {
        return members;
    }
    groupSid.reset(sid);
    wchar_t name[256] = {}, domain[256] = {};
    // Both buffers hold 256 characters. A longer name or domain makes the lookup fail, and the set
    // stays empty.
    DWORD nameSize = 256, domainSize = 256;
    SID_NAME_USE use;
    if (!lookupAccountSid(nullptr, sid, name, &nameSize, domain, &domainSize, &use)) {
        return members;
    }
    LPBYTE buffer = nullptr;
    DWORD read = 0, total = 0;
    DWORD_PTR resume = 0;
    // Level 0 gives only the members' SIDs. MAX_PREFERRED_LENGTH asks for all entries in one
    // buffer, so resume is not followed and only the read entries are used.
    if (getMembers(nullptr, name, 0, &buffer, MAX_PREFERRED_LENGTH, &read, &total, &resume) == NERR_Success && buffer) {
        const auto* entries = reinterpret_cast<const LOCALGROUP_MEMBERS_INFO_0*>(buffer);
        for (DWORD index = 0; index < read; ++index) {
            // A member whose SID cannot be made into text is skipped.
            if (std::optional<std::string> member = textOfSid(entries[index].lgrmi0_sid)) {
                members.insert(*member);
            }
        }
    }
    // The buffer is freed whenever the system filled it, even when the call reported an error.
    if (buffer) {
        freeBuffer(buffer);
    }
    return members;
}

// A security descriptor made from its text, given back with LocalFree.
LocalMemory descriptorOf(const std::string& text) {
    auto textToDescriptor = systemFunction<TextToDescriptorFunction>(
        "advapi32.dll", "ConvertStringSecurityDescriptorToSecurityDescriptorW");
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // A failure or a missing function gives an empty LocalMemory, which callers test before use.
    if (!textToDescriptor || !textToDescriptor(widen(text).c_str(), SDDL_REVISION_1, &descriptor, nullptr)) {
        return LocalMemory();
    }
    return LocalMemory(descriptor);
}

} // namespace

bool runsAsAdministrator() {
    // Worked out once, on the first call, by the language's rules for local statics, and shared by
    // every later call.
    static const bool administrator = [] {
        auto checkMembership = systemFunction<CheckTokenMembershipFunction>("advapi32.dll", "CheckTokenMembership");
        auto textToSid = systemFunction<TextToSidFunction>("advapi32.dll", "ConvertStringSidToSidW");
        PSID sid = nullptr;
        // Systems without access control answer false before any SID is made.
        if (!hasAccessControl() || !checkMembership || !textToSid ||
            !textToSid(widen(kAdministratorsSid).c_str(), &sid)) {
            return false;
        }
        // The SID is owned from here, so it is freed when the lambda returns.
        LocalMemory group(sid);
        BOOL member = FALSE;
        // A null token makes CheckTokenMembership use the calling thread's token. A failed call
        // counts as no administrator.
        return checkMembership(nullptr, sid, &member) && member;
    }();
    return administrator;
}

AdministratorAccounts administratorAccounts() {
    // Asked once a run: the group's members do not change while it lasts.
    static const auto accounts = [] {
        // The running user is added only when it is an administrator. This covers a membership
        // through a nested group, which administratorsGroupMembers does not see.
        auto members = std::make_shared<std::set<std::string>>(administratorsGroupMembers());
        if (runsAsAdministrator()) {
            if (std::optional<std::string> user = currentUser()) {
                members->insert(*user);
            }
        }
        // The set is made read-only before it is shared, so no returned predicate can change it.
        return std::shared_ptr<const std::set<std::string>>(members);
    }();
    // Each returned predicate holds its own reference to the one set, so it stays usable however
    // long the caller keeps it.
    return [members = accounts](const std::string& sid) { return members->count(sid) > 0; };
}

std::optional<AccessList> accessListOf(const std::string& path) {
    auto getSecurity = systemFunction<GetNamedSecurityInfoFunction>("advapi32.dll", "GetNamedSecurityInfoW");
    auto descriptorToText = systemFunction<DescriptorToTextFunction>(
        "advapi32.dll", "ConvertSecurityDescriptorToStringSecurityDescriptorW");
    if (!getSecurity || !descriptorToText) {
        return std::nullopt;
    }
    // Only the owner and the access list are asked for, and the text made below covers the same
    // parts, so parseSecurityDescriptor sees both.
    const SECURITY_INFORMATION parts = OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (getSecurity(widen(path).c_str(), SE_FILE_OBJECT, parts, nullptr, nullptr, nullptr, nullptr, &descriptor) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    // Owned from here, so the descriptor is given back also when the conversion below fails.
    LocalMemory ownedDescriptor(descriptor);
    LPWSTR text = nullptr;
    if (!descriptorToText(descriptor, SDDL_REVISION_1, parts, &text, nullptr)) {
        return std::nullopt;
    }
    LocalMemory ownedText(text);
    return parseSecurityDescriptor(narrow(text));
}

bool othersCanChangePath(const std::string& path) {
    if (!runsAsAdministrator()) {
        return false;
    }
    std::optional<AccessList> list = accessListOf(path);
    return !list || othersCanChange(*list, administratorAccounts());
}

std::string createPrivateFolder(const std::string& parent, const char* prefix) {
    // Up to 100 names are tried, each made of the prefix, process id, tick count and attempt, as
    // in setup-1234-56789-0 and then setup-1234-56789-1. Only a name that already exists leads to
    // another try.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string folder = joinPath(parent, (std::string(prefix) + "-" + std::to_string(GetCurrentProcessId()) + "-" +
                                               std::to_string(GetTickCount()) + "-" + std::to_string(attempt))
                                                  .c_str());
        // Creation itself is the test that the folder is new: CreateDirectoryW fails on a name
        // that exists, so a folder made by anyone else is never used.
        if (createFolderGuarded(folder, true)) {
            return folder;
        }
        // Any other error ends the attempts, and the empty result leaves that error for the
        // caller.
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            break;
        }
    }
    return "";
}

bool createFolderGuarded(const std::string& path, bool alwaysProtected) {
    const bool administrator = runsAsAdministrator();
    // Forced protection applies only where the system has access control. Elsewhere the parent is
    // consulted only by an administrator.
    bool protect = alwaysProtected && hasAccessControl();
    if (!protect && administrator) {
        // The parent's list, or none when it cannot be read, decides whether the new folder needs
        // the protected list.
        std::optional<AccessList> parentList = accessListOf(parentFolderOf(path));
        protect = madeFolderNeedsProtectedList(parentList, administratorAccounts());
    }
    if (!protect) {
        return CreateDirectoryW(widen(path).c_str(), nullptr) != FALSE;
    }
    // A program that runs as no administrator adds its own user with full rights, so that it can
    // still write in the folder. Without a user, the text with the administrators as owner is
    // used.
    std::optional<std::string> user = administrator ? std::nullopt : currentUser();
    LocalMemory descriptor = descriptorOf(protectedFolderDescriptor(user));
    // Windows before 2000 cannot make a list from its text: the folder is
    // made as there it always was.
    if (!descriptor) {
        return CreateDirectoryW(widen(path).c_str(), nullptr) != FALSE;
    }
    // The attributes point into the descriptor that LocalMemory owns, so the descriptor must live
    // until CreateDirectoryW returns.
    SECURITY_ATTRIBUTES attributes = {sizeof attributes, descriptor.get(), FALSE};
    if (CreateDirectoryW(widen(path).c_str(), &attributes)) {
        return true;
    }
    // An administrator whose token may not name the administrators' group as
    // owner: the folder is still made with the list, owned by its creator.
    if (GetLastError() == ERROR_INVALID_OWNER && administrator) {
        LocalMemory listOnly = descriptorOf(protectedFolderDescriptorOwnedByCreator());
        if (listOnly) {
            attributes.lpSecurityDescriptor = listOnly.get();
            return CreateDirectoryW(widen(path).c_str(), &attributes) != FALSE;
        }
    }
    return false;
}
