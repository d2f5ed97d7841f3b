#pragma once
// A text as a form's design gives it: written out, or the name of one of the interface's texts, which
// reads in the language chosen at the moment it is read.

#include <optional>
#include <string>
#include <utility>

#include "texts/texts_win.h"

namespace rt {

class DesignText {
  public:
    DesignText() = default;
    DesignText(std::wstring text) : text_(std::move(text)) {}
    DesignText(const wchar_t* text) : text_(text ? text : L"") {}
    DesignText(texts::Name name) : name_(name) {}

    std::wstring Get() const { return name_ ? texts::Wide(*name_) : text_; }
    std::wstring Get(texts::Language language) const { return name_ ? texts::Wide(language, *name_) : text_; }
    bool empty() const { return !name_ && text_.empty(); }
    // Whether it changes with the language.
    bool named() const { return name_.has_value(); }

  private:
    std::wstring text_;
    std::optional<texts::Name> name_;
};

}  // namespace rt
