#pragma once

// What the Trayvik window holds, in twips (1/1440 inch) relative to the
// parent's client area, and its texts in code page 1254.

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
