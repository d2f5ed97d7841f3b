#pragma once
// Form2, the About window, with its feedback window Form4.

#include <string>
#include <string_view>

#include "controls/anigif/anigif_view_win.h"
#include "controls/teskbutton/teskbutton_win.h"
#include "runtime/form_win.h"
#include "runtime/standard_controls_win.h"

namespace windows {

// A frame (group box) with a caption; controls "inside" it are the form's own, placed over it.
class Frame : public rt::Control {
  public:
    Frame(rt::Form& form, rt::TwipsRect rect, rt::DesignText caption);
    // A rectangle given inside the frame, in the form's coordinates.
    rt::TwipsRect Inside(rt::TwipsRect rect) const;

  protected:
    HWND CreateWindowFor(HWND parent, int id) override;
    void OnLanguageChanged(texts::Language before) override;

  private:
    rt::DesignText caption_;
};

//--- Form4: feedback

// Text in code page 936; characters the code page lacks (and characters beyond the basic plane) become "?".
std::string ToCodePage936(std::wstring_view text);
// The feedback page's address for the two texts, on the host of the settings.
std::wstring FeedbackAddress(std::wstring_view contact, std::wstring_view content);

// The address travels on the browser's command line, which holds at most 32,767 characters with the
// browser's path and the quotes: longer feedback is refused before anything starts.
inline constexpr size_t kMaxFeedbackAddress = 32000;

class Form4 : public rt::Form {
  public:
    Form4();

    anigif::ucAniGIF ucAniGIF1;
    rt::Label Label1;
    rt::TextBox Text2;  // content
    rt::Label Label3;
    rt::Label Label2;
    rt::TextBox Text1;  // contact
    rt::Label Label4;
    teskbutton::TeskButton teskbutton1;

    void Submit();

  protected:
    void OnLoad() override;
    void OnLanguageChanged(texts::Language before) override;
    bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
};

//--- Form2: About

class Form2 : public rt::Form {
  public:
    Form2();

    rt::Label Label1;
    rt::Label Label2;
    rt::Label Label7;  // shows the feedback window
    Frame Frame1;
    rt::Label Label4;
    rt::Label Label3;
    rt::Label Label5;
    rt::Label Label6;  // the home page

    Form4& form4() { return form4_; }

  protected:
    void OnLoad() override;
    void OnUnload() override;
    bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

  private:
    Form4 form4_;
};

}  // namespace windows
