#include "base/archive/Inflater.h"

#include <cstdint>
#include <cstring>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the bit buffer loads its bytes little-endian");

// The loop most bytes pass through is built at -O3 whatever the file's
// level: a tenth faster than at -O2, for 3 KB where the whole file at -O3
// would cost 18 KB.
#if defined(__GNUC__) && !defined(__clang__)
#define HOT_LOOP __attribute__((optimize("O3")))
#else
#define HOT_LOOP
#endif

namespace {

// A table entry: the bits it takes (its code in its own table, and a base's
// extra bits) in bits 0-7, the kind in 8-10, a base's own code length (or a
// subtable's index bits, or the extra bits before the table is built) in 11-15, the value (a byte, a base, a subtable's
// start) in 16-30; bit 31 marks a literal, the one test on the path of most bytes.
using Entry = std::uint32_t;

enum Kind : unsigned { Literal = 0, Base = 1, EndOfBlock = 2, Subtable = 3, Invalid = 4 };

constexpr Entry makeEntry(unsigned bits, Kind kind, unsigned extra, unsigned value) {
    return bits | kind << 8 | extra << 11 | value << 16 | (kind == Literal ? 1u << 31 : 0);
}
inline bool isLiteral(Entry entry) {
    return static_cast<std::int32_t>(entry) < 0;
}
inline unsigned codeBits(Entry entry) {
    return entry & 0xFF;
}
inline unsigned kindOf(Entry entry) {
    return (entry >> 8) & 7;
}
inline unsigned extraBits(Entry entry) {
    return (entry >> 11) & 31;
}
inline unsigned valueOf(Entry entry) {
    return (entry >> 16) & 0x7FFF;
}
// A base's own code length: its extra bits follow that many.
inline unsigned ownCodeBits(Entry entry) {
    return (entry >> 11) & 31;
}
inline std::uint64_t lowBits(std::uint64_t value, unsigned n) {
    return value & ((std::uint64_t(1) << n) - 1);
}
// The entry of a code of n bits (in its table). A base takes its extra bits
// with its code, so that one shift consumes both, and keeps the code's own
// length where its count of extra bits was.
inline Entry withCodeBits(Entry entry, unsigned n) {
    if (kindOf(entry) == Base) {
        return (entry & ~(Entry(31) << 11)) | n << 11 | (n + extraBits(entry));
    }
    return entry | n;
}

constexpr Entry kInvalid = makeEntry(0, Invalid, 0, 0);

// Bits of the first look-up: the longer codes go on to a subtable. The
// capacities are the most entries the tables can need with these (what
// zlib's "enough" program gives for 288 and 32 symbols of 15 bits at most).
constexpr unsigned kLiteralBits = 11;
constexpr unsigned kLiteralCapacity = 2342;
constexpr unsigned kDistanceBits = 8;
constexpr unsigned kDistanceCapacity = 402;
constexpr unsigned kCodeLengthBits = 7;
constexpr unsigned kCodeLengthCapacity = 128;

constexpr unsigned kMaxCodeLength = 15;
constexpr unsigned kLiteralSymbols = 288;
constexpr unsigned kDistanceSymbols = 32;
constexpr unsigned kCodeLengthSymbols = 19;
constexpr unsigned kMaxLiteralCodes = 286;
constexpr unsigned kMaxDistanceCodes = 30;
constexpr unsigned kEndOfBlock = 256;

constexpr unsigned kMaxMatch = 258;
// A match is copied eight bytes at a time and may write up to seven past its
// end; two literals may come before it.
constexpr std::size_t kCopySlack = 8 + 2;
// Zero bytes read past the input's end before the stream is called damaged:
// a whole bit buffer's worth is never needed by a stream that ends in time.
constexpr unsigned kMaxPadding = 8;

constexpr unsigned short kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                            31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr unsigned char kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                            2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr unsigned short kDistanceBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                              33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                              1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr unsigned char kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                              6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr unsigned char kCodeLengthOrder[kCodeLengthSymbols] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                                11, 4,  12, 3, 13, 2, 14, 1, 15};

