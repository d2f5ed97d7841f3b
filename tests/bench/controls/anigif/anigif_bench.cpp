// Decoding speed of our GIF code next to giflib and stb_image, on many distinct files written by four
// encoders: ours (the classic hash LZW), the tests' plain dictionary encoder (animations with every disposal,
// from 1 x 1 to 1920 x 1080 and up to 240 frames), ImageMagick and gifsicle.
//
// Two comparisons, each on the same bytes:
//   indices: every frame's colour indices (ours and giflib);
//   rgba:    every displayed frame composed and written out as 32-bit pixels (ours and stb_image, which
//            only decodes that way).
// Before anything is timed, every file's indices must equal giflib's and every composed frame must equal what a
// plain compositor written here makes of giflib's frames. The decoders then take turns on each file, in an order
// that rotates, over several rounds (VORLIM_BENCH_ROUNDS, default 5); each group's figure is the median of its
// rounds, so a busy machine slows every decoder alike. Prints MB of GIF data and million pixels per second.
// Not a test.
//
// Debian's stb_image 2.27 crashes on some files that restore the previous frame (disposal 3), a bug fixed after
// that release: stb_image is not run on files with disposal 3, and its ratio is taken against ours on the
// same files.

#include <gif_lib.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <unistd.h>
#include <string>
#include <vector>

#include "controls/anigif/gif_compose.h"
#include "controls/anigif/gif_decoder.h"
#include "controls/anigif/gif_encoder.h"
#include "controls/anigif/gif_reader.h"
#include "tests/native/controls/anigif/gif_builder.h"

namespace {

using anigif::GifImage;
namespace fs = std::filesystem;

struct Input {
    std::string name;
    std::vector<uint8_t> bytes;
    int64_t pixels = 0;     // decoded pixels of all frames
    bool restores = false;  // a frame disposes to the previous picture (3)
};

struct Group {
    std::string name;
    std::vector<Input> inputs;
    int64_t Bytes() const {
        int64_t n = 0;
        for (const Input& i : inputs)
            n += static_cast<int64_t>(i.bytes.size());
        return n;
    }
    int64_t Pixels() const {
        int64_t n = 0;
        for (const Input& i : inputs)
            n += i.pixels;
        return n;
    }
};

//--- Pictures to encode: RGB rasters

struct Raster {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

Raster Photo(int width, int height, unsigned seed) {
    std::mt19937 random(seed);
    Raster r{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 3)};
    const double fx = 20 + seed % 17, fy = 15 + seed % 13;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) {
                const double v = 128 + 70 * std::sin(x / (fx + c * 5)) * std::cos(y / fy) +
                                 40 * std::sin((x + y) / (31.0 + c * 7)) + static_cast<int>(random() % 17) - 8;
                r.rgb[(static_cast<size_t>(y) * width + x) * 3 + c] = static_cast<uint8_t>(std::clamp(v, 0.0, 255.0));
            }
    return r;
}

Raster Drawing(int width, int height, unsigned seed) {
    Raster r{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 3)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool line = (x + 2 * y + static_cast<int>(seed)) % 97 < 2 || (3 * x - y + 4000) % 131 < 2;
            const int cell = (x / 64 + (y / 48) * 5 + static_cast<int>(seed)) % 12;
            for (int c = 0; c < 3; ++c)
                r.rgb[(static_cast<size_t>(y) * width + x) * 3 + c] =
                    line ? 255 : static_cast<uint8_t>((cell * (40 + 30 * c)) % 256);
        }
    return r;
}

// A sprite moving over a drawing: frame i of n.
Raster Scene(int width, int height, int i, unsigned seed) {
    Raster r = Drawing(width, height, seed);
    const int side = std::min(width, height) / 3;
    const int left = (i * 13) % (width - side), top = (i * 7) % (height - side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int dx = x - side / 2, dy = y - side / 2;
            if (dx * dx + dy * dy >= side * side / 4) continue;
            uint8_t* p = &r.rgb[(static_cast<size_t>(top + y) * width + left + x) * 3];
            p[0] = static_cast<uint8_t>(200 + i % 50), p[1] = static_cast<uint8_t>(x * 4), p[2] = 40;
        }
    return r;
}

void WritePpm(const fs::path& path, const Raster& r) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << r.width << " " << r.height << "\n255\n";
    out.write(reinterpret_cast<const char*>(r.rgb.data()), static_cast<std::streamsize>(r.rgb.size()));
}

