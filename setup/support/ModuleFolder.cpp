/*
 * Finds the running program's folder by cutting its full path at the last backslash.
 */
#include "support/ModuleFolder.h"

#include <windows.h>

std::string moduleFolder() {
    char buffer[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, buffer, MAX_PATH);
    std::string path = buffer;
    std::string::size_type cut = path.rfind('\\');
    return cut == std::string::npos ? path : path.substr(0, cut);
}
