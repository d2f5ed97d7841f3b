#include "runtime/property_bag.h"

#include <algorithm>

namespace rt {

namespace {
char16_t Fold(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}
}  // namespace

bool PropertyBag::NoCase::operator()(std::u16string_view a, std::u16string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char16_t x, char16_t y) { return Fold(x) < Fold(y); });
}

PropertyBag::PropertyBag(std::initializer_list<std::pair<std::u16string, PropertyValue>> values) {
    for (const auto& [key, value] : values)
        Set(key, value);
}

void PropertyBag::Set(std::u16string_view key, PropertyValue value) {
    const auto it = values_.find(key);
    if (it != values_.end())
        it->second = std::move(value);
    else
        values_.emplace(std::u16string(key), std::move(value));
}

void PropertyBag::Erase(std::u16string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

}  // namespace rt