std::vector<uint8_t> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool Run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

//--- Our encoder: a grey-level ramp of the raster in one 256-entry table (the classic hash LZW)

std::vector<uint8_t> OurStill(const Raster& r) {
    GifImage image;
    image.frames.push_back({.width = r.width, .height = r.height});
    image.colorTables.SetCount(0, 256);
    auto colors = image.colorTables.Colors(0);
    for (uint32_t i = 0; i < 256; ++i)
        colors[i] = (i << 16) | (i << 8) | i;
    auto& strip = image.frameStrip;
    strip.width = r.width;
    strip.height = r.height;
    strip.stride = (static_cast<size_t>(r.width) + 3) & ~size_t{3};
    strip.pixels.assign(strip.stride * r.height, 0);
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            const uint8_t* p = &r.rgb[(static_cast<size_t>(y) * r.width + x) * 3];
            strip.Row(y)[x] = static_cast<uint8_t>((p[0] * 3 + p[1] * 6 + p[2]) / 10);
        }
    return anigif::EncodeFramePicture(image, 0);
}

//--- Animations from the tests' recipes: every disposal, transparency, tiny to large, long, optimised

// Grey levels 1..255 of a raster's area; 0 is left for transparency.
std::vector<uint8_t> Greys(const Raster& r, int left, int top, int width, int height) {
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(width) * height);
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) {
            const uint8_t* p = &r.rgb[(static_cast<size_t>(y) * r.width + x) * 3];
            out.push_back(static_cast<uint8_t>(1 + (p[0] * 3 + p[1] * 6 + p[2]) / 10 * 254 / 255));
        }
    return out;
}

std::vector<uint32_t> GreyTable() {
    std::vector<uint32_t> table(256);
    for (uint32_t i = 0; i < 256; ++i)
        table[i] = i * 0x010101;
    return table;
}

// A full first frame, then `frames` sprites of `side` pixels moving over it, each disposed by `disposal(i)`
// (a transparent ring round each sprite), as an optimiser writes them: only the changed rectangle.
std::vector<uint8_t> SpriteAnimation(int width,
                                     int height,
                                     int frames,
                                     int side,
                                     unsigned seed,
                                     const std::function<int(int)>& disposal) {
    const Raster background = Drawing(width, height, seed);
    anigif_test::GifBuilder b;
    b.Screen(static_cast<uint16_t>(width), static_cast<uint16_t>(height)).GlobalTable(GreyTable()).Netscape(0);
    b.Control({.disposal = 1, .delay = 5})
        .Image({.width = static_cast<uint16_t>(width),
                .height = static_cast<uint16_t>(height),
                .pixels = Greys(background, 0, 0, width, height)});
    const Raster sprite = Photo(side, side, seed + 7);
    for (int i = 0; i < frames; ++i) {
        const int left = (i * 37) % std::max(1, width - side), top = (i * 23) % std::max(1, height - side);
        std::vector<uint8_t> pixels = Greys(sprite, 0, 0, side, side);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const int dx = 2 * x - side + 1, dy = 2 * y - side + 1;
                if (dx * dx + dy * dy > side * side) pixels[static_cast<size_t>(y) * side + x] = 0;
            }
        b.Control({.disposal = disposal(i), .delay = 5, .transparent = 0})
            .Image({.left = static_cast<uint16_t>(left),
                    .top = static_cast<uint16_t>(top),
                    .width = static_cast<uint16_t>(side),
                    .height = static_cast<uint16_t>(side),
                    .pixels = std::move(pixels)});
    }
    return b.Trailer().Build();
}

template <typename Add>
Group Animations(const Add& add) {
    Group g{"animations", {}};
    add(g, "large_restore", SpriteAnimation(1920, 1080, 10, 160, 1, [](int) { return 3; }));
    add(g, "large_clear", SpriteAnimation(1920, 1080, 10, 160, 2, [](int) { return 2; }));
    add(g, "long_clear", SpriteAnimation(160, 120, 240, 24, 3, [](int) { return 2; }));
    add(g, "long_mixed", SpriteAnimation(200, 150, 240, 30, 4, [](int i) { return i % 4; }));
    add(g, "optimised_restore", SpriteAnimation(640, 480, 60, 64, 5, [](int i) { return i % 2 ? 3 : 1; }));
    add(g, "optimised_clear", SpriteAnimation(640, 480, 60, 64, 6, [](int i) { return i % 2 ? 2 : 1; }));
    for (int side = 1; side <= 16; side += 3) {
        add(g, "tiny", SpriteAnimation(side + 2, side + 1, 4, side, 10 + side, [](int i) { return i % 4; }));
        add(g, "tiny_clear", SpriteAnimation(side, side, 3, side, 20 + side, [](int) { return 2; }));
    }
    return g;
}

