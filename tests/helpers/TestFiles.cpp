#include "TestFiles.h"

#include <windows.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string testProgramFolder() {
    char buffer[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, buffer, MAX_PATH);
    std::string path = buffer;
    return path.substr(0, path.rfind('\\'));
}

std::string fixturePath(const std::string& suite, const std::string& name) {
    return testProgramFolder() + "\\data\\" + suite + "\\" + name;
}

void copyFileOrThrow(const std::string& from, const std::string& to) {
    if (!CopyFileA(from.c_str(), to.c_str(), FALSE)) {
        throw std::runtime_error("cannot copy " + from + " to " + to);
    }
}

CurrentFolder::CurrentFolder(const std::string& folder) {
    char buffer[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, buffer);
    previous = buffer;
    if (!SetCurrentDirectoryA(folder.c_str())) {
        throw std::runtime_error("cannot enter " + folder);
    }
}

CurrentFolder::~CurrentFolder() {
    SetCurrentDirectoryA(previous.c_str());
}
