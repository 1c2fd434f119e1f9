/*
 * File helpers for tests. They turn failures of the base file routines into std::runtime_error,
 * locate fixtures beside the test executable, and switch the current folder for a scope.
 */
#include "TestFiles.h"
#include "base/failure/FileException.h"
#include "base/system/UniqueHandle.h"
#include "base/system/WholeFile.h"
#include "base/system/WideText.h"

#include <windows.h>

#include <stdexcept>

void writeFile(const std::string& path, const std::string& bytes) {
    try {
        writeWholeFile(path, bytes);
    } catch (const FileException&) {
        throw std::runtime_error("cannot write " + path);
    }
}

std::optional<std::string> readSharedFile(const std::string& path) {
    return readSharedWholeFile(path);
}

std::string readFile(const std::string& path) {
    std::optional<std::string> bytes = readSharedFile(path);
    if (!bytes) {
        throw std::runtime_error("cannot read " + path);
    }
    // The bytes are moved out of the optional rather than copied.
    return std::move(*bytes);
}

std::string testProgramFolder() {
    wchar_t buffer[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    std::string path = narrow(buffer);
    // Keeps everything before the last backslash; for example, C:\tests\run.exe gives C:\tests.
    return path.substr(0, path.rfind('\\'));
}

std::string fixturePath(const std::string& suite, const std::string& name) {
    return testProgramFolder() + "\\data\\" + suite + "\\" + name;
}

void copyFileOrThrow(const std::string& from, const std::string& to) {
    // FALSE lets the copy overwrite an existing target.
    if (!CopyFileW(widen(from).c_str(), widen(to).c_str(), FALSE)) {
        throw std::runtime_error("cannot copy " + from + " to " + to);
    }
}

CurrentFolder::CurrentFolder(const std::string& folder) {
    wchar_t buffer[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, buffer);
    previous = narrow(buffer);
    if (!SetCurrentDirectoryW(widen(folder).c_str())) {
        throw std::runtime_error("cannot enter " + folder);
    }
}

CurrentFolder::~CurrentFolder() {
    // A failure to return to the previous folder is ignored.
    SetCurrentDirectoryW(widen(previous).c_str());
}
