#pragma once
// Fonts from their descriptions, and the font of every form.

#include <windows.h>

#include "base/font_desc.h"

namespace rt {

// 宋体 9 pt in the GB2312 character set (134): the font of every form, which controls without a font of
// their own take.
inline const base::FontDesc kFormFont{u"宋体", 9, 400, 134};

// The one place a LOGFONTW is filled: the description at `dpi` dots per inch.
LOGFONTW LogFontFor(const base::FontDesc& font, int dpi);
// A new font of the description at `dpi`; the caller owns it.
HFONT CreateFontFor(const base::FontDesc& font, int dpi);
// The description of a font at `dpi`, sizes to a quarter point as layouts store them; the form font
// when there is no font.
base::FontDesc DescribeFont(HFONT font, int dpi);

}  // namespace rt
