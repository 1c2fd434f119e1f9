/*
 * Reads one zip entry on two threads: the calling thread pulls raw bytes through
 * unzReadCurrentFile and, for a deflated entry, inflates them with its own raw z_stream into one
 * of kOverlapSlots slots, while a writer thread takes the CRC of each filled slot and passes it to
 * the sink. Slots is the only state the two threads share. Its filled and emptied counters number
 * the turns, so slot turn % kOverlapSlots is reused only after the writer has emptied it. The
 * caller must call finish() and join before reading crc or sinkFailed. The ending checks then
 * compare these with the entry's declared size and CRC.
 */
#include "base/archive/OverlappedEntryReading.h"

#include "unzip.h"

#include <zlib.h>

#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace {

constexpr std::size_t kInputSize = 64 * 1024;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;
constexpr std::uint16_t kEncrypted = 1;

// The buffers between the two threads: filled in turn by the inflating one,
// emptied in the same turn by the writing one.
struct Slots {
    std::unique_ptr<char[]> memory;
    std::size_t sizes[kOverlapSlots] = {};
    std::mutex guard;
    std::condition_variable changed;
    std::uint64_t filled = 0;  // slots handed over
    std::uint64_t emptied = 0; // slots written
    bool finished = false;     // nothing more will be handed over
    bool sinkFailed = false;
    uLong crc = crc32(0, nullptr, 0);

    // Turns map onto the slots as a ring: turn 4 lands on slot 1, at offset 256 KiB in memory.
    char* slot(std::uint64_t turn) { return memory.get() + (turn % kOverlapSlots) * kOverlapSlotSize; }

    // The next slot to fill, once one is free; none when the sink failed.
    char* nextFree() {
        std::unique_lock<std::mutex> lock(guard);
        // The inflating thread waits while it is kOverlapSlots turns ahead. With filled 5 and
        // emptied 2, slot(5) is the slot the writer is still reading, so it waits until emptied
        // reaches 3. A failed sink wakes it with no slot, and it stops.
        changed.wait(lock, [&] { return sinkFailed || filled - emptied < kOverlapSlots; });
        return sinkFailed ? nullptr : slot(filled);
    }

    void handOver(std::size_t size) {
        std::lock_guard<std::mutex> lock(guard);
        sizes[filled % kOverlapSlots] = size;
        ++filled;
        changed.notify_all();
    }

    void finish() {
        std::lock_guard<std::mutex> lock(guard);
        finished = true;
        changed.notify_all();
    }

    void writeAll(EntrySink& sink) {
        for (;;) {
            std::uint64_t turn;
            std::size_t size;
            {
                std::unique_lock<std::mutex> lock(guard);
                // Wakes for each handed-over slot, or when finish() says no more will come; with
                // nothing left after finish, the writer returns.
                changed.wait(lock, [&] { return emptied < filled || finished; });
                if (emptied == filled) {
                    return;
                }
                turn = emptied;
                size = sizes[turn % kOverlapSlots];
            }
            // The slot is read outside the lock because nextFree keeps the inflating thread off it
            // until emptied moves past this turn.
            const char* data = slot(turn);
            crc = crc32(crc, reinterpret_cast<const Bytef*>(data), static_cast<uInt>(size));
            const bool written = sink.write(data, size);
            std::lock_guard<std::mutex> lock(guard);
            ++emptied;
            sinkFailed = !written;
            changed.notify_all();
            if (!written) {
                return;
            }
        }
    }
};

// Ends the inflater however the reading ends.
struct Inflater {
    z_stream stream = {};
    bool ready = false;
    // Negative window bits make zlib expect a raw deflate stream with no header, matching the
    // entry being opened raw below.
    Inflater() { ready = inflateInit2(&stream, -MAX_WBITS) == Z_OK; }
    ~Inflater() {
        if (ready) {
            inflateEnd(&stream);
        }
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
};

} // namespace

// The entry must be larger than all slots together. At 3 × 256 KiB that is 786432 bytes, so an
// entry of exactly that size is read the plain way and one byte more is overlapped.
bool readsOverlapped(std::uint16_t method, std::uint16_t flags, std::uint64_t size) {
    return (method == kStored || method == kDeflated) && (flags & kEncrypted) == 0 &&
           size > kOverlapSlots * kOverlapSlotSize;
}

