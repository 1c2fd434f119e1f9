/*
 * Checks the LZMA encoder and decoder as a pair, and the x86 branch filter. Encoding then decoding
 * must give back each sample, a stream from another encoder must decode, and cut, changed or
 * malformed streams must be refused for an output size given up front. codeLike makes bytes with
 * many E8 calls to a few targets, which the branch filter turns into repeated addresses; lines()
 * makes repetitive text.
 */
#include "base/archive/BranchFilter.h"
#include "base/archive/LzmaDecoder.h"
#include "base/archive/LzmaEncoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

const unsigned char* bytesOf(const std::string& s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

// The decoded bytes, or "<damaged>".
std::string decoded(const std::string& stream, std::size_t size) {
    // The exact output size is given in advance; when lzmaDecode fails the buffer is discarded and
    // a fixed marker is returned, so results compare as plain strings.
    std::string out(size, '\0');
    return lzmaDecode(bytesOf(stream), stream.size(), reinterpret_cast<unsigned char*>(out.data()), size) ? out
                                                                                                          : "<damaged>";
}

std::string randomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random());
    }
    return bytes;
}

// Like a program's code: calls to a few functions from many places, among
// other bytes, with repeats far and near.
std::string codeLike(std::size_t size) {
    std::mt19937 random(7);
    std::string bytes;
    while (bytes.size() < size) {
        if (random() % 3 == 0) {
            // A target is one of 16 multiples of 4096, and the displacement is measured from the
            // end of the five-byte call: 0x1000 called at offset 100 is stored as 4096 - 105 =
            // 3991, least significant byte first.
            const std::int32_t target = static_cast<std::int32_t>(random() % 16) * 4096;
            const std::int32_t relative = target - static_cast<std::int32_t>(bytes.size() + 5);
            bytes += '\xE8';
            for (int i = 0; i < 4; ++i) {
                bytes += static_cast<char>(static_cast<std::uint32_t>(relative) >> (8 * i));
            }
        } else {
            bytes += "\x55\x48\x89\xE5"[random() % 4];
        }
    }
    return bytes;
}

// 120 lines cycling through three sentences, numbered so that no two lines are equal.
std::string lines() {
    const char* texts[] = {"setup copies the files", "the uninstaller removes them", "a call E8 here"};
    std::string text;
    for (int n = 0; n < 120; ++n) {
        text += "line " + std::to_string(n) + ": " + texts[n % 3] + "\r\n";
    }
    return text;
}

// lines() as the stand-alone xz tool encodes it as a raw LZMA1 stream
// (lc 3, lp 0, pb 2, with its end mark), after our properties byte.
const std::string kOtherEncoderStream = std::string(1, static_cast<char>(3 + 45 * 2)) +
                                        std::string("\x00\x36\x1a\x4a\x1f\x08\xa0\x26\x56\x4e\x0c\x70\x0f\x09\x3d\x31"
                                                    "\x6a\x04\x61\xd3\xc8\x35\x25\x38\x2c\x82\x3c\x82\x4d\x7e\x21\x27"
                                                    "\x9c\xb1\x7f\x49\x4c\xaf\x69\x03\xe9\x07\xec\xda\x8a\xff\xe8\x67"
                                                    "\xdd\x27\x9c\xf4\x83\x06\x30\x77\x11\x75\xaa\x74\x25\x34\xe6\x4a"
                                                    "\xee\xff\xdd\xd9\x4d\x56\xbc\x2f\xe6\x62\x68\x88\x08\xe0\xb5\x1e"
                                                    "\xd1\xeb\x36\x1a\xa8\xcf\x22\xbc\x97\x3f\xd5\xc6\xcd\x8f\x6a\xcb"
                                                    "\x2a\xe0\x05\x35\xd5\xb0\x6e\xdf\x0d\xe8\x27\x07\x2d\x83\xf8\x7b"
                                                    "\x81\x95\xd1\x98\x14\xa6\xb5\x90\x4a\xe8\x7f\xe8\x7d\x29\x50\x85"
                                                    "\x35\x3e\xe9\x3c\x0d\xdb\xfd\x9e\x2c\x15\x6d\xcb\xbc\x7a\xcb\x1c"
                                                    "\x63\xd3\x0f\x68\x6c\x14\x3e\x14\x5b\xe1\x12\xde\x8d\x17\x0b\x7d"
                                                    "\xa4\x88\xdc\xf5\x0a\x91\x13\x07\x25\xc4\x8f\x5a\xb5\xd1\xa7\x7d"
                                                    "\x1e\x41\x1b\xcc\x56\xea\x4d\x9b\x66\x2d\x61\x69\xd7\xb9\x31\x30"
                                                    "\x55\x01\x4b\x91\xc7\x67\xd3\x76\x55\xa3\xa5\xa0\x4e\x94\xac\x2d"
                                                    "\x04\x6d\xd9\xbe\x2f\xb8\x1a\x9e\xe1\x42\x7f\x72\x48\x0e\x2f\x3d"
                                                    "\x97\xc4\xb1\xa6\xe9\xd2\x3f\x82\x13\xaa\x47\x07\x08\xea\x5b\x0d"
                                                    "\xd3\xd0\xf4\xd4\x3d\x4b\x2d\x23\x36\xf6\x6d\x86\x57\xa3\xe7\x5d"
                                                    "\x2e\x2e\xf2\x92\xf2\x63\xca\x66\x59\x00\x2f\x38\x8b\xe8\xd7\x2c"
                                                    "\x06\x31\x56\x0e\xf7\xd9\xd1\x1a\x11\xe8\xe0\x72\x74\x36\xe5\xc1"
                                                    "\x3d\x0a\x0d\xbd\x9d\x79\x77\xd6\x9f\xc9\x42\x14\x02\xdf\x34\xac"
                                                    "\xe0\xf2\x0b\x85\xd4\x86\x40\x57\x8e\xc9\x48\x7f\xff\xe5\x43\xfe"
                                                    "\x08",
                                                    321);

} // namespace

