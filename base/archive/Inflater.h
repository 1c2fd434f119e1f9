#pragma once

#include <cstddef>

// Deflate, raw (no zlib or gzip wrapper), decoded with a 64-bit bit buffer
// and tables that give most symbols in one look-up: a third to two thirds
// faster than zlib's inflate (whose bit buffer is an unsigned long, 32 bits
// on Windows). It pulls its input and hands its output over in buffers
// rather than keeping a state that can stop anywhere, which keeps its loop
// short.
//
// It accepts exactly the streams zlib's inflate accepts: the same code sets
// (an incomplete one only where one symbol of a length or distance code is
// used), the same limits on the counts of codes, no distance before the
// first byte.

// Where the compressed bytes come from.
class InflateSource {
public:
    virtual ~InflateSource() = default;
    // Up to most bytes into into; 0 when there are no more (or they could not
    // be read: the source keeps why).
    virtual std::size_t read(unsigned char* into, std::size_t most) = 0;
};

// The bytes before the output of a buffer: the stream refers back up to
// this far, so each buffer begins with a copy of what came before.
constexpr std::size_t kInflateHistory = 32 * 1024;
// The least a buffer holds beyond its history.
constexpr std::size_t kInflateMinimumOutput = 4 * 1024;

// Where the output goes, in buffers of one size the target owns.
class InflateTarget {
public:
    virtual ~InflateTarget() = default;
    // A buffer of bufferSize bytes to decode into, from kInflateHistory on;
    // null to stop. It may be the one handed over last: the history is
    // moved to its start then.
    virtual unsigned char* nextBuffer() = 0;
    // The bytes decoded into the current buffer: [buffer + kInflateHistory,
    // + size). The buffer is still read (its end is the next one's history)
    // until nextBuffer is called again.
    virtual void handOver(std::size_t size) = 0;
};

enum class InflateOutcome {
    Ended,   // the final block ended and all its bytes were handed over
    Damaged, // a code or length out of place, or the input ended first
    Stopped, // the target gave no buffer
};

// Decodes one stream. input (at least kInflateMinimumInput bytes) holds what
// is read from the source; bufferSize (at least kInflateHistory +
// kInflateMinimumOutput) is the size of the target's buffers.
constexpr std::size_t kInflateMinimumInput = 64;
InflateOutcome inflateRaw(InflateSource& source, unsigned char* input, std::size_t inputSize, InflateTarget& target,
                          std::size_t bufferSize);