enum class CodeSet { CodeLengths, Literals, Distances };

Entry symbolEntry(CodeSet set, unsigned symbol) {
    switch (set) {
    case CodeSet::CodeLengths:
        return makeEntry(0, Literal, 0, symbol);
    case CodeSet::Literals:
        if (symbol < kEndOfBlock) {
            return makeEntry(0, Literal, 0, symbol);
        }
        if (symbol == kEndOfBlock) {
            return makeEntry(0, EndOfBlock, 0, 0);
        }
        if (symbol - 257 < 29) {
            return makeEntry(0, Base, kLengthExtra[symbol - 257], kLengthBase[symbol - 257]);
        }
        return kInvalid;
    case CodeSet::Distances:
        if (symbol < 30) {
            return makeEntry(0, Base, kDistanceExtra[symbol], kDistanceBase[symbol]);
        }
        return kInvalid;
    }
    return kInvalid;
}

unsigned reverseBits(unsigned code, unsigned length) {
    unsigned reversed = 0;
    for (unsigned i = 0; i < length; ++i) {
        reversed = reversed << 1 | (code & 1);
        code >>= 1;
    }
    return reversed;
}

// Fills table from the code lengths of its symbols, indexed by the next
// mainBits bits of the stream (codes are sent first bit first, so the
// index is the code reversed). False for a set zlib refuses: over-full,
// or incomplete other than one length or distance code of one bit. A set
// of no codes at all gives a table where every look-up is invalid.
bool buildTable(const unsigned char* lengths, unsigned symbols, CodeSet set, Entry* table, unsigned capacity,
                unsigned mainBits) {
    unsigned counts[kMaxCodeLength + 1] = {};
    for (unsigned symbol = 0; symbol < symbols; ++symbol) {
        ++counts[lengths[symbol]];
    }
    counts[0] = 0;
    unsigned longest = 0;
    for (unsigned length = 1; length <= kMaxCodeLength; ++length) {
        if (counts[length] != 0) {
            longest = length;
        }
    }
    const unsigned mainSize = 1u << mainBits;
    for (unsigned i = 0; i < mainSize; ++i) {
        table[i] = kInvalid;
    }
    if (longest == 0) {
        return true;
    }
    int left = 1;
    for (unsigned length = 1; length <= kMaxCodeLength; ++length) {
        left = (left << 1) - static_cast<int>(counts[length]);
        if (left < 0) {
            return false;
        }
    }
    if (left > 0 && (set == CodeSet::CodeLengths || longest != 1)) {
        return false;
    }

    unsigned offsets[kMaxCodeLength + 2] = {};
    for (unsigned length = 1; length <= kMaxCodeLength; ++length) {
        offsets[length + 1] = offsets[length] + counts[length];
    }
    unsigned short sorted[kLiteralSymbols];
    for (unsigned symbol = 0; symbol < symbols; ++symbol) {
        if (lengths[symbol] != 0) {
            sorted[offsets[lengths[symbol]]++] = static_cast<unsigned short>(symbol);
        }
    }

    unsigned remaining[kMaxCodeLength + 1];
    std::memcpy(remaining, counts, sizeof remaining);
    unsigned code = 0;
    unsigned next = mainSize;
    unsigned subPrefix = ~0u, subStart = 0, subBits = 0;
    unsigned placed = 0;
    for (unsigned length = 1; length <= longest; ++length) {
        for (unsigned n = 0; n < counts[length]; ++n, ++code) {
            const Entry entry = symbolEntry(set, sorted[placed++]);
            const unsigned reversed = reverseBits(code, length);
            if (length <= mainBits) {
                for (unsigned i = reversed; i < mainSize; i += 1u << length) {
                    table[i] = withCodeBits(entry, length);
                }
            } else {
                const unsigned prefix = reversed & (mainSize - 1);
                if (prefix != subPrefix) {
                    // As deep as the codes that share this prefix need: the
                    // set is complete here, so they fill it exactly.
                    unsigned depth = length - mainBits;
                    int room = 1 << depth;
                    while (depth + mainBits < longest) {
                        room -= static_cast<int>(remaining[depth + mainBits]);
                        if (room <= 0) {
                            break;
                        }
                        ++depth;
                        room <<= 1;
                    }
                    subBits = depth;
                    subStart = next;
                    next += 1u << subBits;
                    if (next > capacity) {
                        return false;
                    }
                    for (unsigned i = subStart; i < next; ++i) {
                        table[i] = kInvalid;
                    }
                    table[prefix] = makeEntry(mainBits, Subtable, subBits, subStart);
                    subPrefix = prefix;
                }
                const unsigned rest = length - mainBits;
                for (unsigned i = reversed >> mainBits; i < (1u << subBits); i += 1u << rest) {
                    table[subStart + i] = withCodeBits(entry, rest);
                }
            }
            --remaining[length];
        }
        code <<= 1;
    }
    return true;
}

