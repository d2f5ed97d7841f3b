#pragma once
// The properties a hotkey field keeps with its host window's layout, and their defaults. A value
// equal to its default is not stored; a missing key reads as the default.

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/property_bag.h"

namespace hotkeys {

inline constexpr uint32_t kWindowBackground = 0x80000005;  // system colour 5
inline constexpr uint32_t kWindowText = 0x80000008;        // system colour 8

struct HotKeyFieldProperties {
    uint32_t backColor = kWindowBackground;
    uint32_t foreColor = kWindowText;
    bool enabled = true;
    std::optional<base::FontDesc> font;  // none: the host window's font
    int16_t borderStyle = 1;             // 0 none, 1 fixed single line
    int16_t appearance = 1;              // 0 flat, 1 three-dimensional
    std::u16string toolTipText;
    std::u16string iniFileName = u"set.ini";
    int32_t settingLocation = 0;  // 0 the INI file, anything else the per-user store
    std::u16string regKeyName = u"RKHotKey";
};

// In the order the field reads them: BackColor, ForeColor, Enabled, Font, BorderStyle, Appearance,
// ToolTipText, INIFileName, SettingLocation, RegKeyName.
HotKeyFieldProperties ReadFieldProperties(const rt::PropertyBag& bag);
// `hostFont` is the default of Font: a field that shows its host's font stores none.
void WriteFieldProperties(const HotKeyFieldProperties& properties,
                          const base::FontDesc& hostFont,
                          rt::PropertyBag& bag);

}  // namespace hotkeys
