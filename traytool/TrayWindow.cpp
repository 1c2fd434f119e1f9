#include "TrayWindow.h"

#include "TrayDevice.h"
#include "TrayLayout.h"
#include "TurkishText.h"

#include <string>

namespace {

const wchar_t* const kClassName = L"LintrelTrayWindow";
const COLORREF kBackground = RGB(192, 192, 255);
const COLORREF kButtonFace = RGB(128, 128, 255);
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

const TrayControl* findControl(int id) {
    for (int i = 0; i < kTrayControlCount; ++i) {
        if (kTrayControls[i].id == id) {
            return &kTrayControls[i];
        }
    }
    return nullptr;
}

// The little pictures of the buttons: a tray coming out, a tray going in, a
// sign for the About panel and a cross for the exit.
void drawGlyph(HDC dc, int id, const RECT& area) {
    int size = (area.bottom - area.top) / 2;
    int cx = (area.left + area.right) / 2;
    int top = area.top + 4;
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(255, 255, 255));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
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
        Rectangle(dc, cx - size / 2, top + size / 2 + 3, cx + size / 2, top + size / 2 + 6);
    } else if (id == kCommand3) {
        Ellipse(dc, cx - 3, top, cx + 3, top + 6);
        Rectangle(dc, cx - 2, top + 9, cx + 2, top + size);
    } else if (id == kCommand4) {
        MoveToEx(dc, cx - size / 3, top, nullptr);
        LineTo(dc, cx + size / 3, top + size * 2 / 3);
        MoveToEx(dc, cx + size / 3, top, nullptr);
        LineTo(dc, cx - size / 3, top + size * 2 / 3);
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

// A CD drive with a disc in its tray.
void drawDrive(HDC dc, const RECT& area) {
    int w = area.right - area.left, h = area.bottom - area.top;
    HBRUSH body = CreateSolidBrush(RGB(90, 90, 120));
    HBRUSH disc = CreateSolidBrush(RGB(220, 220, 235));
    HBRUSH hole = CreateSolidBrush(kBackground);
    HGDIOBJ oldBrush = SelectObject(dc, body);
    RoundRect(dc, area.left + w / 10, area.top + h * 6 / 10, area.right - w / 10, area.top + h * 8 / 10, 8, 8);
    SelectObject(dc, disc);
    Ellipse(dc, area.left + w / 4, area.top + h / 10, area.right - w / 4, area.top + h * 6 / 10);
    SelectObject(dc, hole);
    int cx = (area.left + area.right) / 2, cy = area.top + h * 35 / 100;
    Ellipse(dc, cx - w / 20, cy - w / 20, cx + w / 20, cy + w / 20);
    SelectObject(dc, oldBrush);
    DeleteObject(body);
    DeleteObject(disc);
    DeleteObject(hole);
}

} // namespace

TrayWindow::TrayWindow(HINSTANCE instance) : instance(instance) {
    HDC screen = GetDC(nullptr);
    dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    background = CreateSolidBrush(kBackground);
    buttonFace = CreateSolidBrush(kButtonFace);
    icon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    metrics.lfMessageFont.lfCharSet = 162; // Turkish
    font = CreateFontIndirectW(&metrics.lfMessageFont);
    boldTurkish = CreateFontW(-MulDiv(825, dpi, 7200), 0, 0, 0, FW_BOLD, 0, 0, 0, 162, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"MS Sans Serif");

    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = icon;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = kClassName;
    RegisterClassW(&windowClass);

    RECT frame = {0, 0, pixels(kClientWidthTwips), pixels(kClientHeightTwips)};
    AdjustWindowRect(&frame, kWindowStyle, FALSE);
    int left = pixels(kClientLeftTwips) + frame.left;
    int top = pixels(kClientTopTwips) + frame.top;
    window = CreateWindowExW(0, kClassName, fromTurkish(kWindowCaption).c_str(), kWindowStyle, left, top,
                             frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance, this);
}

TrayWindow::~TrayWindow() {
    if (IsWindow(window)) {
        DestroyWindow(window);
    }
    DeleteObject(background);
    DeleteObject(buttonFace);
    DeleteObject(font);
    DeleteObject(boldTurkish);
}

int TrayWindow::pixels(int twips) const {
    return twipsToPixels(twips, dpi);
}

void TrayWindow::createControls() {
    for (int i = 0; i < kTrayControlCount; ++i) {
        const TrayControl& control = kTrayControls[i];
        int left = control.left, top = control.top;
        if (const TrayControl* parent = findControl(control.parentId)) {
            left += parent->left;
            top += parent->top;
        }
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
        HWND child = CreateWindowExW(0, className, fromTurkish(control.text).c_str(), style, pixels(left), pixels(top),
                                     pixels(control.width), pixels(control.height), window,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)), instance, nullptr);
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(control.id == kCommand6 ? boldTurkish : font), FALSE);
    }
    // The group boxes are drawn behind what they hold.
    for (int id : {kFrame1, kFrame2, kFrame3}) {
        SetWindowPos(GetDlgItem(window, id), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
}

void TrayWindow::setStatus(const char* text) {
    HWND label = GetDlgItem(window, kStatusLabel);
    std::wstring wide = fromTurkish(text);
    SetWindowTextW(label, wide.c_str());
    // The label sizes itself to its text.
    HDC dc = GetDC(label);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE extent = {};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    SetWindowPos(label, nullptr, 0, 0, extent.cx, extent.cy, SWP_NOMOVE | SWP_NOZORDER);
}

void TrayWindow::setOuterSize(int widthTwips, int heightTwips) {
    RECT outer;
    GetWindowRect(window, &outer);
    int width = widthTwips ? pixels(widthTwips) : outer.right - outer.left;
    int height = heightTwips ? pixels(heightTwips) : outer.bottom - outer.top;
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
    FillRect(item.hDC, &area, buttonFace);
    DrawEdge(item.hDC, &area, (item.itemState & ODS_SELECTED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    int id = static_cast<int>(item.CtlID);
    drawGlyph(item.hDC, id, area);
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
        InflateRect(&area, -3, -3);
        DrawFocusRect(item.hDC, &area);
    }
}

void TrayWindow::drawPicture(const DRAWITEMSTRUCT& item) {
    FillRect(item.hDC, &item.rcItem, background);
    if (item.CtlID == kImage2) {
        DrawIconEx(item.hDC, item.rcItem.left, item.rcItem.top, icon, item.rcItem.right - item.rcItem.left,
                   item.rcItem.bottom - item.rcItem.top, 0, nullptr, DI_NORMAL);
    } else {
        drawDrive(item.hDC, item.rcItem);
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
        return 0;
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
        return reinterpret_cast<LRESULT>(background);
    case WM_DESTROY:
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}
