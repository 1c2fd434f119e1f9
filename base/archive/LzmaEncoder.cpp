/*
 * Compresses bytes into the raw LZMA stream lzmaDecode reads. lzmaEncode writes the properties
 * byte and then runs Encoder, which walks the input once. At each place Encoder weighs the longest
 * rep match, the longest new match from MatchFinder's hash chains and a one-byte lookahead, then
 * codes a literal, match or rep through RangeEncoder into the same string. The models, state and
 * four reps change exactly as the decoder's do, so both sides stay in step. Every place must be
 * entered into MatchFinder before it is searched; run's enterUpTo keeps that order. flush must
 * come last.
 */
#include "base/archive/LzmaEncoder.h"

#include "base/archive/LzmaModel.h"

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace lzma;

namespace {

// These give the properties byte 3 + 0 + 90 = 93, which is what lzmaEncode writes first.
constexpr unsigned kLc = 3, kLp = 0, kPb = 2;
// There are 2^18 hash heads, one per value of the three-byte hash.
constexpr unsigned kHashBits = 18;
// How many earlier places of the same hash are tried, and the length at
// which a match is taken without looking further.
constexpr unsigned kChainDepth = 48;
constexpr unsigned kNiceLength = 96;

// This mirrors RangeDecoder. low is the start of the range, kept in 64 bits so that a carry out of
// bit 31 can be seen and added to bytes already held back.
class RangeEncoder {
public:
    explicit RangeEncoder(std::string& out) : out(out) {}

    // This is the same split and model update as the decoder's bit. A 1 moves low up past the 0
    // part.
    void bit(std::uint16_t& model, unsigned value) {
        const std::uint32_t bound = (range >> kModelBits) * model;
        if (value == 0) {
            range = bound;
            model = static_cast<std::uint16_t>(model + ((kModelOne - model) >> kMoveBits));
        } else {
            low += bound;
            range -= bound;
            model = static_cast<std::uint16_t>(model - (model >> kMoveBits));
        }
        normalize();
    }

    // The bits are sent highest first, each halving the range.
    void directBits(std::uint32_t value, unsigned count) {
        while (count-- > 0) {
            range >>= 1;
            if ((value >> count) & 1) {
                low += range;
            }
            normalize();
        }
    }

    void tree(std::uint16_t* models, unsigned bits, unsigned symbol) {
        unsigned node = 1;
        while (bits-- > 0) {
            const unsigned b = (symbol >> bits) & 1;
            bit(models[node], b);
            node = node << 1 | b;
        }
    }

    void reverseTree(std::uint16_t* models, unsigned bits, unsigned symbol) {
        unsigned node = 1;
        for (unsigned i = 0; i < bits; ++i) {
            const unsigned b = symbol & 1;
            bit(models[node], b);
            node = node << 1 | b;
            symbol >>= 1;
        }
    }

    // Five shifts push out the held byte and the four bytes of low. They match the five bytes
    // RangeDecoder reads at its start.
    void flush() {
        for (int i = 0; i < 5; ++i) {
            shiftLow();
        }
    }

private:
    void normalize() {
        while (range < kTopValue) {
            range <<= 8;
            shiftLow();
        }
    }

    // The top byte of low waits while it may still carry into the bytes
    // before it.
    void shiftLow() {
        // A byte is written once low's top byte is below 0xFF or a carry has come. Then the held
        // byte gets the carry, and each held 0xFF becomes 0xFF + carry, which wraps to 0 on a
        // carry. A top byte of 0xFF without a carry is held back as one more pending byte. Before
        // the first shift low stays below 2^32, so the first byte written is the initial cache 0,
        // the byte RangeDecoder demands.
        if (static_cast<std::uint32_t>(low) < 0xFF000000u || (low >> 32) != 0) {
            const unsigned carry = static_cast<unsigned>(low >> 32);
            unsigned char pending = cache;
            do {
                out += static_cast<char>(static_cast<unsigned char>(pending + carry));
                pending = 0xFF;
            } while (--cacheSize != 0);
            cache = static_cast<unsigned char>(low >> 24);
        }
        ++cacheSize;
        low = (low & 0x00FFFFFFu) << 8;
    }