bool readCurrentEntryOverlapped(void* reader, std::uint16_t method, std::uint32_t crc, EntrySink& sink,
                                EntryReading& reading) {
    unzFile zip = static_cast<unzFile>(reader);
    Slots slots;
    slots.memory.reset(new (std::nothrow) char[kOverlapSlots * kOverlapSlotSize]);
    std::unique_ptr<char[]> input(new (std::nothrow) char[kInputSize]);
    Inflater inflater;
    // Returning here, before the thread starts and before the entry is opened, leaves nothing
    // read, so the caller can fall back.
    if (!slots.memory || !input || !inflater.ready) {
        return false;
    }
    std::thread writer;
    try {
        writer = std::thread([&] { slots.writeAll(sink); });
    } catch (const std::system_error&) {
        return false;
    }

    int method2 = 0, level = 0;
    // The last argument 1 opens the entry raw: deflated bytes come back compressed and are
    // inflated here, and stored bytes come back as they are.
    reading.status = unzOpenCurrentFile2(zip, &method2, &level, 1);
    // A stored entry has no deflate stream to end, so it counts as ended from the start and stops
    // when a read returns nothing.
    bool streamEnded = method == kStored;
    while (reading.status == UNZ_OK) {
        char* out = slots.nextFree();
        if (!out) {
            break;
        }
        std::size_t size = 0;
        if (method == kStored) {
            const int got = unzReadCurrentFile(zip, out, static_cast<unsigned>(kOverlapSlotSize));
            if (got < 0) {
                reading.status = got;
            }
            size = got > 0 ? static_cast<std::size_t>(got) : 0;
        } else {
            z_stream& stream = inflater.stream;
            stream.next_out = reinterpret_cast<Bytef*>(out);
            stream.avail_out = static_cast<uInt>(kOverlapSlotSize);
            while (stream.avail_out > 0 && !streamEnded && reading.status == UNZ_OK) {
                if (stream.avail_in == 0) {
                    const int got = unzReadCurrentFile(zip, input.get(), static_cast<unsigned>(kInputSize));
                    if (got <= 0) {
                        // The compressed bytes ended before the stream did.
                        reading.status = got < 0 ? got : Z_DATA_ERROR;
                        break;
                    }
                    stream.next_in = reinterpret_cast<Bytef*>(input.get());
                    stream.avail_in = static_cast<uInt>(got);
                }
                const int result = inflate(&stream, Z_NO_FLUSH);
                if (result == Z_STREAM_END) {
                    streamEnded = true;
                } else if (result != Z_OK && result != Z_BUF_ERROR) {
                    reading.status = Z_DATA_ERROR;
                }
            }
            size = kOverlapSlotSize - stream.avail_out;
        }
        reading.written += size;
        if (size > 0) {
            slots.handOver(size);
        }
        // A deflated entry stops as soon as its stream ends, even if its slot is not full.
        if (size == 0 || (streamEnded && method != kStored)) {
            break;
        }
    }
    // finish lets the writer drain what was handed over and return. The join must come before
    // slots.crc and slots.sinkFailed are read, since the writer sets them.
    slots.finish();
    writer.join();

    const int closed = unzCloseCurrentFile(zip);
    if (slots.sinkFailed) {
        reading.outcome = EntryReading::SinkFailed;
        reading.status = -1;
        return true;
    }
    if (reading.status == UNZ_OK) {
        reading.status = closed;
    }
    // A good reading must also have reached the stream's end and produced exactly
    // reading.declaredSize bytes; otherwise status becomes -1.
    if (reading.status == UNZ_OK && (!streamEnded || reading.written != reading.declaredSize)) {
        reading.status = -1;
    }
    if (reading.status == UNZ_OK && slots.crc != crc) {
        reading.status = UNZ_CRCERROR;
    }
    reading.outcome = reading.status == UNZ_OK ? EntryReading::Whole : EntryReading::Damaged;
    return true;
}
