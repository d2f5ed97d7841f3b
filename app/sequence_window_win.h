#pragma once
// The window "点击序列": the list of a sequence's steps, the fields that edit one step, the buttons that add,
// delete and move steps, open and save files, record and play; the repeat count and the speed. It plays
// through its host, which owns the player, and records by itself. The last file opened or saved is kept in
// the [Sequence] section of the settings file.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/sequence/sequence.h"
#include "app/sequence/sequence_recorder_win.h"
#include "app/sequence/step_fields.h"
#include "controls/mtextbox/mtextbox_win.h"
#include "controls/teskbutton/teskbutton_win.h"
#include "runtime/async_read_win.h"
#include "runtime/form_win.h"
#include "runtime/handles_win.h"
#include "runtime/standard_controls_win.h"
#include "runtime/timer_win.h"

namespace app {

// What the window asks of the program: to play and to stop (with the rules of every stop), whether a
// sequence plays and how far it is, and which hotkey stops (it also ends a recording).
class SequenceHost {
  public:
    virtual void PlaySequence(const sequence::Sequence& steps, int32_t repeat, int32_t speed) = 0;
    virtual void StopSequence() = 0;
    virtual bool SequencePlaying() = 0;
    virtual int64_t SequenceStepsMade() = 0;
    // The number of steps and of passes of the run that plays (for a window opened meanwhile).
    virtual std::pair<size_t, int32_t> SequenceRun() = 0;
    virtual std::optional<sequence::KeyCombo> StopHotKey() = 0;

  protected:
    ~SequenceHost() = default;
};

inline constexpr char16_t kSequenceSection[] = u"Sequence";
inline constexpr char16_t kLastFileKey[] = u"LastFile";
// The recent files' keys: "Recent1" (the latest) to "Recent5".
inline constexpr char16_t kRecentFileKey[] = u"Recent";
// The open button's menu: its first item, then the recent files from this command on.
inline constexpr UINT kOpenOtherCommand = 100, kRecentFileCommand = 101;

// A report-style list view whose rows the window gives on demand (any number of steps, at once).
class StepList : public rt::Control {
  public:
    StepList(rt::Form& form, rt::TwipsRect rect, std::vector<std::pair<rt::DesignText, int>> columns);
    void SetCount(size_t count);
    // The selected row, or none.
    std::optional<size_t> Selected();
    void Select(std::optional<size_t> row);
    std::wstring CellText(size_t row, int column);  // as the list shows it
    std::wstring ColumnCaption(int column);

    std::function<std::wstring(size_t row, int column)> cellText;
    // A row's colour, shown as a swatch at the start of the swatch column's cell (whose text leaves it room).
    std::function<std::optional<COLORREF>(size_t row)> swatch;
    static constexpr int kSwatchColumn = sequence::kInputColumn;
    std::function<void()> onSelect, onEnter, onDelete;

  protected:
    HWND CreateWindowFor(HWND parent, int id) override;
    void OnDestroyed() override;
    void OnDpiChanged() override;
    void OnLanguageChanged(texts::Language before) override;
    bool OnChildMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

  private:
    friend class SequenceWindow;
    bool OnNotify(const NMHDR& header, LRESULT& result);
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW& draw);
    void TakeFont(HWND h);

    std::vector<std::pair<rt::DesignText, int>> columns_;  // caption, width in twips
    std::wstring cell_;                                    // the text last handed to the list
    rt::UniqueFont font_;
};

// A drop-down list of fixed choices; those named after the interface's texts follow the language.
class ChoiceBox : public rt::Control {
  public:
    ChoiceBox(rt::Form& form, rt::TwipsRect rect, std::vector<rt::DesignText> choices);
    int Index();
    void SetIndex(int index);
    int Count();
    std::wstring ChoiceText(int index);  // as the list shows it
    std::function<void()> onChange;

  protected:
    HWND CreateWindowFor(HWND parent, int id) override;
    void OnCommand(WORD code) override;
    void OnDpiChanged() override;
    void OnLanguageChanged(texts::Language before) override;

  private:
    void AddChoices(HWND h);
    void SpaceRows(HWND h);
    std::vector<rt::DesignText> choices_;
};

enum class FileDialog { Open, Save };

class SequenceWindow : public rt::Form {
  public:
    explicit SequenceWindow(SequenceHost& host);
    ~SequenceWindow() override;

