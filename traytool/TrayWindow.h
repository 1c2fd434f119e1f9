#pragma once

#include <windows.h>

#include "Owned.h"

// The one window of Trayvik: two big buttons open and close the CD tray,
// About widens the window to show a panel, the status line shows when the
// window grows taller. It is laid out for the resolution of its screen, and
// again when it moves to a screen of another.
class TrayWindow {
public:
    explicit TrayWindow(HINSTANCE instance);
    ~TrayWindow();
    TrayWindow(const TrayWindow&) = delete;
    TrayWindow& operator=(const TrayWindow&) = delete;

    HWND handle() const { return window; }

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    void createControls();
    // Fonts, the About panel's icon and the places of the controls for the
    // resolution.
    void useDpi(int newDpi);
    void placeControls();
    void onCommand(int id);
    void drawButton(const DRAWITEMSTRUCT& item);
    void drawPicture(const DRAWITEMSTRUCT& item);
    void setStatus(const char* text);
    // The room the control's text takes in the window's font.
    SIZE textRoom(HWND control, UINT format, int width) const;
    void fitLabel(HWND label);
    void fitStatusLabel();
    void setOuterSize(int widthTwips, int heightTwips);
    int pixels(int twips) const;

    HINSTANCE instance;
    HWND window = nullptr;
    int dpi = 96;
    // How much taller than the layout the status line's frame is, in pixels.
    int statusGrowth = 0;
    OwnedBrush background;
    OwnedBrush buttonFace;
    OwnedFont font;
    OwnedFont boldTurkish;
    // The class's icon, which the system shares and nobody destroys.
    HICON icon = nullptr;
    // The icon of the About panel, drawn at the size of its picture.
    OwnedIcon aboutIcon;
};