// Fills the bit buffer to at least 56 bits from eight bytes that are there:
// one load, and in moves on by the whole bytes taken.
inline void refillFromEight(std::uint64_t& bits, unsigned& count, const unsigned char*& in) {
    std::uint64_t word;
    std::memcpy(&word, in, 8);
    bits |= word << count;
    in += (63 - count) >> 3;
    count |= 56;
}

class Decoder {
public:
    Decoder(InflateSource& source, unsigned char* input, std::size_t inputSize, InflateTarget& target,
            std::size_t bufferSize)
        : source(source), input(input), inputSize(inputSize), in(input), inEnd(input), target(target),
          bufferSize(bufferSize) {}

    InflateOutcome run() {
        if (!startBuffer(target.nextBuffer(), 0)) {
            return InflateOutcome::Stopped;
        }
        for (;;) {
            if (!refill()) {
                return InflateOutcome::Damaged;
            }
            const bool final = bits & 1;
            const unsigned type = (bits >> 1) & 3;
            take(3);
            Step step;
            if (type == 0) {
                step = storedBlock();
            } else if (type == 1) {
                step = fixedTables() ? codedBlock() : Step::Damaged;
            } else if (type == 2) {
                step = dynamicTables() ? codedBlock() : Step::Damaged;
            } else {
                step = Step::Damaged;
            }
            if (step != Step::Done) {
                return step == Step::Stopped ? InflateOutcome::Stopped : InflateOutcome::Damaged;
            }
            if (final) {
                break;
            }
        }
        // A stream that took bits past the input's end was cut short.
        if (padding * 8 > count) {
            return InflateOutcome::Damaged;
        }
        if (out > buffer + kInflateHistory) {
            target.handOver(static_cast<std::size_t>(out - (buffer + kInflateHistory)));
        }
        return InflateOutcome::Ended;
    }

private:
    enum class Step { Done, Damaged, Stopped };

    InflateSource& source;
    unsigned char* const input;
    const std::size_t inputSize;
    const unsigned char* in;
    const unsigned char* inEnd;
    bool sourceEnded = false;
    unsigned padding = 0; // zero bytes put into the bit buffer past the input's end

    std::uint64_t bits = 0;
    unsigned count = 0; // of bits, the low ones of bits

    InflateTarget& target;
    const std::size_t bufferSize;
    unsigned char* buffer = nullptr;
    unsigned char* out = nullptr;
    const unsigned char* windowStart = nullptr; // the first byte a distance may reach
    unsigned char* outLimit = nullptr;          // beyond it, no room for a whole match

    Entry literals[kLiteralCapacity];
    Entry distances[kDistanceCapacity];