std::vector<Group> MakeGroups() {
    std::vector<Group> groups;
    auto add = [](Group& g, std::string name, std::vector<uint8_t> bytes) {
        if (bytes.size() < 14) return;
        GifImage image;
        if (anigif::ParseGif(bytes, image) != anigif::GifStatus::kOk) return;
        int64_t pixels = 0;
        bool restores = false;
        for (const auto& f : image.frames) {
            pixels += int64_t{f.width} * f.height;
            restores = restores || f.disposal == 3;
        }
        g.inputs.push_back({std::move(name), std::move(bytes), pixels, restores});
    };

    Group ours{"ours", {}};
    for (unsigned seed = 0; seed < 8; ++seed) {
        add(ours, "photo", OurStill(Photo(320 + 40 * seed, 240 + 30 * seed, seed)));
        add(ours, "drawing", OurStill(Drawing(400 + 50 * seed, 300, seed)));
    }
    groups.push_back(std::move(ours));
    groups.push_back(Animations(add));

    const fs::path dir = fs::temp_directory_path() / ("anigif_bench_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const bool magick = Run("convert -version"), gifsicle = Run("gifsicle --version");
    Group im{"imagemagick", {}}, gs{"gifsicle", {}};
    for (unsigned seed = 0; seed < 6; ++seed) {
        const fs::path photo = dir / ("photo" + std::to_string(seed) + ".ppm");
        const fs::path drawing = dir / ("drawing" + std::to_string(seed) + ".ppm");
        WritePpm(photo, Photo(300 + 60 * seed, 200 + 40 * seed, 100 + seed));
        WritePpm(drawing, Drawing(360 + 40 * seed, 280 + 20 * seed, 100 + seed));
        std::vector<fs::path> scenes;
        for (int i = 0; i < 12; ++i) {
            scenes.push_back(dir / ("scene" + std::to_string(seed) + "_" + std::to_string(i) + ".ppm"));
            WritePpm(scenes.back(), Scene(240, 180, i + static_cast<int>(seed) * 3, seed));
        }
        std::string sceneList;
        for (const auto& s : scenes)
            sceneList += " " + s.string();
        const fs::path out = dir / "out.gif";
        auto produce = [&](Group& g, const std::string& name, const std::string& command) {
            fs::remove(out);
            if (Run(command)) add(g, name, ReadAll(out));
        };
        if (magick) {
            produce(im, "photo256", "convert " + photo.string() + " -colors 256 " + out.string());
            // 4 and 16 colours: code sizes 2 and 4.
            produce(im, "photo4", "convert " + photo.string() + " -colors 4 " + out.string());
            produce(im, "drawing16", "convert " + drawing.string() + " -colors 16 " + out.string());
            produce(im, "interlaced", "convert " + photo.string() + " -colors 64 -interlace GIF " + out.string());
            // Each frame quantised on its own: local colour tables.
            produce(im, "animation_local_tables", "convert -delay 10" + sceneList + " -colors 32 " + out.string());
            produce(im, "animation_optimised",
                    "convert -delay 10" + sceneList + " +map -layers Optimize " + out.string());
        }
        if (magick && gifsicle) {
            const fs::path source = dir / "source.gif";
            if (!Run("convert -delay 10" + sceneList + " -colors 64 " + source.string())) continue;
            produce(gs, "optimised", "gifsicle -O3 " + source.string() + " -o " + out.string());
            produce(gs, "colors4", "gifsicle --colors 4 " + source.string() + " -o " + out.string());
            produce(gs, "interlaced", "gifsicle --interlace " + source.string() + " -o " + out.string());
            produce(gs, "local_tables", "gifsicle --local-colormap " + source.string() + " -o " + out.string());
        }
    }
    fs::remove_all(dir);
    if (!im.inputs.empty()) groups.push_back(std::move(im));
    if (!gs.inputs.empty()) groups.push_back(std::move(gs));
    return groups;
}

//--- Decoders

// Keeps the compiler from dropping work whose result is not used.
template <typename T>
void Keep(const T* p) {
    asm volatile("" : : "g"(p) : "memory");
}

bool DecodeIndices(const std::vector<uint8_t>& bytes, GifImage& image) {
    if (anigif::ParseGif(bytes, image) != anigif::GifStatus::kOk) return false;
    anigif::BitmapPlan plan = anigif::PlanBitmaps(image, false, anigif::CompositeUse::kAsNeeded);
    plan.needsComposite = false;
    plan.compositeBytes = 0;
    if (anigif::CreateBitmaps(image, plan, anigif::kDefaultMemoryBudget) != anigif::GifStatus::kOk) return false;
    anigif::DecodeFrames(bytes, image, 0, image.frames.size());
    return true;
}

// Every displayed frame composed and copied out, as stb_image delivers them.
bool DecodeRgba(const std::vector<uint8_t>& bytes, std::vector<uint32_t>& out, bool* hasMask = nullptr) {
    GifImage image;
    anigif::LoadOptions options;
    options.composite = anigif::CompositeUse::kAlways;
    if (anigif::LoadGif(bytes, image, options) != anigif::GifStatus::kOk) return false;
    if (hasMask) *hasMask = image.composite.hasMask;
    const size_t frameSize = image.composite.pixels.size();
    out.resize(frameSize * image.frames.size());
    for (size_t i = 0; i < image.frames.size(); ++i) {
        anigif::ComposeFrame(image, i, anigif::ComposePhase::kBefore);
        anigif::DrawFrame(image, i);
        std::memcpy(out.data() + i * frameSize, image.composite.pixels.data(), frameSize * 4);
        anigif::ComposeFrame(image, i, anigif::ComposePhase::kAfter);
    }
    return true;
}

struct MemoryInput {
    const std::vector<uint8_t>* bytes;
    size_t pos = 0;
};

int ReadMemory(GifFileType* gif, GifByteType* out, int n) {
    auto* in = static_cast<MemoryInput*>(gif->UserData);
    const size_t take = std::min(static_cast<size_t>(n), in->bytes->size() - in->pos);
    std::memcpy(out, in->bytes->data() + in->pos, take);
    in->pos += take;
    return static_cast<int>(take);
}

bool DecodeGiflib(const std::vector<uint8_t>& bytes, const std::function<void(GifFileType*)>& use = {}) {
    MemoryInput in{&bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&in, ReadMemory, &error);
    if (!gif) return false;
    const bool ok = DGifSlurp(gif) == GIF_OK;
    if (ok) {
        Keep(gif->SavedImages[0].RasterBits);
        if (use) use(gif);
    }
    DGifCloseFile(gif, &error);
    return ok;
}

bool DecodeStb(const std::vector<uint8_t>& bytes) {
    int* delays = nullptr;
    int w = 0, h = 0, frames = 0, comp = 0;
    stbi_uc* pixels =
        stbi_load_gif_from_memory(bytes.data(), static_cast<int>(bytes.size()), &delays, &w, &h, &frames, &comp, 4);
    if (!pixels) return false;
    Keep(pixels);
    stbi_image_free(pixels);
    stbi_image_free(delays);
    return true;
}

//--- What every decoder must agree on before it is timed

// Our indices must equal giflib's.
bool SameIndices(const Input& input) {
    GifImage ours;
    if (!DecodeIndices(input.bytes, ours)) return false;
    bool same = false;
    DecodeGiflib(input.bytes, [&](GifFileType* gif) {
        same = gif->ImageCount == ours.FrameCount();
        for (int i = 0; same && i < gif->ImageCount; ++i) {
            const SavedImage& saved = gif->SavedImages[i];
            const auto& f = ours.frames[static_cast<size_t>(i)];
            for (int y = 0; same && y < f.height; ++y)
                same = std::memcmp(saved.RasterBits + static_cast<size_t>(y) * f.width,
                                   ours.frameStrip.Row(y) + f.stripX, static_cast<size_t>(f.width)) == 0;
        }
    });
    return same;
}

// The displayed frames of giflib's images by the disposal methods, written plainly: a canvas as large as the
// frames reach, empty (0) at frame 1, opaque 0xFFRRGGBB where drawn. Disposal 4 to 7 fold onto 0 to 3 and a
// first frame's 3 counts as 0, as our reader does (controls/anigif/README.md).
std::vector<uint32_t> ComposeReference(GifFileType* gif) {
    int width = 0, height = 0;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const GifImageDesc& d = gif->SavedImages[i].ImageDesc;
        width = std::max(width, d.Left + d.Width);
        height = std::max(height, d.Top + d.Height);
    }
    const size_t frameSize = static_cast<size_t>(width) * height;
    std::vector<uint32_t> canvas(frameSize, 0), saved, out;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        const GifImageDesc& d = image.ImageDesc;
        GraphicsControlBlock gcb{};
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, i, &gcb);
        int disposal = gcb.DisposalMode & 3;
        if (i == 0 && disposal == 3) disposal = 0;
        if (i == 0) std::fill(canvas.begin(), canvas.end(), 0u);
        if (disposal == 3) saved = canvas;
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                const int index = image.RasterBits[static_cast<size_t>(y) * d.Width + x];
                if (index == gcb.TransparentColor) continue;
                uint32_t color = 0;
                if (map && index < map->ColorCount) {
                    const GifColorType& c = map->Colors[index];
                    color = (uint32_t{c.Red} << 16) | (uint32_t{c.Green} << 8) | c.Blue;
                }
                canvas[static_cast<size_t>(d.Top + y) * width + d.Left + x] = 0xFF000000u | color;
            }
        out.insert(out.end(), canvas.begin(), canvas.end());
        if (disposal == 2) {
            for (int y = 0; y < d.Height; ++y)
                std::fill_n(canvas.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(d.Top + y) * width + d.Left),
                            d.Width, 0u);
        } else if (disposal == 3) {
            canvas = saved;
        }
    }
    return out;
}

