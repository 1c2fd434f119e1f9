#pragma once

#include <windows.h>

// The one window of Trayvik: two big buttons open and close the CD tray,
// About widens the window to show a panel, the status line shows when the
// window grows taller.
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
    void onCommand(int id);
    void drawButton(const DRAWITEMSTRUCT& item);
    void drawPicture(const DRAWITEMSTRUCT& item);
    void setStatus(const char* text);
    void setOuterSize(int widthTwips, int heightTwips);
    int pixels(int twips) const;

    HINSTANCE instance;
    HWND window = nullptr;
    int dpi = 96;
    HBRUSH background = nullptr;
    HBRUSH buttonFace = nullptr;
    HFONT font = nullptr;
    HFONT boldTurkish = nullptr;
    HICON icon = nullptr;
};
