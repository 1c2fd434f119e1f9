#include "setup/launcher/LauncherRuntime.h"

#include "setup/logic/CommandLine.h"

#include <windows.h>

#include <bits/functexcept.h>
#include <cstddef>
#include <new>

namespace {

// Set once at the start, before anything can fail, and read where no object
// of the launcher can be reached: in operator new.
bool boxesShown = true;

[[noreturn]] void endProgram(const wchar_t* text) {
    if (boxesShown) {
        MessageBoxW(nullptr, text, L"Error", MB_ICONWARNING);
    }
    ExitProcess(static_cast<UINT>(SetupFailed));
}

[[noreturn]] void endForLackOfMemory() {
    endProgram(L"Out of memory");
}

[[noreturn]] void endForFault() {
    endProgram(L"The setup program failed.");
}

} // namespace

void showFailureBoxes(bool shown) {
    boxesShown = shown;
}

void* operator new(std::size_t size) {
    void* memory = HeapAlloc(GetProcessHeap(), 0, size);
    if (!memory) {
        endForLackOfMemory();
    }
    return memory;
}

void* operator new[](std::size_t size) {
    return operator new(size);
}

void operator delete(void* memory) noexcept {
    if (memory) {
        HeapFree(GetProcessHeap(), 0, memory);
    }
}

void operator delete[](void* memory) noexcept {
    operator delete(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    operator delete(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
    operator delete(memory);
}

// Where the library's containers would throw. A size beyond what a string or
// vector can hold is a request for memory that cannot be met.
namespace std {

void __throw_bad_alloc() {
    endForLackOfMemory();
}

void __throw_bad_array_new_length() {
    endForLackOfMemory();
}

void __throw_length_error(const char*) {
    endForLackOfMemory();
}

void __throw_logic_error(const char*) {
    endForFault();
}

void __throw_out_of_range_fmt(const char*, ...) {
    endForFault();
}

} // namespace std

// A pure virtual function called while its object is built or destroyed.
extern "C" void __cxa_pure_virtual() {
    endForFault();
}
