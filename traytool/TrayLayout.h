#pragma once

// What the Trayvik window holds, in twips (1/1440 inch) relative to the
// parent's client area, and its texts in code page 1254. Twips are a length
// on the screen whatever its resolution: the window is laid out anew in
// pixels for the resolution of the screen it is on.

enum class ControlKind { GroupBox, Picture, PictureButton, Label, ReadOnlyEdit };

struct TrayControl {
    int id;
    const char* name;
    ControlKind kind;
    int parentId;     // 0: the window itself, else a group box
    const char* text; // code page 1254
    int left, top, width, height;
};

enum TrayControlId {
    kFrame1 = 101,
    kImage1,
    kCommand1,
    kCommand2,
    kCommand3,
    kCommand4 = 2, // the cancel button: Esc presses it
    kFrame2 = 107,
    kLabel1,
    kStatusLabel,
    kFrame3,
    kImage2,
    kLabel2,
    kLabel3,
    kCommand5,
    kCommand6,
    kText1,
};

extern const TrayControl kTrayControls[];
extern const int kTrayControlCount;

constexpr int kClientWidthTwips = 2655;
constexpr int kClientHeightTwips = 3690;
constexpr int kClientLeftTwips = 4575;
constexpr int kClientTopTwips = 2805;

// Outer window sizes the buttons set.
constexpr int kHeightWithStatusTwips = 4420;
constexpr int kHeightWithoutStatusTwips = 4060;
constexpr int kWidthWithAboutTwips = 5300;
constexpr int kWidthWithoutAboutTwips = 2750;

constexpr const char* kOpenTrayCommand = "set CDAudio door Open Wait";
constexpr const char* kCloseTrayCommand = "Set CDAudio Door Closed Wait";
constexpr const char* kTrayOpenText = "Cd-Rom'un kapa\xF0\xFD a\xE7\xFDk";
constexpr const char* kWindowCaption = "Trayvik";

// Twips to pixels at the given resolution (15 twips a pixel at 96 dpi).
constexpr int twipsToPixels(int twips, int dpi) {
    return (twips * dpi + 720) / 1440;
}

// A length of the drawings (lines, insets), in pixels at 96 DPI, at the
// resolution; never less than one pixel.
int designPixels(int pixelsAt96, int dpi);

// The height of the system's message font, which the system gives for its
// own resolution, for a window of another; the sign (character or cell
// height) stays.
int messageFontHeight(int heightAtSystemDpi, int systemDpi, int windowDpi);

// How much a box whose bottom is at boxBottom must grow to hold a content
// ending at contentBottom with the margin below it; 0 when it holds it.
int growthToHold(int boxBottom, int contentBottom, int margin);

// The bold font of the web site's button: 8.25 points, as a character height
// in pixels at the resolution.
int boldFontHeight(int dpi);
