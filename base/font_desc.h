#pragma once
// A font by its description: what a layout stores, what text is drawn with, what a font is made from.

#include <cstdint>
#include <string>

namespace base {

struct FontDesc {
    std::u16string face = u"Tahoma";
    double points = 8.25;
    int32_t weight = 400;  // 400 normal, 700 bold
    int32_t charset = 1;   // the system's default
    bool italic = false, underline = false, strikeout = false;

    bool bold() const { return weight >= 600; }
    bool operator==(const FontDesc&) const = default;
};

}  // namespace base
