/*
 * Holds the table of the window's controls, each with its parent box and twip rectangle, and the
 * helpers that scale lengths and font heights to a resolution, treating zero or less as 96 DPI.
 */
#include "TrayLayout.h"

#include <cstdint>

const TrayControl kTrayControls[] = {
    {kFrame1, "Frame1", ControlKind::GroupBox, 0, "Cd-Rom ", 0, 0, 2655, 3615},
    {kImage1, "Image1", ControlKind::Picture, kFrame1, "", 360, 0, 1920, 1920},
    {kCommand1, "Command1", ControlKind::PictureButton, 0, "&A\xE7", 120, 1800, 1215, 975},
    {kCommand2, "Command2", ControlKind::PictureButton, 0, "&Kapat", 1320, 1800, 1215, 975},
    {kCommand3, "Command3", ControlKind::PictureButton, 0, "&Hakk\xFDnda", 120, 2760, 1215, 735},
    {kCommand4, "Command4", ControlKind::PictureButton, 0, "\xC7\xFDk\xFD\xFE(Esc)", 1320, 2760, 1215, 735},
    {kFrame2, "Frame2", ControlKind::GroupBox, 0, "", 0, 3600, 2655, 375},
    {kLabel1, "Label1", ControlKind::Label, kFrame2, "Durum:", 120, 120, 495, 180},
    {kStatusLabel, "lbl", ControlKind::Label, kFrame2, " ", 820, 120, 1485, 195},
    {kFrame3, "Frame3", ControlKind::GroupBox, 0, "Hakk\xFDnda", 2760, 0, 2415, 3615},
    {kImage2, "Image2", ControlKind::Picture, kFrame3, "", 240, 360, 720, 720},
    {kLabel2, "Label2", ControlKind::Label, kFrame3,
     "Bu program \xFC"
     "cretsizdir.",
     1200, 480, 1020, 585},
    {kLabel3, "Label3", ControlKind::Label, kFrame3,
     "Yazan: Lintrel Soft. Yeni programlar\xFDm\xFDz i\xE7in web sitemize bak\xFDn.", 240, 1440, 2040, 975},
    {kCommand5, "Command5", ControlKind::PictureButton, kFrame3, "<<<<<<<<<", 120, 3240, 2175, 255},
    {kCommand6, "Command6", ControlKind::PictureButton, 0, "www.lintrel.example", 2880, 2760, 2175, 495},
    {kText1, "Text1", ControlKind::ReadOnlyEdit, 0, "lintrel@lintrel.example", 2760, 3690, 2415, 285},
};

// Derived from the array's size, so adding a row to the table updates the count.
const int kTrayControlCount = sizeof(kTrayControls) / sizeof(kTrayControls[0]);

namespace {

// a * b / c to the nearest integer, halves away from zero; c is positive.
int scaled(int a, int b, int c) {
    // Multiplies in 64 bits so that a length times a DPI cannot overflow int before the division.
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    // Rounds the magnitude, so halves go away from zero on both sides: 3 * 144 / 96 gives 432,
    // (432 + 48) / 96 = 5, and -432 gives -5.
    const std::int64_t rounded = product >= 0 ? (product + c / 2) / c : -((-product + c / 2) / c);
    return static_cast<int>(rounded);
}

int usable(int dpi) {
    return dpi > 0 ? dpi : 96;
}

} // namespace

int designPixels(int pixelsAt96, int dpi) {
    const int pixels = scaled(pixelsAt96, usable(dpi), 96);
    // A scaled length never drops to zero: 1 pixel at 40 DPI gives (40 + 48) / 96 = 0, which
    // becomes 1.
    return pixels < 1 ? 1 : pixels;
}

int messageFontHeight(int heightAtSystemDpi, int systemDpi, int windowDpi) {
    // Scales by the ratio of the two resolutions: -12 at 96 DPI becomes -18 at 144 DPI, keeping
    // its sign.
    return scaled(heightAtSystemDpi, usable(windowDpi), usable(systemDpi));
}

int boldFontHeight(int dpi) {
    // 825 / 100 points times dpi / 72 pixels a point: 825 * 96 / 7200 = 11 at 96 DPI, negated to
    // ask for a character height.
    return -scaled(825, usable(dpi), 7200);
}

int growthToHold(int boxBottom, int contentBottom, int margin) {
    const int needed = contentBottom + margin - boxBottom;
    return needed > 0 ? needed : 0;
}
