#pragma once
// The system's web browser control inside a rectangle of a form, hosted by a small OLE container of
// ours (client site, in-place site and frame). The program only ever navigates it. Where the control
// cannot be created (no browser engine) the rectangle stays empty and nothing else happens.

#include "runtime/control_win.h"
#include "runtime/handles_win.h"

#include <string>

namespace windows {

class BrowserSite;

class WebBrowser : public rt::Control {
  public:
    WebBrowser(rt::Form& form, rt::TwipsRect rect);
    ~WebBrowser() override;

    // Navigate (dispatch identifier 104) with the address as its only argument; loads the form.
    // False when there is no control to navigate.
    bool Navigate(const std::wstring& address);
    // Whether the embedded control exists (the form is loaded and the system could create it).
    bool HasControl() const;

    // Sites alive in the process, for the leak checks of the tests.
    static int LiveSites();

  protected:
    HWND CreateWindowFor(HWND parent, int id) override;
    void OnDestroyed() override;
    void OnDpiChanged() override;
    bool OnChildMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

  private:
    void Release();

    BrowserSite* site_ = nullptr;  // one reference, ours
};

}  // namespace windows
