#include "hotkeys/hotkey_properties.h"

#include <limits>

namespace hotkeys {

namespace {

// The two 16-bit styles are stored as 32-bit numbers; one that does not fit reads as the default.
int16_t ReadStyle(const rt::PropertyBag& bag, std::u16string_view key) {
    const int32_t v = bag.Read<int32_t>(key, 1);
    if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max()) return 1;
    return static_cast<int16_t>(v);
}

}  // namespace

HotKeyFieldProperties ReadFieldProperties(const rt::PropertyBag& bag) {
    const HotKeyFieldProperties d;
    HotKeyFieldProperties p;
    p.backColor = bag.Read<uint32_t>(u"BackColor", d.backColor);
    p.foreColor = bag.Read<uint32_t>(u"ForeColor", d.foreColor);
    p.enabled = bag.Read<bool>(u"Enabled", d.enabled);
    p.font = bag.Find<base::FontDesc>(u"Font");
    p.borderStyle = ReadStyle(bag, u"BorderStyle");
    p.appearance = ReadStyle(bag, u"Appearance");
    p.toolTipText = bag.Read<std::u16string>(u"ToolTipText", d.toolTipText);
    p.iniFileName = bag.Read<std::u16string>(u"INIFileName", d.iniFileName);
    p.settingLocation = bag.Read<int32_t>(u"SettingLocation", d.settingLocation);
    p.regKeyName = bag.Read<std::u16string>(u"RegKeyName", d.regKeyName);
    return p;
}

void WriteFieldProperties(const HotKeyFieldProperties& p, const base::FontDesc& hostFont, rt::PropertyBag& bag) {
    const HotKeyFieldProperties d;
    bag.Write<uint32_t>(u"BackColor", p.backColor, d.backColor);
    bag.Write<uint32_t>(u"ForeColor", p.foreColor, d.foreColor);
    bag.Write<bool>(u"Enabled", p.enabled, d.enabled);
    bag.Write<base::FontDesc>(u"Font", p.font.value_or(hostFont), hostFont);
    bag.Write<int32_t>(u"BorderStyle", p.borderStyle, d.borderStyle);
    bag.Write<int32_t>(u"Appearance", p.appearance, d.appearance);
    bag.Write<std::u16string>(u"ToolTipText", p.toolTipText, d.toolTipText);
    bag.Write<std::u16string>(u"INIFileName", p.iniFileName, d.iniFileName);
    bag.Write<int32_t>(u"SettingLocation", p.settingLocation, d.settingLocation);
    bag.Write<std::u16string>(u"RegKeyName", p.regKeyName, d.regKeyName);
}

}  // namespace hotkeys
