#pragma once

#include <windows.h>

#include <utility>

// The owner of one handle that a release function ends: it releases the
// handle when it goes, can be moved and cannot be copied, so no handle is
// released twice.
template <class Traits> class Owned {
public:
    using Handle = typename Traits::Handle;

    Owned() = default;
    explicit Owned(Handle handle) : handle(handle) {}
    ~Owned() { reset(); }
    Owned(Owned&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    Owned& operator=(Owned&& other) noexcept {
        if (this != &other) {
            reset();
            handle = std::exchange(other.handle, nullptr);
        }
        return *this;
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;

    Handle get() const { return handle; }
    explicit operator bool() const { return handle != nullptr; }
    void reset() {
        if (handle)
            Traits::release(handle);
        handle = nullptr;
    }

private:
    Handle handle = nullptr;
};

template <class Object> struct GdiObjectTraits {
    using Handle = Object;
    static void release(Handle handle) { DeleteObject(handle); }
};

struct IconTraits {
    using Handle = HICON;
    static void release(Handle handle) { DestroyIcon(handle); }
};

struct HeapBlockTraits {
    using Handle = BYTE*;
    static void release(Handle block) { HeapFree(GetProcessHeap(), 0, block); }
};

using OwnedBrush = Owned<GdiObjectTraits<HBRUSH>>;
using OwnedFont = Owned<GdiObjectTraits<HFONT>>;
using OwnedPen = Owned<GdiObjectTraits<HPEN>>;
using OwnedIcon = Owned<IconTraits>;
using OwnedHeapBlock = Owned<HeapBlockTraits>;

// An object selected into a device context for the guard's life.
class Selected {
public:
    Selected(HDC dc, HGDIOBJ object) : dc(dc), previous(SelectObject(dc, object)) {}
    ~Selected() {
        if (previous)
            SelectObject(dc, previous);
    }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    HDC dc;
    HGDIOBJ previous;
};
