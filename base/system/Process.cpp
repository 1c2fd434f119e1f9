#include "base/system/Process.h"

#include "base/script/ProgramCommand.h"
#include "base/system/ComInitialization.h"
#include "base/system/SystemLibrary.h"
#include "base/system/WideText.h"
#include "base/text/AssociationCommand.h"
#include "base/text/Path.h"

#include <shellapi.h>
#include <shlwapi.h>
#include <windows.h>

#include <cwchar>
#include <vector>

namespace {

// STARTUPINFOEXW and the attribute that names a new process's parent, which
// the headers declare only for builds that require Windows Vista. Setup
// starts on older systems too: there the functions of the attribute list,
// looked up at run time, are missing, and nothing starts under a parent.
struct StartupInfoWithAttributes {
    STARTUPINFOW startup;
    LPPROC_THREAD_ATTRIBUTE_LIST attributes;
};
constexpr DWORD_PTR kParentProcessAttribute = 0x00020000; // PROC_THREAD_ATTRIBUTE_PARENT_PROCESS
// Declared only for builds that require Windows 7: a handler that carries
// out a verb itself, whatever command the verb names.
constexpr ASSOCSTR kDelegateExecute = static_cast<ASSOCSTR>(18); // ASSOCSTR_DELEGATEEXECUTE

// An attribute list that names the parent of a new process, deleted when it
// goes. It can be neither copied nor moved: the list points at the handle
// the object holds.
class ParentAttributeList {
public:
    explicit ParentAttributeList(HANDLE parent) : parent(parent) {
        using Initialize = BOOL(WINAPI*)(LPPROC_THREAD_ATTRIBUTE_LIST, DWORD, DWORD, SIZE_T*);
        using Update = BOOL(WINAPI*)(LPPROC_THREAD_ATTRIBUTE_LIST, DWORD, DWORD_PTR, void*, SIZE_T, void*, SIZE_T*);
        auto initialize = systemFunction<Initialize>("kernel32.dll", "InitializeProcThreadAttributeList");
        auto update = systemFunction<Update>("kernel32.dll", "UpdateProcThreadAttribute");
        if (!initialize || !update)
            return;
        SIZE_T size = 0;
        initialize(nullptr, 1, 0, &size); // fails, and tells the size
        if (size == 0)
            return;
        storage.resize(size);
        if (!initialize(list(), 1, 0, &size))
            return;
        initialized = true;
        ready =
            update(list(), 0, kParentProcessAttribute, &this->parent, sizeof this->parent, nullptr, nullptr) != FALSE;
    }
    ~ParentAttributeList() {
        using Delete = void(WINAPI*)(LPPROC_THREAD_ATTRIBUTE_LIST);
        auto deleteList = systemFunction<Delete>("kernel32.dll", "DeleteProcThreadAttributeList");
        if (initialized && deleteList)
            deleteList(list());
    }
    ParentAttributeList(const ParentAttributeList&) = delete;
    ParentAttributeList& operator=(const ParentAttributeList&) = delete;

    // The list for the startup information; null when it could not be made.
    LPPROC_THREAD_ATTRIBUTE_LIST get() { return ready ? list() : nullptr; }

private:
    LPPROC_THREAD_ATTRIBUTE_LIST list() { return reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage.data()); }

    HANDLE parent;
    std::vector<unsigned char> storage;
    bool initialized = false;
    bool ready = false;
};

struct EnvironmentBlockTraits {
    using Handle = void*;
    static Handle none() { return nullptr; }
    static void release(Handle block) {
        using Destroy = BOOL(WINAPI*)(void*);
        if (auto destroy = systemFunction<Destroy>("userenv.dll", "DestroyEnvironmentBlock"))
            destroy(block);
    }
};
using EnvironmentBlock = UniqueHandle<EnvironmentBlockTraits>;

