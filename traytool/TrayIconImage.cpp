#include "TrayIconImage.h"

namespace {

constexpr int kHeaderBytes = 40;
// Each pixel is the average of this many samples a side, so that the edges
// are smooth at every size.
constexpr int kSamples = 4;

struct Sample {
    int red, green, blue;
    bool opaque;
};

constexpr Sample kClear = {0, 0, 0, false};

// The design is 32 units a side. A point of it is given in units of
// 1/(2 * side) from the centre of its top-left pixel, where every sample of
// a side-by-side image falls on a whole number, so that no edge depends on
// the rounding of fractions. Lengths of the design are doubled below, which
// makes its half units whole too.
Sample designAt(int u, int v, int side) {
    auto doubled = [side](int twiceUnits) { return twiceUnits * side; };
    if (v >= doubled(47) && v < doubled(57) && u >= doubled(3) && u < doubled(59)) // the drive's tray
        return {120, 90, 90, true};
    const long long du = u - doubled(31), dv = v - doubled(27);
    const long long distance2 = du * du + dv * dv;
    auto within = [distance2, doubled](int radius) {
        const long long reach = doubled(2 * radius);
        return distance2 <= reach * reach;
    };
    if (within(3)) // the hole
        return kClear;
    if (within(5)) // the hub
        return {200, 200, 200, true};
    if (within(12)) // the disc, lighter to the right: 200 + 40 * x / 32
        return {200 + 5 * u / (8 * side), 220, 235, true};
    return kClear;
}

// numerator / denominator to the nearest integer, halves to the even one.
int roundedHalfEven(int numerator, int denominator) {
    const int quotient = numerator / denominator;
    const int twiceRest = 2 * (numerator % denominator);
    const bool up = twiceRest > denominator || (twiceRest == denominator && quotient % 2 == 1);
    return up ? quotient + 1 : quotient;
}

// The position of sample `sample` of pixel `pixel` on one axis, in the
// units of designAt: (pixel + (sample + 1/2) / kSamples) * 32 / side - 1/2
// design units.
int samplePosition(int pixel, int sample, int side) {
    static_assert(32 % kSamples == 0, "the samples' positions are whole");
    return 32 / kSamples * (2 * kSamples * pixel + 2 * sample + 1) - side;
}

unsigned char* putLittleEndian(unsigned char* out, unsigned value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        *out++ = static_cast<unsigned char>(value >> (8 * i));
    return out;
}

int colourBytes(int side) {
    return side * side * 4;
}

int maskBytes(int side) {
    return (side + 31) / 32 * 4 * side;
}

} // namespace

int trayIconImageBytes(int side) {
    return kHeaderBytes + colourBytes(side) + maskBytes(side);
}

void drawTrayIconImage(int side, unsigned char* image) {
    // BITMAPINFOHEADER: an icon's height counts the colour rows and the mask.
    unsigned char* out = putLittleEndian(image, kHeaderBytes, 4);
    out = putLittleEndian(out, static_cast<unsigned>(side), 4);
    out = putLittleEndian(out, static_cast<unsigned>(2 * side), 4);
    out = putLittleEndian(out, 1, 2);  // planes
    out = putLittleEndian(out, 32, 2); // bits a pixel
    out = putLittleEndian(out, 0, 4);  // uncompressed
    out = putLittleEndian(out, static_cast<unsigned>(colourBytes(side) + maskBytes(side)), 4);
    for (int i = 0; i < 4; ++i) // resolution and palette: none
        out = putLittleEndian(out, 0, 4);

    for (int y = side - 1; y >= 0; --y) {
        for (int x = 0; x < side; ++x) {
            int red = 0, green = 0, blue = 0, opaque = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Sample sample = designAt(samplePosition(x, sx, side), samplePosition(y, sy, side), side);
                    if (sample.opaque) {
                        red += sample.red;
                        green += sample.green;
                        blue += sample.blue;
                        ++opaque;
                    }
                }
            }
            if (opaque == 0) {
                out = putLittleEndian(out, 0, 4);
                continue;
            }
            *out++ = static_cast<unsigned char>(roundedHalfEven(blue, opaque));
            *out++ = static_cast<unsigned char>(roundedHalfEven(green, opaque));
            *out++ = static_cast<unsigned char>(roundedHalfEven(red, opaque));
            *out++ = static_cast<unsigned char>(roundedHalfEven(255 * opaque, kSamples * kSamples));
        }
    }
    // All opaque: the alpha decides.
    for (int i = 0; i < maskBytes(side); ++i)
        *out++ = 0;
}
