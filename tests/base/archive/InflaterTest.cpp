/*
 * Checks inflateRaw against zlib: streams that zlib's deflate writes at every level and strategy
 * must decode to the same bytes, cut or damaged streams must be refused whenever zlib refuses
 * them, and a target that withholds buffers must stop the decoding. PiecesSource feeds input in
 * pieces of random size. SlotsTarget rotates three output buffers and refills each with a fresh
 * pattern before giving it out, so a decoder that relies on input boundaries, or on history kept
 * outside its current buffer, gives wrong output. inflateZlib and deflateZlib are the zlib side;
 * randomBytes and textLike make data with different kinds of matches.
 */
#include "base/archive/Inflater.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// Hands the stream over in pieces of varying sizes, as a file read in
// turns would.
class PiecesSource : public InflateSource {
public:
    // Keeps only a reference, so the string must outlive the source; the seed fixes the sequence
    // of piece sizes, which makes a failing case repeatable.
    PiecesSource(const std::string& stream, unsigned seed) : stream(stream), random(seed) {}
    std::size_t read(unsigned char* into, std::size_t most) override {
        // Each read gives the smallest of what fits, what is left and a random 1 to 5000 bytes;
        // once the offset reaches the end it returns 0, which marks the end of input.
        std::size_t n = std::min<std::size_t>({most, stream.size() - offset, 1 + random() % 5000});
        std::copy_n(stream.data() + offset, n, into);
        offset += n;
        return n;
    }

private:
    const std::string& stream;
    std::mt19937 random;
    std::size_t offset = 0;
};

// Buffers in turn, like the slots between the reading and the writing
// thread: a buffer handed over is spoilt when it comes round again, so a
// decoder that reads history from anywhere but its own buffer fails.
class SlotsTarget : public InflateTarget {
public:
    // The default stopAfter is the largest size_t, which a test never reaches, so only an explicit
    // count makes nextBuffer return null; every slot starts filled with 0xAA.
    explicit SlotsTarget(std::size_t bufferSize, std::size_t stopAfter = ~std::size_t(0))
        : bufferSize(bufferSize), stopAfter(stopAfter) {
        for (auto& slot : slots) {
            slot.assign(bufferSize, '\xAA');
        }
    }
    unsigned char* nextBuffer() override {
        if (given == stopAfter) {
            return nullptr;
        }
        // Slots are reused in the order 0, 1, 2, 0, ...; given is raised before the fill, so the
        // fourth buffer is slot 0 refilled with 4 * 37 = 148, not the 37 it held as the first
        // buffer.
        std::vector<unsigned char>& slot = slots[given++ % 3];
        std::fill(slot.begin(), slot.end(), static_cast<unsigned char>(given * 37));
        current = slot.data();
        return current;
    }
    void handOver(std::size_t size) override {
        // The first kInflateHistory bytes of each buffer are kept for history and new output
        // follows them, so a handed-over size must fit in the rest.
        ASSERT_LE(kInflateHistory + size, bufferSize);
        output.append(reinterpret_cast<const char*>(current) + kInflateHistory, size);
    }
    std::string output;

private:
    std::vector<unsigned char> slots[3];
    std::size_t bufferSize;
    std::size_t stopAfter;
    std::size_t given = 0;
    unsigned char* current = nullptr;
};

struct Decoded {
    InflateOutcome outcome;
    std::string output;
};

// The seed varies the piece sizes and the input buffer, which is kInflateMinimumInput plus up to
// 199 bytes, so successive calls meet different input boundaries; the default buffer leaves
// exactly kInflateMinimumOutput bytes after the history.
Decoded inflateOurs(const std::string& stream, unsigned seed = 1,
                    std::size_t bufferSize = kInflateHistory + kInflateMinimumOutput) {
    PiecesSource source(stream, seed);
    SlotsTarget target(bufferSize);
    std::vector<unsigned char> input(kInflateMinimumInput + seed % 200);
    const InflateOutcome outcome = inflateRaw(source, input.data(), input.size(), target, bufferSize);
    return {outcome, target.output};
}