// Our composed frames must equal the reference's. A composite without a mask shows black where nothing is.
bool SameComposition(const Input& input) {
    std::vector<uint32_t> ours;
    bool hasMask = false;
    if (!DecodeRgba(input.bytes, ours, &hasMask)) return false;
    bool same = false;
    DecodeGiflib(input.bytes, [&](GifFileType* gif) {
        std::vector<uint32_t> reference = ComposeReference(gif);
        if (!hasMask) std::replace(reference.begin(), reference.end(), 0u, 0xFF000000u);
        same = reference == ours;
    });
    return same;
}

//--- Timing: the decoders take turns on every file, round after round

using Clock = std::chrono::steady_clock;

struct Contender {
    const char* name;
    bool rgba;  // composed frames (else indices)
    std::function<bool(const std::vector<uint8_t>&)> decode;
    std::function<bool(const Input&)> runsOn;
};

// Seconds for one decode of `input`: repeated until 2 ms have passed, so a small file is not timed by the clock.
double TimeOne(const Contender& c, const Input& input) {
    int repeats = 0;
    const Clock::time_point start = Clock::now();
    Clock::duration elapsed{};
    do {
        if (!c.decode(input.bytes)) {
            std::fprintf(stderr, "%s failed on %s\n", c.name, input.name.c_str());
            std::exit(1);
        }
        ++repeats;
        elapsed = Clock::now() - start;
    } while (elapsed < std::chrono::milliseconds(2));
    return std::chrono::duration<double>(elapsed).count() / repeats;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string CpuName() {
    std::ifstream in("/proc/cpuinfo");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
    return "unknown CPU";
}

}  // namespace

