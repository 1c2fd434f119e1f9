#include "base/system/ModuleFolder.h"

#include <windows.h>

std::string modulePath() {
    char buffer[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, buffer, MAX_PATH);
    return buffer;
}

std::string moduleFolder() {
    std::string path = modulePath();
    std::string::size_type cut = path.rfind('\\');
    return cut == std::string::npos ? path : path.substr(0, cut);
}
