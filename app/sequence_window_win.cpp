#include "app/sequence_window_win.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <string>
#include <variant>

#include "app/sequence/play_progress.h"
#include "app/sequence/sequence_file_win.h"
#include "app/sequence/sequence_input_win.h"
#include "base/number.h"
#include "hotkeys/settings_file_win.h"
#include "resources/resource_ids.h"
#include "runtime/font_win.h"
#include "runtime/handles_win.h"
#include "runtime/system_win.h"
#include "runtime/text_win.h"
#include "texts/texts_win.h"

namespace app {

namespace {

using sequence::Sequence;
using sequence::Step;
using texts::Name;

//--- Layout (twips)

constexpr int kRow1 = 3150, kRow2 = 3630, kButtons1 = 4110, kRow3 = 4740, kButtons2 = 5280;
constexpr int kLabelDrop = 75;  // a label's text sits level with its field's
constexpr int kButtonStep = 1095;
// The columns of labels and fields: wide enough for the English captions ("Direction", "Tolerance").
constexpr int kLabelWidth = 900, kLeftFields = 1080, kMiddleLabels = 2895, kMiddleFields = 3855, kRightLabels = 6015;

rt::TwipsRect Field(int left, int top, int width) {
    return {left, top, width, 330};
}
rt::TwipsRect Caption(int left, int top, int width) {
    return {left, top + kLabelDrop, width, 255};
}
rt::TwipsRect ButtonAt(int column, int top, int width = 975) {
    return {kLeftFields + column * kButtonStep, top, width, 375};
}

const base::FontDesc kListFont{u"Tahoma", 9};
constexpr COLORREF kUnfocusedSelection = RGB(0xcc, 0xe4, 0xf7);
// The room a colour's swatch takes at the start of its cell.
constexpr wchar_t kSwatchRoom[] = L"      ";

// The key column is the widest: a typed text or an until's colour and timeout are the longest cells.
std::vector<std::pair<rt::DesignText, int>> Columns() {
    return {{Name::SequenceColumnNumber, 720},    {Name::SequenceColumnAction, 1380}, {Name::SequenceColumnInput, 3000},
            {Name::SequenceColumnPosition, 1260}, {Name::SequenceColumnHold, 900},    {Name::SequenceColumnWait, 1140}};
}

// The action list's choices in its order: the step a newly chosen action starts from, and which fields it
// has (every step has a wait). A new kind of step is one more row.
struct ActionChoice {
    Step defaults;
    bool input, position, hold;
};
const ActionChoice kActionChoices[] = {
    {sequence::MouseStep(sequence::StepKind::Click, sequence::Button::Left, std::nullopt, 0, 100), true, true, true},
    {sequence::MouseStep(sequence::StepKind::Double, sequence::Button::Left, std::nullopt, 0, 100), true, true, true},
    {sequence::MouseStep(sequence::StepKind::Press, sequence::Button::Left, std::nullopt, 0, 100), true, true, false},
    {sequence::MouseStep(sequence::StepKind::Release, sequence::Button::Left, std::nullopt, 0, 100), true, true, false},
    {sequence::KeyStep({VK_RETURN, 0}, 0, 100), true, false, true},
    {sequence::MoveStep(std::nullopt, 100), false, true, false},
    {sequence::ScrollStep(sequence::ScrollDirection::Down, 1, std::nullopt, 100), true, true, true},
    {sequence::TypeStep(u"", 0, 100), true, false, true},
    {sequence::UntilStep(std::nullopt, {}), true, true, true},
};

int ChoiceIndex(sequence::StepKind kind) {
    for (size_t i = 0; i < std::size(kActionChoices); ++i)
        if (kActionChoices[i].defaults.kind == kind) return static_cast<int>(i);
    return 0;
}

std::vector<rt::DesignText> ActionChoices() {
    std::vector<rt::DesignText> choices;
    for (const ActionChoice& choice : kActionChoices)
        choices.push_back(sequence::StepLabelName(choice.defaults.kind));
    return choices;
}

constexpr int kProgressMs = 100;         // the playing state's refresh: often enough to follow, few wake-ups
constexpr WPARAM kTakePointKey = VK_F8;  // in a position field
constexpr wchar_t kChangedMark[] = L"*";

rt::PropertyBag ButtonLayout(Name caption) {
    return teskbutton::WindowButtonLayout(std::u16string(texts::Get(caption)));
}

sequence::StepKind KindAt(int index) {
    return kActionChoices[std::clamp(index, 0, static_cast<int>(std::size(kActionChoices)) - 1)].defaults.kind;
}

void Tell(const sequence::FieldProblem& problem) {
    rt::ShowMessage(rt::ToWide(problem.text), rt::ToWide(problem.title), rt::MessageIcon::Information);
}

void TellError(Name text) {
    rt::ShowMessage(texts::Wide(text), texts::Wide(Name::ErrorTitle), rt::MessageIcon::Information);
}

}  // namespace

//--- StepList

StepList::StepList(rt::Form& form, rt::TwipsRect rect, std::vector<std::pair<rt::DesignText, int>> columns)
    : Control(form, rect), columns_(std::move(columns)) {}

HWND StepList::CreateWindowFor(HWND parent, int id) {
    static const bool registered = [] {
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES};
        return InitCommonControlsEx(&icc) != FALSE;
    }();
    (void)registered;
    HWND h = CreateChild(parent, id, WC_LISTVIEWW, L"",
                         LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP, WS_EX_CLIENTEDGE);
    if (!h) return h;
    TakeFont(h);
    ListView_SetExtendedListViewStyle(h, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    for (size_t i = 0; i < columns_.size(); ++i) {
        std::wstring caption = columns_[i].first.Get();
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.pszText = caption.data();
        column.cx = form().ToPixelsX(columns_[i].second);
        column.iSubItem = static_cast<int>(i);
        SendMessageW(h, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    }
    return h;
}

// The headers in the new language, and the rows asked for again: they show the names of actions and buttons.
void StepList::OnLanguageChanged(texts::Language) {
    HWND h = existingHwnd();
    if (!h) return;
    for (size_t i = 0; i < columns_.size(); ++i) {
        std::wstring caption = columns_[i].first.Get();
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT;
        column.pszText = caption.data();
        SendMessageW(h, LVM_SETCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    }
    InvalidateRect(h, nullptr, TRUE);
}

std::wstring StepList::ColumnCaption(int column) {
    wchar_t text[64] = {};
    LVCOLUMNW header{};
    header.mask = LVCF_TEXT;
    header.pszText = text;
    header.cchTextMax = 64;
    SendMessageW(hwnd(), LVM_GETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&header));
    return text;
}

// A sans face whose Latin letters and digits are as dark as its Chinese ones (the form's Song face draws
// them thin and grey at 9 pt).
void StepList::TakeFont(HWND h) {
    rt::UniqueFont font(rt::CreateFontFor(kListFont, form().dpiY()));
    if (!font) return;
    SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
    font_ = std::move(font);  // the old one only once the list no longer uses it
}

void StepList::OnDestroyed() {
    font_.reset();
}

void StepList::OnDpiChanged() {
    Control::OnDpiChanged();
    HWND h = existingHwnd();
    TakeFont(h);
    // The columns as wide as the design gives them at the new DPI, as the font grows with it.
    for (size_t i = 0; i < columns_.size(); ++i)
        SendMessageW(h, LVM_SETCOLUMNWIDTH, i, MAKELPARAM(form().ToPixelsX(columns_[i].second), 0));
}

void StepList::SetCount(size_t count) {
    SendMessageW(hwnd(), LVM_SETITEMCOUNT, count, 0);
    InvalidateRect(hwnd(), nullptr, TRUE);
}

std::optional<size_t> StepList::Selected() {
    const auto row = SendMessageW(hwnd(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
    if (row < 0) return std::nullopt;
    return static_cast<size_t>(row);
}

void StepList::Select(std::optional<size_t> row) {
    HWND h = hwnd();
    LVITEMW none{};
    none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(h, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
    if (!row) return;
    LVITEMW item{};
    item.state = item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(h, LVM_SETITEMSTATE, *row, reinterpret_cast<LPARAM>(&item));
    SendMessageW(h, LVM_ENSUREVISIBLE, *row, FALSE);
}

std::wstring StepList::CellText(size_t row, int column) {
    wchar_t text[256] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 256;
    SendMessageW(hwnd(), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    return text;
}

LRESULT StepList::OnCustomDraw(NMLVCUSTOMDRAW& draw) {
    HWND h = existingHwnd();
    const auto row = static_cast<size_t>(draw.nmcd.dwItemSpec);
    switch (draw.nmcd.dwDrawStage) {
        case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
        case CDDS_ITEMPREPAINT:
        case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
            LRESULT answer = draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT ? CDRF_NOTIFYSUBITEMDRAW : CDRF_DODEFAULT;
            // Without the focus the list would draw its selection in the face colour, next to invisible on
            // white: it keeps the highlight, in the colour of a selection without the focus.
            if (GetFocus() != h && SendMessageW(h, LVM_GETITEMSTATE, row, LVIS_SELECTED)) {
                draw.nmcd.uItemState &= ~CDIS_SELECTED;
                draw.clrText = GetSysColor(COLOR_WINDOWTEXT);
                draw.clrTextBk = kUnfocusedSelection;
                answer |= CDRF_NEWFONT;
            }
            if (draw.iSubItem == kSwatchColumn && swatch && swatch(row)) answer |= CDRF_NOTIFYPOSTPAINT;
            return answer;
        }
        case CDDS_ITEMPOSTPAINT | CDDS_SUBITEM: {
            const auto color = swatch ? swatch(row) : std::nullopt;
            RECT cell{};
            cell.top = draw.iSubItem;
            cell.left = LVIR_BOUNDS;
            if (!color || !SendMessageW(h, LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&cell))) break;
            const int margin = MulDiv(3, form().dpiY(), 96), side = cell.bottom - cell.top - 2 * margin;
            if (side <= 0) break;
            const RECT square{cell.left + 2 * margin, cell.top + margin, cell.left + 2 * margin + side,
                              cell.top + margin + side};
            const rt::UniqueBrush fill(CreateSolidBrush(*color));
            if (fill) FillRect(draw.nmcd.hdc, &square, fill.get());
            FrameRect(draw.nmcd.hdc, &square, GetSysColorBrush(COLOR_WINDOWTEXT));
            break;
        }
        default: break;
    }
    return CDRF_DODEFAULT;
}

bool StepList::OnNotify(const NMHDR& header, LRESULT& result) {
    if (header.code == NM_CUSTOMDRAW) {
        result = OnCustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(const_cast<NMHDR*>(&header)));
        return true;
    }
    if (header.code == LVN_GETDISPINFOW) {
        LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&header))->item;
        if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
            cell_ = cellText ? cellText(static_cast<size_t>(item.iItem), item.iSubItem) : std::wstring();
            lstrcpynW(item.pszText, cell_.c_str(), item.cchTextMax);
        }
        result = 0;
        return true;
    }
    if (header.code == LVN_ITEMCHANGED) {
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
        if ((change.uChanged & LVIF_STATE) && ((change.uNewState ^ change.uOldState) & LVIS_SELECTED) && onSelect)
            onSelect();
        result = 0;
        return true;
    }
    return false;
}

