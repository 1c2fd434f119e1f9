/*
 * Gives minizip 64-bit file functions that read from a string the object owns, so unzOpen2_64 can
 * open an archive without a file. The opaque pointer is the object's Stream, which holds a pointer
 * to the bytes and a read position. Open returns it as the stream, and every other callback works
 * on it. Writing writes nothing, while close and error report success.
 */
#include "helpers/MemoryZip.h"

#include "unzip.h"

#include <cstring>

namespace {

using Stream = MemoryZip::Stream;

voidpf ZCALLBACK openStream(voidpf opaque, const void*, int) {
    return opaque;
}

uLong ZCALLBACK readStream(voidpf, voidpf stream, void* buffer, uLong size) {
    auto* s = static_cast<Stream*>(stream);
    // A read copies at most what remains: with 10 bytes at position 8, a request for 4 copies 2.
    // At the end it returns 0.
    std::size_t available = s->bytes->size() - s->position;
    std::size_t count = size < available ? size : available;
    std::memcpy(buffer, s->bytes->data() + s->position, count);
    s->position += count;
    return static_cast<uLong>(count);
}

uLong ZCALLBACK writeStream(voidpf, voidpf, const void*, uLong) {
    return 0;
}

ZPOS64_T ZCALLBACK tellStream(voidpf, voidpf stream) {
    return static_cast<Stream*>(stream)->position;
}

long ZCALLBACK seekStream(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* s = static_cast<Stream*>(stream);
    std::size_t base = 0;
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
        base = 0;
        break;
    case ZLIB_FILEFUNC_SEEK_CUR:
        base = s->position;
        break;
    case ZLIB_FILEFUNC_SEEK_END:
        base = s->bytes->size();
        break;
    default:
        return -1;
    }
    // Positions past the end are refused. With 100 bytes, SEEK_END with offset 0 gives 100, while
    // offset 1 returns -1.
    if (offset > s->bytes->size() - base) {
        return -1;
    }
    s->position = base + offset;
    return 0;
}

int ZCALLBACK closeStream(voidpf, voidpf) {
    return 0;
}

int ZCALLBACK errorStream(voidpf, voidpf) {
    return 0;
}

} // namespace

// Members start in declaration order, so bytes exists before stream takes its address. Copying is
// deleted because a copy's stream would point at the old bytes.
MemoryZip::MemoryZip(std::string content) : bytes(std::move(content)), stream{&bytes, 0} {
    // The 64-bit functions, as the programs open their archives.
    zlib_filefunc64_def functions = {};
    functions.zopen64_file = openStream;
    functions.zread_file = readStream;
    functions.zwrite_file = writeStream;
    functions.ztell64_file = tellStream;
    functions.zseek64_file = seekStream;
    functions.zclose_file = closeStream;
    functions.zerror_file = errorStream;
    functions.opaque = &stream;
    // The name is only passed to openStream, which ignores it. zip stays null when the bytes are
    // not an archive.
    zip = unzOpen2_64("memory", &functions);
}

MemoryZip::~MemoryZip() {
    if (zip) {
        unzClose(static_cast<unzFile>(zip));
    }
}
