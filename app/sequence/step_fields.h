#pragma once
// What the sequence window shows of the steps and reads from its fields, without a window: the list's
// columns, a step as the editing fields' texts and back (checked as the other windows check their fields),
// and the checks before a sequence plays or is saved.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/sequence/sequence.h"

namespace sequence {

struct FieldProblem {
    std::u16string text, title;
    bool operator==(const FieldProblem&) const = default;
};

// "单击", "双击", "按下", "松开", "按键", "移动", "滚轮", "输入文字", "等待颜色", in the order of StepKind (in the
// interface's language, as every text here; the fields read what either language writes).
inline constexpr StepKind kStepKinds[] = {StepKind::Click,   StepKind::Double, StepKind::Press,
                                          StepKind::Release, StepKind::Key,    StepKind::Move,
                                          StepKind::Scroll,  StepKind::Type,   StepKind::Until};
std::u16string_view StepLabel(StepKind kind);
texts::Name StepLabelName(StepKind kind);

// The fields of a step, whose meaning goes with its kind:
//   mouse steps: input the button (left, right, middle or its name: 左键, 右键, 中键), hold and wait;
//   key: input the combination, hold and wait;       move: wait;
//   scroll: input the direction (up, down, left, right or 上, 下, 左, 右), hold the notches, and wait;
//   type: input the text as it is typed, hold the time between characters, and wait;
//   until: input the colour "#RRGGBB" ("不是 #RRGGBB" or "not #RRGGBB": until it is no longer), hold the
//   tolerance, wait the timeout, and elseNext.
// A hold or wait field may be a range "A~B".
struct StepFields {
    StepKind kind = StepKind::Click;
    std::u16string input;
    std::u16string x, y;  // both empty: wherever the pointer is
    std::u16string hold, wait;
    bool elseNext = false;
    bool operator==(const StepFields&) const = default;
};

// The captions of the input, hold and wait fields and of their units for a kind ("按键", "按住", "毫秒", "等待",
// "毫秒" for a click); empty where the kind has no such field.
struct FieldCaptions {
    std::u16string_view input, hold, holdUnit, wait, waitUnit;
};
FieldCaptions CaptionsOf(StepKind kind);
// The status line's and the start button tip's text when an `until` stops a run: "第 3 步等待颜色超时，已停止".
std::u16string TimedOutText(size_t stepIndex);
// The colour field's text for a colour read off the screen, keeping "不是" if the field has it.
std::u16string ColorFieldText(std::u16string_view field, Color color);
StepFields FieldsOf(const Step& step);
StepFields FieldsOf(const Step& step, texts::Language language);
// The step the fields describe, or the message for the first field that is wrong. Empty hold and wait
// fields are 0; a hold is ignored where the step has none.
std::variant<Step, FieldProblem> StepOf(const StepFields& fields);

// The list's columns: number (from 1), action, button or key (a scroll's direction and notches, a type's
// text, an until's colour, tolerance and timeout), position, hold (a type's time between characters), wait.
inline constexpr size_t kColumnCount = 6;
std::array<std::u16string, kColumnCount> StepColumns(const Step& step, size_t index);
inline constexpr int kInputColumn = 2;  // where an until shows its colour as a swatch

// Whether the steps make a sequence that plays (and reads back once saved); else the message naming the
// step ("第 3 步：...").
std::optional<FieldProblem> CheckSteps(const Sequence& steps);

// The screens' extent, their smallest rectangle (right and bottom inclusive).
struct ScreenExtent {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};
// The first step whose point lies on no screen, or none; the message that stops its run before anything plays
// ("第 2 步的位置 5000,-3000 不在任何屏幕上（屏幕范围 0,0 到 1279,1023），序列没有播放。").
std::optional<size_t> FirstStepOffScreen(const Sequence& steps, const std::function<bool(Point)>& onScreen);
FieldProblem OffScreenProblem(const Sequence& steps, size_t index, ScreenExtent extent);

// The repeat count and speed fields: a whole number in range, or the message.
std::variant<int32_t, FieldProblem> CheckRunField(std::u16string_view label,
                                                  std::u16string_view text,
                                                  int32_t min,
                                                  int32_t max);

// A path kept in the settings file that can be offered again: a whole path (a drive or a share), no control
// characters, not too long; else nullopt, as a damaged value reads as none.
std::optional<std::u16string> UsableStoredPath(std::u16string_view text);

// The files offered again on the open button's menu, the latest first.
inline constexpr size_t kMaxRecentFiles = 5;
// The list with `path` put first: once only (a path's case does not tell files apart), at most kMaxRecentFiles.
std::vector<std::u16string> WithRecentFile(std::vector<std::u16string> recent, std::u16string_view path);
// The last part of a path, as a caption shows the file ("C:\\a\\b.txt": "b.txt").
std::u16string_view FileNameOf(std::u16string_view path);

}  // namespace sequence
