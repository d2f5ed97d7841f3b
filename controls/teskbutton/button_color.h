#pragma once
// The styled button's colour arithmetic: stored colours and the system's made plain, and the shades every
// look derives from BackColor. Colours are 0x00BBGGRR.

#include <cstdint>

namespace teskbutton {

// Colours as stored: 0x00BBGGRR, or a system colour index with the top bit set (0x8000000F button face).
using OleColor = uint32_t;
constexpr OleColor kSystemColorFlag = 0x80000000u;
constexpr OleColor SystemColor(int index) {
    return kSystemColorFlag | static_cast<uint32_t>(index);
}
// Indexes of the system colours the button uses (those of GetSysColor).
enum SystemColorIndex : int {
    kColorAppWorkspace = 12,
    kColorBtnFace = 15,
    kColorBtnShadow = 16,
    kColorGrayText = 17,
    kColorBtnText = 18,
    kColorBtnHighlight = 20,
    kColor3dDkShadow = 21,
    kColor3dLight = 22,
    kColorInfoBk = 24,
    kSystemColorCount = 31,
};

// The system colours of the moment as 0x00BBGGRR, filled by the Win32 shell (defaults: the classic scheme).
struct SystemColors {
    uint32_t values[kSystemColorCount] = {};
    SystemColors();
};

// A stored colour made plain: system colours looked up, an unknown system index is -1 (0xFFFFFFFF), whose
// channels then paint as white.
uint32_t TranslateColor(OleColor color, const SystemColors& system);

// Colours below are plain 0x00BBGGRR.
constexpr uint32_t Bgr(int r, int g, int b) {
    return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16);
}
// One 8-bit channel of a colour: shift 0 red, 8 green, 16 blue.
constexpr int Channel(uint32_t color, int shift) {
    return static_cast<int>((color >> shift) & 0xFF);
}
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0;

// Each channel moved by f x 255 (with f's exact float value), rounded half to even, kept in 0..255.
uint32_t ShiftColor(uint32_t color, float f);
// Per channel the mean, rounded half to even.
uint32_t AverageColor(uint32_t a, uint32_t b);
// Nearest integer, halves to even (the layouts' "H/2 rounded").
int RoundHalfEven(double value);

}  // namespace teskbutton