    std::string& out;
    std::uint64_t low = 0;
    std::uint32_t range = 0xFFFFFFFF;
    unsigned char cache = 0;
    // This counts the held byte plus the 0xFF bytes still waiting behind it.
    std::uint64_t cacheSize = 1;
};

// For 4 and up, the slot is twice the highest set bit's index plus the bit below it. For 5 (101b)
// the top is bit 2 and the next bit is 0, giving slot 4; for 6 (110b) it gives slot 5. This is the
// inverse of decodeDistance.
unsigned slotOf(std::uint32_t distance) {
    if (distance < kStartModelSlot) {
        return distance;
    }
    unsigned top = 31;
    while ((distance >> top) == 0) {
        --top;
    }
    return 2 * top + ((distance >> (top - 1)) & 1);
}

// Earlier places whose next three bytes hash alike, newest first.
class MatchFinder {
public:
    // chain is a ring with one slot per place in the window, or per input byte if fewer. A slot is
    // overwritten once its place falls more than the window behind.
    MatchFinder(const unsigned char* data, std::size_t size)
        : data(data), size(size), heads(std::size_t{1} << kHashBits, kNone),
          chain(std::min<std::size_t>(size, kLzmaWindow), kNone) {}

    // Enters the place; every place is entered once, in order.
    void insert(std::size_t position) {
        // The last two places have no three bytes to hash and are not entered.
        if (position + 3 > size) {
            return;
        }
        const std::uint32_t h = hash(position);
        // The slot of a place keeps the previous head of its hash, which links places of one hash
        // from newest to oldest.
        chain[position % chain.size()] = heads[h];
        heads[h] = static_cast<std::uint32_t>(position);
    }

    // The longest match before the place (entered already), at least three
    // bytes; its distance less one. Length 0 when there is none.
    unsigned longest(std::size_t position, std::uint32_t& distance) const {
        const std::size_t available = std::min<std::size_t>(size - position, kMaxMatch);
        if (available < 3) {
            return 0;
        }
        unsigned best = 0;
        // position was entered last, so its own chain slot already leads to the next older place.
        std::uint32_t candidate = chain[position % chain.size()];
        for (unsigned depth = 0; depth < kChainDepth && candidate != kNone; ++depth) {
            const std::size_t back = position - candidate;
            // A distance beyond the ring means the slot may since have been reused by a newer
            // place, so the chain ends there.
            if (back > chain.size() - 1 || back == 0) {
                break;
            }
            // A candidate can only beat best if it agrees at index best, so others skip the full
            // compare. Places that only share the hash fail the compare.
            if (data[candidate + best] == data[position + best]) {
                unsigned length = 0;
                while (length < available && data[candidate + length] == data[position + length]) {
                    ++length;
                }
                if (length > best) {
                    best = length;
                    distance = static_cast<std::uint32_t>(back - 1);
                    if (length >= kNiceLength || length == available) {
                        break;
                    }
                }
            }
            candidate = chain[candidate % chain.size()];
        }
        // Three bytes far back cost more than three literals.
        if (best == 3 && distance >= (1u << 14)) {
            return 0;
        }
        return best;
    }

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;
    std::uint32_t hash(std::size_t position) const {
        // The next three bytes are packed into 24 bits, multiplied, and the top kHashBits bits are
        // kept.
        const std::uint32_t v = data[position] | data[position + 1] << 8 | data[position + 2] << 16;
        return (v * 2654435761u) >> (32 - kHashBits);
    }

    const unsigned char* data;
    std::size_t size;
    std::vector<std::uint32_t> heads;
    std::vector<std::uint32_t> chain;
};

class Encoder {
public:
    Encoder(const unsigned char* data, std::size_t size, std::string& out)
        : data(data), size(size), coder(out), finder(data, size) {
        resetModels(models);
    }

