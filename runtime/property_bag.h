#pragma once
// The stored properties of a control: keys matched without regard to case, typed reads that fall back
// to a default, and writes that leave out a value equal to its default, so a stored layout only holds
// what differs from a fresh control.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/font_desc.h"

namespace rt {

// Bytes stored as they are (a control's picture or file data).
using ByteArray = std::vector<uint8_t>;

using PropertyValue = std::variant<bool, int32_t, uint32_t, std::u16string, base::FontDesc, ByteArray>;

class PropertyBag {
  public:
    PropertyBag() = default;
    PropertyBag(std::initializer_list<std::pair<std::u16string, PropertyValue>> values);

    // The stored value of `key` when it exists with type T.
    template <typename T>
    std::optional<T> Find(std::u16string_view key) const {
        const auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        if (const T* v = std::get_if<T>(&it->second)) return *v;
        return std::nullopt;
    }

    // A missing key, or one stored with another type, reads as the default.
    template <typename T>
    T Read(std::u16string_view key, const T& fallback) const {
        return Find<T>(key).value_or(fallback);
    }

    // Stores `value`, or removes the key when the value is the default.
    template <typename T>
    void Write(std::u16string_view key, const T& value, const T& fallback) {
        if (value == fallback)
            Erase(key);
        else
            Set(key, PropertyValue(value));
    }

    void Set(std::u16string_view key, PropertyValue value);
    void Erase(std::u16string_view key);
    bool Contains(std::u16string_view key) const { return values_.find(key) != values_.end(); }
    size_t size() const { return values_.size(); }
    bool empty() const { return values_.empty(); }

  private:
    // ASCII letters compare without case; property names are ASCII.
    struct NoCase {
        using is_transparent = void;
        bool operator()(std::u16string_view a, std::u16string_view b) const;
    };
    std::map<std::u16string, PropertyValue, NoCase> values_;
};

}  // namespace rt
