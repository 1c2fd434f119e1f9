/*
 * Controls the command recorder through environment variables of this process, which the programs
 * it starts inherit, and optionally through the user's registry environment. The constructor
 * clears all settings and points SETUP_TEST_RECORD at record.txt in the object's own temporary
 * folder. The setters add further variables, and lines reads the file back. The destructor clears
 * the variables in both places.
 */
#include "CommandRecord.h"

#include "TestFiles.h"
#include "WaitUntil.h"
#include "base/system/UniqueHandle.h"
#include "base/system/WholeFile.h"
#include "base/system/WideText.h"

#include <windows.h>

#include <sstream>
#include <stdexcept>

namespace {

// Every variable the object may set is listed here, so the constructor and destructor can clear
// them all.
const wchar_t* const kSettings[] = {L"SETUP_TEST_RECORD", L"SETUP_TEST_RECORD_SLEEP", L"SETUP_TEST_RECORD_PROGRAM",
                                    L"SETUP_TEST_RECORD_FOLDER", L"SETUP_TEST_RECORD_PARENT"};

const wchar_t* const kUsersEnvironment = L"Environment";

} // namespace

CommandRecord::CommandRecord() {
    for (const wchar_t* name : kSettings)
        SetEnvironmentVariableW(name, nullptr);
    // Leftovers from an earlier object were cleared first, so only the record file is set for now.
    SetEnvironmentVariableW(L"SETUP_TEST_RECORD", widen(folder / "record.txt").c_str());
}

CommandRecord::~CommandRecord() {
    RegistryKey user;
    // Registry values are deleted only if shareWithUsersEnvironment ran, so a test that never
    // shared leaves the user's environment untouched.
    if (sharedWithUser && RegOpenKeyExW(HKEY_CURRENT_USER, kUsersEnvironment, 0, KEY_SET_VALUE, user.receive()) == 0) {
        for (const wchar_t* name : kSettings)
            RegDeleteValueW(user.get(), name);
    }
    for (const wchar_t* name : kSettings)
        SetEnvironmentVariableW(name, nullptr);
}

void CommandRecord::recordParent() {
    SetEnvironmentVariableW(L"SETUP_TEST_RECORD_PARENT", L"caller");
}

void CommandRecord::shareWithUsersEnvironment() {
    RegistryKey user;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kUsersEnvironment, 0, nullptr, 0, KEY_SET_VALUE, nullptr, user.receive(),
                        nullptr) != 0)
        throw std::runtime_error("the user's environment cannot be written");
    sharedWithUser = true;
    for (const wchar_t* name : kSettings) {
        wchar_t value[MAX_PATH] = {};
        if (GetEnvironmentVariableW(name, value, MAX_PATH) == 0)
            continue;
        std::wstring text = value;
        // The registry copy of the parent setting says "user", so a recorder started with that
        // environment reports "user" and not "caller".
        if (lstrcmpW(name, L"SETUP_TEST_RECORD_PARENT") == 0)
            text = L"user";
        // The size is in bytes and includes the terminating null.
        RegSetValueExW(user.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }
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
    // A missing file gives no lines; getline splits at "\n" and the "\r" of each CRLF ending is
    // removed.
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
    // Polls lines until there are `count` of them or the time runs out; the last read is returned
    // either way.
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