bool StepList::OnChildMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    if (msg == rt::FormKeyMessage() && wp == VK_RETURN) {
        if (onEnter) onEnter();
        result = 0;
        return true;
    }
    if (msg == WM_KEYDOWN && wp == VK_DELETE) {
        if (onDelete) onDelete();
        result = 0;
        return true;
    }
    return Control::OnChildMessage(msg, wp, lp, result);
}

//--- ChoiceBox

ChoiceBox::ChoiceBox(rt::Form& form, rt::TwipsRect rect, std::vector<rt::DesignText> choices)
    : Control(form, rect), choices_(std::move(choices)) {}

HWND ChoiceBox::CreateWindowFor(HWND parent, int id) {
    HWND h = CreateChild(parent, id, L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
    AddChoices(h);
    SendMessageW(h, CB_SETCURSEL, 0, 0);
    SpaceRows(h);
    return h;
}

void ChoiceBox::AddChoices(HWND h) {
    for (const rt::DesignText& choice : choices_)
        SendMessageW(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice.Get().c_str()));
}

// The choices made again in the new language, the same one chosen (no change reported: nothing changed).
void ChoiceBox::OnLanguageChanged(texts::Language) {
    HWND h = existingHwnd();
    if (!h) return;
    const auto chosen = SendMessageW(h, CB_GETCURSEL, 0, 0);
    SendMessageW(h, CB_RESETCONTENT, 0, 0);
    AddChoices(h);
    SendMessageW(h, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
    SpaceRows(h);
}

std::wstring ChoiceBox::ChoiceText(int index) {
    HWND h = hwnd();
    const auto length = SendMessageW(h, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0) return {};
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(h, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

int ChoiceBox::Count() {
    return static_cast<int>(SendMessageW(hwnd(), CB_GETCOUNT, 0, 0));
}

// The drop-down's rows as tall as the font alone would leave its characters touching: a little air.
// (To the list itself: some systems take CB_SETITEMHEIGHT only from an owner-drawn box.)
void ChoiceBox::SpaceRows(HWND h) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (!GetComboBoxInfo(h, &info) || !info.hwndList) return;
    const auto row = SendMessageW(info.hwndList, LB_GETITEMHEIGHT, 0, 0);
    if (row > 0) SendMessageW(info.hwndList, LB_SETITEMHEIGHT, 0, row + MulDiv(4, form().dpiY(), 96));
}

void ChoiceBox::OnDpiChanged() {
    Control::OnDpiChanged();
    SpaceRows(existingHwnd());
}

int ChoiceBox::Index() {
    return static_cast<int>(SendMessageW(hwnd(), CB_GETCURSEL, 0, 0));
}

void ChoiceBox::SetIndex(int index) {
    SendMessageW(hwnd(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void ChoiceBox::OnCommand(WORD code) {
    if (code == CBN_SELCHANGE && onChange) onChange();
}

//--- The window

SequenceWindow::SequenceWindow(SequenceHost& host)
    : rt::Form(rt::FormDesign{.caption = Name::SequenceCaption,
                              .clientWidth = 9000,
                              .clientHeight = 6300,
                              .iconResource = IDI_VORLIM}),
      stepList(*this, {120, 120, 8760, 2880}, Columns()),
      actionBox(*this, {kLeftFields, kRow1, 1695, 2400}, ActionChoices()),
      inputField(*this, Field(kMiddleFields, kRow1, 1995)),
      xField(*this, Field(kRightLabels + 300, kRow1, 975)),
      yField(*this, Field(kRightLabels + 1740, kRow1, 975)),
      holdField(*this, Field(kLeftFields, kRow2, 975)),
      waitField(*this, Field(kMiddleFields, kRow2, 1215)),
      elseBox(*this, {kRightLabels, kRow2, 2715, 2400}, {Name::StepElseStop, Name::StepElseNext}),
      applyButton(*this, ButtonAt(0, kButtons1), ButtonLayout(Name::SequenceApply)),
      addButton(*this, ButtonAt(1, kButtons1), ButtonLayout(Name::SequenceAdd)),
      deleteButton(*this, ButtonAt(2, kButtons1), ButtonLayout(Name::SequenceDelete)),
      upButton(*this, ButtonAt(3, kButtons1), ButtonLayout(Name::SequenceMoveUp)),
      downButton(*this, ButtonAt(4, kButtons1), ButtonLayout(Name::SequenceMoveDown)),
      // Wide enough for the largest count, 100000000.
      repeatField(*this, Field(kLeftFields, kRow3, 1335)),
      speedField(*this, Field(5400, kRow3, 735)),
      openButton(*this, ButtonAt(0, kButtons2), ButtonLayout(Name::SequenceOpen)),
      saveButton(*this, ButtonAt(1, kButtons2), ButtonLayout(Name::SequenceSave)),
      recordButton(*this, ButtonAt(3, kButtons2, 1455), ButtonLayout(Name::SequenceRecord)),
      playButton(*this, {kLeftFields + 3 * kButtonStep + 1575, kButtons2, 975, 375}, ButtonLayout(Name::SequencePlay)),
      actionLabel(*this, Caption(120, kRow1, kLabelWidth), Name::SequenceActionLabel),
      inputLabel(*this, Caption(kMiddleLabels, kRow1, kLabelWidth), Name::StepFieldKey),
      xLabel(*this, Caption(kRightLabels, kRow1, 255), L"X"),
      yLabel(*this, Caption(kRightLabels + 1440, kRow1, 255), L"Y"),
      holdLabel(*this, Caption(120, kRow2, kLabelWidth), Name::StepFieldHold),
      holdUnit(*this, Caption(kLeftFields + 1035, kRow2, 645), Name::StepFieldMs),
      waitLabel(*this, Caption(kMiddleLabels, kRow2, kLabelWidth), Name::StepFieldWait),
      waitUnit(*this, Caption(kMiddleFields + 1275, kRow2, 435), Name::StepFieldMs),
      hereHint(*this, Caption(kRightLabels, kRow2, 2865), Name::SequenceHereHint),
      repeatLabel(*this, Caption(120, kRow3, kLabelWidth), Name::SequenceRepeatLabel),
      repeatUnit(*this, Caption(kLeftFields + 1395, kRow3, 2205), Name::SequenceRepeatUnit),
      speedLabel(*this, Caption(4800, kRow3, 600), Name::SequenceSpeedLabel),
      speedUnit(*this, Caption(6195, kRow3, 1335), Name::SequenceSpeedUnit),
      status(*this, {120, 5820, 8760, 255}),
      progressTimer(*this, kProgressMs),
      host_(host),
      recorder_(*this) {
    actionBox.onChange = [this] { ActionChanged(); };
    progressTimer.onTick = [this] { PlayingTick(); };
    stepList.cellText = [this](size_t row, int column) -> std::wstring {
        if (row >= steps_.size() || column < 0 || column >= static_cast<int>(sequence::kColumnCount)) return {};
        const std::wstring text = rt::ToWide(sequence::StepColumns(steps_[row], row)[static_cast<size_t>(column)]);
        return column == StepList::kSwatchColumn && steps_[row].kind == sequence::StepKind::Until ? kSwatchRoom + text
                                                                                                  : text;
    };
    stepList.swatch = [this](size_t row) -> std::optional<COLORREF> {
        if (row >= steps_.size() || steps_[row].kind != sequence::StepKind::Until) return std::nullopt;
        const sequence::Color c = steps_[row].until.color;
        return RGB(c.r, c.g, c.b);
    };
    stepList.onSelect = [this] {
        if (const auto row = stepList.Selected(); row && *row < steps_.size()) ShowFields(steps_[*row]);
    };
    stepList.onEnter = [this] { SetFocus(actionBox.hwnd()); };
    stepList.onDelete = [this] { DeleteClick(); };
    for (mtextbox::MTextBox* field : {&inputField, &xField, &yField, &holdField, &waitField})
        field->events.KeyDown = [this](int16_t& keyCode, int16_t&) {
            if (keyCode == VK_RETURN) ApplyClick();
        };
    for (mtextbox::MTextBox* field : {&xField, &yField})
        field->events.KeyUp = [this](int16_t& keyCode, int16_t&) {
            if (keyCode == static_cast<int16_t>(kTakePointKey)) TakePointAndColor();
        };
    applyButton.events().Click = [this] { ApplyClick(); };
    addButton.events().Click = [this] { AddClick(); };
    deleteButton.events().Click = [this] { DeleteClick(); };
    upButton.events().Click = [this] { MoveClick(-1); };
    downButton.events().Click = [this] { MoveClick(+1); };
    openButton.events().Click = [this] { OpenClick(); };
    saveButton.events().Click = [this] { SaveClick(); };
    recordButton.events().Click = [this] { RecordClick(); };
    playButton.events().Click = [this] { PlayClick(); };
    recorder_.onEnded = [this](Sequence recorded) { FinishRecording(std::move(recorded)); };
    recorder_.onHooksLost = [] { TellError(Name::SequenceHooksLost); };
    // Named, the captions follow the language.
    const std::pair<teskbutton::TeskButton*, Name> captions[] = {
        {&applyButton, Name::SequenceApply},   {&addButton, Name::SequenceAdd},
        {&deleteButton, Name::SequenceDelete}, {&upButton, Name::SequenceMoveUp},
        {&downButton, Name::SequenceMoveDown}, {&openButton, Name::SequenceOpen},
        {&saveButton, Name::SequenceSave},     {&recordButton, Name::SequenceRecord},
        {&playButton, Name::SequencePlay}};
    for (const auto& [button, caption] : captions)
        button->SetCaption(caption);
    chooseFile = [this](FileDialog kind, const std::wstring& initial) {
        return SystemFileDialog(hwnd(), kind, initial);
    };
}

SequenceWindow::~SequenceWindow() = default;

void SequenceWindow::OnLoad() {
    repeatField.SetText(L"1");
    speedField.SetText(L"100");
    ShowFields(sequence::MouseStep(sequence::StepKind::Click, sequence::Button::Left, std::nullopt, 0, 100));
    ShowList(steps_.empty() ? std::nullopt : std::optional<size_t>(0));
    ShowCaption();
    ShowOpenMenu();
    if (host_.SequencePlaying()) {  // started before the window opened
        const auto [steps, repeat] = host_.SequenceRun();
        ShowPlaying(steps, repeat);
    }
}

void SequenceWindow::OnClose() {
    if (MayDropChanges()) Unload();
}

void SequenceWindow::OnUnload() {
    reader_.Cancel();                                   // a file still being read no longer has a list to go to
    if (Recording()) recorder_.Stop();                  // the hooks never outlive the window
    if (host_.SequencePlaying()) host_.StopSequence();  // nor does what it plays
    ShowIdle();
}

bool SequenceWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    if (msg == WM_COMMAND && lp == 0 && LOWORD(wp) >= kOpenOtherCommand &&
        LOWORD(wp) < kRecentFileCommand + sequence::kMaxRecentFiles) {
        OpenChosen(LOWORD(wp));
        result = 0;
        return true;
    }
    if (msg == WM_NOTIFY && lp) {
        const auto& header = *reinterpret_cast<const NMHDR*>(lp);
        if (header.hwndFrom == stepList.existingHwnd()) return stepList.OnNotify(header, result);
    }
    return false;
}

void SequenceWindow::SetSteps(Sequence steps) {
    steps_ = std::move(steps);
    if (IsLoaded()) ShowList(steps_.empty() ? std::nullopt : std::optional<size_t>(0));
    ListFrom(L"");
}

void SequenceWindow::ListFrom(const std::wstring& file) {
    file_ = file;
    changed_ = false;
    ShowCaption();
}

void SequenceWindow::ListChanged() {
    changed_ = true;
    ShowCaption();
}

// "点击序列", "a.txt - 点击序列", and a mark in front while the list has changes.
void SequenceWindow::ShowCaption() {
    if (!IsLoaded()) return;
    std::wstring caption = changed_ ? kChangedMark : L"";
    caption += file_.empty()
                   ? texts::Wide(Name::SequenceCaption)
                   : texts::WideFormat(Name::SequenceCaptionWithFile, {sequence::FileNameOf(rt::ToU16(file_))});
    SetWindowTextW(existingHwnd(), caption.c_str());
}

// Texts of the window's own making, in the new language; the fields as the step gave them too, unless edited.
void SequenceWindow::OnLanguageChanged(texts::Language before) {
    if (!IsLoaded()) return;
    if (FieldsAsShown(before))
        ShowFields(shownStep_);
    else
        ShowCaptions(KindAt(actionBox.Index()));
    ShowCaption();
    ShowOpenMenu();
    if (statusText_) status.SetCaption(statusText_());
}

bool SequenceWindow::FieldsAsShown(texts::Language language) {
    const sequence::StepFields fields = sequence::FieldsOf(shownStep_, language);
    const bool hold = kActionChoices[ChoiceIndex(fields.kind)].hold;
    return KindAt(actionBox.Index()) == fields.kind && rt::ToU16(inputField.Text()) == fields.input &&
           rt::ToU16(xField.Text()) == fields.x && rt::ToU16(yField.Text()) == fields.y &&
           rt::ToU16(holdField.Text()) == (hold ? fields.hold : u"") && rt::ToU16(waitField.Text()) == fields.wait;
}

void SequenceWindow::ShowStatus(std::function<std::wstring()> text) {
    statusText_ = std::move(text);
    status.SetCaption(statusText_());
}

void SequenceWindow::ShowList(std::optional<size_t> select) {
    stepList.SetCount(steps_.size());
    stepList.Select(select);
    if (select && *select < steps_.size()) ShowFields(steps_[*select]);
    ShowCount();
}

void SequenceWindow::ShowCount() {
    ShowStatus([count = steps_.size()] {
        return texts::WideFormat(Name::SequenceStepCount, {base::ToDecimal16(static_cast<int64_t>(count))});
    });
}

void SequenceWindow::ShowFields(const Step& step) {
    shownStep_ = step;
    const sequence::StepFields fields = sequence::FieldsOf(step);
    actionBox.SetIndex(ChoiceIndex(fields.kind));
    EnableFieldsFor(fields.kind);
    inputField.SetText(rt::ToWide(fields.input));
    xField.SetText(rt::ToWide(fields.x));
    yField.SetText(rt::ToWide(fields.y));
    holdField.SetText(kActionChoices[ChoiceIndex(fields.kind)].hold ? rt::ToWide(fields.hold) : L"");
    waitField.SetText(rt::ToWide(fields.wait));
    elseBox.SetIndex(fields.elseNext ? 1 : 0);
    ShowCaptions(fields.kind);
}

void SequenceWindow::ShowCaptions(sequence::StepKind kind) {
    const sequence::FieldCaptions captions = sequence::CaptionsOf(kind);
    inputLabel.SetCaption(rt::ToWide(captions.input));
    holdLabel.SetCaption(rt::ToWide(captions.hold));
    holdUnit.SetCaption(rt::ToWide(captions.holdUnit));
    waitLabel.SetCaption(rt::ToWide(captions.wait));
    waitUnit.SetCaption(rt::ToWide(captions.waitUnit));
    const bool until = kind == sequence::StepKind::Until;
    // The hint and the timeout's choice share their place: the one not shown is hidden, as an empty label
    // would still cover the drop-down once it is laid out again.
    elseBox.SetVisible(until);
    hereHint.SetVisible(!until);
}

void SequenceWindow::TakePointAndColor() {
    POINT at{};
    if (!GetCursorPos(&at)) return;
    xField.SetText(std::to_wstring(at.x));
    yField.SetText(std::to_wstring(at.y));
    if (KindAt(actionBox.Index()) != sequence::StepKind::Until) return;
    if (const auto color = sequence::ScreenPixels().PixelAt(sequence::Point{at.x, at.y}))
        inputField.SetText(rt::ToWide(sequence::ColorFieldText(rt::ToU16(inputField.Text()), *color)));
}

void SequenceWindow::ShowTimedOut(size_t stepIndex) {
    ShowStatus([stepIndex] { return rt::ToWide(sequence::TimedOutText(stepIndex)); });
}

// A new action brings its own defaults: a button's name left in the key field would only be refused.
void SequenceWindow::ActionChanged() {
    const int index = std::clamp(actionBox.Index(), 0, static_cast<int>(std::size(kActionChoices)) - 1);
    ShowFields(kActionChoices[index].defaults);
}

void SequenceWindow::EnableFieldsFor(sequence::StepKind kind) {
    const ActionChoice& choice = kActionChoices[ChoiceIndex(kind)];
    for (rt::Control* c : std::initializer_list<rt::Control*>{&inputField, &inputLabel})
        c->SetEnabled(choice.input);
    for (rt::Control* c : std::initializer_list<rt::Control*>{&xField, &yField, &xLabel, &yLabel, &hereHint})
        c->SetEnabled(choice.position);
    for (rt::Control* c : std::initializer_list<rt::Control*>{&holdField, &holdLabel, &holdUnit})
        c->SetEnabled(choice.hold);
}

std::optional<Step> SequenceWindow::FieldsStep() {
    const sequence::StepFields fields{
        KindAt(actionBox.Index()),   rt::ToU16(inputField.Text()), rt::ToU16(xField.Text()), rt::ToU16(yField.Text()),
        rt::ToU16(holdField.Text()), rt::ToU16(waitField.Text()),  elseBox.Index() == 1};
    auto step = sequence::StepOf(fields);
    if (const auto* problem = std::get_if<sequence::FieldProblem>(&step)) {
        Tell(*problem);
        return std::nullopt;
    }
    return std::get<Step>(step);
}

void SequenceWindow::ApplyClick() {
    const auto row = stepList.Selected();
    if (!row || *row >= steps_.size()) {
        TellError(Name::SequenceSelectStepFirst);
        return;
    }
    const auto step = FieldsStep();
    if (!step) return;
    steps_[*row] = *step;
    ShowList(row);
    ListChanged();
}

void SequenceWindow::AddClick() {
    if (steps_.size() >= sequence::kMaxSteps) {
        TellError(Name::SequenceTooManyToAdd);
        return;
    }
    const auto step = FieldsStep();
    if (!step) return;
    const auto row = stepList.Selected();
    const size_t at = row && *row < steps_.size() ? *row + 1 : steps_.size();
    steps_.insert(steps_.begin() + static_cast<std::ptrdiff_t>(at), *step);
    ShowList(at);
    ListChanged();
}

void SequenceWindow::DeleteClick() {
    const auto row = stepList.Selected();
    if (!row || *row >= steps_.size()) return;
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(*row));
    ShowList(steps_.empty() ? std::nullopt : std::optional<size_t>(std::min(*row, steps_.size() - 1)));
    ListChanged();
}

void SequenceWindow::MoveClick(int by) {
    const auto row = stepList.Selected();
    if (!row || *row >= steps_.size()) return;
    const auto target = static_cast<std::ptrdiff_t>(*row) + by;
    if (target < 0 || target >= static_cast<std::ptrdiff_t>(steps_.size())) return;
    std::swap(steps_[*row], steps_[static_cast<size_t>(target)]);
    ShowList(static_cast<size_t>(target));
    ListChanged();
}

//--- Files

std::wstring SequenceWindow::LastFile() {
    hotkeys::Module5::IniFileStore store(L"setting.ini");
    return rt::ToWide(sequence::UsableStoredPath(store.Read(kSequenceSection, kLastFileKey, u"")).value_or(u""));
}

std::vector<std::wstring> SequenceWindow::RecentFiles() {
    hotkeys::Module5::IniFileStore store(L"setting.ini");
    std::vector<std::wstring> recent;
    for (size_t i = 1; i <= sequence::kMaxRecentFiles; ++i) {
        const std::u16string key = kRecentFileKey + base::ToDecimal16(static_cast<int64_t>(i));
        if (const auto path = sequence::UsableStoredPath(store.Read(kSequenceSection, key, u"")))
            recent.push_back(rt::ToWide(*path));
    }
    return recent;
}

void SequenceWindow::KeepLastFile(const std::wstring& path) {
    const std::u16string text = rt::ToU16(path);
    hotkeys::Module5::IniFileStore store(L"setting.ini");
    // A path the file cannot keep whole is not kept at all: it would come back as another one.
    if (!sequence::UsableStoredPath(text) || !store.Holds(text) || rt::ToAnsi(path).size() > 254) return;
    store.Write(kSequenceSection, kLastFileKey, text);
    std::vector<std::u16string> recent;
    for (const std::wstring& kept : RecentFiles())
        recent.push_back(rt::ToU16(kept));
    recent = sequence::WithRecentFile(std::move(recent), text);
    for (size_t i = 0; i < recent.size(); ++i)
        store.Write(kSequenceSection, kRecentFileKey + base::ToDecimal16(static_cast<int64_t>(i) + 1), recent[i]);
    ShowOpenMenu();
}

// With recent files, the open button's press opens a menu of them; without, the dialog as always.
void SequenceWindow::ShowOpenMenu() {
    if (!IsLoaded()) return;
    const std::vector<std::wstring> recent = RecentFiles();
    openButton.UnsetPopupMenu();
    openMenu_.reset();
    if (recent.empty()) return;
    openMenu_.reset(CreatePopupMenu());
    if (!openMenu_) return;
    AppendMenuW(openMenu_.get(), MF_STRING, kOpenOtherCommand, texts::Wide(Name::SequenceOpenOther));
    AppendMenuW(openMenu_.get(), MF_SEPARATOR, 0, nullptr);
    for (size_t i = 0; i < recent.size(); ++i) {
        // "&1 C:\序列\a.txt": a file's "&" would otherwise mark an access key.
        std::wstring item = L"&" + std::to_wstring(i + 1) + L" ";
        for (const wchar_t c : recent[i])
            item += c == L'&' ? std::wstring(L"&&") : std::wstring(1, c);
        AppendMenuW(openMenu_.get(), MF_STRING, kRecentFileCommand + i, item.c_str());
    }
    openButton.SetPopupMenu(openMenu_.get(), 0, 0);
}

void SequenceWindow::OpenChosen(UINT command) {
    if (command == kOpenOtherCommand) return OpenClick();
    const std::vector<std::wstring> recent = RecentFiles();
    const size_t index = command - kRecentFileCommand;
    if (index < recent.size() && MayDropChanges()) OpenFile(recent[index]);
}

bool SequenceWindow::OpenFile(const std::wstring& path) {
    const std::wstring full = sequence::FullPath(path);
    reader_.onComplete = [this, full](std::vector<uint8_t>&& bytes) {
        OpenRead(full, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    };
    reader_.onFailure = [full] {
        rt::ShowMessage(sequence::CannotReadText(full), texts::Wide(Name::ErrorTitle), rt::MessageIcon::Information);
    };
    bool tooLarge = false;
    if (reader_.Start(full, SIZE_MAX, [&](size_t size) { return !(tooLarge = size > sequence::kMaxFileBytes); }))
        return true;
    rt::ShowMessage(tooLarge ? sequence::TooLargeText(full) : sequence::CannotOpenText(full),
                    texts::Wide(Name::ErrorTitle), rt::MessageIcon::Information);
    return false;
}

void SequenceWindow::OpenRead(const std::wstring& path, std::string_view bytes) {
    auto loaded = sequence::SequenceOfFile(path, bytes);
    if (const auto* message = std::get_if<std::wstring>(&loaded))
        return rt::ShowMessage(*message, texts::Wide(Name::ErrorTitle), rt::MessageIcon::Information);
    SetSteps(std::move(std::get<Sequence>(loaded)));
    ListFrom(path);
    KeepLastFile(file_);
}

bool SequenceWindow::SaveFile(const std::wstring& path) {
    if (const auto problem = sequence::CheckSteps(steps_)) {
        Tell(*problem);
        return false;
    }
    if (!sequence::SaveSequenceFile(path, steps_)) {
        rt::ShowMessage(texts::WideFormat(Name::SequenceCannotWrite, {rt::ToU16(path)}), texts::Wide(Name::ErrorTitle),
                        rt::MessageIcon::Information);
        return false;
    }
    ListFrom(sequence::FullPath(path));
    KeepLastFile(file_);
    return true;
}

bool SequenceWindow::MayDropChanges() {
    if (!changed_) return true;
    switch (rt::AskQuestion(texts::Wide(Name::SequenceSaveQuestion), texts::Wide(Name::SequenceCaption))) {
        case rt::Answer::Yes: break;
        case rt::Answer::No: return true;
        case rt::Answer::Cancel: return false;
    }
    if (const auto problem = sequence::CheckSteps(steps_)) {
        Tell(*problem);
        return false;
    }
    const auto path = file_.empty() ? chooseFile(FileDialog::Save, LastFile()) : std::optional<std::wstring>(file_);
    return path && SaveFile(*path);
}

void SequenceWindow::OpenClick() {
    if (!MayDropChanges()) return;
    if (const auto path = chooseFile(FileDialog::Open, LastFile())) OpenFile(*path);
}

void SequenceWindow::SaveClick() {
    if (const auto problem = sequence::CheckSteps(steps_)) return Tell(*problem);
    if (const auto path = chooseFile(FileDialog::Save, LastFile())) SaveFile(*path);
}

std::optional<std::wstring> SystemFileDialog(HWND owner, FileDialog kind, const std::wstring& initial) {
    std::wstring file(32 * 1024, L'\0');
    std::copy_n(initial.begin(), std::min(initial.size(), file.size() - 1), file.begin());
    // Pairs of a name and its pattern, each ended by a nul, and one more at the end.
    const std::wstring filter = std::wstring(texts::Wide(Name::SequenceFilesFilter)) + L'\0' + L"*.txt" + L'\0' +
                                texts::Wide(Name::SequenceAllFilesFilter) + L'\0' + L"*.*" + L'\0';
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter.c_str();
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrDefExt = L"txt";
    ofn.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (kind == FileDialog::Open) ofn.Flags |= OFN_FILEMUSTEXIST;
    if (kind == FileDialog::Save) ofn.Flags |= OFN_OVERWRITEPROMPT;
    const BOOL chosen = kind == FileDialog::Open ? GetOpenFileNameW(&ofn) : GetSaveFileNameW(&ofn);
    if (!chosen) return std::nullopt;
    file.resize(wcslen(file.c_str()));
    return file;
}

//--- Recording and playing

void SequenceWindow::RecordClick() {
    if (Recording()) return StopRecording();
    if (host_.SequencePlaying() || !MayDropChanges()) return;
    StartRecording();
}

void SequenceWindow::StartRecording() {
    if (Recording() || host_.SequencePlaying()) return;  // one thing at a time
    recorder_.SetStopKey(host_.StopHotKey());
    if (!recorder_.Start()) {
        TellError(Name::SequenceCannotRecord);
        return;
    }
    recordButton.SetCaption(Name::SequenceStopRecording);
    playButton.SetEnabled(false);
    ShowStatus([] { return std::wstring(texts::Wide(Name::SequenceRecordingStatus)); });
}

void SequenceWindow::StopRecording() {
    if (Recording()) FinishRecording(recorder_.Stop());
}

void SequenceWindow::FinishRecording(Sequence recorded) {
    ShowIdle();
    if (!recorded.empty()) {
        steps_ = std::move(recorded);
        ShowList(0);
        ListFrom(L"");  // a new list, of no file yet
        ListChanged();
    } else {
        ShowCount();
    }
    if (recorder_.cut())
        ShowStatus([count = std::move(statusText_)] {
            return (count ? count() : std::wstring()) + texts::Wide(Name::SequenceRecordingCut);
        });
}

void SequenceWindow::PlayClick() {
    if (Recording()) return TellError(Name::SequenceRefusedWhileRecording);
    if (host_.SequencePlaying()) return host_.StopSequence();  // the button reads "停止" meanwhile
    const auto repeat = sequence::CheckRunField(texts::Get(Name::SequenceRepeatCountName),
                                                rt::ToU16(repeatField.Text()), 0, sequence::kMaxRepeat);
    if (const auto* problem = std::get_if<sequence::FieldProblem>(&repeat)) return Tell(*problem);
    const auto speed = sequence::CheckRunField(texts::Get(Name::SequenceSpeedName), rt::ToU16(speedField.Text()),
                                               sequence::kMinSpeed, sequence::kMaxSpeed);
    if (const auto* problem = std::get_if<sequence::FieldProblem>(&speed)) return Tell(*problem);
    if (const auto problem = sequence::CheckSteps(steps_)) return Tell(*problem);
    host_.PlaySequence(steps_, std::get<int32_t>(repeat), std::get<int32_t>(speed));
}

void SequenceWindow::ShowPlaying(size_t steps, int32_t repeat) {
    playedSteps_ = steps;
    playedRepeat_ = repeat;
    showsPlaying_ = true;
    playButton.SetCaption(Name::SequenceStopPlaying);
    recordButton.SetEnabled(false);
    progressTimer.SetEnabled(true);
    PlayingTick();
}

void SequenceWindow::PlayingTick() {
    if (!showsPlaying_) return;
    if (!host_.SequencePlaying()) {
        ShowIdle();
        return ShowCount();
    }
    ShowStatus([made = host_.SequenceStepsMade(), steps = playedSteps_, repeat = playedRepeat_] {
        return rt::ToWide(sequence::ProgressText(made, steps, repeat));
    });
}

// Neither playing nor recording: both buttons as they start.
void SequenceWindow::ShowIdle() {
    showsPlaying_ = false;
    progressTimer.SetEnabled(false);
    recordButton.SetCaption(Name::SequenceRecord);
    recordButton.SetEnabled(true);
    playButton.SetCaption(Name::SequencePlay);
    playButton.SetEnabled(true);
}

}  // namespace app
