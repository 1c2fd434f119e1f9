#pragma once

#include <cstdint>
#include <string>

// A font as a setup script describes it: Face,Height,Weight,Italic,Underline,StrikeOut.
struct FontDescription {
    std::string face = "Arial"; // at most kMaxFaceName characters
    std::int32_t height = -12;
    std::int32_t weight = 400;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;

    static constexpr std::string::size_type kMaxFaceName = 31;
};

// The description a text gives: the face up to the first comma (at most
// kMaxFaceName characters), then the numbers, each taken only when a comma
// follows it; a text without a comma is the default font.
FontDescription parseFontDescription(const std::string& text);
// How many fields of a description parseFontDescription takes, from the
// face on: a field counts only when a comma follows it, so a text without
// a comma gives none, and the sixth field counts once five commas are there.
int fontFieldsRead(const std::string& text);

// A parsed description made safe to hand to GDI: the height at most
// kMaxFontHeight pixels either way, keeping its sign (negative asks for the
// character height, positive for the cell height), and the weight within
// GDI's 0 to 1000. The face and the flags stay as they are.
constexpr std::int32_t kMaxFontHeight = 1000;
constexpr std::int32_t kMaxFontWeight = 1000;
FontDescription drawableFont(const FontDescription& font);
