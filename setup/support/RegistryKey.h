#pragma once

#include <windows.h>

#include <utility>

// An open registry key, closed when the object goes away.
class RegistryKey {
public:
    RegistryKey() = default;
    explicit RegistryKey(HKEY key) : key(key) {}
    ~RegistryKey() { reset(); }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    RegistryKey(RegistryKey&& other) noexcept : key(std::exchange(other.key, nullptr)) {}
    RegistryKey& operator=(RegistryKey&& other) noexcept {
        if (this != &other) {
            reset();
            key = std::exchange(other.key, nullptr);
        }
        return *this;
    }

    HKEY get() const { return key; }
    explicit operator bool() const { return key != nullptr; }
    // For calls that hand out a new key; closes the one held before.
    HKEY* receive() {
        reset();
        return &key;
    }
    void reset() {
        if (key) {
            RegCloseKey(key);
            key = nullptr;
        }
    }

private:
    HKEY key = nullptr;
};
