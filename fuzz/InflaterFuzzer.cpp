#include "FuzzSupport.h"
#include "base/archive/Inflater.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The stream a few bytes at a time, the sizes taken from the stream itself.
class TrickleSource : public InflateSource {
public:
    TrickleSource(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}
    std::size_t read(unsigned char* into, std::size_t most) override {
        const std::size_t piece = offset < size ? 1 + data[offset] % 97 : 0;
        const std::size_t n = std::min({most, size - offset, piece});
        std::memcpy(into, data + offset, n);
        offset += n;
        return n;
    }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t offset = 0;
};

constexpr std::size_t kBufferSize = kInflateHistory + kInflateMinimumOutput;

// Two buffers in turn; the output is capped so that a stream of long runs
// stays quick to check.
class CappedTarget : public InflateTarget {
public:
    unsigned char* nextBuffer() override {
        if (output.size() > (1u << 22)) {
            return nullptr;
        }
        current = buffers[turn++ % 2].data();
        return current;
    }
    void handOver(std::size_t size) override {
        require(size <= kBufferSize - kInflateHistory, "a buffer's bytes stay inside it");
        output.append(reinterpret_cast<const char*>(current) + kInflateHistory, size);
    }
    std::string output;

private:
    std::vector<unsigned char> buffers[2] = {std::vector<unsigned char>(kBufferSize),
                                             std::vector<unsigned char>(kBufferSize)};
    unsigned char* current = nullptr;
    unsigned turn = 0;
};

// zlib's output when the stream ends within the cap, or false.
bool zlibInflate(const std::uint8_t* data, std::size_t size, std::string& output) {
    z_stream z = {};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) {
        return false;
    }
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(size);
    int result;
    do {
        char piece[65536];
        z.next_out = reinterpret_cast<Bytef*>(piece);
        z.avail_out = sizeof piece;
        result = inflate(&z, Z_NO_FLUSH);
        output.append(piece, sizeof piece - z.avail_out);
    } while (result == Z_OK && output.size() <= (1u << 22));
    inflateEnd(&z);
    return result == Z_STREAM_END;
}

} // namespace

// The input as a raw deflate stream, read by the inflater and by zlib: both
// end it, with the same bytes, or neither does.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TrickleSource source(data, size);
    CappedTarget target;
    unsigned char input[kInflateMinimumInput + 13];
    const InflateOutcome outcome = inflateRaw(source, input, sizeof input, target, kBufferSize);
    if (outcome == InflateOutcome::Stopped) {
        return 0;
    }
    std::string zlibOutput;
    const bool zlibEnded = zlibInflate(data, size, zlibOutput);
    if (zlibOutput.size() > (1u << 22)) {
        return 0;
    }
    require((outcome == InflateOutcome::Ended) == zlibEnded, "the inflater ends a stream exactly when zlib does");
    require(!zlibEnded || target.output == zlibOutput, "an ended stream gives zlib's bytes");
    return 0;
}
