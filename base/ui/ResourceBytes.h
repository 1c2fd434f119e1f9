#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

// The bytes of one of a module's resources, where the loaded module holds
// them: they stay as long as the module, and nobody frees them.
struct ResourceBytes {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;

    explicit operator bool() const { return data != nullptr; }
};

// The resource of the type and number; empty when the module has none.
ResourceBytes resourceBytes(HMODULE module, const wchar_t* type, int id);