// zlib's verdict: the output when the stream ends, none when it does not.
bool inflateZlib(const std::string& stream, std::string& output) {
    z_stream z = {};
    // Negative window bits make zlib read raw deflate data with no header or trailer, the same
    // form inflateRaw decodes.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) {
        return false;
    }
    output.clear();
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    z.avail_in = static_cast<uInt>(stream.size());
    int result;
    // Each round's output is appended before the result is checked; the loop ends on Z_STREAM_END
    // (success) or any error, including Z_BUF_ERROR when the input runs out before the stream
    // ends.
    do {
        char piece[16384];
        z.next_out = reinterpret_cast<Bytef*>(piece);
        z.avail_out = sizeof piece;
        result = inflate(&z, Z_NO_FLUSH);
        output.append(piece, sizeof piece - z.avail_out);
    } while (result == Z_OK);
    inflateEnd(&z);
    return result == Z_STREAM_END;
}

std::string deflateZlib(const std::string& data, int level, int strategy = Z_DEFAULT_STRATEGY, int memLevel = 8) {
    z_stream z = {};
    EXPECT_EQ(deflateInit2(&z, level, Z_DEFLATED, -MAX_WBITS, memLevel, strategy), Z_OK);
    // Sized to deflateBound plus a margin so that one Z_FINISH call writes the whole stream;
    // total_out then gives its real length.
    std::string stream(deflateBound(&z, static_cast<uLong>(data.size())) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(stream.data());
    z.avail_out = static_cast<uInt>(stream.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    stream.resize(z.total_out);
    deflateEnd(&z);
    return stream;
}

// alphabet limits every byte to 0 .. alphabet - 1: with 4, the data has only four distinct symbols
// and no other structure.
std::string randomBytes(std::size_t size, unsigned seed, unsigned alphabet = 256) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random() % alphabet);
    }
    return bytes;
}

// Words repeated near and far, runs of one byte and of short patterns:
// every kind of match, distances up to the window's end.
std::string textLike(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    const char* words[] = {"install", "the ", "files", "\r\n", "registry ", "shortcut", "uninstall.exe ", "% "};
    std::string text;
    while (text.size() < size) {
        // One pick in twenty makes a run of 1 to 300 equal letters, one a 2 to 7 byte pattern
        // repeated up to 49 times, one (past 40000 bytes) a copy from far back; the rest append a
        // word.
        const unsigned pick = random() % 20;
        if (pick == 0) {
            text.append(1 + random() % 300, static_cast<char>('a' + random() % 26));
        } else if (pick == 1) {
            const std::string pattern = randomBytes(2 + random() % 6, random());
            for (unsigned n = random() % 50; n > 0; --n) {
                text += pattern;
            }
        } else if (pick == 2 && text.size() > 40000) {
            // The copy starts between 31769 and 32768 bytes back, at the far edge of deflate's 32
            // KiB window, and takes 3 to 257 bytes.
            const std::size_t from = text.size() - 32768 + random() % 1000;
            text += text.substr(from, 3 + random() % 255);
        } else {
            text += words[random() % 8];
        }
    }
    // The last append can overshoot, so the text is cut back to exactly size.
    text.resize(size);
    return text;
}

// 6 inputs, 10 levels and 5 strategies make 300 streams; the running seed also varies zlib's
// memLevel from 1 to 9 and the piece and input sizes of every decode.
TEST(InflaterTest, DecodesWhatZlibWritesAtEveryLevelAndStrategy) {
    const std::string inputs[] = {
        "", "a", textLike(300000, 1), randomBytes(70000, 2), randomBytes(200000, 3, 4), std::string(100000, '\0')};
    const int strategies[] = {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_HUFFMAN_ONLY, Z_RLE, Z_FIXED};
    unsigned seed = 0;
    for (const std::string& data : inputs) {
        for (int level = 0; level <= 9; ++level) {
            for (int strategy : strategies) {
                const std::string stream = deflateZlib(data, level, strategy, 1 + seed % 9);
                const Decoded decoded = inflateOurs(stream, ++seed);
                ASSERT_EQ(decoded.outcome, InflateOutcome::Ended)
                    << "size " << data.size() << " level " << level << " strategy " << strategy;
                ASSERT_TRUE(decoded.output == data)
                    << "size " << data.size() << " level " << level << " strategy " << strategy;
            }
        }
    }
}

TEST(InflaterTest, LargeBuffersAndTheFixedCodes) {
    const std::string data = textLike(1 << 20, 9);
    // A 1 MiB text through 256 KiB buffers, far larger than the 32 KiB window.
    const Decoded decoded = inflateOurs(deflateZlib(data, 6), 3, 256 * 1024);
    EXPECT_EQ(decoded.outcome, InflateOutcome::Ended);
    EXPECT_TRUE(decoded.output == data);
    // A stream of one fixed block, written by hand: "abcabcabc" as a literal
    // run and a match, then the end of the block.
    const std::string fixed("\x4b\x4c\x4a\x4e\x84\x21\x00", 7);
    EXPECT_EQ(inflateOurs(fixed).output, "abcabcabcabc");
}

