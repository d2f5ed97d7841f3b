// anigif_samples DIR: writes the animated GIF recipes that gifdump is compared on against another decoder, and
// that seed the fuzzer. Each covers one feature: disposals, transparency, local tables, interlacing, offsets,
// small code sizes. Where no frame has drawn, ImageMagick shows the background colour when frame 1 is opaque,
// while the view shows the control's background once the file has transparency; the recipes keep out of that
// corner: frame 1 covers the image, or is transparent itself, or nothing is transparent.

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/native/controls/anigif/gif_builder.h"

namespace {

using anigif_test::ControlRecipe;
using anigif_test::GifBuilder;
using anigif_test::ImageRecipe;

const std::vector<uint32_t> kPalette = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
                                        0x808080, 0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0};

// A frame whose pixels follow a simple pattern of the given colours.
ImageRecipe Pattern(uint16_t left, uint16_t top, uint16_t width, uint16_t height, int colors, int seed) {
    ImageRecipe image{.left = left, .top = top, .width = width, .height = height};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels.push_back(static_cast<uint8_t>((x / 3 + y / 2 + seed) % colors));
    return image;
}

// The same with a transparent hole of index `hole` in the middle.
ImageRecipe WithHole(ImageRecipe image, uint8_t hole) {
    for (int y = image.height / 4; y < image.height * 3 / 4; ++y)
        for (int x = image.width / 4; x < image.width * 3 / 4; ++x)
            image.pixels[y * image.width + x] = hole;
    return image;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> Recipes() {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> out;
    const uint8_t hole = 15;

    // Every disposal after a full first frame, with and without transparency.
    for (int disposal = 0; disposal <= 3; ++disposal) {
        GifBuilder b;
        b.Screen(40, 30).GlobalTable(kPalette).Netscape(0);
        b.Control({.disposal = 1, .delay = 10}).Image(Pattern(0, 0, 40, 30, 8, 0));
        b.Control({.disposal = disposal, .delay = 10, .transparent = hole})
            .Image(WithHole(Pattern(5, 4, 20, 16, 8, 3), hole));
        b.Control({.disposal = disposal, .delay = 10}).Image(Pattern(15, 10, 25, 20, 5, 1));
        b.Control({.disposal = 1, .delay = 10, .transparent = hole}).Image(WithHole(Pattern(0, 0, 12, 12, 4, 2), hole));
        out.push_back({"disposal" + std::to_string(disposal) + ".gif", b.Trailer().Build()});
    }

    // Mixed disposals over a transparent first frame smaller than the image.
    {
        GifBuilder b;
        b.Screen(50, 40).GlobalTable(kPalette);
        b.Control({.disposal = 0, .delay = 5, .transparent = hole}).Image(WithHole(Pattern(0, 0, 30, 30, 8, 0), hole));
        b.Control({.disposal = 3, .delay = 5}).Image(Pattern(20, 10, 30, 30, 6, 2));
        b.Control({.disposal = 2, .delay = 5, .transparent = hole})
            .Image(WithHole(Pattern(10, 20, 20, 20, 7, 4), hole));
        b.Control({.disposal = 3, .delay = 5, .transparent = 0}).Image(Pattern(0, 5, 50, 10, 3, 1));
        b.Control({.disposal = 1, .delay = 5}).Image(Pattern(45, 35, 5, 5, 2, 0));
        out.push_back({"mixed.gif", b.Trailer().Build()});
    }

    // Local tables of several sizes, with and without a global table, and a frame going back to the global one.
    {
        GifBuilder b;
        b.Screen(32, 24).GlobalTable({0x102030, 0x405060, 0x708090, 0xA0B0C0});
        ImageRecipe f1 = Pattern(0, 0, 32, 24, 4, 0);
        ImageRecipe f2 = Pattern(4, 4, 20, 12, 2, 1);
        f2.localTable = {0xFF8800, 0x0088FF};
        f2.lzw.minCodeSize = 2;
        ImageRecipe f3 = Pattern(8, 2, 24, 20, 200, 5);
        f3.localTable.resize(256);
        for (uint32_t i = 0; i < 256; ++i)
            f3.localTable[i] = (i << 16) | ((255 - i) << 8) | (i * 3 & 255);
        b.Control({.disposal = 1}).Image(f1).Control({.disposal = 1}).Image(f2).Control({.disposal = 2}).Image(f3);
        b.Image(Pattern(0, 12, 16, 12, 4, 2));
        out.push_back({"local_tables.gif", b.Trailer().Build()});

        ImageRecipe only = Pattern(0, 0, 16, 16, 3, 0);
        only.localTable = {0xFF0000, 0x00FF00, 0x0000FF};
        ImageRecipe next = Pattern(8, 8, 8, 8, 2, 1);
        next.localTable = {0xFFFFFF, 0x000000};
        out.push_back({"no_global_table.gif", GifBuilder().Screen(16, 16).Image(only).Image(next).Trailer().Build()});
    }

    // Interlaced frames of heights that leave passes empty or short.
    {
        GifBuilder b;
        b.Screen(30, 29).GlobalTable(kPalette);
        int i = 0;
        for (uint16_t height : {29, 1, 2, 3, 5, 8, 9, 17}) {
            ImageRecipe f =
                Pattern(static_cast<uint16_t>(i), static_cast<uint16_t>(29 - height), 30 - i, height, 16, i);
            f.interlaced = true;
            ControlRecipe control{.disposal = 1};
            if (i % 3 == 0) control.transparent = hole;
            if (i % 3 == 2) control.transparent = 0;
            b.Control(control).Image(f);
            ++i;
        }
        out.push_back({"interlaced.gif", b.Trailer().Build()});
    }

    // Small code sizes, clear codes mid-stream, a full table kept without a clear (noise fills it), odd sub-block
    // sizes.
    {
        GifBuilder b;
        b.Screen(200, 150).GlobalTable({0x000000, 0xFFFFFF});
        ImageRecipe f1 = Pattern(0, 0, 64, 64, 2, 0);
        f1.lzw = {.minCodeSize = 2, .clearEvery = 50};
        f1.blockSize = 7;
        ImageRecipe f2 = Pattern(0, 0, 200, 150, 2, 1);
        for (size_t k = 0; k < f2.pixels.size(); ++k)
            f2.pixels[k] = static_cast<uint8_t>((k * 7919 >> 3) & 1);
        f2.lzw = {.minCodeSize = 2, .resetWhenFull = false};
        f2.blockSize = 1;
        b.Control({.delay = 2}).Image(f1).Control({.delay = 2}).Image(f2);
        out.push_back({"code_sizes.gif", b.Trailer().Build()});
    }

    // Tiny: every kind of extension around two small frames.
    {
        GifBuilder b;
        b.Screen(3, 2).GlobalTable({0x000000, 0xFFFFFF, 0xFF0000}).Netscape(3).Comment("seed");
        b.Raw({0x21, 0x01, 12, 0, 0, 0, 0, 3, 0, 2, 0, 1, 1, 1, 0, 1, 'x', 0});  // plain text, never shown
        b.Image(Pattern(0, 0, 3, 2, 3, 1)).Raw({0, 0});
        b.Control({.disposal = 2, .delay = 1, .transparent = 0}).Image(Pattern(1, 0, 2, 2, 3, 0));
        b.Image(Pattern(2, 1, 1, 1, 3, 2));
        out.push_back({"tiny.gif", b.Trailer().Build()});
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: anigif_samples DIR\n");
        return 2;
    }
    for (const auto& [name, bytes] : Recipes()) {
        std::ofstream out(std::string(argv[1]) + "/" + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "anigif_samples: cannot write %s\n", name.c_str());
            return 1;
        }
    }
    return 0;
}
