#include "PendingMoves.h"

#include "base/system/UniqueHandle.h"

namespace {
const char* const kSessionManager = "System\\CurrentControlSet\\Control\\Session Manager";

} // namespace

std::string pendingMoves() {
    RegistryKey key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_QUERY_VALUE, key.receive()) != ERROR_SUCCESS) {
        return "";
    }
    DWORD size = 0;
    if (RegQueryValueExA(key.get(), "PendingFileRenameOperations", nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS) {
        return "";
    }
    std::string data(size, '\0');
    RegQueryValueExA(key.get(), "PendingFileRenameOperations", nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()),
                     &size);
    for (char& c : data) {
        if (c == '\0') {
            c = '|';
        }
    }
    return data;
}

PendingMovesGuard::PendingMovesGuard() {
    RegistryKey key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_QUERY_VALUE, key.receive()) == ERROR_SUCCESS) {
        DWORD size = 0;
        if (RegQueryValueExA(key.get(), "PendingFileRenameOperations", nullptr, &type, nullptr, &size) ==
            ERROR_SUCCESS) {
            saved.resize(size);
            RegQueryValueExA(key.get(), "PendingFileRenameOperations", nullptr, &type,
                             reinterpret_cast<BYTE*>(saved.data()), &size);
            existed = true;
        }
    }
}
PendingMovesGuard::~PendingMovesGuard() {
    RegistryKey key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_SET_VALUE, key.receive()) != ERROR_SUCCESS) {
        return;
    }
    if (existed) {
        RegSetValueExA(key.get(), "PendingFileRenameOperations", 0, type, reinterpret_cast<const BYTE*>(saved.data()),
                       static_cast<DWORD>(saved.size()));
    } else {
        RegDeleteValueA(key.get(), "PendingFileRenameOperations");
    }
}
