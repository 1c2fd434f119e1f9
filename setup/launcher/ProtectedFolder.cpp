/*
 * Creates a folder whose access list is fixed when it is made, falling back step by step. It makes
 * a plain folder where the system has no access lists or no text form of them, or where the
 * descriptor text cannot be converted. An administrator's descriptor is built without a user,
 * while anyone else's names the current user's SID. If the owner is refused, an administrator
 * retries with a descriptor owned by the creator.
 */
#include "setup/launcher/ProtectedFolder.h"

#include "base/security/ProtectedFolder.h"
#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"

#include <sddl.h>
#include <windows.h>

#include <optional>
#include <vector>

namespace {

// Looked up when the program runs: Windows before 2000 lacks them, and a
// program that imported them would not start there. advapi32 is loaded with
// the program already.
using CheckTokenMembershipFunction = BOOL(WINAPI*)(HANDLE, PSID, PBOOL);
using SidToTextFunction = BOOL(WINAPI*)(PSID, LPWSTR*);
using TextToDescriptorFunction = BOOL(WINAPI*)(LPCWSTR, DWORD, PSECURITY_DESCRIPTOR*, PULONG);

template <class Function> Function advapiFunction(const char* name) {
    HMODULE advapi = GetModuleHandleW(L"advapi32.dll");
    // GetModuleHandleW neither loads the module nor counts a reference, and a missing function
    // gives null, which callers take as lacking the feature. The cast goes through void* because
    // GetProcAddress returns a generic function pointer.
    return advapi ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(advapi, name))) : nullptr;
}

bool hasAccessControl() {
    OSVERSIONINFOW version = {};
    version.dwOSVersionInfoSize = sizeof version;
    // Windows 95, 98 and ME report a different platform, so only NT systems count as having access
    // lists.
    return GetVersionExW(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

bool runsAsAdministrator() {
    auto checkMembership = advapiFunction<CheckTokenMembershipFunction>("CheckTokenMembership");
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    PSID administrators = nullptr;
    // Without CheckTokenMembership the user is treated as not an administrator.
    if (!checkMembership || !AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0,
                                                      0, 0, 0, 0, 0, &administrators)) {
        return false;
    }
    BOOL member = FALSE;
    const bool administrator = checkMembership(nullptr, administrators, &member) && member;
    FreeSid(administrators);
    return administrator;
}

// The SID of the user the program runs as, in its text form.
std::optional<std::string> currentUser() {
    auto sidToText = advapiFunction<SidToTextFunction>("ConvertSidToStringSidW");
    KernelHandle token;
    if (!sidToText || !OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.receive())) {
        return std::nullopt;
    }
    DWORD size = 0;
    // This first call only learns how large the token's user is and fails by design; a size of 0
    // means it failed for another reason.
    GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size);
    LPWSTR text = nullptr;
    if (size == 0 || !GetTokenInformation(token.get(), TokenUser, buffer.data(), size, &size) ||
        !sidToText(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) {
        return std::nullopt;
    }
    // Frees the text that ConvertSidToStringSidW allocated once narrow has made its string.
    LocalMemory owned(text);
    return narrow(text);
}

LocalMemory descriptorOf(TextToDescriptorFunction textToDescriptor, const std::string& text) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!textToDescriptor(widen(text).c_str(), SDDL_REVISION_1, &descriptor, nullptr)) {
        return LocalMemory();
    }
    return LocalMemory(descriptor);
}

bool createWith(const std::wstring& path, const LocalMemory& descriptor) {
    SECURITY_ATTRIBUTES attributes = {sizeof attributes, descriptor.get(), FALSE};
    return CreateDirectoryW(path.c_str(), &attributes) != FALSE;
}

} // namespace

bool createProtectedFolder(const std::wstring& path) {
    auto textToDescriptor =
        advapiFunction<TextToDescriptorFunction>("ConvertStringSecurityDescriptorToSecurityDescriptorW");
    if (!hasAccessControl() || !textToDescriptor) {
        return CreateDirectoryW(path.c_str(), nullptr) != FALSE;
    }
    const bool administrator = runsAsAdministrator();
    LocalMemory descriptor =
        descriptorOf(textToDescriptor, protectedFolderDescriptor(administrator ? std::nullopt : currentUser()));
    if (!descriptor) {
        return CreateDirectoryW(path.c_str(), nullptr) != FALSE;
    }
    if (createWith(path, descriptor)) {
        return true;
    }
    // An administrator whose token may not name the administrators' group as
    // owner: the folder is still made with the list, owned by its creator.
    if (GetLastError() == ERROR_INVALID_OWNER && administrator) {
        LocalMemory listOnly = descriptorOf(textToDescriptor, protectedFolderDescriptorOwnedByCreator());
        if (listOnly) {
            return createWith(path, listOnly);
        }
    }
    return false;
}