TEST(Lzma, WhatIsEncodedDecodesToTheSameBytes) {
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"nothing", ""},
        {"one byte", "x"},
        {"a run longer than the longest match", std::string(5000, 'a')},
        {"text", lines()},
        {"random bytes", randomBytes(70000, 1)},
        {"code", codeLike(200000)},
        {"a repeat farther back than a short distance",
         randomBytes(3000, 2) + randomBytes(90000, 3) + randomBytes(3000, 2)},
        {"every byte value",
         [] {
             std::string s;
             for (int i = 0; i < 256 * 4; ++i) {
                 // 7 is odd, so i * 7 mod 256 takes all 256 values in every 256 steps: each byte
                 // value appears four times, in a scrambled order.
                 s += static_cast<char>(i * 7);
             }
             return s;
         }()},
    };
    for (const auto& c : cases) {
        const std::string stream = lzmaEncode(bytesOf(c.bytes), c.bytes.size());
        EXPECT_EQ(decoded(stream, c.bytes.size()), c.bytes) << c.what;
    }
    const std::string text = lines();
    // 120 similar lines must encode to under a fifth of their size, or matches are not being
    // found.
    EXPECT_LT(lzmaEncode(bytesOf(text), text.size()).size(), text.size() / 5) << "repeats are found";
}

TEST(Lzma, AStreamOfAnotherEncoderDecodes) {
    EXPECT_EQ(decoded(kOtherEncoderStream, lines().size()), lines());
}

// However the stream is damaged, decoding stops within its output and says so,
// or (a change the range coder cannot tell) gives other bytes of the same size.
TEST(Lzma, ADamagedStreamIsRefused) {
    const std::string text = lines();
    const std::string stream = lzmaEncode(bytesOf(text), text.size());
    // Every prefix shorter than the whole stream, down to no bytes, must be refused for the full
    // output size.
    for (std::size_t size = 0; size < stream.size(); ++size) {
        EXPECT_EQ(decoded(stream.substr(0, size), text.size()), "<damaged>") << "cut to " << size;
    }
    // A stream is a properties byte followed directly by the range coder's bytes, so replacing
    // byte 0 changes the properties, and byte 1 is the coder's first byte, which must be 0; 4 + 9
    // * 1 gives lc 4, lp 1, pb 0.
    const struct {
        const char* what;
        std::string stream;
        std::size_t size;
    } cases[] = {
        {"properties out of range", std::string(1, '\xE1') + stream.substr(1), text.size()},
        {"more context bits than the models hold", std::string(1, static_cast<char>(4 + 9 * 1)) + stream.substr(1),
         text.size()},
        {"a first coder byte that is not 0", stream.substr(0, 1) + "\x01" + stream.substr(2), text.size()},
        {"more bytes asked than the stream holds", stream, text.size() + 4000},
        {"a match that reaches before the start", std::string("\x5D\x00\x80\x00\x00\x00\x00\x00\x00\x00", 10), 100},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decoded(c.stream, c.size), "<damaged>") << c.what;
    }
    // Byte 0 is left alone here; a flipped 0x10 bit elsewhere may go unnoticed by the range coder,
    // so all that is asked is a refusal or output of the requested size, written within its
    // buffer.
    for (std::size_t at = 1; at < stream.size(); ++at) {
        std::string changed = stream;
        changed[at] = static_cast<char>(changed[at] ^ 0x10);
        const std::string out = decoded(changed, text.size());
        EXPECT_TRUE(out == "<damaged>" || out.size() == text.size()) << "byte " << at;
    }
}

// The edge samples are four E8 bytes with too few bytes after any of them, an E9 with exactly four
// after it, and an empty buffer.
TEST(BranchFilter, EachDirectionUndoesTheOther) {
    for (const std::string& original : {codeLike(100000), randomBytes(100000, 4), std::string("\xE8\xE8\xE8\xE8"),
                                        std::string("\xE9\xFF\xFF\xFF\xFF"), std::string()}) {
        std::string bytes = original;
        x86BranchesToAbsolute(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size());
        x86BranchesToRelative(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size());
        EXPECT_EQ(bytes, original);
    }
    // Calls to one function from two places: the same bytes once absolute.
    std::string calls("\xE8\xFB\x0F\x00\x00\x90\x90\x90\xE8\xF3\x0F\x00\x00", 13);
    x86BranchesToAbsolute(reinterpret_cast<unsigned char*>(calls.data()), calls.size());
    EXPECT_EQ(calls.substr(1, 4), calls.substr(9, 4));
    const std::string code = codeLike(300000);
    std::string filtered = code;
    x86BranchesToAbsolute(reinterpret_cast<unsigned char*>(filtered.data()), filtered.size());
    // Multiplying both sides avoids division: filtered size * 10 below plain size * 9 means under
    // 90 percent.
    EXPECT_LT(lzmaEncode(bytesOf(filtered), filtered.size()).size() * 10,
              lzmaEncode(bytesOf(code), code.size()).size() * 9)
        << "calls made absolute pack at least a tenth smaller";
}
