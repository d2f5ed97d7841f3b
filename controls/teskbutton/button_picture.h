#pragma once
// The button's pictures: where a picture goes beside its caption, and how its pixels are composed onto the
// face a style has painted (state effects, opacity, greyed or faded when disabled, a mask colour keyed out,
// a silhouette for shadows). The Win32 shell turns bitmaps and icons into ButtonPicture first.

#include <cstdint>

#include "base/pixel_surface.h"
#include "controls/teskbutton/button_look.h"

namespace teskbutton {

// The silver of icon backgrounds, of the push-on-hover silhouette and of caption effect 3 (0x00BBGGRR).
inline constexpr uint32_t kSilver = 0xC0C0C0;

enum PictureEffect : int32_t { kEffectNone = 0, kEffectBrighten = 1, kEffectDarken = 2 };

// Brighten: min(255, i x 293 / 255); darken: i x 217 / 255.
uint8_t Brighten(uint8_t v);
uint8_t Darken(uint8_t v);

// PictureAlign outside 0 to 8 places as the default, 1.
int32_t EffectiveAlign(int32_t align);

// Moves the caption rectangle to make room for a pw x ph picture on a button W wide.
base::Rect AdjustCaptionForPicture(base::Rect caption, int32_t align, int32_t captionAlign, int pw, int ph, int W);

// Where a pw x ph picture goes, given the final caption rectangle on a W x H button. captionBlank: the
// caption is empty or spaces only; dropDown: a drop-down symbol or separator is present.
base::Rect
PlacePicture(const base::Rect& caption, int32_t align, int pw, int ph, int W, int H, bool captionBlank, bool dropDown);

// How the pixels of a picture go down in a state.
struct PictureInk {
    int opacity = 255;  // 0 to 255
    int32_t effect = kEffectNone;
    bool grey = false;
    bool useMask = true;
    uint32_t mask = 0xE0E0E0;  // 0x00BBGGRR; -1 (an untranslatable colour) matches nothing
};

// The opacity, effect and greyscale a state composes with. 32-bit pictures let a disabled button's
// opacity win over the hot one; the others let the hot state win.
PictureInk InkFor(const ButtonLook& look, const ButtonVisualState& state, PictureKind kind);

// Composes the picture with its top left at (x, y) of s: its own colours, or with a silhouette
// (0x00BBGGRR) that colour wherever the picture would draw. Only pixels inside s's clip change; no
// allocation.
void BlendPicture(base::PixelSurface& s,
                  int x,
                  int y,
                  const ButtonPicture& picture,
                  const PictureInk& ink,
                  const uint32_t* silhouette);

// The state's picture at `at` (surface coordinates) as a repaint orders it: with PicturePushOnHover in the
// hot state a silver silhouette and the picture lifted by 2 pixels; otherwise the picture, then its drop
// shadow when PictureShadow is set.
void DrawButtonPicture(base::PixelSurface& s,
                       const base::Rect& at,
                       const ButtonLook& look,
                       const ButtonVisualState& state,
                       const ButtonPicture& picture);

}  // namespace teskbutton
