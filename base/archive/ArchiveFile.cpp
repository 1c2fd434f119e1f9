#include "base/archive/ArchiveFile.h"

#include "base/text/Utf8.h"

#include <cstdio>
#include <optional>

namespace {

#ifdef _WIN32
// minizip's own opening hands the name to fopen, which reads it in the
// system's ANSI code page; the rest of its file functions work on the
// FILE it gets and stay as they are.
voidpf ZCALLBACK openWide(voidpf, const void* filename, int mode) {
    if (!filename || (mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) {
        return nullptr;
    }
    std::optional<std::u16string> wide = utf8::toUtf16(static_cast<const char*>(filename));
    if (!wide) {
        return nullptr;
    }
    const std::wstring name(wide->begin(), wide->end());
    return _wfopen(name.c_str(), L"rb");
}
#endif

} // namespace

unzFile openArchiveFile(const std::string& path) {
    zlib_filefunc64_def functions;
    fill_fopen64_filefunc(&functions);
#ifdef _WIN32
    functions.zopen64_file = openWide;
#endif
    return unzOpen2_64(path.c_str(), &functions);
}
