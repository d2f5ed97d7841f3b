#pragma once
// A window procedure installed in front of a window's own for as long as the owner lives. Owners
// declared one after another come off in the reverse order, each putting back what it found.

#include <windows.h>
#include <commctrl.h>

#include <utility>

namespace rt {

class WindowSubclass {
  public:
    WindowSubclass() = default;
    WindowSubclass(HWND hwnd, SUBCLASSPROC proc, UINT_PTR id, DWORD_PTR data) {
        if (hwnd && SetWindowSubclass(hwnd, proc, id, data)) hwnd_ = hwnd, proc_ = proc, id_ = id;
    }
    WindowSubclass(const WindowSubclass&) = delete;
    WindowSubclass& operator=(const WindowSubclass&) = delete;
    WindowSubclass(WindowSubclass&& other) noexcept
        : hwnd_(std::exchange(other.hwnd_, nullptr)), proc_(other.proc_), id_(other.id_) {}
    WindowSubclass& operator=(WindowSubclass&& other) noexcept {
        if (this != &other) {
            reset();
            hwnd_ = std::exchange(other.hwnd_, nullptr), proc_ = other.proc_, id_ = other.id_;
        }
        return *this;
    }
    ~WindowSubclass() { reset(); }

    HWND hwnd() const { return hwnd_; }
    explicit operator bool() const { return hwnd_ != nullptr; }
    void reset() {
        if (HWND hwnd = std::exchange(hwnd_, nullptr)) RemoveWindowSubclass(hwnd, proc_, id_);
    }

  private:
    HWND hwnd_ = nullptr;
    SUBCLASSPROC proc_ = nullptr;
    UINT_PTR id_ = 0;
};

}  // namespace rt
