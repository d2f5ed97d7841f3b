#include "tray/systray_properties.h"

namespace tray {

namespace {
const TrayProperties kAbsent{};
}  // namespace

TrayProperties ReadTrayProperties(const rt::PropertyBag& bag) {
    return TrayProperties{
        .icon = bag.Read<int32_t>(u"Icon", kAbsent.icon),
        .toolTipText = bag.Read<std::u16string>(u"ToolTipText", kAbsent.toolTipText),
        .visible = bag.Read<bool>(u"Visible", kAbsent.visible),
    };
}

void WriteTrayProperties(const TrayProperties& p, rt::PropertyBag& bag) {
    bag.Write<int32_t>(u"Icon", p.icon, kAbsent.icon);
    bag.Write<std::u16string>(u"ToolTipText", p.toolTipText, kAbsent.toolTipText);
    bag.Write<bool>(u"Visible", p.visible, kAbsent.visible);
}

}  // namespace tray