    // Declared in tab order.
    StepList stepList;
    ChoiceBox actionBox;
    mtextbox::MTextBox inputField, xField, yField, holdField, waitField;
    ChoiceBox elseBox;  // an until's timeout: stop or go on
    teskbutton::TeskButton applyButton, addButton, deleteButton, upButton, downButton;
    mtextbox::MTextBox repeatField, speedField;
    teskbutton::TeskButton openButton, saveButton, recordButton, playButton;
    rt::Label actionLabel, inputLabel, xLabel, yLabel, holdLabel, holdUnit, waitLabel, waitUnit, hereHint;
    rt::Label repeatLabel, repeatUnit, speedLabel, speedUnit, status;

    const sequence::Sequence& steps() const { return steps_; }
    void SetSteps(sequence::Sequence steps);

    // What the buttons do; each shows its message and changes nothing when a field is wrong.
    void ApplyClick();
    void AddClick();
    void DeleteClick();
    void MoveClick(int by);  // -1 up, +1 down
    void OpenClick();
    void SaveClick();
    void RecordClick();
    void PlayClick();
    // The position fields take the pointer's point, and an until's colour field the colour there (F8).
    void TakePointAndColor();
    // An until stopped the run: the status line says which.
    void ShowTimedOut(size_t stepIndex);

    // Starts reading the file, off this thread's way: its steps become the list when it has been read, or
    // its message shows. False (with the message) when the read cannot start.
    bool OpenFile(const std::wstring& path);
    bool Reading() const { return reader_.Busy(); }
    bool SaveFile(const std::wstring& path);
    // Before the list is replaced or dropped: true to go on. A changed list asks to save it first
    // (to its own file, else to one chosen); cancel, or a save that fails, keeps it.
    bool MayDropChanges();
    bool Changed() const { return changed_; }
    // The open button's menu: the recent files, the latest first (none: the button opens the dialog).
    std::vector<std::wstring> RecentFiles();
    HMENU openMenu() const { return openMenu_.get(); }
    void StartRecording();
    // Ends a recording (the stop paths call it too); its steps, when there are any, become the list.
    void StopRecording();
    bool Recording() const { return recorder_.Recording(); }
    // The host started `steps` steps for `repeat` passes: the window shows the run until it ends.
    void ShowPlaying(size_t steps, int32_t repeat);
    // Refreshes the playing state (the progress timer calls it; tests call it instead of waiting).
    void PlayingTick();
    rt::FormTimer progressTimer;
    sequence::SequenceRecorder& recorder() { return recorder_; }

    // The file to open or save as: the system's dialogs, unless a test answers instead.
    std::function<std::optional<std::wstring>(FileDialog kind, const std::wstring& initial)> chooseFile;

  protected:
    void OnLoad() override;
    void OnUnload() override;
    void OnClose() override;
    bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    void OnLanguageChanged(texts::Language before) override;
    HWND DefaultFocus() override { return stepList.existingHwnd(); }

  private:
    std::optional<sequence::Step> FieldsStep();
    void ShowFields(const sequence::Step& step);
    void ActionChanged();
    void EnableFieldsFor(sequence::StepKind kind);
    void ShowIdle();
    void ShowCaptions(sequence::StepKind kind);
    void ShowList(std::optional<size_t> select);
    void FinishRecording(sequence::Sequence recorded);
    void KeepLastFile(const std::wstring& path);
    std::wstring LastFile();
    void ShowOpenMenu();
    void OpenChosen(UINT command);
    void OpenRead(const std::wstring& path, std::string_view bytes);
    void ShowCount();
    // The status line, made again from `text` when the language changes.
    void ShowStatus(std::function<std::wstring()> text);
    // Whether the fields still show the step they were given (in the language of the moment), not edited.
    bool FieldsAsShown(texts::Language language);
    // The list as it now is: taken from `file` (empty: none) and unchanged, or changed since.
    void ListFrom(const std::wstring& file);
    void ListChanged();
    void ShowCaption();

    SequenceHost& host_;
    sequence::Sequence steps_;
    sequence::Step shownStep_;  // what the fields were given last
    std::function<std::wstring()> statusText_;
    sequence::SequenceRecorder recorder_;
    // The run the window shows: its number of steps and passes (0: until stopped).
    size_t playedSteps_ = 0;
    int32_t playedRepeat_ = 0;
    bool showsPlaying_ = false;
    std::wstring file_;  // the list's file: the one opened or saved last
    bool changed_ = false;
    rt::UniqueMenu openMenu_;
    rt::AsyncRead reader_;
};

std::optional<std::wstring> SystemFileDialog(HWND owner, FileDialog kind, const std::wstring& initial);

}  // namespace app
