/*
 * Sets and reads back access lists of files and folders for tests, from SDDL text. setAccessList
 * turns the text into a security descriptor, takes its DACL and applies it to the path, keeping
 * the descriptor's protected flag. The two fixed lists are built on setAccessList, and
 * listsEverybody reads the list back with accessListOf.
 */
#include "helpers/AccessLists.h"

#include "base/system/FolderSecurity.h"
#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"

#include <aclapi.h>
#include <sddl.h>
#include <windows.h>

bool setAccessList(const std::string& path, const std::string& descriptor) {
    PSECURITY_DESCRIPTOR made = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(widen(descriptor).c_str(), SDDL_REVISION_1, &made,
                                                              nullptr)) {
        return false;
    }
    // The descriptor was allocated by the conversion; `owned` frees it on every return path, after
    // the list inside it has been used.
    LocalMemory owned(made);
    BOOL present = FALSE, defaulted = FALSE;
    PACL list = nullptr;
    if (!GetSecurityDescriptorDacl(made, &present, &list, &defaulted)) {
        return false;
    }
    // A protected list ("D:P...") takes nothing from the folder above;
    // any other gets that folder's inheritable entries too.
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    GetSecurityDescriptorControl(made, &control, &revision);
    SECURITY_INFORMATION parts = DACL_SECURITY_INFORMATION;
    if (control & SE_DACL_PROTECTED) {
        parts |= PROTECTED_DACL_SECURITY_INFORMATION;
    }
    std::wstring wide = widen(path);
    // Only the DACL is written; the owner, group and SACL arguments are null and are left as they
    // are.
    return SetNamedSecurityInfoW(wide.data(), SE_FILE_OBJECT, parts, nullptr, nullptr, list, nullptr) == ERROR_SUCCESS;
}

bool openToEverybody(const std::string& path) {
    // WD is Everyone, OICI passes the entry on to files and folders made inside, and FA is full
    // access.
    return setAccessList(path, "D:(A;OICI;FA;;;WD)");
}

bool closeToOthers(const std::string& path) {
    // The protected list gives SYSTEM (SY) and administrators (BA) full access, and everybody (WD)
    // the given access mask.
    return setAccessList(path, "D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;WD)");
}

bool listsEverybody(const std::string& path) {
    std::optional<AccessList> list = accessListOf(path);
    if (!list) {
        return false;
    }
    for (const AccessEntry& entry : list->entries) {
        // S-1-1-0 is the Everyone SID, the one that WD stands for.
        if (entry.trustee == "S-1-1-0") {
            return true;
        }
    }
    return false;
}
