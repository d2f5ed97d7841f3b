#pragma once
// Which mouse buttons and keys the program holds down, followed from its own synthesized input, and
// what of a new call may go out while presses are refused: once a run has stopped, only the release
// of something still held.

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace rt {

class HeldInput {
  public:
    // The system's mouse_event flags of the three buttons.
    static constexpr uint32_t kLeftDown = 0x0002, kLeftUp = 0x0004;
    static constexpr uint32_t kRightDown = 0x0008, kRightUp = 0x0010;
    static constexpr uint32_t kMiddleDown = 0x0020, kMiddleUp = 0x0040;

    // The part of `flags` that may go out. With presses allowed, all of it; else no button goes down
    // and only held buttons go up (a whole click, press and release in one call, goes out as nothing).
    // Flags of anything but the buttons pass unchanged.
    uint32_t Allowed(uint32_t flags, bool pressesAllowed) const;
    // A call with these flags goes out (a press before a release of the same button in one call). Noted
    // before the call, so that nothing can be down without being noted; nothing here can fail.
    void NoteMouse(uint32_t flags) noexcept;

    // A key press may go out only while presses are allowed; a release only of a key held.
    bool KeyAllowed(uint8_t key, bool up, bool pressesAllowed) const;
    void NoteKey(uint8_t key, bool up) noexcept;

    struct Releases {
        std::vector<uint32_t> mouse;  // one call per button held
        std::vector<uint8_t> keys;    // in the reverse order of their presses
    };
    // Everything held goes up: the calls that release it. Afterwards nothing is held.
    Releases TakeReleases();
    // The same without allocating anything, for the paths that must not fail (a stop, a crash): `mouse`
    // gets the flags of each button's release, then `key` each key, the last pressed first.
    template <typename Mouse, typename Key>
    void ReleaseAll(Mouse&& mouse, Key&& key) noexcept {
        const uint32_t buttons = buttons_;
        const std::array<uint8_t, 256> order = keyOrder_;
        const size_t count = keyCount_;
        Clear();
        for (const uint32_t up : UpFlags(buttons))
            if (up != 0) mouse(up);
        for (size_t i = count; i-- > 0;)
            key(order[i]);
    }
    bool AnyHeld() const { return buttons_ != 0 || keyCount_ != 0; }

  private:
    static std::array<uint32_t, 3> UpFlags(uint32_t buttons) noexcept;
    void Clear() noexcept;

    uint32_t buttons_ = 0;  // the down flags of the buttons held
    std::bitset<256> keys_;
    std::array<uint8_t, 256> keyOrder_{};  // held keys, first pressed first: a key is held once at most
    size_t keyCount_ = 0;
};

}  // namespace rt
