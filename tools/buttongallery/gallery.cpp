#include "tools/buttongallery/gallery.h"

#include <cmath>
#include <memory>
#include <string>

#include "controls/teskbutton/button_properties.h"

namespace gallery {
namespace {

using teskbutton::ButtonLook;
using teskbutton::ButtonPicture;
using teskbutton::ButtonProperties;
using teskbutton::ButtonState;
using teskbutton::ButtonVisualState;

constexpr int kCellW = 96, kCellH = 30, kGap = 8, kLabelW = 84, kHeaderH = 20;
constexpr int kColumns = 9;
constexpr base::Pixel kPaper = base::Rgb(240, 240, 240);
constexpr base::Pixel kLabel = base::Rgb(60, 60, 60);

// A 16 x 16 bitmap: a blue disc with a yellow centre on the default mask colour.
std::shared_ptr<base::PixelSurface> Disc() {
    auto s = std::make_shared<base::PixelSurface>(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const double d = std::hypot(x - 7.5, y - 7.5);
            s->SetPixel(x, y,
                        d < 3     ? base::Rgb(255, 210, 0)
                        : d < 7.5 ? base::Rgb(30, 90, 200)
                                  : base::Rgb(224, 224, 224));
        }
    }
    return s;
}

// A 16 x 16 red disc with a soft edge, premultiplied.
std::shared_ptr<base::PixelSurface> SoftDisc() {
    auto s = std::make_shared<base::PixelSurface>(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const double d = std::hypot(x - 7.5, y - 7.5);
            const double a = d < 5 ? 1.0 : d > 8 ? 0.0 : (8 - d) / 3;
            s->SetPixel(x, y, base::Premultiply(220, 40, 40, static_cast<uint8_t>(std::lround(a * 255))));
        }
    }
    return s;
}

ButtonLook LookOf(int style, std::u16string caption) {
    ButtonProperties p = ButtonProperties::New(std::move(caption));
    p.SetButtonStyle(style);
    p.look.font = base::FontDesc{};
    return p.look;
}

void Label(base::PixelSurface& out, base::TextPainter& text, const base::Rect& r, std::u16string_view s) {
    text.Draw(out, r, base::FontDesc{}, s, kLabel, base::kTextVCenter | base::kTextSingleLine | base::kTextNoPrefix);
}

base::Rect Cell(int row, int column) {
    const int x = kGap + kLabelW + column * (kCellW + kGap), y = kHeaderH + kGap + row * (kCellH + kGap);
    return base::Rect{x, y, x + kCellW, y + kCellH};
}

void Paint(base::PixelSurface& out,
           base::TextPainter& text,
           const base::Rect& r,
           const ButtonLook& look,
           const ButtonVisualState& state) {
    const base::Rect clip = out.clip();
    out.SetClip(r);
    teskbutton::PaintButton(out, r, look, state, text);
    out.SetClip(clip);
}

ButtonVisualState StateOf(ButtonState s, teskbutton::ThemePainter* theme) {
    ButtonVisualState state;
    state.state = s;
    state.mouseOver = s != ButtonState::kNormal;
    state.themeActive = theme != nullptr;
    state.theme = theme;
    return state;
}

constexpr int kStyleRows = teskbutton::kButtonStyleCount;

}  // namespace

base::Rect GalleryBounds() {
    const base::Rect last = Cell(kStyleRows + 4, kColumns - 1);
    return base::Rect{0, 0, last.right + kGap, last.bottom + kGap};
}

