/*
 * Decodes a raw LZMA stream into a caller's buffer of known size. That buffer also serves as the
 * dictionary that matches copy from. lzmaDecode reads the properties byte, then drives
 * RangeDecoder bit by bit through the shared models and state machine from LzmaModel.h: a literal,
 * a new match, or one of four repeated distances. decodeLength and decodeDistance turn the coded
 * bits into numbers. Every distance and length is checked against the bytes already written before
 * any copy.
 */
#include "base/archive/LzmaDecoder.h"

#include "base/archive/LzmaModel.h"

#include <cstdint>

using namespace lzma;

namespace {

// Keeps range and code, where code is the input's value inside the current range. Each bit narrows
// the range, and a byte is read in whenever the range drops below kTopValue. failed stays set once
// the start is bad or the input runs out.
class RangeDecoder {
public:
    RangeDecoder(const unsigned char* in, std::size_t size) : next(in), end(in + size) {
        // The encoder's first byte is always 0.
        if (size < 5 || in[0] != 0) {
            failed = true;
            return;
        }
        for (int i = 1; i < 5; ++i) {
            code = code << 8 | in[i];
        }
        next += 5;
        // A code at or above the range cannot come from an encoder.
        failed = code == 0xFFFFFFFF;
    }

    bool damaged() const { return failed; }

    // The model is the chance of a 0 in eleven bits and splits the range at bound. With model
    // 1024, bound is about half the range; a 0 keeps that lower part and raises the model to 1024
    // + (2048 - 1024) / 32 = 1056, while a 1 lowers it to 1024 - 32 = 992.
    unsigned bit(std::uint16_t& model) {
        const std::uint32_t bound = (range >> kModelBits) * model;
        unsigned result;
        if (code < bound) {
            range = bound;
            model = static_cast<std::uint16_t>(model + ((kModelOne - model) >> kMoveBits));
            result = 0;
        } else {
            range -= bound;
            code -= bound;
            model = static_cast<std::uint16_t>(model - (model >> kMoveBits));
            result = 1;
        }
        normalize();
        return result;
    }

    // Each bit halves the range with no model. The mask, all ones when one is 1 and zero
    // otherwise, subtracts the half from code without a branch.
    std::uint32_t directBits(unsigned count) {
        std::uint32_t result = 0;
        while (count-- > 0) {
            range >>= 1;
            const std::uint32_t one = code >= range ? 1 : 0;
            code -= range & (0u - one);
            result = result << 1 | one;
            normalize();
        }
        return result;
    }

    // The symbol of a tree of `bits` levels, its highest bit first.
    unsigned tree(std::uint16_t* models, unsigned bits) {
        // node starts at 1, and each bit moves it to child 2 * node + bit, so after `bits` levels
        // it lies in [2^bits, 2^(bits+1)). For 3 bits 1, 0, 1 the node ends at 13, and the symbol
        // is 13 - 8 = 5.
        unsigned node = 1;
        for (unsigned i = 0; i < bits; ++i) {
            node = node << 1 | bit(models[node]);
        }
        return node - (1u << bits);
    }

    // The same with its lowest bit first.
    unsigned reverseTree(std::uint16_t* models, unsigned bits) {
        // The nodes are walked as in tree, but bit i lands at position i of the symbol. For 3 bits
        // 1, 0, 1 the symbol is 1 + 0 + 4 = 5.
        unsigned node = 1, symbol = 0;
        for (unsigned i = 0; i < bits; ++i) {
            const unsigned b = bit(models[node]);
            node = node << 1 | b;
            symbol |= b << i;
        }
        return symbol;
    }

private:
    void normalize() {
        if (range < kTopValue) {
            if (next == end) {
                // Out of input: what follows decodes as zeros, and the stream
                // counts as damaged.
                failed = true;
                range <<= 8;
                code <<= 8;
                return;
            }
            range <<= 8;
            code = code << 8 | *next++;
        }
    }

    const unsigned char* next;
    const unsigned char* end;
    std::uint32_t range = 0xFFFFFFFF;
    std::uint32_t code = 0;
    bool failed = false;
};

// Lengths 2 to 9 use a low tree per position state, 10 to 17 a mid tree, and 18 to 273 the shared
// eight-bit high tree. For example, choice 1, choice2 1 and tree value 2 give 2 + 8 + 8 + 2 = 20.
unsigned decodeLength(RangeDecoder& decoder, LengthModels& models, unsigned positionState) {
    if (decoder.bit(models.choice) == 0) {
        return kMinMatch + decoder.tree(models.low[positionState], 3);
    }
    if (decoder.bit(models.choice2) == 0) {
        return kMinMatch + kLowLengths + decoder.tree(models.mid[positionState], 3);
    }
    return kMinMatch + kLowLengths + kMidLengths + decoder.tree(models.high, kHighLengthBits);
}

// The distance less one, as it is coded.
std::uint32_t decodeDistance(RangeDecoder& decoder, Models& models, unsigned length) {
    // The slot picks the model set by length, so lengths 2, 3, 4 and 5 or more each have their
    // own. Slots 0 to 3 are the distance itself.
    const unsigned slot = decoder.tree(models.slot[lengthState(length)], kSlotBits);
    if (slot < kStartModelSlot) {
        return slot;
    }
    // For slot 4 or above, the top two bits of the distance are 1 and the slot's low bit, followed
    // by footerBits more bits. Slot 5 gives footerBits 1 and a base of 3 << 1 = 6, so the distance
    // is 6 or 7.
    const unsigned footerBits = (slot >> 1) - 1;
    std::uint32_t distance = (2 | (slot & 1)) << footerBits;
    if (slot < kEndModelSlot) {
        return distance + decoder.reverseTree(models.distance + distance - slot, footerBits);
    }
    // Slots 14 and up send all but the low four footer bits as direct bits. The last four go
    // through the shared align tree.
    distance += decoder.directBits(footerBits - kAlignBits) << kAlignBits;
    return distance + decoder.reverseTree(models.align, kAlignBits);
}

} // namespace