    bool startBuffer(unsigned char* next, std::size_t keep) {
        if (!next) {
            return false;
        }
        if (keep != 0) {
            std::memmove(next + kInflateHistory - keep, out - keep, keep);
        }
        buffer = next;
        out = buffer + kInflateHistory;
        windowStart = out - keep;
        outLimit = buffer + bufferSize - kMaxMatch - kCopySlack;
        return true;
    }

    bool flush() {
        target.handOver(static_cast<std::size_t>(out - (buffer + kInflateHistory)));
        const std::size_t made = static_cast<std::size_t>(out - windowStart);
        return startBuffer(target.nextBuffer(), made < kInflateHistory ? made : kInflateHistory);
    }

    void topUp() {
        std::size_t left = static_cast<std::size_t>(inEnd - in);
        std::memmove(input, in, left);
        in = input;
        inEnd = input + left;
        while (!sourceEnded && inEnd - in < 8) {
            const std::size_t got = source.read(const_cast<unsigned char*>(inEnd), inputSize - left);
            if (got == 0) {
                sourceEnded = true;
            }
            inEnd += got;
            left += got;
        }
    }

    // At least 56 bits in the buffer. False when the input ended well before.
    bool refill() {
        if (inEnd - in >= 8) {
            refillFromEight(bits, count, in);
            return true;
        }
        return refillSlowly();
    }

    bool refillSlowly() {
        if (!sourceEnded) {
            topUp();
            if (inEnd - in >= 8) {
                return refill();
            }
        }
        bits &= count == 0 ? 0 : ~std::uint64_t(0) >> (64 - count);
        while (count < 56) {
            std::uint64_t byte = 0;
            if (in < inEnd) {
                byte = *in++;
            } else {
                ++padding;
            }
            bits |= byte << count;
            count += 8;
        }
        return padding <= kMaxPadding;
    }

    void take(unsigned n) {
        bits >>= n;
        count -= n;
    }

    unsigned takeValue(unsigned n) {
        const unsigned value = static_cast<unsigned>(bits & ((std::uint64_t(1) << n) - 1));
        take(n);
        return value;
    }

    Step storedBlock() {
        take(count & 7);
        if (!refill()) {
            return Step::Damaged;
        }
        unsigned length = takeValue(16);
        if (takeValue(16) != (~length & 0xFFFF)) {
            return Step::Damaged;
        }
        // The bytes already in the bit buffer come first, then the input's.
        while (length > 0 && count >= 8) {
            if (out > outLimit && !flush()) {
                return Step::Stopped;
            }
            *out++ = static_cast<unsigned char>(takeValue(8));
            --length;
        }
        if (padding * 8 > count) {
            return Step::Damaged;
        }
        if (length == 0) {
            return Step::Done;
        }
        bits = 0;
        count = 0;
        while (length > 0) {
            if (in == inEnd) {
                topUp();
                if (in == inEnd) {
                    return Step::Damaged;
                }
            }
            if (out > outLimit && !flush()) {
                return Step::Stopped;
            }
            std::size_t n = length;
            if (n > static_cast<std::size_t>(inEnd - in)) {
                n = static_cast<std::size_t>(inEnd - in);
            }
            const std::size_t room = static_cast<std::size_t>(buffer + bufferSize - out);
            if (n > room) {
                n = room;
            }
            std::memcpy(out, in, n);
            out += n;
            in += n;
            length -= static_cast<unsigned>(n);
        }
        return Step::Done;
    }

    bool fixedTables() {
        unsigned char lengths[kLiteralSymbols];
        std::memset(lengths, 8, 144);
        std::memset(lengths + 144, 9, 112);
        std::memset(lengths + 256, 7, 24);
        std::memset(lengths + 280, 8, 8);
        buildTable(lengths, kLiteralSymbols, CodeSet::Literals, literals, kLiteralCapacity, kLiteralBits);
        std::memset(lengths, 5, kDistanceSymbols);
        buildTable(lengths, kDistanceSymbols, CodeSet::Distances, distances, kDistanceCapacity, kDistanceBits);
        return true;
    }

