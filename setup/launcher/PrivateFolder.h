#pragma once

#include <string>

// A new folder of the launcher's own below the temporary folder, for the
// parts of the one file: made by this program and by nobody else (a name
// that exists is never taken over), with the protected list whatever the
// temporary folder's, where others may add files setup would load. It goes
// with everything in it when its owner goes; what is still in use then (a
// program run after the installation) goes at the next restart.
class PrivateFolder {
public:
    // A folder whose name starts with the prefix; an owner of none, with the
    // system's error, when none could be made.
    static PrivateFolder create(const wchar_t* prefix);

    PrivateFolder() = default;
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    PrivateFolder(PrivateFolder&& other) noexcept;
    PrivateFolder& operator=(PrivateFolder&& other) noexcept;

    explicit operator bool() const { return !folder.empty(); }
    const std::wstring& path() const { return folder; }

private:
    explicit PrivateFolder(std::wstring path) : folder(std::move(path)) {}

    std::wstring folder;
};

// Everything below the folder, and the folder; what is in use goes at the
// next restart (on Windows 9x, which cannot arrange that, it stays in the
// temporary folder). A link inside is removed, never followed.
void removeTree(const std::wstring& folder);
