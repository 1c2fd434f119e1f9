#include "CommandRecord.h"

#include "TestFiles.h"
#include "WaitUntil.h"
#include "base/system/WholeFile.h"
#include "base/system/WideText.h"

#include <windows.h>

#include <sstream>

CommandRecord::CommandRecord() {
    SetEnvironmentVariableW(L"SETUP_TEST_RECORD", widen(folder / "record.txt").c_str());
    SetEnvironmentVariableW(L"SETUP_TEST_RECORD_SLEEP", nullptr);
    SetEnvironmentVariableW(L"SETUP_TEST_RECORD_PROGRAM", nullptr);
    SetEnvironmentVariableW(L"SETUP_TEST_RECORD_FOLDER", nullptr);
}

CommandRecord::~CommandRecord() {
    SetEnvironmentVariableW(L"SETUP_TEST_RECORD", nullptr);
    SetEnvironmentVariableW(L"SETUP_TEST_RECORD_SLEEP", nullptr);
    SetEnvironmentVariableW(L"SETUP_TEST_RECORD_PROGRAM", nullptr);
    SetEnvironmentVariableW(L"SETUP_TEST_RECORD_FOLDER", nullptr);
}

void CommandRecord::recordProgramPath() {
    SetEnvironmentVariableW(L"SETUP_TEST_RECORD_PROGRAM", L"1");
}

void CommandRecord::recordCurrentFolder() {
    SetEnvironmentVariableW(L"SETUP_TEST_RECORD_FOLDER", L"1");
}

void CommandRecord::setDelay(int milliseconds) {
    SetEnvironmentVariableW(L"SETUP_TEST_RECORD_SLEEP", std::to_wstring(milliseconds).c_str());
}

std::vector<std::string> CommandRecord::lines() const {
    std::vector<std::string> all;
    std::istringstream in(readSharedFile(folder / "record.txt").value_or(""));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        all.push_back(line);
    }
    return all;
}

std::vector<std::string> CommandRecord::waitForLines(std::size_t count, unsigned long milliseconds) const {
    std::vector<std::string> found;
    waitUntil(
        [&] {
            found = lines();
            return found.size() >= count;
        },
        milliseconds);
    return found;
}

std::string CommandRecord::recorderPath() {
    return fixturePath("programs", "recorder.exe");
}
