#pragma once
// OnSystray: one icon in the notification area, owned by a child window of the host form that
// receives the icon's callbacks.

#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <string>

#include "runtime/control_win.h"
#include "runtime/handles_win.h"
#include "runtime/property_bag.h"
#include "tray/systray_properties.h"
#include "tray/systray.h"

namespace tray {

class OnSystray : public rt::Control {
  public:
    // `stored` holds the persisted properties of the layout: "Icon" (a picture resource number, 0 for
    // none), "ToolTipText" and "Visible". They go into the fields as stored, with no system call.
    OnSystray(rt::Form& form, rt::TwipsRect rect, rt::PropertyBag stored = {});
    ~OnSystray() override;

    // The properties as a layout stores them; values equal to their defaults are left out.
    void WriteProperties(rt::PropertyBag& bag) const;

    HICON Icon() const { return icon_; }
    // Null removes the icon from the notification area.
    void SetIcon(HICON icon);
    const std::wstring& ToolTipText() const { return toolTip_; }
    void SetToolTipText(std::wstring_view text);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    std::function<void()> DoubleClick;
    std::function<void(int16_t& button)> RightClick;
    std::function<void()> IconMouseMove;

    // From now on the icon also answers the keyboard, as the shell lets it (the notices of version 3,
    // asked for at every add): Enter or Space on the focused icon raises KeySelect, the menu key or
    // Shift+F10 raises KeyMenu. A right click still raises RightClick once.
    void AnswerTheKeyboard();
    std::function<void()> KeySelect;
    std::function<void()> KeyMenu;

    // The shell call, replaceable by a test that records and passes the calls on.
    using NotifyFunction = BOOL(WINAPI*)(DWORD, PNOTIFYICONDATAA);
    static NotifyFunction SetNotifyFunctionForTesting(NotifyFunction function);
    const NOTIFYICONDATAA& RecordForTesting() const { return record_; }

  protected:
    HWND CreateWindowFor(HWND parent, int id) override;
    void OnDestroyed() override;
    bool OnChildMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    void OnDpiChanged() override;
    void OnLanguageChanged(texts::Language before) override;

  private:
    bool OnCallback(TrayMouse mouse, LRESULT& result);
    // True when a notice of the keyboard's version was taken here.
    bool OnKeyboardNotice(UINT notice);
    // Adds the icon under the record's uID with its callback, picture and tip.
    void Add();
    void AskForKeyboardNotices();
    void Notify(DWORD message);
    void Delete();
    void FillTip();
    static void DeleteAtExit(const void* self);

    const rt::PropertyBag stored_;
    int iconResource_ = 0;
    rt::UniqueIcon ownIcon_;  // the icon loaded from the resource
    HICON icon_ = nullptr;
    std::wstring toolTip_;
    bool visible_ = false;
    bool keyboard_ = false;
    bool menuAfterRightClick_ = false;  // the shell follows a right click's release with a menu notice
    NOTIFYICONDATAA record_{};
    IconIdSequence ids_;
};

}  // namespace tray
