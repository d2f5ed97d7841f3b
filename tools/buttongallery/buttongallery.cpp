// buttongallery OUT.png: every look of the styled button in every state, and rows of picture placements,
// picture effects and caption options, into one PNG. Text is the deterministic block stand-in; the Windows
// build of the same tool draws it through GDI.

#include <cstdio>

#include "tools/buttongallery/gallery.h"
#include "tools/buttongallery/png_writer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: buttongallery OUT.png\n");
        return 2;
    }
    const base::Rect bounds = gallery::GalleryBounds();
    base::PixelSurface surface(bounds.width(), bounds.height());
    base::BlockTextPainter text;
    gallery::RenderGallery(surface, text, nullptr);
    if (!gallery::WritePng(argv[1], surface)) {
        std::fprintf(stderr, "buttongallery: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