    bool dynamicTables() {
        if (!refill()) {
            return false;
        }
        const unsigned literalCodes = takeValue(5) + 257;
        const unsigned distanceCodes = takeValue(5) + 1;
        const unsigned codeLengthCodes = takeValue(4) + 4;
        if (literalCodes > kMaxLiteralCodes || distanceCodes > kMaxDistanceCodes) {
            return false;
        }
        unsigned char lengths[kLiteralSymbols + kDistanceSymbols] = {};
        for (unsigned i = 0; i < codeLengthCodes; ++i) {
            if (!refill()) {
                return false;
            }
            lengths[kCodeLengthOrder[i]] = static_cast<unsigned char>(takeValue(3));
        }
        Entry codeLengths[kCodeLengthCapacity];
        if (!buildTable(lengths, kCodeLengthSymbols, CodeSet::CodeLengths, codeLengths, kCodeLengthCapacity,
                        kCodeLengthBits)) {
            return false;
        }
        const unsigned total = literalCodes + distanceCodes;
        std::memset(lengths, 0, sizeof lengths);
        for (unsigned i = 0; i < total;) {
            if (!refill()) {
                return false;
            }
            const Entry entry = codeLengths[bits & ((1u << kCodeLengthBits) - 1)];
            if (kindOf(entry) == Invalid) {
                return false;
            }
            take(codeBits(entry));
            const unsigned symbol = valueOf(entry);
            if (symbol < 16) {
                lengths[i++] = static_cast<unsigned char>(symbol);
                continue;
            }
            unsigned repeat;
            unsigned char value = 0;
            if (symbol == 16) {
                if (i == 0) {
                    return false;
                }
                value = lengths[i - 1];
                repeat = 3 + takeValue(2);
            } else if (symbol == 17) {
                repeat = 3 + takeValue(3);
            } else {
                repeat = 11 + takeValue(7);
            }
            if (repeat > total - i) {
                return false;
            }
            std::memset(lengths + i, value, repeat);
            i += repeat;
        }
        // A block that cannot end is refused before it starts.
        if (lengths[kEndOfBlock] == 0) {
            return false;
        }
        return buildTable(lengths, literalCodes, CodeSet::Literals, literals, kLiteralCapacity, kLiteralBits) &&
               buildTable(lengths + literalCodes, distanceCodes, CodeSet::Distances, distances, kDistanceCapacity,
                          kDistanceBits);
    }

