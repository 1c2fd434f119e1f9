#pragma once

#include <cstddef>
#include <cstdint>

// Where the bytes of an archive entry go.
class EntrySink {
public:
    virtual ~EntrySink() = default;
    // False when the bytes could not be kept (a full disk, say).
    virtual bool write(const char* data, std::size_t size) = 0;
};

// How reading an archive's current entry ended.
struct EntryReading {
    enum Outcome {
        Whole,      // exactly the declared bytes came out and their CRC matched
        Damaged,    // the archive could not be read, the data ended early or its CRC differs
        SinkFailed, // the sink refused the bytes
    };
    Outcome outcome = Damaged;
    // 0, or the archive reader's error code; -1 for an entry that ended early
    // or a sink that failed.
    int status = 0;
    std::uint64_t declaredSize = 0;
    std::uint64_t written = 0;
    // The entry's time stamp: DOS date in the high 16 bits, time in the low.
    std::uint32_t dosDateTime = 0;
};

// Reads the current entry of an open archive reader (an unzFile) into the
// sink, through a buffer of the caller's. The reader checks an entry's CRC
// only when the declared number of bytes has come out, so an entry whose data
// ends early would pass as whole: the bytes written are counted against the
// declared size as well.
//
// With a buffer of at least kInflatingBufferSize bytes, a deflated entry is
// inflated here (base/archive/Inflater, a quarter of the buffer for the
// compressed bytes, the rest for the output and the history it refers back
// to), faster than zlib would through the reader; with a smaller one, the
// reader inflates it.
constexpr std::size_t kInflatingBufferSize = 48 * 1024;
EntryReading readCurrentEntry(void* reader, EntrySink& sink, char* buffer, std::size_t bufferSize);

// Makes the entry of that name the current one; names are compared without
// regard to the case of ASCII letters on every system; "/" and "\" differ.
// The archive reader's status: 0 when found.
int locateEntry(void* reader, const char* name);