    // Each place is coded by one of three choices: a rep, a new match, or a literal.
    void run() {
        std::size_t entered = 0;
        // entered only grows, so each place is inserted once and in order, even when lookahead
        // entered it early.
        auto enterUpTo = [&](std::size_t end) {
            for (; entered < end && entered < size; ++entered) {
                finder.insert(entered);
            }
        };
        while (position < size) {
            enterUpTo(position + 1);
            unsigned repIndex = 0;
            const unsigned repLength = longestRep(position, repIndex);
            std::uint32_t distance = 0;
            const unsigned mainLength = finder.longest(position, distance);

            // A rep is taken unless the new match is longer by enough to pay for its distance. For
            // example, a rep of 10 against a match of 12 at distance 1000 passes the 512 test, so
            // the rep is used.
            if (repLength >= kNiceLength ||
                (repLength >= kMinMatch &&
                 (repLength + 1 >= mainLength || (repLength + 2 >= mainLength && distance >= (1u << 9)) ||
                  (repLength + 3 >= mainLength && distance >= (1u << 15))))) {
                encodeRep(repIndex, repLength);
                continue;
            }
            if (mainLength < 3) {
                encodeLiteral();
                continue;
            }
            // Lookahead is skipped for long matches and at the last byte.
            if (mainLength < kNiceLength && position + 1 < size) {
                // A longer or nearer match one byte on is worth a literal now.
                enterUpTo(position + 2);
                std::uint32_t nextDistance = 0;
                const unsigned nextLength = finder.longest(position + 1, nextDistance);
                // farther is true when one distance is over 128 times the other, as for 2000
                // against 10 (2000 >> 7 = 15 > 10). The next match wins when it is as long and
                // nearer, or longer by one and not far farther, or longer by more than one. It
                // also wins when it is at most one shorter and the current match lies that much
                // farther.
                if (nextLength >= 3 &&
                    ((nextLength >= mainLength && nextDistance < distance) ||
                     (nextLength == mainLength + 1 && !farther(distance, nextDistance)) ||
                     nextLength > mainLength + 1 ||
                     (nextLength + 1 >= mainLength && mainLength >= 3 && farther(nextDistance, distance)))) {
                    encodeLiteral();
                    continue;
                }
                unsigned nextRepIndex = 0;
                // mainLength is at least 3 here, so mainLength - 1 does not wrap.
                if (longestRep(position + 1, nextRepIndex) >= std::max(mainLength - 1, kMinMatch)) {
                    encodeLiteral();
                    continue;
                }
            }
            encodeMatch(distance, mainLength);
        }
        coder.flush();
    }

private:
    // Whether `big` lies so much farther back than `small` that the shorter
    // match at `small` is the cheaper.
    static bool farther(std::uint32_t small, std::uint32_t big) { return (big >> 7) > small; }

    // A distance reaching before the first byte gives length 0. The initial reps of 0 mean the
    // previous byte.
    unsigned matchLength(std::size_t at, std::uint32_t distance) const {
        if (distance >= at) {
            return 0;
        }
        const std::size_t available = std::min<std::size_t>(size - at, kMaxMatch);
        const unsigned char* from = data + at - distance - 1;
        unsigned length = 0;
        while (length < available && from[length] == data[at + length]) {
            ++length;
        }
        return length;
    }

    // The strict comparison keeps the lowest index on ties, since that index costs the fewest
    // bits. Lengths under kMinMatch count as none.
    unsigned longestRep(std::size_t at, unsigned& index) const {
        unsigned best = 0;
        for (unsigned i = 0; i < 4; ++i) {
            const unsigned length = matchLength(at, reps[i]);
            if (length > best) {
                best = length;
                index = i;
            }
        }
        return best >= kMinMatch ? best : 0;
    }

    unsigned positionState() const { return static_cast<unsigned>(position & ((1u << kPb) - 1)); }

    void encodeLiteral() {
        coder.bit(models.isMatch[state][positionState()], 0);
        const unsigned previous = position > 0 ? data[position - 1] : 0;
        std::uint16_t* literal = models.literal + literalBase(position, previous, kLc, kLp);
        const unsigned byte = data[position];
        unsigned symbol = 1;
        int bit = 7;
        // After a match or rep, reps[0] lies within the data, as in the decoder. The byte at that
        // distance steers the models until a bit differs.
        if (state >= kFirstStateAfterMatch) {
            const unsigned matchByte = data[position - reps[0] - 1];
            for (; bit >= 0; --bit) {
                const unsigned b = (byte >> bit) & 1;
                const unsigned matchBit = (matchByte >> bit) & 1;
                coder.bit(literal[0x100 + (matchBit << 8) + symbol], b);
                symbol = symbol << 1 | b;
                if (b != matchBit) {
                    // The break skips the loop's own decrement, so this moves to the next bit
                    // before the plain models take over.
                    --bit;
                    break;
                }
            }
        }
        for (; bit >= 0; --bit) {
            const unsigned b = (byte >> bit) & 1;
            coder.bit(literal[symbol], b);
            symbol = symbol << 1 | b;
        }
        state = stateAfterLiteral(state);
        ++position;
    }

