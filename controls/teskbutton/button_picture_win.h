#pragma once
// The button's pictures from Windows bitmaps and icons: copied once into portable pixels, so every repaint
// composes them without GDI.

#include <windows.h>

#include "controls/teskbutton/button_look.h"

namespace teskbutton {

// A bitmap of any depth. A 32-bit one brings its alpha, unless every alpha byte is 0 (a screen-compatible
// bitmap), which would otherwise draw nothing: that one composes as an opaque bitmap. Empty on failure.
ButtonPicture PictureFromBitmap(HBITMAP bitmap);

// An icon drawn at its own size (or width x height when given) over silver, its mask colour.
ButtonPicture PictureFromIcon(HICON icon, int width = 0, int height = 0);

}  // namespace teskbutton