void RenderGallery(base::PixelSurface& out, base::TextPainter& text, teskbutton::ThemePainter* theme) {
    out.Fill(out.bounds(), kPaper);
    const char16_t* headers[kColumns] = {u"normal",  u"hot",     u"pressed",      u"disabled", u"focus",
                                         u"default", u"checked", u"checked, hot", u"scheme 1"};
    for (int c = 0; c < kColumns; ++c) {
        const base::Rect r = Cell(0, c);
        Label(out, text, base::Rect{r.left, 2, r.right, kHeaderH + 4}, headers[c]);
    }
    for (int style = 0; style < kStyleRows; ++style) {
        const base::Rect first = Cell(style, 0);
        Label(out, text, base::Rect{kGap, first.top, kGap + kLabelW, first.bottom},
              u"style " + std::u16string(style >= 10 ? 1 : 0, u'1') + static_cast<char16_t>(u'0' + style % 10));
        const ButtonLook look = LookOf(style, u"Button");
        for (int c = 0; c < kColumns; ++c) {
            ButtonLook l = look;
            ButtonVisualState state = StateOf(ButtonState::kNormal, theme);
            switch (c) {
                case 1: state = StateOf(ButtonState::kHot, theme); break;
                case 2: state = StateOf(ButtonState::kPressed, theme); break;
                case 3: state.enabled = false; break;
                case 4:
                    state.hasFocus = true;
                    l.showFocusRect = true;
                    break;
                case 5: state.isDefault = true; break;
                case 6: l.mode = 1, l.value = true; break;
                case 7:
                    l.mode = 1, l.value = true;
                    state = StateOf(ButtonState::kHot, theme);
                    break;
                case 8: {
                    ButtonProperties p = ButtonProperties::New(u"Button");
                    p.SetButtonStyle(style);
                    p.SetColorScheme(1);
                    l = p.look;
                    l.font = base::FontDesc{};
                    break;
                }
            }
            Paint(out, text, Cell(style, c), l, state);
        }
    }

    const ButtonPicture disc{Disc(), teskbutton::PictureKind::kBitmap};
    const ButtonPicture soft{SoftDisc(), teskbutton::PictureKind::kAlphaBitmap};
    // Picture placements 0 to 8 on style 2.
    int row = kStyleRows;
    Label(out, text, base::Rect{kGap, Cell(row, 0).top, kGap + kLabelW, Cell(row, 0).bottom}, u"PictureAlign");
    for (int align = 0; align < 9; ++align) {
        ButtonLook l = LookOf(2, u"Pic " + std::u16string(1, static_cast<char16_t>(u'0' + align)));
        l.pictureNormal = disc;
        l.pictureAlign = align;
        base::Rect r = Cell(row, align);
        if (align >= 5) r.bottom = r.top + kCellH + 8;  // room above or below the caption
        Paint(out, text, r, l, StateOf(ButtonState::kNormal, theme));
    }
    // Picture effects.
    row = kStyleRows + 1;
    const base::Rect effectsRow = Cell(row, 0);
    Label(out, text, base::Rect{kGap, effectsRow.top + 8, kGap + kLabelW, effectsRow.bottom + 8}, u"effects");
    struct Effect {
        const char16_t* caption;
        void (*edit)(ButtonLook&, ButtonVisualState&);
    };
    const Effect effects[kColumns] = {
        {u"bright",
         [](ButtonLook& l, ButtonVisualState& s) { l.pictureEffectOnOver = 1, s.state = ButtonState::kHot; }},
        {u"dark",
         [](ButtonLook& l, ButtonVisualState& s) { l.pictureEffectOnDown = 2, s.state = ButtonState::kPressed; }},
        {u"faded", [](ButtonLook&, ButtonVisualState& s) { s.enabled = false; }},
        {u"grey", [](ButtonLook& l, ButtonVisualState& s) { l.disabledPictureMode = 1, s.enabled = false; }},
        {u"half", [](ButtonLook& l, ButtonVisualState&) { l.pictureOpacity = 128; }},
        {u"shadow", [](ButtonLook& l, ButtonVisualState&) { l.pictureShadow = true; }},
        {u"push",
         [](ButtonLook& l, ButtonVisualState& s) { l.picturePushOnHover = true, s.state = ButtonState::kHot; }},
        {u"no mask", [](ButtonLook& l, ButtonVisualState&) { l.useMaskColor = false; }},
        {u"alpha",
         [](ButtonLook& l, ButtonVisualState&) { l.pictureNormal.kind = teskbutton::PictureKind::kAlphaBitmap; }},
    };
    for (int c = 0; c < kColumns; ++c) {
        ButtonLook l = LookOf(2, effects[c].caption);
        l.pictureNormal = c == 8 ? soft : disc;
        ButtonVisualState s = StateOf(ButtonState::kNormal, theme);
        effects[c].edit(l, s);
        Paint(out, text, Cell(row, c).Offset(0, 8), l, s);
    }
    // Caption effects 1 to 5, alignment, right to left, drop-down symbols and separator.
    row = kStyleRows + 2;
    const base::Rect captionRow = Cell(row, 0);
    Label(out, text, base::Rect{kGap, captionRow.top + 8, kGap + kLabelW, captionRow.bottom + 8}, u"caption");
    for (int c = 0; c < kColumns; ++c) {
        ButtonLook l = LookOf(2, u"Caption");
        l.backColor = 0x9C6B3A;  // a darker face, so the effects show
        l.foreColor = 0xFFFFFF;
        if (c < 5) l.captionEffects = c + 1;
        if (c == 5) l.captionAlign = 0;
        if (c == 6) l.captionAlign = 2;
        if (c == 7) l.caption = u"\u53F3\u5230\u5DE6!", l.rightToLeft = true;  // the "!" leads when read right to left
        if (c == 8) l.foreColorHover = 0x0000C0;
        ButtonVisualState s = StateOf(c == 8 ? ButtonState::kHot : ButtonState::kNormal, theme);
        Paint(out, text, Cell(row, c).Offset(0, 8), l, s);
    }
    row = kStyleRows + 3;
    const base::Rect dropRow = Cell(row, 0);
    Label(out, text, base::Rect{kGap, dropRow.top + 8, kGap + kLabelW, dropRow.bottom + 8}, u"drop-down");
    const int symbols[kColumns] = {6, 5, 3, 4, 6, 0, 6, 1, 6};
    for (int c = 0; c < kColumns; ++c) {
        ButtonLook l = LookOf(c < 4 ? 2 : c < 6 ? 0 : 4, u"Menu");
        l.dropDownSymbol = symbols[c];
        l.dropDownSeparator = c >= 4;
        if (c == 8) l.pictureNormal = disc, l.pictureAlign = 3;
        ButtonVisualState s = StateOf(c == 6 ? ButtonState::kHot : ButtonState::kNormal, theme);
        if (c == 4) s.state = ButtonState::kPressed;
        Paint(out, text, Cell(row, c).Offset(0, 8), l, s);
    }
}

base::Rect LooksBounds() {
    return base::Rect{0, 0, kGap + 7 * (kCellW + 24 + kGap), kGap + 2 * (kCellH + 10 + kGap)};
}

void RenderLooks(base::PixelSurface& out, base::TextPainter& text, teskbutton::ThemePainter* theme) {
    out.Fill(out.bounds(), kPaper);
    for (int style = 0; style < kStyleRows; ++style) {
        const int x = kGap + (style % 7) * (kCellW + 24 + kGap), y = kGap + (style / 7) * (kCellH + 10 + kGap);
        std::u16string caption = u"Style ";
        if (style >= 10) caption += u'1';
        caption += static_cast<char16_t>(u'0' + style % 10);
        Paint(out, text, base::Rect{x, y, x + kCellW + 24, y + kCellH + 10}, LookOf(style, caption),
              StateOf(ButtonState::kNormal, theme));
    }
}

}  // namespace gallery
