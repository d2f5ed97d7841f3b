#include "runtime/font_win.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace rt {

LOGFONTW LogFontFor(const base::FontDesc& font, int dpi) {
    LOGFONTW lf{};
    lf.lfHeight = -static_cast<LONG>(std::lround(font.points * dpi / 72.0));
    lf.lfWeight = font.weight;
    lf.lfItalic = font.italic;
    lf.lfUnderline = font.underline;
    lf.lfStrikeOut = font.strikeout;
    lf.lfCharSet = static_cast<BYTE>(font.charset);
    lf.lfQuality = DEFAULT_QUALITY;
    const size_t n = std::min(font.face.size(), static_cast<size_t>(LF_FACESIZE - 1));
    std::copy_n(font.face.data(), n, lf.lfFaceName);
    return lf;
}

HFONT CreateFontFor(const base::FontDesc& font, int dpi) {
    const LOGFONTW lf = LogFontFor(font, dpi);
    return CreateFontIndirectW(&lf);
}

base::FontDesc DescribeFont(HFONT font, int dpi) {
    LOGFONTW lf{};
    if (!font || !GetObjectW(font, sizeof lf, &lf)) return kFormFont;
    base::FontDesc desc;
    desc.face.assign(lf.lfFaceName, std::find(lf.lfFaceName, lf.lfFaceName + LF_FACESIZE, L'\0'));
    desc.points = std::round(std::abs(lf.lfHeight) * 72.0 / dpi * 4) / 4;
    desc.weight = lf.lfWeight;
    desc.charset = lf.lfCharSet;
    desc.italic = lf.lfItalic != 0;
    desc.underline = lf.lfUnderline != 0;
    desc.strikeout = lf.lfStrikeOut != 0;
    return desc;
}

}  // namespace rt