// The environment the system gives new programs of the process's user, from
// that user's profile. Setup elevated with another user's password has that
// user's environment, whose folders (the temporary one among them) the
// desktop's user may not even reach. Empty when it cannot be built: the
// program then gets the caller's.
EnvironmentBlock userEnvironmentOf(HANDLE process) {
    using Create = BOOL(WINAPI*)(void**, HANDLE, BOOL);
    auto create = systemFunction<Create>("userenv.dll", "CreateEnvironmentBlock");
    KernelHandle token;
    void* block = nullptr;
    EnvironmentBlock environment;
    if (create && OpenProcessToken(process, TOKEN_QUERY | TOKEN_DUPLICATE, token.receive()) &&
        create(&block, token.get(), FALSE))
        environment.reset(block);
    return environment;
}

// A text of a file type's association, for its default verb; none when the
// type has none or the system cannot tell (shlwapi.dll without it).
std::optional<std::wstring> associationText(ASSOCSTR what, const std::wstring& extension) {
    using Query = HRESULT(WINAPI*)(ASSOCF, ASSOCSTR, LPCWSTR, LPCWSTR, LPWSTR, DWORD*);
    auto query = systemFunction<Query>("shlwapi.dll", "AssocQueryStringW");
    DWORD length = 0;
    if (!query || FAILED(query(ASSOCF_NOTRUNCATE, what, extension.c_str(), nullptr, nullptr, &length)) || length == 0)
        return std::nullopt;
    std::wstring text(length, L'\0');
    if (FAILED(query(ASSOCF_NOTRUNCATE, what, extension.c_str(), nullptr, &text[0], &length)))
        return std::nullopt;
    text.resize(std::wcslen(text.c_str()));
    if (text.empty())
        return std::nullopt;
    return text;
}

std::wstring expandedEnvironment(const std::wstring& text) {
    DWORD length = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
    std::wstring expanded(length, L'\0');
    if (length == 0 || ExpandEnvironmentStringsW(text.c_str(), &expanded[0], length) != length)
        return text;
    expanded.resize(length - 1);
    return expanded;
}

// The command line that opens the document as the shell would, from its
// file type's open command, for a start the shell cannot make. None where
// the shell does more than run a command (a conversation with a running
// program, a handler of its own) and where its own message is wanted: a
// missing file, a folder, a file without a type.
std::optional<std::string> openCommandOf(const ProgramStart& start) {
    const DWORD attributes = GetFileAttributesW(widen(start.command).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    std::string folder;
    std::string fileName;
    splitPath(start.command, folder, fileName);
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos)
        return std::nullopt;
    const std::wstring extension = widen(fileName.substr(dot));
    if (associationText(ASSOCSTR_DDECOMMAND, extension) || associationText(kDelegateExecute, extension))
        return std::nullopt;
    const std::optional<std::wstring> command = associationText(ASSOCSTR_COMMAND, extension);
    if (!command)
        return std::nullopt;
    return associationCommandLine(narrow(expandedEnvironment(*command)), start.command, start.parameters);
}

// CreateProcessW for the command line, as the caller's child, or under the
// parent that the attribute list names, with the environment when there is
// one.
StartedProgram createProcess(const std::string& commandLine, const ProgramStart& start, std::optional<int> showCommand,
                             LPPROC_THREAD_ATTRIBUTE_LIST parent = nullptr, void* environment = nullptr) {
    StartupInfoWithAttributes startup = {};
    startup.startup.cb = parent ? sizeof startup : sizeof startup.startup;
    startup.attributes = parent;
    if (showCommand) {
        startup.startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.startup.wShowWindow = static_cast<WORD>(*showCommand);
    }
    const DWORD flags = (parent ? EXTENDED_STARTUPINFO_PRESENT : 0) | (environment ? CREATE_UNICODE_ENVIRONMENT : 0);
    PROCESS_INFORMATION process = {};
    std::wstring line = widen(commandLine); // CreateProcessW may write into it
    const std::wstring folder = widen(start.folder);
    StartedProgram started;
    // An empty folder would make CreateProcess fail: it means the caller's.
    if (line.empty())
        return started;
    if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, start.inheritHandles ? TRUE : FALSE, flags, environment,
                        folder.empty() ? nullptr : folder.c_str(), &startup.startup, &process))
        return started;
    KernelHandle thread(process.hThread);
    started.started = true;
    started.process.reset(process.hProcess);
    return started;
}

