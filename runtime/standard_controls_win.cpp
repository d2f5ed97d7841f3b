#include "runtime/standard_controls_win.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "runtime/form_win.h"
#include "runtime/window_support_win.h"

namespace rt {

namespace {

constexpr wchar_t kImageClass[] = L"VorlimImage";

// The system's own WM_PAINT, then `overlay` on the window's pixels where it repainted: a focus rectangle is
// drawn by inverting, so only there.
template <typename Overlay>
LRESULT PaintWithOverlay(HWND h, WPARAM wp, LPARAM lp, Overlay overlay) {
    UniqueRegion update(CreateRectRgn(0, 0, 0, 0));
    const bool due = update && GetUpdateRgn(h, update.get(), FALSE) > NULLREGION;
    const LRESULT result = DefSubclassProc(h, WM_PAINT, wp, lp);
    if (!due) return result;
    WindowDC dc(h);
    SelectClipRgn(dc.get(), update.get());
    overlay(dc.get());
    return result;
}

}  // namespace

//--- Label

Label::Label(Form& form, TwipsRect rect, DesignText caption, DWORD align)
    : Control(form, rect), designCaption_(std::move(caption)), align_(align) {}

HWND Label::CreateWindowFor(HWND parent, int id) {
    return CreateChild(parent, id, L"STATIC", designCaption_.Get(),
                       align_ | SS_NOTIFY | SS_NOPREFIX | (keyboardLink_ ? WS_TABSTOP : 0));
}

std::wstring Label::Caption() {
    return WindowText(hwnd());
}

void Label::SetCaption(std::wstring_view caption) {
    HWND h = hwnd();
    if (!h) return;
    const std::wstring text(caption);
    if (shrinkToFit_) FitFont(text);
    SetWindowTextW(h, text.c_str());
}

void Label::OnLanguageChanged(texts::Language before) {
    HWND h = existingHwnd();
    if (h && designCaption_.named() && WindowText(h) == designCaption_.Get(before)) SetCaption(designCaption_.Get());
}

void Label::OnDpiChanged() {
    Control::OnDpiChanged();  // the form's new font
    fitted_.reset();
    if (shrinkToFit_) SetCaption(Caption());
}

void Label::FitFont(const std::wstring& text) {
    HWND h = existingHwnd();
    RECT client;
    GetClientRect(h, &client);
    WindowDC dc(h);
    auto fits = [&](HFONT font) {
        SelectedObject selected(dc.get(), font);
        SIZE extent{};
        GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &extent);
        return extent.cx <= client.right;
    };
    HFONT font = form().font();
    if (!fits(font)) {
        // The last smaller size serves as long as the text still fits in it (a count grows a digit at a time).
        if (!fitted_ || !fits(fitted_.get())) {
            LOGFONTW lf{};
            GetObjectW(font, sizeof lf, &lf);
            if (!smallFace_.empty()) {
                const size_t n = std::min(smallFace_.size(), static_cast<size_t>(LF_FACESIZE - 1));
                std::fill(std::begin(lf.lfFaceName), std::end(lf.lfFaceName), L'\0');
                std::copy_n(smallFace_.begin(), n, lf.lfFaceName);
                lf.lfCharSet = DEFAULT_CHARSET;
            }
            for (LONG height = std::labs(lf.lfHeight) - 1; height > 0; --height) {
                lf.lfHeight = -height;
                fitted_.reset(CreateFontIndirectW(&lf));
                if (!fitted_ || fits(fitted_.get())) break;
            }
        }
        if (fitted_) font = fitted_.get();
    }
    if (reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0)) != font)
        SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

void Label::OnCommand(WORD code) {
    if (code == STN_CLICKED && onClick) onClick();
}

bool Label::OnChildMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    if (!keyboardLink_) return false;
    HWND h = existingHwnd();
    switch (msg) {
        case WM_GETDLGCODE: {
            // Enter comes to the label instead of the form.
            const auto* key = reinterpret_cast<const MSG*>(lp);
            result = DefSubclassProc(h, msg, wp, lp);
            if (key && key->message == WM_KEYDOWN && key->wParam == VK_RETURN) result |= DLGC_WANTMESSAGE;
            return true;
        }
        case WM_KEYDOWN:
            if (wp != VK_RETURN && wp != VK_SPACE) return false;
            if (onClick) onClick();
            return true;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            result = DefSubclassProc(h, msg, wp, lp);
            InvalidateRect(h, nullptr, TRUE);
            return true;
        case WM_PAINT:
            result = PaintWithOverlay(h, wp, lp, [h](HDC dc) {
                if (GetFocus() != h) return;
                RECT client;
                GetClientRect(h, &client);
                DrawFocusRect(dc, &client);
            });
            return true;
        default: return false;
    }
}