    // Literals and matches up to the end of the block. A refill leaves at
    // least 56 bits: enough for three literals (15 bits each at most), or
    // for the longest match (15 + 5 bits of length, 15 + 13 of distance).
    //
    // The bit buffer and both ends are kept in locals here: a byte written
    // through out might be any member as far as the compiler knows, which
    // would send them to memory after every byte.
    HOT_LOOP Step codedBlock() {
        constexpr std::uint64_t literalMask = (1u << kLiteralBits) - 1;
        constexpr std::uint64_t distanceMask = (1u << kDistanceBits) - 1;
        std::uint64_t bits = this->bits;
        unsigned count = this->count;
        const unsigned char* in = this->in;
        const unsigned char* inEnd = this->inEnd;
        unsigned char* out = this->out;
        unsigned char* outLimit = this->outLimit;
        const unsigned char* windowStart = this->windowStart;
        const auto keep = [&] {
            this->bits = bits;
            this->count = count;
            this->in = in;
            this->out = out;
        };
        const auto takeBack = [&] {
            bits = this->bits;
            count = this->count;
            in = this->in;
            inEnd = this->inEnd;
            out = this->out;
            outLimit = this->outLimit;
            windowStart = this->windowStart;
        };
        const auto refill = [&] {
            if (inEnd - in >= 8) {
                refillFromEight(bits, count, in);
                return true;
            }
            keep();
            const bool refilled = refillSlowly();
            takeBack();
            return refilled;
        };
        const auto take = [&](unsigned n) {
            bits >>= n;
            count -= n;
        };
        // A match looks the next symbol up before its copy, so that the
        // look-up does not wait for the copy.
        Entry entry = 0;
        bool lookedUp = false;
        for (;;) {
            if (out > outLimit) {
                keep();
                const bool flushed = flush();
                takeBack();
                if (!flushed) {
                    return Step::Stopped;
                }
            }
            if (!lookedUp) {
                if (!refill()) {
                    return Step::Damaged;
                }
                entry = literals[bits & literalMask];
            }
            lookedUp = false;
            if (isLiteral(entry)) {
                take(codeBits(entry));
                *out++ = static_cast<unsigned char>(entry >> 16);
                entry = literals[bits & literalMask];
                if (isLiteral(entry)) {
                    take(codeBits(entry));
                    *out++ = static_cast<unsigned char>(entry >> 16);
                    entry = literals[bits & literalMask];
                    if (isLiteral(entry)) {
                        take(codeBits(entry));
                        *out++ = static_cast<unsigned char>(entry >> 16);
                        continue;
                    }
                }
                // A match may follow: the bits left may not hold it whole.
                if (!refill()) {
                    return Step::Damaged;
                }
            }
            if (kindOf(entry) != Base) {
                if (kindOf(entry) == Subtable) {
                    take(kLiteralBits);
                    entry = literals[valueOf(entry) + lowBits(bits, extraBits(entry))];
                }
                if (isLiteral(entry)) {
                    take(codeBits(entry));
                    *out++ = static_cast<unsigned char>(entry >> 16);
                    continue;
                }
                if (kindOf(entry) != Base) {
                    if (kindOf(entry) != EndOfBlock) {
                        return Step::Damaged;
                    }
                    take(codeBits(entry));
                    keep();
                    return Step::Done;
                }
            }
            std::uint64_t code = bits;
            take(codeBits(entry));
            const unsigned length =
                valueOf(entry) + static_cast<unsigned>(lowBits(code, codeBits(entry)) >> ownCodeBits(entry));

            entry = distances[bits & distanceMask];
            if (kindOf(entry) != Base) {
                if (kindOf(entry) != Subtable) {
                    return Step::Damaged;
                }
                take(kDistanceBits);
                entry = distances[valueOf(entry) + lowBits(bits, extraBits(entry))];
                if (kindOf(entry) != Base) {
                    return Step::Damaged;
                }
            }
            code = bits;
            take(codeBits(entry));
            const std::size_t distance =
                valueOf(entry) + static_cast<std::size_t>(lowBits(code, codeBits(entry)) >> ownCodeBits(entry));
            if (distance > static_cast<std::size_t>(out - windowStart)) {
                return Step::Damaged;
            }
            if (!refill()) {
                return Step::Damaged;
            }
            entry = literals[bits & literalMask];
            lookedUp = true;
            out = copyMatch(out, distance, length);
        }
    }

    static unsigned char* copyMatch(unsigned char* out, std::size_t distance, unsigned length) {
        unsigned char* to = out;
        const unsigned char* from = out - distance;
        unsigned char* const end = out + length;
        if (distance >= 8) {
            do {
                std::memcpy(to, from, 8);
                to += 8;
                from += 8;
            } while (to < end);
        } else if (distance == 1) {
            std::memset(to, *from, length);
        } else {
            do {
                *to++ = *from++;
            } while (to < end);
        }
        return end;
    }
};

} // namespace

InflateOutcome inflateRaw(InflateSource& source, unsigned char* input, std::size_t inputSize, InflateTarget& target,
                          std::size_t bufferSize) {
    if (inputSize < kInflateMinimumInput || bufferSize < kInflateHistory + kInflateMinimumOutput) {
        return InflateOutcome::Stopped;
    }
    Decoder decoder(source, input, inputSize, target, bufferSize);
    return decoder.run();
}
