#pragma once
// What the sequence window shows of the steps and reads from its fields, without a window: the list's
// columns, a step as the editing fields' texts and back (checked as the other windows check their fields),
// and the checks before a sequence plays or is saved.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "app/sequence/sequence.h"

namespace sequence {

struct FieldProblem {
    std::u16string text, title;
    bool operator==(const FieldProblem&) const = default;
};

// "单击", "双击", "按下", "松开", "按键", "移动", in the order of StepKind.
inline constexpr StepKind kStepKinds[] = {StepKind::Click,   StepKind::Double, StepKind::Press,
                                          StepKind::Release, StepKind::Key,    StepKind::Move};
std::u16string_view StepLabel(StepKind kind);

struct StepFields {
    StepKind kind = StepKind::Click;
    std::u16string input;  // the button (left, right, middle or 左键, 右键, 中键) or the key combination
    std::u16string x, y;   // both empty: wherever the pointer is
    std::u16string hold, wait;
    bool operator==(const StepFields&) const = default;
};
StepFields FieldsOf(const Step& step);
// The step the fields describe, or the message for the first field that is wrong. Empty hold and wait
// fields are 0; a hold is ignored where the step has none.
std::variant<Step, FieldProblem> StepOf(const StepFields& fields);

// The list's columns: number (from 1), action, button or key, position, hold, wait.
inline constexpr size_t kColumnCount = 6;
std::array<std::u16string, kColumnCount> StepColumns(const Step& step, size_t index);

// Whether the steps make a sequence that plays (and reads back once saved); else the message naming the
// step ("第 3 步：...").
std::optional<FieldProblem> CheckSteps(const Sequence& steps);

// The repeat count and speed fields: a whole number in range, or the message.
std::variant<int32_t, FieldProblem> CheckRunField(std::u16string_view label,
                                                  std::u16string_view text,
                                                  int32_t min,
                                                  int32_t max);

// A path kept in the settings file that can be offered again: a whole path (a drive or a share), no control
// characters, not too long; else nullopt, as a damaged value reads as none.
std::optional<std::u16string> UsableStoredPath(std::u16string_view text);

}  // namespace sequence
