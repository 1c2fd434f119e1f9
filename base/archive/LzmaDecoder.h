#pragma once

#include <cstddef>

// LZMA, the Lempel-Ziv coder with a range coder over adaptive bit models
// (literal context bits lc, literal position bits lp, position bits pb). The
// stream here is raw: one byte of properties, lc + 9 * lp + 45 * pb, then the
// range coder's bytes; no end mark, because the decoded size is always known.
//
// Written without the C++ library, exceptions or allocation, so that a
// program without a C runtime can decode with it: the whole output is the
// dictionary, and the models (at most kLzmaMaxContextBits of lc + lp) live on
// the stack.

constexpr unsigned kLzmaMaxContextBits = 4;

// Decodes the stream into exactly outSize bytes. False when the stream is
// damaged: properties out of range, a distance before the output's start, or
// input that ends before the output is whole. A damaged stream never writes
// outside out.
bool lzmaDecode(const unsigned char* in, std::size_t inSize, unsigned char* out, std::size_t outSize);
