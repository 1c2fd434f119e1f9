#pragma once

#include <cstdint>

// What the LZMA decoder and encoder share: the bit models, every one a
// probability that the next bit is 0 in eleven bits, and the state machine
// of what was coded last.
namespace lzma {

constexpr unsigned kModelBits = 11;
constexpr std::uint16_t kModelOne = 1 << kModelBits;
constexpr std::uint16_t kModelHalf = kModelOne / 2;
constexpr unsigned kMoveBits = 5;
constexpr std::uint32_t kTopValue = 1u << 24;

constexpr unsigned kStates = 12;
// States below this one follow a literal.
constexpr unsigned kFirstStateAfterMatch = 7;
constexpr unsigned kMaxPositionBits = 4;
constexpr unsigned kMaxPositionStates = 1 << kMaxPositionBits;

constexpr unsigned kMinMatch = 2;
constexpr unsigned kLowLengths = 8;
constexpr unsigned kMidLengths = 8;
constexpr unsigned kHighLengthBits = 8;
constexpr unsigned kMaxMatch = kMinMatch + kLowLengths + kMidLengths + (1 << kHighLengthBits) - 1; // 273

constexpr unsigned kLengthStates = 4;
constexpr unsigned kSlotBits = 6;
constexpr unsigned kStartModelSlot = 4;
constexpr unsigned kEndModelSlot = 14;
constexpr unsigned kFullDistances = 1 << (kEndModelSlot / 2);
constexpr unsigned kAlignBits = 4;

constexpr unsigned kLiteralModels = 0x300;
constexpr unsigned kMaxContextBits = 4; // lc + lp

struct LengthModels {
    std::uint16_t choice;
    std::uint16_t choice2;
    std::uint16_t low[kMaxPositionStates][kLowLengths];
    std::uint16_t mid[kMaxPositionStates][kMidLengths];
    std::uint16_t high[1 << kHighLengthBits];
};

struct Models {
    std::uint16_t isMatch[kStates][kMaxPositionStates];
    std::uint16_t isRep[kStates];
    std::uint16_t isRepG0[kStates];
    std::uint16_t isRepG1[kStates];
    std::uint16_t isRepG2[kStates];
    std::uint16_t isRep0Long[kStates][kMaxPositionStates];
    std::uint16_t slot[kLengthStates][1 << kSlotBits];
    // Indexed from 1 at each slot's base, as the bit trees are.
    std::uint16_t distance[1 + kFullDistances - kEndModelSlot];
    std::uint16_t align[1 << kAlignBits];
    LengthModels length;
    LengthModels repLength;
    std::uint16_t literal[kLiteralModels << kMaxContextBits];
};

// Every model at one half: the start of every stream.
inline void resetModels(Models& models) {
    std::uint16_t* model = reinterpret_cast<std::uint16_t*>(&models);
    for (unsigned i = 0; i < sizeof models / sizeof *model; ++i) {
        model[i] = kModelHalf;
    }
}

inline unsigned stateAfterLiteral(unsigned state) {
    return state < 4 ? 0 : state < 10 ? state - 3 : state - 6;
}
inline unsigned stateAfterMatch(unsigned state) {
    return state < kFirstStateAfterMatch ? 7 : 10;
}
inline unsigned stateAfterRep(unsigned state) {
    return state < kFirstStateAfterMatch ? 8 : 11;
}
inline unsigned stateAfterShortRep(unsigned state) {
    return state < kFirstStateAfterMatch ? 9 : 11;
}

// The bit models of a literal: chosen by the position's low bits and the
// high bits of the byte before.
inline unsigned literalBase(std::uint64_t position, unsigned previousByte, unsigned lc, unsigned lp) {
    const unsigned positionBits = static_cast<unsigned>(position & ((1u << lp) - 1));
    return kLiteralModels * ((positionBits << lc) + (previousByte >> (8 - lc)));
}

inline unsigned lengthState(unsigned length) {
    return length - kMinMatch < kLengthStates - 1 ? length - kMinMatch : kLengthStates - 1;
}

} // namespace lzma