// Streams zlib refuses or that end too soon: each is damaged, never read
// past its buffers (the sanitizers of the fuzz build watch that too).
TEST(InflaterTest, RefusesWhatZlibRefuses) {
    struct Case {
        const char* what;
        std::string stream;
    };
    const Case cases[] = {
        {"no bytes", ""},
        {"block type 3", std::string("\x07", 1)},
        {"stored length and its complement differ", std::string("\x01\x05\x00\xfa\xfe hello", 10)},
        {"stored bytes cut", std::string("\x01\x05\x00\xfa\xff hel", 8)},
        {"distance before the first byte", std::string("\x4b\x04\x42\x00", 4)},
        {"too many length codes", std::string("\xfd\xff\xff\xff", 4)},
        {"over-full code length code", std::string("\x05\xe0\x93\x24\x49\x92\x24\x49\x92\x00\x00\x00\x00\x00", 14)},
        {"repeat with nothing before", std::string("\x05\x00\x02\x24\x00\x00\x00\x00", 8)},
        {"fixed block never ended", std::string("\x4b\x4c\x4a\x4e\x84\x21", 6)},
    };
    // Each case must first fail in zlib, so the list holds only streams zlib rejects too;
    // inflateRaw must then say Damaged, not Stopped or Ended.
    for (const Case& c : cases) {
        std::string zlibOutput;
        ASSERT_FALSE(inflateZlib(c.stream, zlibOutput)) << c.what;
        EXPECT_EQ(inflateOurs(c.stream).outcome, InflateOutcome::Damaged) << c.what;
    }
}

TEST(InflaterTest, EveryCutIsDamagedAndEveryChangeAgreesWithZlib) {
    const std::string data = textLike(20000, 4) + randomBytes(3000, 5) + textLike(5000, 6);
    const std::string streams[] = {deflateZlib(data, 9), deflateZlib(data, 1, Z_FIXED), deflateZlib(data, 0)};
    for (const std::string& stream : streams) {
        // The step grows as 1 + cut / 50: the first 50 cuts are tried byte by byte, while from 100
        // the next cut is 103, which keeps long streams fast.
        for (std::size_t cut = 0; cut < stream.size(); cut += 1 + cut / 50) {
            EXPECT_EQ(inflateOurs(stream.substr(0, cut)).outcome, InflateOutcome::Damaged) << "cut at " << cut;
        }
        std::mt19937 random(11);
        for (std::size_t at = 0; at < stream.size(); at += 1 + at / 40) {
            std::string changed = stream;
            // XOR with 1 to 255 is never zero, so the byte always changes; at is also the seed, so
            // the piece sizes differ from change to change.
            changed[at] = static_cast<char>(changed[at] ^ (1 + random() % 255));
            std::string zlibOutput;
            const bool zlibEnded = inflateZlib(changed, zlibOutput);
            const Decoded ours = inflateOurs(changed, static_cast<unsigned>(at));
            ASSERT_EQ(ours.outcome == InflateOutcome::Ended, zlibEnded) << "byte " << at << " changed";
            if (zlibEnded) {
                ASSERT_TRUE(ours.output == zlibOutput) << "byte " << at << " changed";
            }
        }
    }
}

TEST(InflaterTest, StopsWhenTheTargetGivesNoBuffer) {
    const std::string data = textLike(200000, 7);
    const std::string stream = deflateZlib(data, 6);
    PiecesSource source(stream, 1);
    // After three buffers the target refuses, so decoding stops partway; what was handed over must
    // still be a correct prefix of the data.
    SlotsTarget target(kInflateHistory + kInflateMinimumOutput, 3);
    unsigned char input[256];
    EXPECT_EQ(inflateRaw(source, input, sizeof input, target, kInflateHistory + kInflateMinimumOutput),
              InflateOutcome::Stopped);
    EXPECT_EQ(target.output, data.substr(0, target.output.size()));
    // Buffers or input too small to work with are refused before anything is read.
    SlotsTarget small(kInflateHistory);
    EXPECT_EQ(inflateRaw(source, input, sizeof input, small, kInflateHistory), InflateOutcome::Stopped);
    EXPECT_EQ(inflateRaw(source, input, 8, target, kInflateHistory + kInflateMinimumOutput), InflateOutcome::Stopped);
}

} // namespace
