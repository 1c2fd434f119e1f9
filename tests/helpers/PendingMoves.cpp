/*
 * Reads and restores the Session Manager's PendingFileRenameOperations value under
 * HKEY_LOCAL_MACHINE. pendingMoves returns the value's text with each nul shown as '|'.
 * PendingMovesGuard saves the raw bytes and type when built, and when destroyed writes them back,
 * or deletes the value when there was none.
 */
#include "PendingMoves.h"

#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"

namespace {
const wchar_t* const kSessionManager = L"System\\CurrentControlSet\\Control\\Session Manager";

} // namespace

std::string pendingMoves() {
    RegistryKey key;
    // A key or value that cannot be read gives "", the same as having no moves.
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_QUERY_VALUE, key.receive()) != ERROR_SUCCESS) {
        return "";
    }
    DWORD size = 0;
    if (RegQueryValueExW(key.get(), L"PendingFileRenameOperations", nullptr, nullptr, nullptr, &size) !=
        ERROR_SUCCESS) {
        return "";
    }
    // The size is in bytes, halved to a count of wide characters. A list stored as "a\0b\0\0"
    // reads "a|b||".
    std::wstring data(size / sizeof(wchar_t), L'\0');
    RegQueryValueExW(key.get(), L"PendingFileRenameOperations", nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()),
                     &size);
    for (wchar_t& c : data) {
        if (c == L'\0') {
            c = L'|';
        }
    }
    return narrow(data);
}

PendingMovesGuard::PendingMovesGuard() {
    RegistryKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_QUERY_VALUE, key.receive()) == ERROR_SUCCESS) {
        DWORD size = 0;
        if (RegQueryValueExW(key.get(), L"PendingFileRenameOperations", nullptr, &type, nullptr, &size) ==
            ERROR_SUCCESS) {
            // The bytes are kept raw, with their type, so the value goes back exactly as it was
            // read.
            saved.resize(size);
            RegQueryValueExW(key.get(), L"PendingFileRenameOperations", nullptr, &type,
                             reinterpret_cast<BYTE*>(saved.data()), &size);
            existed = true;
        }
    }
}
PendingMovesGuard::~PendingMovesGuard() {
    RegistryKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_SET_VALUE, key.receive()) != ERROR_SUCCESS) {
        return;
    }
    if (existed) {
        RegSetValueExW(key.get(), L"PendingFileRenameOperations", 0, type, reinterpret_cast<const BYTE*>(saved.data()),
                       static_cast<DWORD>(saved.size()));
    } else {
        // When there was no value before, whatever the test added is deleted.
        RegDeleteValueW(key.get(), L"PendingFileRenameOperations");
    }
}
