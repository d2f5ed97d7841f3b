#include "windows/about_windows_win.h"

#include <windows.h>

#include <initializer_list>

#include "resources/resource_ids.h"
#include "runtime/system_win.h"
#include "runtime/text_win.h"
#include "texts/texts_win.h"
#include "windows/feedback_address.h"
#include "windows/site.h"
#include "windows/site_win.h"

namespace windows {

using texts::Name;
using texts::Wide;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

// Red text on the form's face for the labels in `red`; true when msg was their colour request.
bool ColourRedLabels(UINT msg, WPARAM wp, LPARAM lp, std::initializer_list<const rt::Control*> red, LRESULT& result) {
    if (msg != WM_CTLCOLORSTATIC) return false;
    const HWND child = reinterpret_cast<HWND>(lp);
    for (const rt::Control* c : red) {
        if (c->existingHwnd() != child) continue;
        const HDC dc = reinterpret_cast<HDC>(wp);
        SetTextColor(dc, kRed);
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        return true;
    }
    return false;
}

rt::FormDesign FixedWindow(rt::DesignText caption, int width, int height, int icon) {
    return rt::FormDesign{
        .caption = std::move(caption), .clientWidth = width, .clientHeight = height, .iconResource = icon};
}

}  // namespace

//--- Frame

Frame::Frame(rt::Form& form, rt::TwipsRect rect, rt::DesignText caption)
    : Control(form, rect), caption_(std::move(caption)) {}

rt::TwipsRect Frame::Inside(rt::TwipsRect rect) const {
    const rt::TwipsRect frame = designRect();
    return {frame.left + rect.left, frame.top + rect.top, rect.width, rect.height};
}

HWND Frame::CreateWindowFor(HWND parent, int id) {
    return CreateChild(parent, id, L"BUTTON", caption_.Get(), BS_GROUPBOX);
}

void Frame::OnLanguageChanged(texts::Language) {
    if (HWND h = existingHwnd(); h && caption_.named()) SetWindowTextW(h, caption_.Get().c_str());
}

//--- Form4

std::string ToCodePage936(std::wstring_view text) {
    // Characters beyond the basic plane (and stray surrogate halves) become one "?" each; the code page
    // turns the rest it lacks into "?" too, never into a look-alike.
    std::wstring basic;
    basic.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            basic.push_back(L'?');
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            basic.push_back(L'?');
        } else {
            basic.push_back(c);
        }
    }
    if (basic.empty()) return {};
    const int n = WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, basic.data(), static_cast<int>(basic.size()), nullptr,
                                      0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, basic.data(), static_cast<int>(basic.size()), out.data(), n,
                            nullptr, nullptr);
    return out;
}

std::wstring FeedbackAddress(std::wstring_view contact, std::wstring_view content) {
    return SitePage(rt::ToWide(FeedbackPathAndQuery(ToCodePage936(contact), ToCodePage936(content))));
}

Form4::Form4()
    : rt::Form(FixedWindow(Name::FeedbackCaption, 5025, 4080, IDI_FEEDBACK)),
      ucAniGIF1(*this, {1417, 0, 2190, 495}, rt::PropertyBag{{u"GIF", anigif::GifResource(IDR_GIF_FEEDBACK)}}),
      Label1(*this, {360, 600, 735, 255}, Name::FeedbackContentLabel),
      Text2(*this, {1200, 600, 3495, 1935}),
      Label3(*this, {4800, 2280, 375, 375}, L"*"),
      Label2(*this, {120, 2880, 975, 255}, Name::FeedbackContactLabel),
      Text1(*this, {1200, 2760, 1935, 375}),
      Label4(*this, {3360, 3000, 375, 255}, L"*"),
      teskbutton1(*this,
                  {2025, 3480, 975, 375},
                  teskbutton::WindowButtonLayout(std::u16string(texts::Get(Name::FeedbackSubmit)))) {
    teskbutton1.SetCaption(Name::FeedbackSubmit);
    teskbutton1.events().Click = [this] { Submit(); };
}

void Form4::OnLoad() {
    // Real contents, not hints: a submit without editing sends them.
    Text2.SetText(Wide(Name::FeedbackContentDefault));
    Text1.SetText(Wide(Name::FeedbackContactDefault));
}

void Form4::OnLanguageChanged(texts::Language before) {
    if (!IsLoaded()) return;
    // What the user typed stays; the contents the window gave stay its own, in the new language.
    for (auto [box, name] : {std::pair{&Text2, Name::FeedbackContentDefault}, {&Text1, Name::FeedbackContactDefault}})
        if (box->Text() == Wide(before, name)) box->SetText(Wide(name));
}

void Form4::Submit() {
    const std::wstring contact = Text1.Text(), content = Text2.Text();
    if (contact.empty() || content.empty()) {
        rt::ShowMessage(Wide(Name::FeedbackIncomplete), Wide(Name::ErrorTitle), rt::MessageIcon::Information);
        return;
    }
    const std::wstring address = FeedbackAddress(contact, content);
    if (address.size() > kMaxFeedbackAddress) {
        rt::ShowMessage(Wide(Name::FeedbackTooLong), Wide(Name::ErrorTitle), rt::MessageIcon::Information);
        return;
    }
    // The page gets the request from a browser nobody sees; the browser stays running.
    if (!OpenInBrowser(address, rt::BrowserWindow::Hidden)) {
        rt::ShowMessage(Wide(Name::FeedbackNoBrowser), Wide(Name::ErrorTitle), rt::MessageIcon::Information);
        return;
    }
    rt::ShowMessage(Wide(Name::FeedbackThanks), Wide(Name::FeedbackThanksTitle), rt::MessageIcon::Exclamation);
}

bool Form4::OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    return ColourRedLabels(msg, wp, lp, {&Label3, &Label4}, result);
}

//--- Form2

Form2::Form2()
    : rt::Form(FixedWindow(Name::AboutCaption, 4425, 4185, IDI_ABOUT)),
      Label1(*this, {240, 360, 2295, 255}, Name::AboutProgramName),
      Label2(*this, {240, 720, 2055, 375}, Name::AboutVersion),
      Label7(*this, {3120, 240, 1215, 375}, Name::AboutFeedbackLink),
      Frame1(*this, {120, 1200, 3975, 1935}, Name::AboutSummaryFrame),
      Label4(*this, Frame1.Inside({120, 240, 3735, 975}), Name::AboutSummary),
      Label3(*this, Frame1.Inside({120, 1320, 3495, 375}), Name::AboutPortable),
      Label5(*this, {120, 3840, 1815, 255}, Name::AboutSupport),
      Label6(*this, {2040, 3840, 2175, 255}) {
    Label7.MakeKeyboardLink();
    Label6.MakeKeyboardLink();
    Label7.SetToolTip(Name::AboutFeedbackTip);
    Label7.SetPointer(IDC_LINK);
    Label7.onClick = [this] { form4_.Show(); };
    Label6.SetToolTip(Name::SiteName);
    Label6.SetPointer(IDC_LINK);
    Label6.onClick = [] { OpenInBrowser(SitePage(L"/")); };
}

void Form2::OnLoad() {
    Label6.SetCaption(L" " + SiteHost());
}

void Form2::OnUnload() {
    form4_.Unload();
}

bool Form2::OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    return ColourRedLabels(msg, wp, lp, {&Label6}, result);
}

}  // namespace windows