bool lzmaDecode(const unsigned char* in, std::size_t inSize, unsigned char* out, std::size_t outSize) {
    // The properties byte is lc + 9 * lp + 45 * pb, so it must be below 225. For example, 93 gives
    // lc 3, lp 0 and pb 2. lc + lp above kMaxContextBits would index literal models past
    // models.literal.
    if (inSize < 1 || in[0] >= 9 * 5 * 5) {
        return false;
    }
    const unsigned lc = in[0] % 9;
    const unsigned lp = in[0] / 9 % 5;
    const unsigned pb = in[0] / 45;
    if (lc + lp > kMaxContextBits) {
        return false;
    }
    RangeDecoder decoder(in + 1, inSize - 1);
    Models models;
    resetModels(models);
    const std::size_t positionMask = (std::size_t{1} << pb) - 1;

    std::uint32_t rep0 = 0, rep1 = 0, rep2 = 0, rep3 = 0;
    unsigned state = 0;
    std::size_t position = 0;
    // The loop checks damaged() only here. Writes made in the iteration where the input ran out
    // stay inside out because of the checks below.
    while (position < outSize && !decoder.damaged()) {
        const unsigned positionState = static_cast<unsigned>(position & positionMask);
        if (decoder.bit(models.isMatch[state][positionState]) == 0) {
            // At position 0 the previous byte is taken as 0.
            const unsigned previous = position > 0 ? out[position - 1] : 0;
            std::uint16_t* literal = models.literal + literalBase(position, previous, lc, lp);
            unsigned symbol = 1;
            // After a match or rep, rep0 was checked against position, so the byte at that
            // distance exists. The literal is then coded against it with the upper 0x200 models,
            // split by that byte's bit.
            if (state >= kFirstStateAfterMatch) {
                // Bits as the byte at rep0's distance has them, while they agree.
                unsigned matchByte = out[position - rep0 - 1];
                do {
                    const unsigned matchBit = (matchByte >> 7) & 1;
                    matchByte <<= 1;
                    const unsigned b = decoder.bit(literal[0x100 + (matchBit << 8) + symbol]);
                    symbol = symbol << 1 | b;
                    // Once a bit differs from the match byte, the rest of the byte uses the plain
                    // models at literal[symbol].
                    if (b != matchBit) {
                        break;
                    }
                } while (symbol < 0x100);
            }
            while (symbol < 0x100) {
                symbol = symbol << 1 | decoder.bit(literal[symbol]);
            }
            out[position++] = static_cast<unsigned char>(symbol);
            state = stateAfterLiteral(state);
            continue;
        }

        unsigned length;
        if (decoder.bit(models.isRep[state]) == 0) {
            length = decodeLength(decoder, models.length, positionState);
            rep3 = rep2;
            rep2 = rep1;
            rep1 = rep0;
            rep0 = decodeDistance(decoder, models, length);
            state = stateAfterMatch(state);
        } else {
            // A rep needs an earlier byte to refer to.
            if (position == 0) {
                return false;
            }
            if (decoder.bit(models.isRepG0[state]) == 0) {
                // A short rep copies one byte from rep0.
                if (decoder.bit(models.isRep0Long[state][positionState]) == 0) {
                    if (rep0 >= position) {
                        return false;
                    }
                    out[position] = out[position - rep0 - 1];
                    ++position;
                    state = stateAfterShortRep(state);
                    continue;
                }
            } else {
                std::uint32_t distance;
                if (decoder.bit(models.isRepG1[state]) == 0) {
                    distance = rep1;
                } else {
                    if (decoder.bit(models.isRepG2[state]) == 0) {
                        distance = rep2;
                    } else {
                        distance = rep3;
                        rep3 = rep2;
                    }
                    rep2 = rep1;
                }
                rep1 = rep0;
                rep0 = distance;
            }
            length = decodeLength(decoder, models.repLength, positionState);
            state = stateAfterRep(state);
        }
        // Also the end mark (a distance of all ones) that other encoders
        // write: the size is known here, and no mark may come before its end.
        if (rep0 >= position || length > outSize - position) {
            return false;
        }
        // The copy goes byte by byte and forward, so overlapping copies such as rep0 0, which
        // repeats the last byte, read bytes written in this same loop.
        const std::size_t from = position - rep0 - 1;
        for (unsigned i = 0; i < length; ++i) {
            out[position + i] = out[from + i];
        }
        position += length;
    }
    // The result is true only when exactly outSize bytes were decoded and the input lasted. Input
    // left over is not checked.
    return position == outSize && !decoder.damaged();
}
