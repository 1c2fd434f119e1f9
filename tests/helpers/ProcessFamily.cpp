#include "ProcessFamily.h"

#include "base/system/UniqueHandle.h"

#include <tlhelp32.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace {

std::vector<std::pair<DWORD, DWORD>> runningProcesses() {
    std::vector<std::pair<DWORD, DWORD>> processes; // id, parent
    FileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) {
        return processes;
    }
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot.get(), &entry); more; more = Process32Next(snapshot.get(), &entry)) {
        processes.emplace_back(entry.th32ProcessID, entry.th32ParentProcessID);
    }
    return processes;
}

} // namespace

std::vector<DWORD> descendantsOf(DWORD process) {
    // A process names its parent by id even after the parent has ended, but
    // an ended parent is no longer listed: the working copy of an uninstaller
    // that setup started is linked to setup only through the uninstaller,
    // which ends first. So every process once found below the process stays
    // a link of its family for later searches.
    static std::map<DWORD, std::set<DWORD>> seenBelow;
    std::set<DWORD>& seen = seenBelow[process];
    std::vector<std::pair<DWORD, DWORD>> processes = runningProcesses();
    std::vector<DWORD> family = {process};
    family.insert(family.end(), seen.begin(), seen.end());
    // Breadth first: each round adds the children of what was found.
    for (std::size_t next = 0; next < family.size(); ++next) {
        for (const auto& [id, parent] : processes) {
            if (parent == family[next] && id != process &&
                std::find(family.begin(), family.end(), id) == family.end()) {
                family.push_back(id);
            }
        }
    }
    std::vector<DWORD> running;
    for (std::size_t member = 1; member < family.size(); ++member) {
        seen.insert(family[member]);
        const DWORD id = family[member];
        if (std::any_of(processes.begin(), processes.end(), [id](const auto& entry) { return entry.first == id; })) {
            running.push_back(id);
        }
    }
    return running;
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
