/*
 * Scales pixel lengths between screen resolutions and places pictures in frames. Every length goes
 * through scaleBetweenDpi. It replaces a failed resolution with the design one, multiplies in 64
 * bits, divides with rounding and holds the result to the int range through saturated. coverFrame
 * and pictureForSize also multiply in 64 bits, so that a width times a height cannot overflow.
 */
#include "base/display/DpiScaling.h"

#include <cstdint>
#include <limits>

namespace {

int saturated(std::int64_t value) {
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// numerator / denominator to the nearest integer, halves away from zero;
// the denominator is positive.
std::int64_t roundedQuotient(std::int64_t numerator, std::int64_t denominator) {
    // Adding half the denominator before the truncating division rounds halves away from zero, and
    // the negative branch mirrors it: 5 × 144 = 720, and (720 + 48) / 96 = 8, while −720 gives −8.
    const std::int64_t half = denominator / 2;
    return numerator >= 0 ? (numerator + half) / denominator : -((-numerator + half) / denominator);
}

} // namespace

int usableDpi(int dpi) {
    return dpi > 0 ? dpi : kDesignDpi;
}

int scaleBetweenDpi(int length, int fromDpi, int toDpi) {
    return saturated(roundedQuotient(static_cast<std::int64_t>(length) * usableDpi(toDpi),
                                     static_cast<std::int64_t>(usableDpi(fromDpi))));
}

int scaleForDpi(int length, int dpi) {
    return scaleBetweenDpi(length, kDesignDpi, dpi);
}

int scaledFontHeight(int heightAt96, int dpi) {
    const int scaled = scaleForDpi(heightAt96, dpi);
    // Height 1 at 40 DPI rounds to 0 ((40 + 48) / 96), so it is held at 1.
    if (scaled == 0 && heightAt96 != 0)
        return heightAt96 > 0 ? 1 : -1;
    return scaled;
}

PixelSize scaleSizeForDpi(PixelSize size, int dpi) {
    return {scaleForDpi(size.width, dpi), scaleForDpi(size.height, dpi)};
}

PixelRect scaleRectBetweenDpi(PixelRect rect, int fromDpi, int toDpi) {
    return {scaleBetweenDpi(rect.left, fromDpi, toDpi), scaleBetweenDpi(rect.top, fromDpi, toDpi),
            scaleBetweenDpi(rect.right, fromDpi, toDpi), scaleBetweenDpi(rect.bottom, fromDpi, toDpi)};
}

PixelRect coverFrame(PixelSize picture, PixelSize frame) {
    if (picture.width <= 0 || picture.height <= 0 || frame.width <= 0 || frame.height <= 0)
        return {0, 0, 0, 0};
    // The picture is as wide as the frame when the frame is the wider of the
    // two in proportion (frame.w / pic.w >= frame.h / pic.h), else as high;
    // the other side grows with it, rounded up so that no row is left bare.
    const std::int64_t wideFrame = static_cast<std::int64_t>(frame.width) * picture.height;
    // Cross products compare the proportions without dividing. Picture 100×50, frame 300×100:
    // 15000 ≥ 10000, so width 300 and height ⌈15000 / 100⌉ = 150, giving {0, −25, 300, 125}.
    const std::int64_t highFrame = static_cast<std::int64_t>(frame.height) * picture.width;
    std::int64_t width = frame.width;
    std::int64_t height = frame.height;
    if (wideFrame >= highFrame)
        height = (wideFrame + picture.width - 1) / picture.width;
    else
        width = (highFrame + picture.height - 1) / picture.height;
    // Negative offsets mean the picture sticks out; division truncates toward zero, so with an odd
    // overhang the extra pixel sticks out at the bottom or right.
    const std::int64_t left = (frame.width - width) / 2;
    const std::int64_t top = (frame.height - height) / 2;
    return {saturated(left), saturated(top), saturated(left + width), saturated(top + height)};
}

std::size_t pictureForSize(const std::vector<PixelSize>& drawings, PixelSize target) {
    auto area = [](const PixelSize& size) { return static_cast<std::int64_t>(size.width) * size.height; };
    std::size_t chosen = 0;
    bool covering = false;
    for (std::size_t i = 0; i < drawings.size(); ++i) {
        if (drawings[i].width >= target.width && drawings[i].height >= target.height) {
            // The first covering drawing replaces any earlier choice; after that only a smaller
            // covering one does, and ties keep the earlier.
            if (!covering || area(drawings[i]) < area(drawings[chosen])) {
                chosen = i;
                covering = true;
            }
        } else if (!covering && area(drawings[i]) > area(drawings[chosen])) {
            chosen = i;
        }
    }
    return chosen;
}