int main() {
    const char* roundsText = std::getenv("VORLIM_BENCH_ROUNDS");
    const int rounds = std::max(1, roundsText ? std::atoi(roundsText) : 5);
    const std::vector<Group> groups = MakeGroups();
    for (const Group& g : groups) {
        for (const Input& input : g.inputs) {
            if (!SameIndices(input)) {
                std::fprintf(stderr, "%s/%s: our indices and giflib's disagree\n", g.name.c_str(), input.name.c_str());
                return 1;
            }
            if (!SameComposition(input)) {
                std::fprintf(stderr, "%s/%s: our composed frames and the reference's disagree\n", g.name.c_str(),
                             input.name.c_str());
                return 1;
            }
        }
    }

    const auto all = [](const Input&) { return true; };
    const auto withoutRestore = [](const Input& input) { return !input.restores; };
    const std::vector<Contender> contenders = {
        {"ours idx", false,
         [](const std::vector<uint8_t>& b) {
             GifImage image;
             const bool ok = DecodeIndices(b, image);
             Keep(image.frameStrip.pixels.data());
             return ok;
         },
         all},
        {"giflib", false, [](const std::vector<uint8_t>& b) { return DecodeGiflib(b); }, all},
        {"ours rgb", true,
         [](const std::vector<uint8_t>& b) {
             std::vector<uint32_t> out;
             const bool ok = DecodeRgba(b, out);
             Keep(out.data());
             return ok;
         },
         all},
        {"stb_image", true, [](const std::vector<uint8_t>& b) { return DecodeStb(b); }, withoutRestore},
    };
    const size_t kOursIdx = 0, kGiflib = 1, kOursRgb = 2, kStb = 3;

    // seconds[group][contender][round] over the group's files; oursOnStb: ours rgb on the files stb_image runs on.
    std::vector<std::vector<std::vector<double>>> seconds(groups.size(),
                                                          std::vector<std::vector<double>>(contenders.size()));
    std::vector<std::vector<double>> oursOnStb(groups.size());
    for (int round = 0; round < rounds; ++round) {
        size_t turn = static_cast<size_t>(round);
        for (size_t gi = 0; gi < groups.size(); ++gi) {
            std::vector<double> total(contenders.size(), 0.0);
            double oursSub = 0;
            for (const Input& input : groups[gi].inputs) {
                std::vector<double> time(contenders.size(), 0.0);
                for (size_t k = 0; k < contenders.size(); ++k) {
                    const size_t c = (turn + k) % contenders.size();
                    if (contenders[c].runsOn(input)) time[c] = TimeOne(contenders[c], input);
                }
                ++turn;
                for (size_t c = 0; c < contenders.size(); ++c)
                    total[c] += time[c];
                if (contenders[kStb].runsOn(input)) oursSub += time[kOursRgb];
            }
            for (size_t c = 0; c < contenders.size(); ++c)
                seconds[gi][c].push_back(total[c]);
            oursOnStb[gi].push_back(oursSub);
        }
        std::fprintf(stderr, "round %d of %d\n", round + 1, rounds);
    }

    std::printf("%s, one core; median of %d rounds, the decoders taking turns on every file\n\n", CpuName().c_str(),
                rounds);
    std::printf("%-11s %5s %9s | %8s %8s %6s | %8s %9s %6s | %5s\n", "group", "files", "GIF bytes", "ours idx",
                "giflib", "ratio", "ours rgb", "stb_image", "ratio", "stb");
    for (size_t gi = 0; gi < groups.size(); ++gi) {
        const Group& g = groups[gi];
        int64_t stbBytes = 0;
        size_t stbFiles = 0;
        for (const Input& input : g.inputs)
            if (contenders[kStb].runsOn(input)) stbBytes += static_cast<int64_t>(input.bytes.size()), ++stbFiles;
        const double mb = g.Bytes() / 1e6;
        const double oursIdx = Median(seconds[gi][kOursIdx]), giflib = Median(seconds[gi][kGiflib]);
        const double oursRgb = Median(seconds[gi][kOursRgb]), stb = Median(seconds[gi][kStb]);
        const double oursSub = Median(oursOnStb[gi]);
        std::printf("%-11s %5zu %9lld | %8.1f %8.1f %5.2fx | %8.1f ", g.name.c_str(), g.inputs.size(),
                    static_cast<long long>(g.Bytes()), mb / oursIdx, mb / giflib, giflib / oursIdx, mb / oursRgb);
        if (stbFiles > 0 && stb > 0)
            std::printf("%9.1f %5.2fx | %5zu\n", stbBytes / 1e6 / stb, stb / oursSub, stbFiles);
        else
            std::printf("%9s %6s | %5zu\n", "-", "-", stbFiles);
    }
    std::printf(
        "\nMB of GIF data per second. ratio: the other decoder's time over ours on the same files (above 1: ours\n"
        "is faster). stb: the files stb_image runs on (not those with disposal 3, which Debian's 2.27 may crash\n"
        "on); its MB/s and ratio are over those files.\n");
    for (size_t gi = 0; gi < groups.size(); ++gi) {
        const Group& g = groups[gi];
        const double mpx = g.Pixels() / 1e6;
        std::printf("%-11s %.1f million pixels: ours idx %.0f Mpx/s, giflib %.0f, ours rgb %.0f\n", g.name.c_str(), mpx,
                    mpx / Median(seconds[gi][kOursIdx]), mpx / Median(seconds[gi][kGiflib]),
                    mpx / Median(seconds[gi][kOursRgb]));
    }
    return 0;
}
