#include "tray/systray_properties.h"

namespace tray {

TrayProperties ReadTrayProperties(const rt::PropertyBag& bag) {
    // Made at each call: the default tip is in the language of the moment.
    const TrayProperties absent{};
    return TrayProperties{
        .icon = bag.Read<int32_t>(u"Icon", absent.icon),
        .toolTipText = bag.Read<std::u16string>(u"ToolTipText", absent.toolTipText),
        .visible = bag.Read<bool>(u"Visible", absent.visible),
    };
}

void WriteTrayProperties(const TrayProperties& p, rt::PropertyBag& bag) {
    const TrayProperties absent{};
    bag.Write<int32_t>(u"Icon", p.icon, absent.icon);
    bag.Write<std::u16string>(u"ToolTipText", p.toolTipText, absent.toolTipText);
    bag.Write<bool>(u"Visible", p.visible, absent.visible);
}

}  // namespace tray
