#include "base/text_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace base {

AccessKeyText ParseAccessKey(std::u16string_view caption) {
    AccessKeyText out;
    out.text.reserve(caption.size());
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size()) {
            ++i;
            if (caption[i] != u'&') {
                out.keyIndex = static_cast<int>(out.text.size());
                const char16_t c = caption[i];
                out.key = (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
            }
        } else if (caption[i] == u'&') {
            continue;  // a lone trailing mark shows nothing
        }
        out.text.push_back(caption[i]);
    }
    return out;
}

namespace {

struct Layout {
    std::vector<std::u16string> lines;
    int keyLine = -1, keyColumn = -1;
};

// Lines of the text: broken at line feeds unless single-line, and at the wrap width with word breaks.
Layout LayOut(std::u16string_view text, uint32_t flags, int advance, int wrapWidth) {
    Layout layout;
    AccessKeyText resolved;
    if (flags & kTextNoPrefix) {
        resolved.text.assign(text);
    } else {
        resolved = ParseAccessKey(text);
    }
    const bool single = flags & kTextSingleLine;
    const size_t perLine = (flags & kTextWordBreak) && wrapWidth > 0 && advance > 0
                               ? std::max<size_t>(1, static_cast<size_t>(wrapWidth / advance))
                               : SIZE_MAX;
    std::u16string line;
    int index = 0;
    auto flush = [&] {
        layout.lines.push_back(std::move(line));
        line.clear();
    };
    for (char16_t c : resolved.text) {
        const bool isKey = index++ == resolved.keyIndex && !(flags & kTextHidePrefix);
        if (c == u'\r') continue;
        if (c == u'\n' && !single) {
            flush();
            continue;
        }
        if (line.size() >= perLine) flush();
        if (isKey) {
            layout.keyLine = static_cast<int>(layout.lines.size());
            layout.keyColumn = static_cast<int>(line.size());
        }
        line.push_back(c == u'\n' ? u' ' : c);
    }
    flush();
    return layout;
}

}  // namespace

int BlockTextPainter::LineHeight(const FontDesc& font) {
    return std::max(1, static_cast<int>(std::lround(font.points * dpi() / 72.0)));
}

int BlockTextPainter::Advance(const FontDesc& font) {
    return std::max(1, (LineHeight(font) * 3 + 4) / 5 + (font.bold() ? 1 : 0));
}

TextSize BlockTextPainter::Measure(const FontDesc& font, std::u16string_view text, uint32_t flags, int wrapWidth) {
    const int advance = Advance(font);
    const Layout layout = LayOut(text, flags, advance, wrapWidth);
    size_t widest = 0;
    for (const auto& line : layout.lines)
        widest = std::max(widest, line.size());
    return TextSize{static_cast<int>(std::min<size_t>(widest * advance, INT32_MAX)),
                    static_cast<int>(layout.lines.size()) * LineHeight(font)};
}

void BlockTextPainter::Draw(PixelSurface& surface,
                            const Rect& r,
                            const FontDesc& font,
                            std::u16string_view text,
                            Pixel color,
                            uint32_t flags) {
    const int advance = Advance(font), height = LineHeight(font);
    const Layout layout = LayOut(text, flags, advance, r.width());
    const int total = static_cast<int>(layout.lines.size()) * height;
    int y = r.top;
    if (flags & kTextVCenter) y = r.top + (r.height() - total) / 2;
    if (flags & kTextBottom) y = r.bottom - total;
    const Rect saved = surface.clip();
    surface.SetClip(saved.Intersect(r));
    for (size_t i = 0; i < layout.lines.size(); ++i, y += height) {
        const auto& line = layout.lines[i];
        const int width = static_cast<int>(std::min<size_t>(line.size(), INT32_MAX / advance)) * advance;
        int x = r.left;
        if (flags & kTextCenter) x = r.left + (r.width() - width) / 2;
        if (flags & kTextRight) x = r.right - width;
        const bool rtl = flags & kTextRtlReading;
        for (size_t c = 0; c < line.size(); ++c) {
            const int column = rtl ? static_cast<int>(line.size() - 1 - c) : static_cast<int>(c);
            const int cx = x + column * advance;
            if (cx >= saved.right || cx + advance <= saved.left) continue;
            if (line[c] != u' ') surface.BlendFill(Rect{cx, y + 1, cx + advance - 1, y + height - 2}, color);
            if (static_cast<int>(i) == layout.keyLine && static_cast<int>(c) == layout.keyColumn) {
                surface.BlendFill(Rect{cx, y + height - 1, cx + advance - 1, y + height}, color);
            }
        }
        if (font.underline) surface.BlendFill(Rect{x, y + height - 1, x + width, y + height}, color);
        if (font.strikeout) surface.BlendFill(Rect{x, y + height / 2, x + width, y + height / 2 + 1}, color);
    }
    surface.SetClip(saved);
}

}  // namespace base
