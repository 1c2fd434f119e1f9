/*
 * Writes the parts of a package into a folder. The solid block is decoded once. Then each part, in
 * layout order, gets a new file, filled either from the decoded block or from the one file through
 * one shared 1 MiB buffer. The first damaged part or failed write ends the run, and the outcome
 * carries the problem text or the system's error.
 */
#include "setup/launcher/PartExtraction.h"

#include "base/system/UniqueHandle.h"
#include "base/system/WideText.h"

#include <vector>

namespace {

constexpr std::size_t kChunk = 1 << 20;

class FileSink : public EntrySink {
public:
    explicit FileSink(HANDLE file) : file(file) {}
    bool write(const char* data, std::size_t size) override {
        while (size > 0) {
            DWORD written = 0;
            // WriteFile takes a DWORD count, so large writes go in pieces; a write of 0 bytes ends
            // with failure rather than looping forever.
            const DWORD asked = static_cast<DWORD>(size < kChunk ? size : kChunk);
            if (!WriteFile(file, data, asked, &written, nullptr) || written == 0) {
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

Extraction damaged(const std::string& problem) {
    return {Extraction::Damaged, problem, 0};
}

Extraction writeFailed() {
    // Reads the system's error, so it must be called straight after the call that failed.
    return {Extraction::WriteFailed, std::string(), GetLastError()};
}

// The part's file below the folder, its folders made; none, with the
// system's error, when one of them cannot be made.
FileHandle createPartFile(const std::wstring& folder, const std::string& name) {
    std::wstring target = folder;
    for (std::string::size_type start = 0;;) {
        const std::string::size_type cut = name.find('/', start);
        // For "bin/x.dll" the first pass adds "\bin" and makes that folder, and the second adds
        // "\x.dll" and stops; npos as the length takes the rest of the name.
        target += L"\\" + widen(name.substr(start, cut == std::string::npos ? cut : cut - start));
        if (cut == std::string::npos) {
            break;
        }
        // Made below the protected folder, it takes its list.
        if (!CreateDirectoryW(target.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
            return FileHandle();
        }
        start = cut + 1;
    }
    // CREATE_NEW fails when the file exists, so a name listed twice is an error, not an overwrite.
    return FileHandle(
        CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
}

std::string notAsPacked(const PackagePart& part) {
    return "\"" + part.name + "\" in it is not what was packed";
}

} // namespace

Extraction extractParts(const ByteSource& file, const PackageLayout& layout, const std::wstring& folder) {
    std::string decoded;
    if (!decodePackageBlock(file, layout.block, decoded)) {
        return damaged("the files packed in it are not what was packed");
    }
    std::vector<char> buffer(kChunk);
    for (const PackagePart& part : layout.parts) {
        // Checked before its file is made, so a damaged solid part leaves no file behind for it.
        if (part.solid && !isWholeSolidPart(part, decoded)) {
            return damaged(notAsPacked(part));
        }
        FileHandle out = createPartFile(folder, part.name);
        if (!out) {
            return writeFailed();
        }
        FileSink sink(out.get());
        if (part.solid) {
            if (!sink.write(decoded.data() + part.offset, static_cast<std::size_t>(part.size))) {
                return writeFailed();
            }
            continue;
        }
        switch (copyPart(file, part, sink, buffer.data(), buffer.size())) {
        case PartCopy::Whole:
            break;
        case PartCopy::Damaged:
            return damaged(notAsPacked(part));
        case PartCopy::SinkFailed:
            return writeFailed();
        }
    }
    return Extraction();
}
