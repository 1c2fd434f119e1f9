/*
 * Measures each visible control's text the way its class draws it, using DrawText with DT_CALCRECT
 * in a memory DC that holds the given font. It lists every text whose needed size is larger than
 * its room. textsThatDoNotFit walks the child windows and dispatches on class name to Measurer,
 * which works out the format and the room for each kind of control. Every measurement goes through
 * check, which counts each nonempty text and records a line built by misfit.
 */
#include "helpers/TextFit.h"

#include "base/system/WideText.h"
#include "helpers/ProgramDriver.h"

namespace {

int dpiOfScreen() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi;
}

bool hasClass(HWND window, const char* name) {
    return lstrcmpiW(widen(windowClass(window)).c_str(), widen(name).c_str()) == 0;
}

struct Measurer {
    HFONT font;
    TextFitReport report;

    void check(HWND control, const std::wstring& text, UINT format, int width, SIZE room) {
        // Empty texts are neither counted nor measured.
        if (text.empty())
            return;
        ++report.measured;
        SIZE needed = textRoom(font, text, format, width);
        // Being too large in either dimension is enough; for example, needing 120x16 with 100x20
        // of room is reported.
        if (needed.cx > room.cx || needed.cy > room.cy)
            report.misfits.push_back(misfit(control, text, needed, room));
    }

    void staticText(HWND control, LONG style, const RECT& client) {
        const LONG type = style & SS_TYPEMASK;
        UINT format = DT_EXPANDTABS;
        if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT)
            format |= DT_WORDBREAK;
        else if (type != SS_LEFTNOWORDWRAP && type != SS_SIMPLE)
            return; // pictures, frames, owner-drawn
        if (style & SS_NOPREFIX)
            format |= DT_NOPREFIX;
        if (style & SS_EDITCONTROL)
            format |= DT_EDITCONTROL;
        // With DT_WORDBREAK the text wraps at the client width and its height is checked against
        // the client height; without it, the width argument does not limit the text.
        check(control, wideWindowText(control), format, client.right, {client.right, client.bottom});
    }

    void button(HWND control, LONG style, const RECT& client) {
        const LONG type = style & BS_TYPEMASK;
        const std::wstring text = wideWindowText(control);
        const UINT oneLine = DT_SINGLELINE;
        if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
            const int edge = GetSystemMetrics(SM_CXEDGE);
            // An edge is taken off each side for the button's border; width 0 with DT_SINGLELINE
            // measures the text's natural width.
            check(control, text, oneLine, 0, {client.right - 2 * edge, client.bottom - 2 * edge});
        } else if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
                   type == BS_AUTORADIOBUTTON || type == BS_3STATE || type == BS_AUTO3STATE) {
            // The box and the gap beside it: 13 and 4 pixels at 96 DPI.
            const int box = MulDiv(17, dpiOfScreen(), 96);
            check(control, text, oneLine, 0, {client.right - box, client.bottom});
        } else if (type == BS_GROUPBOX) {
            // The caption sits in the frame's top line, an indent in from
            // each corner.
            TEXTMETRICW metrics = {};
            // The indent is the font's average character width, read from a memory DC with that
            // font selected.
            HDC dc = CreateCompatibleDC(nullptr);
            HGDIOBJ previous = SelectObject(dc, font);
            GetTextMetricsW(dc, &metrics);
            SelectObject(dc, previous);
            DeleteDC(dc);
            check(control, text, oneLine, 0, {client.right - 2 * metrics.tmAveCharWidth, client.bottom});
        }
    }

    void edit(HWND control, LONG style, const RECT& client) {
        if (!(style & ES_READONLY) || (style & ES_MULTILINE))
            return;
        // EM_GETMARGINS packs the left margin into the low word and the right margin into the high
        // word; both are taken off the width.
        const LRESULT margins = SendMessageW(control, EM_GETMARGINS, 0, 0);
        check(control, wideWindowText(control), DT_SINGLELINE | DT_NOPREFIX, 0,
              {client.right - LOWORD(margins) - HIWORD(margins), client.bottom});
    }

    void listBox(HWND control, const RECT& client) {
        const LRESULT count = SendMessageW(control, LB_GETCOUNT, 0, 0);
        // Each item's room is the list's client width and one item's height.
        const int itemHeight = static_cast<int>(SendMessageW(control, LB_GETITEMHEIGHT, 0, 0));
        for (LRESULT i = 0; i < count; ++i) {
            wchar_t item[MAX_PATH] = {};
            // Items of MAX_PATH characters or more would not fit the buffer, so they are skipped
            // without being counted.
            if (SendMessageW(control, LB_GETTEXTLEN, i, 0) >= MAX_PATH)
                continue;
            SendMessageW(control, LB_GETTEXT, i, reinterpret_cast<LPARAM>(item));
            check(control, item, DT_SINGLELINE | DT_NOPREFIX, 0, {client.right, itemHeight});
        }
    }
};

} // namespace

SIZE textRoom(HFONT font, const std::wstring& text, UINT format, int width) {
    HDC dc = CreateCompatibleDC(nullptr);
    // The previous object is selected back before the DC is deleted, so the caller's font is not
    // left selected in a deleted DC.
    HGDIOBJ previous = SelectObject(dc, font);
    // A zero bottom lets DT_CALCRECT grow the height; with DT_SINGLELINE the right edge grows to
    // the text's width.
    RECT rect = {0, 0, width, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format | DT_CALCRECT);
    SelectObject(dc, previous);
    DeleteDC(dc);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

std::string misfit(HWND control, const std::wstring& text, SIZE needed, SIZE room) {
    // Gives, for example, Button 1 "OK" needs 30x13, has 20x10.
    return windowClass(control) + " " + std::to_string(GetDlgCtrlID(control)) + " \"" + narrow(text) + "\" needs " +
           std::to_string(needed.cx) + "x" + std::to_string(needed.cy) + ", has " + std::to_string(room.cx) + "x" +
           std::to_string(room.cy);
}

TextFitReport textsThatDoNotFit(HWND window, HFONT font) {
    Measurer measurer{font, {}};
    for (HWND control : childWindows(window)) {
        // Hidden controls are skipped entirely and not counted.
        if (!IsWindowVisible(control))
            continue;
        RECT client = {};
        GetClientRect(control, &client);
        const LONG style = GetWindowLongW(control, GWL_STYLE);
        // Class names are compared without regard to case; controls of any other class are
        // ignored.
        if (hasClass(control, "Static"))
            measurer.staticText(control, style, client);
        else if (hasClass(control, "Button"))
            measurer.button(control, style, client);
        else if (hasClass(control, "Edit"))
            measurer.edit(control, style, client);
        else if (hasClass(control, "ListBox"))
            measurer.listBox(control, client);
    }
    return measurer.report;
}
