#include "hotkeys/hotkey_window_win.h"

#include "hotkeys/settings_file_win.h"
#include "resources/resource_ids.h"
#include "runtime/font_win.h"
#include "runtime/system_win.h"
#include "texts/texts.h"

namespace hotkeys {

using texts::Name;

namespace {

// The three fields share one file in the program's folder; the font is the window's.
rt::PropertyBag FieldLayout() {
    return rt::PropertyBag{
        {u"Font", rt::kFormFont},
        {u"INIFileName", std::u16string(u"setting.ini")},
    };
}

}  // namespace

Form3::Form3(HotKeyActions& actions)
    : rt::Form(rt::FormDesign{.caption = Name::HotKeyWindowCaption,
                              .clientWidth = 3495,
                              .clientHeight = 3435,
                              .iconResource = IDI_HOTKEYS}),
      RKHotKey1(*this, {480, 600, 1335, 375}, L"RKHotKey1", FieldLayout()),
      RKHotKey2(*this, {480, 1560, 1335, 375}, L"RKHotKey2", FieldLayout()),
      RKHotKey3(*this, {480, 2400, 1335, 375}, L"RKHotKey3", FieldLayout()),
      teskbutton1(*this,
                  {1200, 2880, 1095, 495},
                  teskbutton::WindowButtonLayout(std::u16string(texts::Get(Name::HotKeySave)))),
      Check1(*this, {2040, 600, 1215, 375}, Name::HotKeySwitch),
      Check2(*this, {2040, 1680, 1095, 255}, Name::HotKeySwitch),
      Check3(*this, {2040, 2400, 1215, 375}, Name::HotKeySwitch),
      Label1(*this, {480, 240, 1455, 255}, Name::HotKeyStartLabel),
      Label2(*this, {480, 1200, 2415, 255}, Name::HotKeyStopLabel),
      Label3(*this, {480, 2040, 1455, 255}, Name::HotKeyLockLabel),
      actions_(actions) {
    teskbutton1.SetCaption(Name::HotKeySave);
    // The first two switches follow a mouse release on the box; the third follows every change.
    Check1.onMouseUp = [this](const rt::MouseArgs&) { Switch(Check1, RKHotKey1); };
    Check2.onMouseUp = [this](const rt::MouseArgs&) { Switch(Check2, RKHotKey2); };
    Check3.onClick = [this] { Switch(Check3, RKHotKey3); };
    teskbutton1.events().Click = [this] { SaveClick(); };
    RKHotKey1.events.HotKeyPressed = [this] { StartHotKey(); };
    RKHotKey2.events.HotKeyPressed = [this] { StopHotKey(); };
    RKHotKey3.events.HotKeyPressed = [this] { LockHotKey(); };
}

HWND Form3::DefaultFocus() {
    // The keyboard starts on the first field.
    return RKHotKey1.txtHotKey();
}

void Form3::Switch(rt::CheckBox& box, RKHotKey& field) {
    field.SetHotKeyEnabled(box.Value() != 0);
    box.SetValue(field.HotKeyEnabled() ? 1 : 0);
}

void Form3::SwitchOnStored() {
    Load();
    const std::pair<rt::CheckBox*, RKHotKey*> switches[] = {
        {&Check1, &RKHotKey1}, {&Check2, &RKHotKey2}, {&Check3, &RKHotKey3}};
    for (const auto& [box, field] : switches) {
        if (field->KeyCode() == 0) continue;  // none stored: nothing to tell at start-up
        box->SetValue(1);
        Switch(*box, *field);
    }
}

void Form3::OnClose() {
    if (onAtStart_) return Hide();
    Unload();
}

void Form3::OnUnload() {
    actions_.HotKeyWindowUnloading();
}

void Form3::SaveClick() {
    // All three are saved whatever the first gives; a failure is told once.
    bool saved = RKHotKey1.SaveSettings();
    saved &= RKHotKey2.SaveSettings();
    saved &= RKHotKey3.SaveSettings();
    if (!saved) Module5::ShowSaveFailure();
    // Still loaded: the fields stay registered and the boxes keep their state.
    Hide();
}

std::vector<rt::HotKeyWatch::HotKey> Form3::LeaveHotKeysToWatch() {
    std::vector<rt::HotKeyWatch::HotKey> watched;
    for (RKHotKey* field : {&RKHotKey1, &RKHotKey2, &RKHotKey3})
        if (const auto hotKey = field->LeaveToWatch()) watched.push_back(*hotKey);
    return watched;
}

void Form3::TakeHotKeysBack() {
    for (RKHotKey* field : {&RKHotKey1, &RKHotKey2, &RKHotKey3})
        field->TakeBackFromWatch();
}

void Form3::StartHotKey() {
    actions_.StartClickingByHotKey(RKHotKey1.ModKeyCode(), RKHotKey1.KeyCode());
}

void Form3::StopHotKey() {
    actions_.StopClicking();
}

void Form3::LockHotKey() {
    // The notice belongs to this window and shows its icon.
    actions_.LockCursor(*this);
}

}  // namespace hotkeys