//--- CheckBox

CheckBox::CheckBox(Form& form, TwipsRect rect, DesignText caption)
    : Control(form, rect), caption_(std::move(caption)) {}

HWND CheckBox::CreateWindowFor(HWND parent, int id) {
    HWND h = CreateChild(parent, id, L"BUTTON", caption_.Get(), BS_AUTOCHECKBOX | WS_TABSTOP);
    MakeRoomForFocus(h);
    if (h) {
        focusCues_ = !(SendMessageW(parent, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS);
    }
    return h;
}

bool CheckBox::OnChildMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    HWND h = existingHwnd();
    switch (msg) {
        case WM_UPDATEUISTATE:
            if (HIWORD(wp) & UISF_HIDEFOCUS) {
                if (LOWORD(wp) == UIS_SET) focusCues_ = false;
                if (LOWORD(wp) == UIS_CLEAR) focusCues_ = true;
                InvalidateRect(h, nullptr, TRUE);
            }
            return false;
        case WM_PAINT: result = PaintWithOverlay(h, wp, lp, [&](HDC dc) { PaintFocus(h, dc); }); return true;
        case WM_PRINTCLIENT:
            result = DefSubclassProc(h, msg, wp, lp);
            PaintFocus(h, reinterpret_cast<HDC>(wp));
            return true;
        case WM_SETFOCUS:
            // Kept from the system's button, which would draw its own focus rectangle from then on.
            InvalidateRect(h, nullptr, TRUE);
            return true;
        case WM_KILLFOCUS:
            result = DefSubclassProc(h, msg, wp, lp);
            InvalidateRect(h, nullptr, TRUE);
            return true;
        default: return false;
    }
}

void CheckBox::PaintFocus(HWND h, HDC dc) {
    if (!focusCues_ || GetFocus() != h) return;
    // Round the whole box and caption: the window has a free row above and below the caption's line.
    RECT client;
    GetClientRect(h, &client);
    DrawFocusRect(dc, &client);
}

void CheckBox::OnDpiChanged() {
    Control::OnDpiChanged();
    MakeRoomForFocus(existingHwnd());
}