StartedProgram startProcess(const ProgramStart& start) {
    return createProcess(start.command, start, start.showCommand);
}

StartedProgram startUnderParent(const ProgramStart& start) {
    // Handles inherited there would be the parent's, not the caller's.
    if (start.inheritHandles)
        return {};
    std::optional<std::string> line = start.command;
    std::optional<int> showCommand = start.showCommand;
    if (start.throughShell) {
        line = openCommandOf(start);
        // What the shell does with a document's program.
        showCommand = start.showCommand.value_or(SW_SHOWNORMAL);
    }
    if (!line)
        return {};
    ParentAttributeList parent(start.parent);
    if (!parent.get())
        return {};
    EnvironmentBlock environment = userEnvironmentOf(start.parent);
    return createProcess(*line, start, showCommand, parent.get(), environment.get());
}

StartedProgram openThroughShell(const ProgramStart& start) {
    // The shell may hand the document to an extension of its own, which
    // needs COM.
    ensureCom();
    const std::wstring file = widen(start.command);
    const std::wstring parameters = widen(start.parameters);
    const std::wstring folder = widen(start.folder);
    SHELLEXECUTEINFOW execute = {};
    execute.cbSize = sizeof execute;
    execute.fMask = SEE_MASK_NOCLOSEPROCESS | (start.quiet ? SEE_MASK_FLAG_NO_UI : 0);
    execute.lpFile = file.c_str();
    execute.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
    execute.lpDirectory = folder.empty() ? nullptr : folder.c_str();
    execute.nShow = start.showCommand ? *start.showCommand : SW_SHOWNORMAL;
    StartedProgram started;
    started.started = ShellExecuteExW(&execute) != FALSE;
    if (started.started)
        started.process.reset(execute.hProcess);
    return started;
}

} // namespace

StartedProgram startProgram(const ProgramStart& start) {
    if (start.parent) {
        StartedProgram started = startUnderParent(start);
        if (started.started)
            return started;
    }
    return start.throughShell ? openThroughShell(start) : startProcess(start);
}

bool startDetachedProcess(const std::string& commandLine, const std::string& folder) {
    ProgramStart start;
    start.command = commandLine;
    start.folder = folder;
    return startProgram(start).started;
}

void runProgramCommand(const ProgramCommand& command, HANDLE stop, const std::string& folder) {
    ProgramStart start;
    start.folder = folder;
    if (command.startsAsProcess()) {
        start.command = command.commandLine();
    } else {
        // The shell reads its file as one name: the arguments go apart.
        start.command = command.program;
        start.parameters = command.arguments;
        start.throughShell = true;
    }
    start.showCommand = command.showCommand;
    // A program that cannot be started is passed over without a box.
    start.quiet = true;
    StartedProgram started = startProgram(start);
    if (!command.noWait)
        waitForProcess(started.process, stop);
}

bool waitForProcess(const KernelHandle& process, HANDLE stop) {
    if (!process)
        return true;
    HANDLE handles[] = {process.get(), stop};
    return WaitForMultipleObjects(stop ? 2 : 1, handles, FALSE, INFINITE) == WAIT_OBJECT_0;
}

std::optional<std::uint32_t> exitCodeOf(const KernelHandle& process) {
    DWORD code = 0;
    if (!process || !GetExitCodeProcess(process.get(), &code) || code == STILL_ACTIVE)
        return std::nullopt;
    return code;
}

std::string programInSystemFolders(const std::string& program, const std::string& systemFolder,
                                   const std::string& windowsFolder) {
    if (program.find_first_of("\\/:") != std::string::npos) {
        return program;
    }
    const std::wstring folders = widen(systemFolder + ";" + windowsFolder);
    wchar_t found[MAX_PATH] = {};
    DWORD length = SearchPathW(folders.c_str(), widen(program).c_str(), L".exe", MAX_PATH, found, nullptr);
    return length > 0 && length < MAX_PATH ? narrow(found) : "";
}
