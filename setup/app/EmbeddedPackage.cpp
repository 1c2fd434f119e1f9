/*
 * Extracts the package carried in the setup program's own file into a new private folder under the
 * temporary folder, and removes that folder when the EmbeddedPackage is destroyed. extract reads
 * the layout through OwnFile, then copies each part through FileSink to a path built from the
 * part's "/"-separated name, creating the folders between. The package object exists before the
 * first copy, so a throw during extraction destroys it and removes what was written. Last, the
 * extracted folder becomes the current folder; the destructor leaves it again before removeTree
 * runs.
 */
#include "setup/app/EmbeddedPackage.h"

#include "base/archive/PackageOverlay.h"
#include "base/failure/FailureText.h"
#include "base/system/FolderSecurity.h"
#include "base/system/ModuleFolder.h"
#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"
#include "base/system/WinException.h"

#include <windows.h>

#include <algorithm>

namespace {

// One MiB: the size of the copy buffer and the most a single ReadFile or WriteFile call is asked
// for, which also keeps each count within a DWORD.
constexpr std::size_t kChunk = 1 << 20;

// The program's own file, read by place. Nobody may write it while it is
// open, so the bytes checked are the bytes extracted.
class OwnFile : public ByteSource {
public:
    explicit OwnFile(const std::string& path)
        : handle(CreateFileW(widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {
        LARGE_INTEGER size = {};
        // If the size cannot be read, bytes stays 0 and every read of a nonzero count is refused.
        if (handle && GetFileSizeEx(handle.get(), &size)) {
            bytes = static_cast<std::uint64_t>(size.QuadPart);
        }
    }
    bool isOpen() const { return static_cast<bool>(handle); }

    std::uint64_t size() const override { return bytes; }
    bool read(std::uint64_t offset, void* buffer, std::size_t count) const override {
        // Written as a subtraction so offset plus count cannot overflow: with bytes 100, offset 90
        // and count 20, 20 > 10 refuses it.
        if (offset > bytes || count > bytes - offset) {
            return false;
        }
        char* into = static_cast<char*>(buffer);
        while (count > 0) {
            // A place of its own for each read: no file pointer is shared.
            OVERLAPPED at = {};
            at.Offset = static_cast<DWORD>(offset);
            at.OffsetHigh = static_cast<DWORD>(offset >> 32);
            DWORD read = 0;
            // A read of zero bytes means the file ended early; refusing it keeps the loop from
            // spinning forever.
            if (!ReadFile(handle.get(), into, static_cast<DWORD>(std::min(count, kChunk)), &read, &at) || read == 0) {
                return false;
            }
            into += read;
            offset += read;
            count -= read;
        }
        return true;
    }

private:
    FileHandle handle;
    std::uint64_t bytes = 0;
};

class FileSink : public EntrySink {
public:
    explicit FileSink(HANDLE file) : file(file) {}
    bool write(const char* data, std::size_t size) override {
        while (size > 0) {
            DWORD written = 0;
            // As in read, zero bytes written counts as failure, so the loop always advances or
            // stops.
            if (!WriteFile(file, data, static_cast<DWORD>(std::min(size, kChunk)), &written, nullptr) || written == 0) {
                return false;
            }
            data += written;
            size -= written;
        }
        return true;
    }

private:
    HANDLE file;
};

std::string temporaryFolder() {
    wchar_t buffer[MAX_PATH + 1] = {};
    DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    // A result above MAX_PATH is the size the path would need, not a path, so it is treated as
    // failure like 0.
    if (length == 0 || length > MAX_PATH) {
        throw WinException("Can't find the temporary folder");
    }
    return narrow(std::wstring(buffer, length));
}

std::wstring currentFolder() {
    // The first call gives the size including the terminating NUL; the second returns the length
    // without it, which the resize trims to.
    DWORD length = GetCurrentDirectoryW(0, nullptr);
    std::wstring folder(length, L'\0');
    length = GetCurrentDirectoryW(length, folder.data());
    folder.resize(length);
    return folder;
}

SetupRefusal damaged(const std::string& problem) {
    return SetupRefusal{"This setup program is damaged: " + problem +
                        ". It was not downloaded whole, or it was changed after it was made. Download it again."};
}

// Everything below the folder, and the folder; what is in use goes at the
// next restart (on Windows 9x, which cannot arrange that, it stays in the
// temporary folder). A link inside is removed, never followed.
void removeTree(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    FindHandle search(FindFirstFileW((folder + L"\\*").c_str(), &found));
    if (search) {
        do {
            const std::wstring name = found.cFileName;
            // Skipping these keeps the recursion from entering the folder itself or its parent.
            if (name == L"." || name == L"..") {
                continue;
            }
            const std::wstring path = folder + L"\\" + name;
            const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            // A folder that is a reparse point is not walked but handed to RemoveDirectoryW, which
            // takes away the link.
            if (isFolder && (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
                removeTree(path);
            } else if (isFolder ? !RemoveDirectoryW(path.c_str()) : !DeleteFileW(path.c_str())) {
                // Clears attributes such as read-only, then tries once more before scheduling the
                // removal.
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                if (isFolder ? !RemoveDirectoryW(path.c_str()) : !DeleteFileW(path.c_str())) {
                    MoveFileExW(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
                }
            }
        } while (FindNextFileW(search.get(), &found));
    }
    // The search handle is closed before the folder itself is removed.
    search.reset();
    // Scheduled after what it holds, so that it is empty when its turn comes.
    if (!RemoveDirectoryW(folder.c_str())) {
        MoveFileExW(folder.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    }
}

} // namespace

EmbeddedPackage::EmbeddedPackage(std::string folder, std::wstring previousCurrentFolder)
    : partsFolder(std::move(folder)), previousCurrentFolder(std::move(previousCurrentFolder)) {}

EmbeddedPackage::~EmbeddedPackage() {
    // A program's current folder cannot be removed.
    if (previousCurrentFolder.empty() || !SetCurrentDirectoryW(previousCurrentFolder.c_str())) {
        // Used when no earlier folder was recorded or it can no longer be entered.
        SetCurrentDirectoryW(widen(temporaryFolder()).c_str());
    }
    removeTree(widen(partsFolder));
}

std::unique_ptr<EmbeddedPackage> EmbeddedPackage::extract() {
    OwnFile file(modulePath());
    if (!file.isOpen()) {
        throw WinException("Can't read the setup program");
    }
    PackageLayout layout = readPackageLayout(file);
    if (layout.state == PackageLayout::NoPackage) {
        return nullptr;
    }
    if (layout.state == PackageLayout::Damaged) {
        throw damaged(layout.problem);
    }

    // createPrivateFolder gives an empty string on failure.
    std::string folder = createPrivateFolder(temporaryFolder(), "setup");
    if (folder.empty()) {
        throw WinException("Can't create a folder for the setup's files");
    }
    // Owned from here: a failure below removes what was extracted.
    std::unique_ptr<EmbeddedPackage> package(new EmbeddedPackage(folder, currentFolder()));
    std::vector<char> buffer(kChunk);
    for (const PackagePart& part : layout.parts) {
        std::wstring target = widen(folder);
        // Walks the name at each "/": "a/b/c.txt" creates folder\a and folder\a\b, then leaves
        // target as folder\a\b\c.txt; a folder already made for an earlier part is accepted.
        for (std::string::size_type start = 0;;) {
            std::string::size_type cut = part.name.find('/', start);
            // With cut at npos, substr takes the rest of the name, the file's own.
            target += L"\\" + widen(part.name.substr(start, cut == std::string::npos ? cut : cut - start));
            if (cut == std::string::npos) {
                break;
            }
            // Made below the protected folder, it takes its list.
            if (!CreateDirectoryW(target.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
                throw WinException("Can't extract the setup's files");
            }
            start = cut + 1;
        }
        FileHandle out(
            CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!out) {
            throw WinException("Can't extract the setup's files");
        }
        FileSink sink(out.get());
        // Damaged becomes the refusal that tells the user to download again; a sink failure is
        // reported as a system error.
        switch (copyPart(file, part, sink, buffer.data(), buffer.size())) {
        case PartCopy::Whole:
            break;
        case PartCopy::Damaged:
            throw damaged("\"" + part.name + "\" in it is not what was packed");
        case PartCopy::SinkFailed:
            throw WinException("Can't extract the setup's files");
        }
        package->names.push_back(part.name);
    }
    // Where a setup folder's files are found: setup.zip, and what the script
    // names by a relative path.
    if (!SetCurrentDirectoryW(widen(folder).c_str())) {
        throw WinException("Can't open the folder of the setup's files");
    }
    return package;
}
