#pragma once
// Form5, the sponsor popup, and Form7, the web search popup.

#include <optional>

#include "controls/anigif/anigif_view_win.h"
#include "runtime/form_win.h"
#include "runtime/standard_controls_win.h"
#include "runtime/timer_win.h"
#include "windows/popup_slide.h"
#include "windows/web_browser_win.h"

namespace windows {

//--- Form5: sponsor popup

// Rises from below the bottom-right corner of the screen at start-up, sinks away after its close image.
class Form5 : public rt::Form, public rt::PaintedWindow {
  public:
    Form5();

    rt::Label Label1;
    rt::Image Image1;  // close
    anigif::ucAniGIF ucAniGIF1;
    rt::Label Label2, Label3, Label4;
    rt::Image Image2;  // visit the web site
    WebBrowser WebBrowser1;
    rt::FormTimer Timer1;  // slide in
    rt::FormTimer Timer2;  // slide out

    // The frame Shape1, in twips.
    static constexpr rt::TwipsRect kShape1{0, 0, 3615, 3375};

    void PaintContent(base::PixelSurface& surface, const base::Rect& rect) override;

  protected:
    void OnLoad() override;
    void OnLanguageChanged(texts::Language before) override;
    void OnUnload() override;
    bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

  private:
    void Place();

    std::optional<PopupSlide> slide_;
};

//--- Form7: web search popup

class Form7 : public rt::Form {
  public:
    Form7();

    WebBrowser WebBrowser1;
    rt::Label Label1;

  protected:
    void OnLoad() override;
};

}  // namespace windows
