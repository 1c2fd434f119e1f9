#include "CommandRecord.h"

#include "TestFiles.h"
#include "WaitUntil.h"

#include <windows.h>

#include <fstream>

CommandRecord::CommandRecord() {
    SetEnvironmentVariableA("SETUP_TEST_RECORD", (folder / "record.txt").c_str());
    SetEnvironmentVariableA("SETUP_TEST_RECORD_SLEEP", nullptr);
    SetEnvironmentVariableA("SETUP_TEST_RECORD_PROGRAM", nullptr);
    SetEnvironmentVariableA("SETUP_TEST_RECORD_FOLDER", nullptr);
}

CommandRecord::~CommandRecord() {
    SetEnvironmentVariableA("SETUP_TEST_RECORD", nullptr);
    SetEnvironmentVariableA("SETUP_TEST_RECORD_SLEEP", nullptr);
    SetEnvironmentVariableA("SETUP_TEST_RECORD_PROGRAM", nullptr);
    SetEnvironmentVariableA("SETUP_TEST_RECORD_FOLDER", nullptr);
}

void CommandRecord::recordProgramPath() {
    SetEnvironmentVariableA("SETUP_TEST_RECORD_PROGRAM", "1");
}

void CommandRecord::recordCurrentFolder() {
    SetEnvironmentVariableA("SETUP_TEST_RECORD_FOLDER", "1");
}

void CommandRecord::setDelay(int milliseconds) {
    SetEnvironmentVariableA("SETUP_TEST_RECORD_SLEEP", std::to_string(milliseconds).c_str());
}

std::vector<std::string> CommandRecord::lines() const {
    std::vector<std::string> all;
    std::ifstream in(folder / "record.txt", std::ios::binary);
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
