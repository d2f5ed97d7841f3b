// The three stored values of a hotkey field, as an edited setting.ini may hold them: the input is split
// at the first two newlines into text, key code and modifier code.

#include <cstddef>
#include <cstdint>
#include <string>

#include "hotkeys/hotkey_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string parts[3];
    size_t part = 0;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n' && part < 2) {
            ++part;
            continue;
        }
        parts[part].push_back(static_cast<char16_t>(data[i]));
    }
    const auto combination = hotkeys::ParseStoredHotKey(parts[0], parts[1], parts[2]);
    // An unreadable number never leaves half a combination behind.
    if (combination.keyCode == 0 && combination.modKeyCode == 0 && combination.text != parts[0] &&
        combination.text != u"无")
        __builtin_trap();
    (void)hotkeys::StoredNumber(combination.keyCode);
    return 0;
}
