#pragma once

#include <windows.h>

#include <utility>

// The one owner of a system handle: it releases the handle when it goes, can
// be moved but never copied, so no handle is released twice. The traits say
// what the handle's type is, which value means "none" and how it is released:
//
//     struct Traits {
//         using Handle = HKEY;
//         static Handle none() { return nullptr; }
//         static void release(Handle handle) { RegCloseKey(handle); }
//     };
//
// A handle the owner does not own is passed on as its plain value, get().
template <class Traits> class UniqueHandle {
public:
    using Handle = typename Traits::Handle;

    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle) : handle(handle) {}
    ~UniqueHandle() { reset(); }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& other) noexcept : handle(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other)
            reset(other.release());
        return *this;
    }

    Handle get() const { return handle; }
    explicit operator bool() const { return handle != Traits::none(); }

    // Releases the handle held and takes the new one.
    void reset(Handle replacement = Traits::none()) {
        if (handle != Traits::none())
            Traits::release(handle);
        handle = replacement;
    }
    // Gives the handle up without releasing it.
    Handle release() { return std::exchange(handle, Traits::none()); }
    // For calls that hand out a new handle through a pointer; releases the
    // one held before.
    Handle* receive() {
        reset();
        return &handle;
    }

private:
    Handle handle = Traits::none();
};

// Handles of kernel objects that are null when there is none: processes,
// threads, events.
struct KernelHandleTraits {
    using Handle = HANDLE;
    static Handle none() { return nullptr; }
    static void release(Handle handle) { CloseHandle(handle); }
};
using KernelHandle = UniqueHandle<KernelHandleTraits>;

// Handles of files, which are INVALID_HANDLE_VALUE when there is none.
struct FileHandleTraits {
    using Handle = HANDLE;
    static Handle none() { return INVALID_HANDLE_VALUE; }
    static void release(Handle handle) { CloseHandle(handle); }
};
using FileHandle = UniqueHandle<FileHandleTraits>;

// A search of FindFirstFile.
struct FindHandleTraits {
    using Handle = HANDLE;
    static Handle none() { return INVALID_HANDLE_VALUE; }
    static void release(Handle handle) { FindClose(handle); }
};
using FindHandle = UniqueHandle<FindHandleTraits>;

struct RegistryKeyTraits {
    using Handle = HKEY;
    static Handle none() { return nullptr; }
    static void release(Handle handle) { RegCloseKey(handle); }
};
using RegistryKey = UniqueHandle<RegistryKeyTraits>;

struct GlobalMemoryTraits {
    using Handle = HGLOBAL;
    static Handle none() { return nullptr; }
    static void release(Handle handle) { GlobalFree(handle); }
};
using GlobalMemory = UniqueHandle<GlobalMemoryTraits>;

// Memory the system hands out to be given back with LocalFree: security
// descriptors and the texts it writes them as.
struct LocalMemoryTraits {
    using Handle = HLOCAL;
    static Handle none() { return nullptr; }
    static void release(Handle handle) { LocalFree(handle); }
};
using LocalMemory = UniqueHandle<LocalMemoryTraits>;
