/*
 * Finds, loads and locks the resource in turn; if any step fails the result is empty, otherwise it
 * is the locked pointer and the size SizeofResource reports.
 */
#include "base/ui/ResourceBytes.h"

ResourceBytes resourceBytes(HMODULE module, const wchar_t* type, int id) {
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), type);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return {};
    return {static_cast<const std::uint8_t*>(data), SizeofResource(module, found)};
}
