#pragma once
// RKHotKey: the hotkey field. One edit box that fills the control turns key presses into a combination
// (rkhotkey.h); a hidden "#32770" window owns the combination's system-wide registration; the
// combination is kept in an INI file or in the per-user settings store.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "hotkeys/rkhotkey.h"
#include "hotkeys/hotkey_properties.h"
#include "hotkeys/hotkey_store.h"
#include "hotkeys/hotkey_hooks_win.h"
#include "runtime/control_win.h"
#include "runtime/handles_win.h"
#include "runtime/hotkey_watch_win.h"
#include "runtime/property_bag.h"
#include "runtime/text_win.h"

namespace hotkeys {

// A field placed on a window in a form designer neither registers nor reads its store.
enum class Hosting { Running, Designer };

// Events of the field. Every argument is passed by reference, so a handler may change it.
struct RKHotKeyEvents {
    std::function<void()> HotKeyPressed, Click, DblClick;
    std::function<void(int16_t&keyCode, int16_t&shift)> KeyDown, KeyUp;
    // Buttons and shift state as the form runtime reports them; x and y in the edit box's pixels.
    rt::MouseEventHandler MouseDown, MouseMove, MouseUp;
};

class RKHotKey : public rt::Control, public Module4::HotKeyTarget, private HotKeyFieldHost {
  public:
    // `name` is the field's name on its window (the prefix of its stored keys); `stored` holds the
    // persisted properties of the layout.
    RKHotKey(rt::Form& form,
             rt::TwipsRect rect,
             std::wstring name,
             rt::PropertyBag stored = {},
             Hosting hosting = Hosting::Running);
    ~RKHotKey() override;

    const std::wstring& name() const { return name_; }

    //--- Appearance: applied at once and marked as changed
    uint32_t BackColor() const { return props_.backColor; }
    void SetBackColor(uint32_t colour);
    uint32_t ForeColor() const { return props_.foreColor; }
    void SetForeColor(uint32_t colour);
    // Whether the edit box takes input and focus (hides the control window's own flag).
    bool Enabled() const { return props_.enabled; }
    void SetEnabled(bool enabled);
    // The host window's font unless one was set.
    base::FontDesc Font() const;
    void SetFont(const base::FontDesc& font);
    int16_t BorderStyle() const { return props_.borderStyle; }
    void SetBorderStyle(int16_t style);
    int16_t Appearance() const { return props_.appearance; }
    void SetAppearance(int16_t appearance);
    std::wstring ToolTipText() const { return rt::ToWide(props_.toolTipText); }
    void SetToolTipText(std::wstring text);

    //--- The combination
    // As shown, in the current language; SaveSettings stores it in the words of the Chinese one.
    std::wstring Text();
    int32_t KeyCode();
    int32_t ModKeyCode();
    bool winKeyDown() const { return field_.winKeyDown(); }

    //--- Registration
    bool HotKeyEnabled();
    void SetHotKeyEnabled(bool enabled);
    void RaiseEvents() override;
    // A run that sends keys of its own takes the hotkey from the system and watches it itself (see
    // rt::HotKeyWatch): none while it is off. Its window gets WM_HOTKEY from the watch as from the system.
    std::optional<rt::HotKeyWatch::HotKey> LeaveToWatch();
    // Registered with the system again; taken by another program meanwhile, it stays off, silently.
    void TakeBackFromWatch();

    //--- Store: the three settings can only be set in a designer (rt::FormError 382 otherwise)
    std::wstring INIFileName() const { return rt::ToWide(props_.iniFileName); }
    void SetINIFileName(std::wstring name);
    int32_t SettingLocation() const { return props_.settingLocation; }
    void SetSettingLocation(int32_t location);
    std::wstring RegKeyName() const { return rt::ToWide(props_.regKeyName); }
    void SetRegKeyName(std::wstring name);
    bool SaveSettings();  // false when the store could not keep it

    // The persisted properties, each left out when it equals its default.
    void WriteProperties(rt::PropertyBag& bag) const;
    // Properties written since the layout was read.
    const std::set<std::wstring>& changedProperties() const { return changed_; }

    // The windows, for tests and tools; null while the host window does not exist.
    HWND txtHotKey() const { return edit_; }
    HWND hotKeyWindow() const { return hotKeyWindow_.get(); }

    RKHotKeyEvents events;

  protected:
    HWND CreateWindowFor(HWND parent, int id) override;
    void OnDestroyed() override;
    bool OnChildMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    void OnDpiChanged() override;
    void OnLanguageChanged(texts::Language before) override;

  private:
    // HotKeyFieldHost
    std::u16string KeyName(int32_t virtualKey) override;
    void ShowText(std::u16string_view text) override;
    void RaiseKeyDown(int16_t& keyCode, int16_t& shift) override;
    void RaiseKeyUp(int16_t& keyCode, int16_t& shift) override;
    bool RegisterHotKey(int32_t modifiers, int32_t keyCode) override;
    void UnregisterHotKey() override;
    void ShowError(std::u16string_view text, std::u16string_view title) override;

    // The field whose edit box has this thread's keyboard focus, if any.
    static RKHotKey* FieldWithFocus();
    static LRESULT CALLBACK EditProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    LRESULT HandleEditMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT OnEditKey(rt::KeyEvent key);
    // A button of the mouse pressed on the edit box: the middle and side ones are captured.
    void OnEditButton(int32_t button);
    LRESULT OnEditMouse(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, const rt::MouseEvent& mouse);
    bool OnEditMessage(UINT msg);

    // A designer shows the layout's stored text.
    void ShowDesignText();
    void ReadProperties();
    // The store SettingLocation chooses: the INI file (its path resolved) or the per-user store.
    std::unique_ptr<SettingsStore> Store() const;
    void LoadSettings();
    void Teardown();
    bool Running() const { return hosting_ == Hosting::Running; }
    void RequireDesigner() const;
    void MarkChanged(const wchar_t* property) { changed_.insert(property); }

    void ApplyColours();
    void ApplyFont();
    void ApplyBorder();
    void ApplyToolTip();

    const std::wstring name_;
    const rt::PropertyBag stored_;
    const Hosting hosting_;

    HotKeyFieldProperties props_;
    std::set<std::wstring> changed_;

    HotKeyField field_{*this};
    HWND edit_ = nullptr;  // child of the control window, destroyed with it
    // Under the edit box hook below: it comes off last, at WM_NCDESTROY or with the field.
    rt::WindowSubclass editSubclass_;
    bool leftPressed_ = false;
    bool watched_ = false;  // left to the watch: not registered with the system meanwhile
    rt::UniqueFont fontHandle_;
    rt::UniqueBrush backBrush_;
    HWND toolTip_ = nullptr;  // owned by the host window, destroyed with it
    // Torn down in the order: hotkey window hook, edit box hook, hotkey window.
    rt::UniqueWindow hotKeyWindow_;
    std::optional<Module4::HotKeyWindowHook> hotKeyHook_;
    std::optional<Module4::EditBoxHook> editHook_;
};

}  // namespace hotkeys
