#include "runtime/held_input.h"

#include <algorithm>
#include <array>

namespace rt {

namespace {

struct Button {
    uint32_t down, up;
};
constexpr std::array<Button, 3> kButtons = {{{HeldInput::kLeftDown, HeldInput::kLeftUp},
                                             {HeldInput::kRightDown, HeldInput::kRightUp},
                                             {HeldInput::kMiddleDown, HeldInput::kMiddleUp}}};

}  // namespace

uint32_t HeldInput::Allowed(uint32_t flags, bool pressesAllowed) const {
    if (pressesAllowed) return flags;
    for (const Button& b : kButtons) {
        flags &= ~b.down;
        if ((buttons_ & b.down) == 0) flags &= ~b.up;
    }
    return flags;
}

void HeldInput::NoteMouse(uint32_t flags) {
    for (const Button& b : kButtons) {
        if (flags & b.down) buttons_ |= b.down;
        if (flags & b.up) buttons_ &= ~b.down;
    }
}

bool HeldInput::KeyAllowed(uint8_t key, bool up, bool pressesAllowed) const {
    return up ? keys_.test(key) || pressesAllowed : pressesAllowed;
}

void HeldInput::NoteKey(uint8_t key, bool up) {
    if (up) {
        keys_.reset(key);
        std::erase(keyOrder_, key);
    } else if (!keys_.test(key)) {
        keys_.set(key);
        keyOrder_.push_back(key);
    }
}

HeldInput::Releases HeldInput::TakeReleases() {
    Releases r;
    for (const Button& b : kButtons)
        if (buttons_ & b.down) r.mouse.push_back(b.up);
    r.keys.assign(keyOrder_.rbegin(), keyOrder_.rend());
    buttons_ = 0;
    keys_.reset();
    keyOrder_.clear();
    return r;
}

}  // namespace rt
