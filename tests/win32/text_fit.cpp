#include "text_fit.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "controls/teskbutton/teskbutton_win.h"
#include "runtime/text_win.h"
#include "tests/common/printable.h"

namespace testing_support {

namespace {

std::wstring TextOf(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<size_t>(std::max(length, 0)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), length + 1)));
    return text;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// The extent of `text` drawn with the window's font in `width` (wrapped at words when `wrap`).
SIZE Measure(HWND window, const std::wstring& text, int width, bool wrap, UINT prefix) {
    HDC dc = GetDC(window);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    const HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    RECT r{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
              DT_CALCRECT | prefix | (wrap ? DT_WORDBREAK : DT_SINGLELINE));
    if (old) SelectObject(dc, old);
    ReleaseDC(window, dc);
    return {r.right - r.left, r.bottom - r.top};
}

void Check(HWND child, std::vector<ClippedText>& clipped) {
    if (!IsWindowVisible(child)) return;
    const std::wstring text = TextOf(child), name = ClassOf(child);
    if (text.empty()) return;
    RECT client{};
    GetClientRect(child, &client);
    const LONG style = GetWindowLongW(child, GWL_STYLE);
    SIZE room{client.right, client.bottom};
    SIZE needed{};
    if (_wcsicmp(name.c_str(), L"Static") == 0) {
        if ((style & SS_TYPEMASK) > SS_RIGHT) return;  // a picture or a frame, not a text
        const bool wrap = (style & SS_LEFTNOWORDWRAP) != SS_LEFTNOWORDWRAP;
        needed = Measure(child, text, room.cx, wrap, (style & SS_NOPREFIX) ? DT_NOPREFIX : 0);
    } else if (_wcsicmp(name.c_str(), L"Button") == 0) {
        const LONG type = style & BS_TYPEMASK;
        const bool box = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
                         type == BS_AUTORADIOBUTTON || type == BS_3STATE || type == BS_AUTO3STATE;
        if (type == BS_GROUPBOX) {
            room.cx -= 2 * GetSystemMetrics(SM_CXEDGE) + 8;  // the frame's line and the gaps beside the caption
            needed = Measure(child, text, room.cx, false, 0);
            room.cy = needed.cy;  // the caption sits on the frame's top line
        } else {
            if (box)
                room.cx -= GetSystemMetrics(SM_CXMENUCHECK) + GetSystemMetrics(SM_CXEDGE);
            else
                room.cx -= 2 * GetSystemMetrics(SM_CXEDGE);
            needed = Measure(child, text, room.cx, (style & BS_MULTILINE) != 0, 0);
        }
    } else {
        return;  // painted by its own code, which lays out its own text
    }
    if (needed.cx > room.cx || needed.cy > room.cy) clipped.push_back({text, name, needed, room});
}

BOOL CALLBACK CheckChild(HWND child, LPARAM lp) {
    Check(child, *reinterpret_cast<std::vector<ClippedText>*>(lp));
    return TRUE;
}

}  // namespace

std::vector<ClippedText> TextsThatDoNotFit(HWND window) {
    std::vector<ClippedText> clipped;
    EnumChildWindows(window, CheckChild, reinterpret_cast<LPARAM>(&clipped));
    return clipped;
}

std::string Describe(const std::vector<ClippedText>& clipped) {
    std::string out;
    for (const ClippedText& c : clipped) {
        out += Utf8(rt::ToU16(c.text)) + " (" + Utf8(rt::ToU16(c.className)) + "): needs " +
               std::to_string(c.needed.cx) + "x" + std::to_string(c.needed.cy) + ", has " + std::to_string(c.room.cx) +
               "x" + std::to_string(c.room.cy) + "\n";
    }
    return out;
}

void LayOutAt(rt::Form& form, int dpi) {
    if (form.dpiY() == dpi) return;
    RECT suggested;
    GetWindowRect(form.hwnd(), &suggested);
    suggested.right = suggested.left + MulDiv(suggested.right - suggested.left, dpi, form.dpiX());
    suggested.bottom = suggested.top + MulDiv(suggested.bottom - suggested.top, dpi, form.dpiY());
    SendMessageW(form.hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

std::vector<std::wstring> ButtonCaptionsThatDoNotFit(const rt::Form& form) {
    std::vector<std::wstring> clipped;
    for (rt::Control* control : form.controls()) {
        auto* button = dynamic_cast<teskbutton::TeskButton*>(control);
        if (!button || !button->existingHwnd() || !IsWindowVisible(button->existingHwnd())) continue;
        if (!button->CaptionFits()) clipped.push_back(button->Caption());
    }
    return clipped;
}

void ExpectAllFit(rt::Form& form, std::string_view what) {
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(testing::Message() << what << " at " << dpi << " DPI");
        LayOutAt(form, dpi);
        const auto clipped = TextsThatDoNotFit(form.hwnd());
        EXPECT_TRUE(clipped.empty()) << Describe(clipped);
        for (const std::wstring& caption : ButtonCaptionsThatDoNotFit(form))
            ADD_FAILURE() << "the styled button's caption " << Utf8(rt::ToU16(caption)) << " does not fit";
    }
}

}  // namespace testing_support
