#pragma once
// The tray icon's persisted properties: "Icon", "ToolTipText" and "Visible". A missing key reads as
// the value of a freshly loaded control; a value equal to it is not written.

#include <cstdint>
#include <string>

#include "runtime/property_bag.h"
#include "texts/texts.h"

namespace tray {

// The tip of an instance whose layout stores none, in the interface's language of the moment.
inline std::u16string DefaultTrayTip() {
    return std::u16string(texts::Get(texts::Name::TrayDefaultTip));
}

struct TrayProperties {
    int32_t icon = 0;  // a picture resource number; 0: none
    std::u16string toolTipText = DefaultTrayTip();
    bool visible = false;
    bool operator==(const TrayProperties&) const = default;
};

// Straight from the layout: no trimming, and a stored Visible changes nothing in the shell by itself.
TrayProperties ReadTrayProperties(const rt::PropertyBag& bag);
void WriteTrayProperties(const TrayProperties& properties, rt::PropertyBag& bag);

}  // namespace tray
