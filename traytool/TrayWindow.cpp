#include "TrayWindow.h"

#include "TrayDevice.h"
#include "TrayIconImage.h"
#include "TrayLayout.h"
#include "TurkishText.h"

#include <algorithm>

namespace {

const wchar_t* const kClassName = L"LintrelTrayWindow";
// WM_DPICHANGED, which the headers of Windows XP do not declare.
constexpr UINT kDpiChanged = 0x02E0;
const COLORREF kBackground = RGB(192, 192, 255);
const COLORREF kButtonFace = RGB(128, 128, 255);
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// A function of a system DLL that older systems lack, or null. user32.dll is
// loaded in every window program, so it is asked for by name; shcore.dll is
// loaded from the system folder only, where the system can say so.
template <class Function> Function systemFunction(const wchar_t* dllName, const char* name) {
    HMODULE module = GetModuleHandleW(dllName);
    if (!module)
        module = LoadLibraryExW(dllName, nullptr, 0x00000800); // LOAD_LIBRARY_SEARCH_SYSTEM32
    return module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

int screenDpi() {
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

// The resolution of the window's screen: GetDpiForWindow from Windows 10
// (1607), the monitor's from 8.1, the system's before.
int windowDpi(HWND window) {
    using ForWindow = UINT(WINAPI*)(HWND);
    if (auto forWindow = systemFunction<ForWindow>(L"user32.dll", "GetDpiForWindow")) {
        if (UINT dpi = forWindow(window))
            return static_cast<int>(dpi);
    }
    using ForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    if (auto forMonitor = systemFunction<ForMonitor>(L"shcore.dll", "GetDpiForMonitor")) {
        UINT x = 0, y = 0;
        if (SUCCEEDED(forMonitor(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), 0, &x, &y)) && y > 0)
            return static_cast<int>(y);
    }
    return screenDpi();
}

// The user's message font at the resolution: asked for it where the system
// can answer, else the system's resolution scaled.
OwnedFont messageFont(int dpi) {
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    using ForDpi = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
    auto forDpi = systemFunction<ForDpi>(L"user32.dll", "SystemParametersInfoForDpi");
    if (!forDpi || !forDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, static_cast<UINT>(dpi))) {
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
        metrics.lfMessageFont.lfHeight = messageFontHeight(metrics.lfMessageFont.lfHeight, screenDpi(), dpi);
    }
    metrics.lfMessageFont.lfCharSet = 162; // Turkish
    return OwnedFont(CreateFontIndirectW(&metrics.lfMessageFont));
}

const TrayControl* findControl(int id) {
    for (int i = 0; i < kTrayControlCount; ++i) {
        if (kTrayControls[i].id == id) {
            return &kTrayControls[i];
        }
    }
    return nullptr;
}

// The little pictures of the buttons: a tray coming out, a tray going in, a
// sign for the About panel and a cross for the exit. Their lines and insets
// are pixels at 96 DPI.
void drawGlyph(HDC dc, int id, const RECT& area, int dpi) {
    auto px = [dpi](int pixels) { return designPixels(pixels, dpi); };
    int size = (area.bottom - area.top) / 2;
    int cx = (area.left + area.right) / 2;
    int top = area.top + px(4);
    OwnedPen pen(CreatePen(PS_SOLID, px(2), RGB(255, 255, 255)));
    Selected penSelection(dc, pen.get());
    Selected brushSelection(dc, GetStockObject(WHITE_BRUSH));
    if (id == kCommand1 || id == kCommand2) {
        POINT arrow[3];
        if (id == kCommand1) {
            arrow[0] = {cx - size / 2, top + size / 2};
            arrow[1] = {cx + size / 2, top + size / 2};
            arrow[2] = {cx, top};
        } else {
            arrow[0] = {cx - size / 2, top};
            arrow[1] = {cx + size / 2, top};
            arrow[2] = {cx, top + size / 2};
        }
        Polygon(dc, arrow, 3);
        Rectangle(dc, cx - size / 2, top + size / 2 + px(3), cx + size / 2, top + size / 2 + px(6));
    } else if (id == kCommand3) {
        Ellipse(dc, cx - px(3), top, cx + px(3), top + px(6));
        Rectangle(dc, cx - px(2), top + px(9), cx + px(2), top + size);
    } else if (id == kCommand4) {
        MoveToEx(dc, cx - size / 3, top, nullptr);
        LineTo(dc, cx + size / 3, top + size * 2 / 3);
        MoveToEx(dc, cx + size / 3, top, nullptr);
        LineTo(dc, cx - size / 3, top + size * 2 / 3);
    }
}

// A CD drive with a disc in its tray.
void drawDrive(HDC dc, const RECT& area, int dpi) {
    int w = area.right - area.left, h = area.bottom - area.top;
    OwnedBrush body(CreateSolidBrush(RGB(90, 90, 120)));
    OwnedBrush disc(CreateSolidBrush(RGB(220, 220, 235)));
    OwnedBrush hole(CreateSolidBrush(kBackground));
    const int corner = designPixels(8, dpi);
    {
        Selected selection(dc, body.get());
        RoundRect(dc, area.left + w / 10, area.top + h * 6 / 10, area.right - w / 10, area.top + h * 8 / 10, corner,
                  corner);
    }
    {
        Selected selection(dc, disc.get());
        Ellipse(dc, area.left + w / 4, area.top + h / 10, area.right - w / 4, area.top + h * 6 / 10);
    }
    Selected selection(dc, hole.get());
    int cx = (area.left + area.right) / 2, cy = area.top + h * 35 / 100;
    Ellipse(dc, cx - w / 20, cy - w / 20, cx + w / 20, cy + w / 20);
}

// The program's icon drawn for a square of the side, made from an image as
// the system makes one from an image of the icon file.
OwnedIcon drawnIcon(int side) {
    const int bytes = trayIconImageBytes(side);
    OwnedHeapBlock image(static_cast<BYTE*>(HeapAlloc(GetProcessHeap(), 0, bytes)));
    if (!image)
        return OwnedIcon();
    drawTrayIconImage(side, image.get());
    return OwnedIcon(CreateIconFromResourceEx(image.get(), bytes, TRUE, 0x00030000, side, side, LR_DEFAULTCOLOR));
}

} // namespace