    // The lengths here are as the decoder reads them. For example, length 20 becomes 18 and goes
    // to the high tree as 2.
    void encodeLength(LengthModels& lengths, unsigned length) {
        length -= kMinMatch;
        const unsigned positionBits = positionState();
        if (length < kLowLengths) {
            coder.bit(lengths.choice, 0);
            coder.tree(lengths.low[positionBits], 3, length);
        } else if (length < kLowLengths + kMidLengths) {
            coder.bit(lengths.choice, 1);
            coder.bit(lengths.choice2, 0);
            coder.tree(lengths.mid[positionBits], 3, length - kLowLengths);
        } else {
            coder.bit(lengths.choice, 1);
            coder.bit(lengths.choice2, 1);
            coder.tree(lengths.high, kHighLengthBits, length - kLowLengths - kMidLengths);
        }
    }

    void encodeMatch(std::uint32_t distance, unsigned length) {
        coder.bit(models.isMatch[state][positionState()], 1);
        coder.bit(models.isRep[state], 0);
        encodeLength(models.length, length);
        // The slot is coded with the same length state as in decodeDistance, and then the footer
        // bits below the slot's base.
        const unsigned slot = slotOf(distance);
        coder.tree(models.slot[lengthState(length)], kSlotBits, slot);
        if (slot >= kStartModelSlot) {
            const unsigned footerBits = (slot >> 1) - 1;
            const std::uint32_t base = (2 | (slot & 1)) << footerBits;
            const std::uint32_t reduced = distance - base;
            if (slot < kEndModelSlot) {
                // The offset base - slot makes the tree's node 1 land on this slot's own models,
                // as in the decoder.
                coder.reverseTree(models.distance + base - slot, footerBits, reduced);
            } else {
                coder.directBits(reduced >> kAlignBits, footerBits - kAlignBits);
                coder.reverseTree(models.align, kAlignBits, reduced & ((1u << kAlignBits) - 1));
            }
        }
        reps[3] = reps[2];
        reps[2] = reps[1];
        reps[1] = reps[0];
        reps[0] = distance;
        state = stateAfterMatch(state);
        position += length;
    }

    void encodeRep(unsigned index, unsigned length) {
        coder.bit(models.isMatch[state][positionState()], 1);
        coder.bit(models.isRep[state], 1);
        if (index == 0) {
            coder.bit(models.isRepG0[state], 0);
            // Index 0 is always sent as a long rep. This encoder never emits the one-byte short
            // rep.
            coder.bit(models.isRep0Long[state][positionState()], 1);
        } else {
            coder.bit(models.isRepG0[state], 1);
            if (index == 1) {
                coder.bit(models.isRepG1[state], 0);
            } else {
                coder.bit(models.isRepG1[state], 1);
                coder.bit(models.isRepG2[state], index == 3 ? 1 : 0);
            }
            const std::uint32_t distance = reps[index];
            // The used distance moves to the front and the ones before it shift back one. The
            // others keep their places.
            for (unsigned i = index; i > 0; --i) {
                reps[i] = reps[i - 1];
            }
            reps[0] = distance;
        }
        encodeLength(models.repLength, length);
        state = stateAfterRep(state);
        position += length;
    }

    const unsigned char* data;
    std::size_t size;
    RangeEncoder coder;
    MatchFinder finder;
    Models models;
    std::uint32_t reps[4] = {0, 0, 0, 0};
    unsigned state = 0;
    std::size_t position = 0;
};

} // namespace

std::string lzmaEncode(const unsigned char* data, std::size_t size) {
    // No size is stored, so the caller must keep the input size for lzmaDecode. The stream follows
    // this byte.
    std::string out(1, static_cast<char>(kLc + 9 * kLp + 45 * kPb));
    Encoder(data, size, out).run();
    return out;
}