void CheckBox::MakeRoomForFocus(HWND h) {
    if (!h) return;
    TEXTMETRICW tm{};
    {
        WindowDC dc(h);
        SelectedObject font(dc.get(), reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0)));
        GetTextMetricsW(dc.get(), &tm);
    }
    const RECT r = PixelRect();
    const int needed = tm.tmHeight + 4;  // the focus rectangle and a free row on each side
    if (r.bottom - r.top >= needed) return;
    const int grow = (needed - (r.bottom - r.top) + 1) / 2;
    SetWindowPos(h, nullptr, r.left, r.top - grow, r.right - r.left, r.bottom - r.top + 2 * grow,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

int CheckBox::Value() {
    HWND h = hwnd();
    return h && SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

void CheckBox::SetValue(int value) {
    HWND h = hwnd();
    if (!h) return;
    const int v = value ? 1 : 0;
    if (Value() == v) return;
    SendMessageW(h, BM_SETCHECK, v ? BST_CHECKED : BST_UNCHECKED, 0);
    if (onClick) onClick();
}

std::wstring CheckBox::Caption() {
    return caption_.Get();
}

void CheckBox::OnLanguageChanged(texts::Language) {
    if (HWND h = existingHwnd(); h && caption_.named()) SetWindowTextW(h, caption_.Get().c_str());
}

void CheckBox::OnCommand(WORD code) {
    // BN_CLICKED comes after an auto check box has toggled, by mouse or by the space bar.
    if (code == BN_CLICKED && onClick) onClick();
}

//--- TextBox

TextBox::TextBox(Form& form, TwipsRect rect, DWORD style) : Control(form, rect), style_(style) {}

HWND TextBox::CreateWindowFor(HWND parent, int id) {
    return CreateChild(parent, id, L"EDIT", L"", style_ | WS_TABSTOP, WS_EX_CLIENTEDGE);
}

std::wstring TextBox::Text() {
    return WindowText(hwnd());
}

void TextBox::SetText(std::wstring_view text) {
    HWND h = hwnd();
    if (!h) return;
    const std::wstring t(text);
    SetWindowTextW(h, t.c_str());
}

void TextBox::OnCommand(WORD code) {
    if (code == EN_CHANGE && onChange) onChange();
}

//--- PushButton

PushButton::PushButton(Form& form, TwipsRect rect, DesignText caption)
    : Control(form, rect), caption_(std::move(caption)) {}

HWND PushButton::CreateWindowFor(HWND parent, int id) {
    return CreateChild(parent, id, L"BUTTON", caption_.Get(), BS_PUSHBUTTON | BS_MULTILINE | WS_TABSTOP);
}

std::wstring PushButton::Caption() {
    return caption_.Get();
}

void PushButton::OnLanguageChanged(texts::Language) {
    if (HWND h = existingHwnd(); h && caption_.named()) SetWindowTextW(h, caption_.Get().c_str());
}

void PushButton::Click() {
    if (Enabled() && onClick) onClick();
}

void PushButton::OnCommand(WORD code) {
    if (code == BN_CLICKED && onClick) onClick();
}

//--- Image

Image::Image(Form& form, TwipsRect rect, Kind kind, int resource)
    : Control(form, rect), kind_(kind), resource_(resource) {}

void Image::OnLanguageChanged(texts::Language) {
    if (HWND h = existingHwnd()) SetWindowTextW(h, toolTip().c_str());
}

void Image::SetPicture(int resource) {
    if (resource == resource_) return;
    resource_ = resource;
    if (HWND h = existingHwnd()) {
        LoadPicture();
        InvalidateRect(h, nullptr, FALSE);
    }
}

void Image::LoadPicture() {
    const RECT r = PixelRect();
    if (kind_ == Kind::Icon) {
        icon_.reset(LoadIconResource(resource_, std::min(r.right - r.left, r.bottom - r.top)));
    } else {
        bitmap_.reset(static_cast<HBITMAP>(
            LoadImageW(Instance(), MAKEINTRESOURCEW(resource_), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    }
}

HWND Image::CreateWindowFor(HWND parent, int id) {
    RegisterControlClass(kImageClass, IDC_ARROW, CS_DBLCLKS);
    LoadPicture();
    // The window text is the tip, so accessibility tools read what the picture stands for.
    return CreateChild(parent, id, kImageClass, toolTip(), 0);
}

void Image::OnDestroyed() {
    icon_.reset();
    bitmap_.reset();
    pressed_ = false;
}

void Image::PaintContent(base::PixelSurface& surface, const base::Rect& rect) {
    surface.Fill(rect, base::FromColorRef(GetSysColor(COLOR_BTNFACE)));
    // The picture itself goes through GDI onto the same pixels, which keeps icons' masks and alpha.
    const HDC dc = bufferDC();
    if (icon_) {
        DrawIconEx(dc, 0, 0, icon_.get(), rect.width(), rect.height(), 0, nullptr, DI_NORMAL);
    } else if (bitmap_) {
        BITMAP bm{};
        GetObjectW(bitmap_.get(), sizeof bm, &bm);
        MemoryDC mem(dc);
        SelectedObject keep(mem.get(), bitmap_.get());
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        if (bm.bmBitsPixel == 32)
            AlphaBlend(dc, 0, 0, rect.width(), rect.height(), mem.get(), 0, 0, bm.bmWidth, bm.bmHeight, blend);
        else
            StretchBlt(dc, 0, 0, rect.width(), rect.height(), mem.get(), 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    }
    GdiFlush();
}

bool Image::OnChildMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    if (HandlePaintMessage(existingHwnd(), msg, wp, result)) return true;
    switch (msg) {
        case WM_LBUTTONDOWN:
            pressed_ = true;
            SetCapture(existingHwnd());
            return false;
        case WM_CAPTURECHANGED:
            // Another window took the mouse mid-press (a message box opened): that press is over.
            if (reinterpret_cast<HWND>(lp) != existingHwnd()) pressed_ = false;
            return false;
        case WM_LBUTTONUP: {
            // A click is a press and a release over the picture.
            const bool wasPressed = std::exchange(pressed_, false);
            if (GetCapture() == existingHwnd()) ReleaseCapture();
            const POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
            RECT client;
            GetClientRect(existingHwnd(), &client);
            if (wasPressed && PtInRect(&client, p) && onClick) onClick();
            return false;
        }
        default: return false;
    }
}

}  // namespace rt
