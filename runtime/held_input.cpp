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

void HeldInput::NoteMouse(uint32_t flags) noexcept {
    for (const Button& b : kButtons) {
        if (flags & b.down) buttons_ |= b.down;
        if (flags & b.up) buttons_ &= ~b.down;
    }
}

bool HeldInput::KeyAllowed(uint8_t key, bool up, bool pressesAllowed) const {
    return up ? keys_.test(key) || pressesAllowed : pressesAllowed;
}

void HeldInput::NoteKey(uint8_t key, bool up) noexcept {
    if (up) {
        if (!keys_.test(key)) return;
        keys_.reset(key);
        const auto end = keyOrder_.begin() + static_cast<std::ptrdiff_t>(keyCount_);
        const auto at = std::find(keyOrder_.begin(), end, key);
        std::copy(at + 1, end, at);
        --keyCount_;
    } else if (!keys_.test(key)) {
        keys_.set(key);
        keyOrder_[keyCount_++] = key;
    }
}

std::array<uint32_t, 3> HeldInput::UpFlags(uint32_t buttons) noexcept {
    std::array<uint32_t, 3> up{};
    for (size_t i = 0; i < kButtons.size(); ++i)
        if (buttons & kButtons[i].down) up[i] = kButtons[i].up;
    return up;
}

void HeldInput::Clear() noexcept {
    buttons_ = 0;
    keys_.reset();
    keyCount_ = 0;
}

HeldInput::Releases HeldInput::TakeReleases() {
    Releases r;
    r.mouse.reserve(kButtons.size());  // so that nothing allocates once the releases are taken
    r.keys.reserve(keyCount_);
    ReleaseAll([&](uint32_t up) { r.mouse.push_back(up); }, [&](uint8_t key) { r.keys.push_back(key); });
    return r;
}

}  // namespace rt
