#include "ProcessFamily.h"

#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"

#include <tlhelp32.h>

#include <algorithm>
#include <cstdint>
#include <map>

namespace {

struct RunningProcess {
    DWORD id;
    DWORD parent;
    std::string name;
};

std::vector<RunningProcess> runningProcesses() {
    std::vector<RunningProcess> processes;
    FileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) {
        return processes;
    }
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
        processes.push_back({entry.th32ProcessID, entry.th32ParentProcessID, narrow(entry.szExeFile)});
    }
    return processes;
}

// When the process with the id started, so that a process that got the id
// of an ended one is told from it; 0 when it cannot be read.
std::uint64_t startTime(DWORD id) {
    KernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
    FILETIME created = {}, exited = {}, kernel = {}, user = {};
    if (!process || !GetProcessTimes(process.get(), &created, &exited, &kernel, &user)) {
        return 0;
    }
    return (static_cast<std::uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

// A member of a family found earlier, with the start it had then.
using Members = std::map<DWORD, std::uint64_t>;

// Whether the running process with the id is the member found earlier and
// not a later process that was given its id after it ended: the system
// hands the ids of ended processes out again.
bool stillTheMember(const Members& members, DWORD id) {
    const auto member = members.find(id);
    if (member == members.end() || member->second == 0) {
        return true;
    }
    const std::uint64_t now = startTime(id);
    return now == 0 || now == member->second;
}

std::vector<RunningProcess> familyOf(DWORD process) {
    // A process names its parent by id even after the parent has ended, but
    // an ended parent is no longer listed: the working copy of an uninstaller
    // that setup started is linked to setup only through the uninstaller,
    // which ends first. So every process once found below the process stays
    // a link of its family for later searches, as long as its id is not
    // another process's.
    struct Family {
        std::uint64_t rootStart = 0;
        Members seen;
    };
    static std::map<DWORD, Family> families;
    Family& known = families[process];
    // The caller holds the process open, so its id is its own; a family
    // found for an earlier process of that id is forgotten.
    const std::uint64_t start = startTime(process);
    if (start != 0 && known.rootStart != start) {
        if (known.rootStart != 0) {
            known.seen.clear();
        }
        known.rootStart = start;
    }
    const std::uint64_t rootStart = known.rootStart;
    Members& seen = known.seen;
    const std::vector<RunningProcess> processes = runningProcesses();
    std::vector<DWORD> family = {process};
    for (auto member = seen.begin(); member != seen.end();) {
        if (stillTheMember(seen, member->first)) {
            family.push_back(member->first);
            ++member;
        } else {
            member = seen.erase(member);
        }
    }
    auto startOf = [&](DWORD member) {
        const auto found = seen.find(member);
        return member == process ? rootStart : found != seen.end() ? found->second : 0;
    };
    // Breadth first: each round adds the children of what was found. A
    // process that started before the member it names as its parent was
    // started by an earlier holder of the member's id (Wine's services name
    // the ended wineboot that started them, whose id a later program may
    // have), and is no child of the member.
    for (std::size_t next = 0; next < family.size(); ++next) {
        for (const RunningProcess& running : processes) {
            if (running.parent != family[next] || running.id == process ||
                std::find(family.begin(), family.end(), running.id) != family.end()) {
                continue;
            }
            const std::uint64_t parentStart = startOf(family[next]);
            const std::uint64_t childStart = startTime(running.id);
            if (parentStart != 0 && childStart != 0 && childStart < parentStart) {
                continue;
            }
            family.push_back(running.id);
            seen.emplace(running.id, childStart);
        }
    }
    std::vector<RunningProcess> running;
    for (const RunningProcess& candidate : processes) {
        if (candidate.id != process && seen.count(candidate.id) != 0) {
            running.push_back(candidate);
        }
    }
    return running;
}

} // namespace

std::vector<DWORD> descendantsOf(DWORD process) {
    std::vector<DWORD> ids;
    for (const RunningProcess& running : familyOf(process)) {
        ids.push_back(running.id);
    }
    return ids;
}

std::string describeDescendants(DWORD process) {
    std::string described;
    for (const RunningProcess& running : familyOf(process)) {
        described += (described.empty() ? "" : ", ") + running.name + " (id " + std::to_string(running.id) +
                     ", started by " + std::to_string(running.parent) + ")";
    }
    return described.empty() ? "none" : described;
}

namespace {

template <typename Caption>
HWND waitForFamilyCaption(DWORD process, const char* className, const Caption& caption, DWORD milliseconds,
                          Wanted wanted) {
    HWND found = nullptr;
    waitUntil(
        [&] {
            std::vector<DWORD> family = descendantsOf(process);
            family.push_back(process);
            found = findWindowOf(family, className, caption, wanted);
            return found != nullptr;
        },
        milliseconds);
    return found;
}

} // namespace

HWND waitForFamilyWindow(DWORD process, const char* className, const char* caption, DWORD milliseconds, Wanted wanted) {
    return waitForFamilyCaption(process, className, caption, milliseconds, wanted);
}

HWND waitForFamilyWindow(DWORD process, const char* className, const std::wstring& caption, DWORD milliseconds,
                         Wanted wanted) {
    return waitForFamilyCaption(process, className, caption, milliseconds, wanted);
}

bool waitForDescendantsToEnd(DWORD process, DWORD milliseconds) {
    return waitUntil([process] { return descendantsOf(process).empty(); }, milliseconds);
}

void endDescendants(DWORD process) {
    for (DWORD id : descendantsOf(process)) {
        KernelHandle running(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id));
        if (running) {
            TerminateProcess(running.get(), 99);
            WaitForSingleObject(running.get(), 5000);
        }
    }
}