// The window is made at the system's resolution, the one of the screen it
// usually opens on; WM_CREATE takes the one of the screen it is on.
TrayWindow::TrayWindow(HINSTANCE instance)
    : instance(instance), dpi(screenDpi()), background(CreateSolidBrush(kBackground)),
      buttonFace(CreateSolidBrush(kButtonFace)) {
    icon = LoadIconW(instance, MAKEINTRESOURCEW(1));

    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = icon;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background.get();
    windowClass.lpszClassName = kClassName;
    RegisterClassW(&windowClass);

    RECT frame = {0, 0, pixels(kClientWidthTwips), pixels(kClientHeightTwips)};
    AdjustWindowRect(&frame, kWindowStyle, FALSE);
    int left = pixels(kClientLeftTwips) + frame.left;
    int top = pixels(kClientTopTwips) + frame.top;
    window = CreateWindowExW(0, kClassName, TurkishText(kWindowCaption).c_str(), kWindowStyle, left, top,
                             frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance, this);
}

TrayWindow::~TrayWindow() {
    if (IsWindow(window)) {
        DestroyWindow(window);
    }
}

int TrayWindow::pixels(int twips) const {
    return twipsToPixels(twips, dpi);
}

void TrayWindow::createControls() {
    for (int i = 0; i < kTrayControlCount; ++i) {
        const TrayControl& control = kTrayControls[i];
        const wchar_t* className = L"BUTTON";
        DWORD style = WS_CHILD | WS_VISIBLE;
        switch (control.kind) {
        case ControlKind::GroupBox:
            style |= BS_GROUPBOX;
            break;
        case ControlKind::Picture:
            className = L"STATIC";
            style |= SS_OWNERDRAW;
            break;
        case ControlKind::PictureButton:
            style |= BS_OWNERDRAW | WS_TABSTOP;
            break;
        case ControlKind::Label:
            className = L"STATIC";
            style |= SS_LEFT;
            break;
        case ControlKind::ReadOnlyEdit:
            className = L"EDIT";
            style |= ES_READONLY | ES_AUTOHSCROLL | WS_BORDER;
            break;
        }
        CreateWindowExW(0, className, TurkishText(control.text).c_str(), style, 0, 0, 0, 0, window,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)), instance, nullptr);
    }
    // The group boxes are drawn behind what they hold.
    for (int id : {kFrame1, kFrame2, kFrame3}) {
        SetWindowPos(GetDlgItem(window, id), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
}

void TrayWindow::useDpi(int newDpi) {
    dpi = newDpi;
    OwnedFont newFont = messageFont(dpi);
    OwnedFont newBold(CreateFontW(boldFontHeight(dpi), 0, 0, 0, FW_BOLD, 0, 0, 0, 162, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"MS Sans Serif"));
    for (int i = 0; i < kTrayControlCount; ++i) {
        HFONT chosen = kTrayControls[i].id == kCommand6 ? newBold.get() : newFont.get();
        SendMessageW(GetDlgItem(window, kTrayControls[i].id), WM_SETFONT, reinterpret_cast<WPARAM>(chosen), FALSE);
    }
    // The controls have let go of the fonts before.
    font = std::move(newFont);
    boldTurkish = std::move(newBold);
    placeControls();
    const TrayControl* picture = findControl(kImage2);
    aboutIcon = drawnIcon(pixels(picture->width));
    InvalidateRect(window, nullptr, TRUE);
}

void TrayWindow::placeControls() {
    for (int i = 0; i < kTrayControlCount; ++i) {
        const TrayControl& control = kTrayControls[i];
        int left = control.left, top = control.top;
        if (const TrayControl* parent = findControl(control.parentId)) {
            left += parent->left;
            top += parent->top;
        }
        HWND child = GetDlgItem(window, control.id);
        SetWindowPos(child, nullptr, pixels(left), pixels(top), pixels(control.width), pixels(control.height),
                     SWP_NOZORDER | SWP_NOACTIVATE);
        if (control.kind == ControlKind::Label && control.id != kStatusLabel)
            fitLabel(child);
    }
    fitStatusLabel();
}

SIZE TrayWindow::textRoom(HWND control, UINT format, int width) const {
    wchar_t text[256] = {};
    const int length = GetWindowTextW(control, text, 256);
    RECT room = {0, 0, width, 0};
    HDC dc = GetDC(control);
    {
        Selected selection(dc, font.get());
        DrawTextW(dc, text, length, &room, format | DT_CALCRECT);
    }
    ReleaseDC(control, dc);
    return {room.right, room.bottom};
}

// The layout's sizes were drawn for one font; a label grows to the room its
// text takes in the font it has, broken into lines at its width as it draws
// it, so that no text is cut off.
void TrayWindow::fitLabel(HWND label) {
    RECT rect = {};
    GetClientRect(label, &rect);
    const SIZE needed = textRoom(label, DT_WORDBREAK | DT_EXPANDTABS, rect.right);
    if (needed.cx > rect.right || needed.cy > rect.bottom)
        SetWindowPos(label, nullptr, 0, 0, std::max<int>(rect.right, needed.cx), std::max<int>(rect.bottom, needed.cy),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TrayWindow::setStatus(const char* text) {
    SetWindowTextW(GetDlgItem(window, kStatusLabel), TurkishText(text).c_str());
    fitStatusLabel();
}

// The status line starts after its caption and ends inside its frame, where
// it breaks into lines; the frame, and the window with the status line
// shown, grow by what it takes beyond the frame's height.
void TrayWindow::fitStatusLabel() {
    const TrayControl& frame = *findControl(kFrame2);
    const TrayControl& designed = *findControl(kStatusLabel);
    const TrayControl& captionDesign = *findControl(kLabel1);
    HWND label = GetDlgItem(window, kStatusLabel);
    RECT caption = {};
    GetWindowRect(GetDlgItem(window, kLabel1), &caption);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&caption), 2);
    const int gap = pixels(designed.left - captionDesign.left - captionDesign.width);
    const int left = std::max(pixels(frame.left + designed.left), static_cast<int>(caption.right) + gap);
    const int top = pixels(frame.top + designed.top);
    // The same margin inside the frame on the right as the caption's on the
    // left.
    const int right = pixels(frame.left + frame.width - captionDesign.left);
    const SIZE needed = textRoom(label, DT_WORDBREAK | DT_EXPANDTABS, right - left);
    SetWindowPos(label, nullptr, left, top, needed.cx, needed.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    const int designBottom = pixels(frame.top + frame.height);
    statusGrowth = growthToHold(designBottom, top + needed.cy, pixels(frame.height - designed.top - designed.height));
    SetWindowPos(GetDlgItem(window, kFrame2), nullptr, 0, 0, pixels(frame.width), pixels(frame.height) + statusGrowth,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TrayWindow::setOuterSize(int widthTwips, int heightTwips) {
    RECT outer;
    GetWindowRect(window, &outer);
    int width = widthTwips ? pixels(widthTwips) : outer.right - outer.left;
    int height = heightTwips ? pixels(heightTwips) : outer.bottom - outer.top;
    if (heightTwips == kHeightWithStatusTwips)
        height += statusGrowth;
    SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
}

void TrayWindow::onCommand(int id) {
    switch (id) {
    case kCommand1:
        sendTrayCommand(kOpenTrayCommand);
        setStatus(kTrayOpenText);
        setOuterSize(0, kHeightWithStatusTwips);
        break;
    case kCommand2:
        sendTrayCommand(kCloseTrayCommand);
        setOuterSize(0, kHeightWithoutStatusTwips);
        break;
    case kCommand3:
        setOuterSize(kWidthWithAboutTwips, 0);
        break;
    case kCommand5:
        setOuterSize(kWidthWithoutAboutTwips, 0);
        break;
    case kCommand4:
        DestroyWindow(window);
        break;
    default:
        break;
    }
}

void TrayWindow::drawButton(const DRAWITEMSTRUCT& item) {
    RECT area = item.rcItem;
    FillRect(item.hDC, &area, buttonFace.get());
    DrawEdge(item.hDC, &area, (item.itemState & ODS_SELECTED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    int id = static_cast<int>(item.CtlID);
    drawGlyph(item.hDC, id, area, dpi);
    wchar_t text[128] = {};
    GetWindowTextW(item.hwndItem, text, 128);
    RECT textArea = area;
    UINT format = DT_CENTER | DT_SINGLELINE;
    if (id == kCommand1 || id == kCommand2 || id == kCommand3 || id == kCommand4) {
        textArea.top = area.bottom - (area.bottom - area.top) / 2;
        format |= DT_VCENTER;
    } else {
        format |= DT_VCENTER;
    }
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, RGB(0, 0, 0));
    DrawTextW(item.hDC, text, -1, &textArea, format);
    if (item.itemState & ODS_FOCUS) {
        const int inset = designPixels(3, dpi);
        InflateRect(&area, -inset, -inset);
        DrawFocusRect(item.hDC, &area);
    }
}

void TrayWindow::drawPicture(const DRAWITEMSTRUCT& item) {
    FillRect(item.hDC, &item.rcItem, background.get());
    if (item.CtlID == kImage2) {
        DrawIconEx(item.hDC, item.rcItem.left, item.rcItem.top, aboutIcon ? aboutIcon.get() : icon,
                   item.rcItem.right - item.rcItem.left, item.rcItem.bottom - item.rcItem.top, 0, nullptr, DI_NORMAL);
    } else {
        drawDrive(item.hDC, item.rcItem, dpi);
    }
}

LRESULT CALLBACK TrayWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<TrayWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<TrayWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? self->handle(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT TrayWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        createControls();
        useDpi(windowDpi(window));
        return 0;
    case kDpiChanged: {
        // The suggested rectangle keeps the window, with the panels it shows
        // now, the same size to the eye.
        useDpi(LOWORD(wParam));
        const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                     suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_COMMAND:
        onCommand(LOWORD(wParam));
        return 0;
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item.CtlType == ODT_BUTTON) {
            drawButton(item);
        } else {
            drawPicture(item);
        }
        return TRUE;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        SetBkColor(reinterpret_cast<HDC>(wParam), kBackground);
        return reinterpret_cast<LRESULT>(background.get());
    case WM_DESTROY:
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}
