// Decoding speed of our GIF code next to giflib and stb_image, on many distinct files per iteration (so no
// decoder is timed on one input its branch predictor has learnt), written by three encoders: ours (the classic
// hash LZW), ImageMagick and gifsicle, with small code sizes, interlacing and local colour tables among them.
//
// Two comparisons, each on the same bytes:
//   indices: every frame's colour indices (ours and giflib; the two must agree before anything is timed);
//   rgba:    every displayed frame composed and written out as 32-bit pixels (ours and stb_image, which
//            only decodes that way).
// Prints MB of GIF data and million pixels per second for each decoder and group. Not a test.

#include <benchmark/benchmark.h>
#include <gif_lib.h>
#include <stb/stb_image.h>

#include <algorithm>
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

namespace {

using anigif::GifImage;
namespace fs = std::filesystem;

struct Input {
    std::string name;
    std::vector<uint8_t> bytes;
    int64_t pixels = 0;  // decoded pixels of all frames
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

std::vector<Group> MakeGroups() {
    std::vector<Group> groups;
    auto add = [](Group& g, std::string name, std::vector<uint8_t> bytes) {
        if (bytes.size() < 14) return;
        GifImage image;
        if (anigif::ParseGif(bytes, image) != anigif::GifStatus::kOk) return;
        int64_t pixels = 0;
        for (const auto& f : image.frames)
            pixels += int64_t{f.width} * f.height;
        g.inputs.push_back({std::move(name), std::move(bytes), pixels});
    };

    Group ours{"ours", {}};
    for (unsigned seed = 0; seed < 8; ++seed) {
        add(ours, "photo", OurStill(Photo(320 + 40 * seed, 240 + 30 * seed, seed)));
        add(ours, "drawing", OurStill(Drawing(400 + 50 * seed, 300, seed)));
    }
    groups.push_back(std::move(ours));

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
bool DecodeRgba(const std::vector<uint8_t>& bytes, std::vector<uint32_t>& out) {
    GifImage image;
    anigif::LoadOptions options;
    options.composite = anigif::CompositeUse::kAlways;
    if (anigif::LoadGif(bytes, image, options) != anigif::GifStatus::kOk) return false;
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
        benchmark::DoNotOptimize(gif->SavedImages[0].RasterBits[0]);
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
    benchmark::DoNotOptimize(pixels[0]);
    stbi_image_free(pixels);
    stbi_image_free(delays);
    return true;
}

// Our indices must equal giflib's before their speed means anything.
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

//--- Reporting

class TableReporter : public benchmark::ConsoleReporter {
  public:
    explicit TableReporter(const std::vector<Group>& groups) : groups_(groups) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
            auto& best = seconds_[run.run_name.function_name];
            const double s = run.real_accumulated_time / run.iterations;
            if (best == 0 || s < best) best = s;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-12s %6s %10s | %-8s %9s %9s | %-9s %9s %9s | %7s\n", "group", "files", "GIF bytes", "indices",
                    "MB/s", "Mpx/s", "vs", "MB/s", "Mpx/s", "ratio");
        for (const char* kind : {"indices", "rgba"}) {
            const char* other = std::strcmp(kind, "indices") == 0 ? "giflib" : "stb_image";
            for (const Group& g : groups_) {
                const double ours = seconds_["ours/" + std::string(kind) + "/" + g.name];
                const double theirs = seconds_[std::string(other) + "/" + kind + "/" + g.name];
                if (ours <= 0 || theirs <= 0) continue;
                const double mb = g.Bytes() / 1e6, mpx = g.Pixels() / 1e6;
                std::printf("%-12s %6zu %10lld | ours %-3s %9.1f %9.1f | %-9s %9.1f %9.1f | %6.2fx\n", g.name.c_str(),
                            g.inputs.size(), static_cast<long long>(g.Bytes()), kind[0] == 'i' ? "idx" : "rgb",
                            mb / ours, mpx / ours, other, mb / theirs, mpx / theirs, theirs / ours);
            }
        }
        std::printf("ratio: the other decoder's time over ours (above 1: ours is faster)\n");
    }

  private:
    const std::vector<Group>& groups_;
    std::map<std::string, double> seconds_;
};

void Register(const std::string& name, const Group& g, std::function<bool(const std::vector<uint8_t>&)> decode) {
    benchmark::RegisterBenchmark(name.c_str(), [&g, decode](benchmark::State& state) {
        for (auto _ : state) {
            for (const Input& input : g.inputs)
                if (!decode(input.bytes)) state.SkipWithError(("decode failed: " + input.name).c_str());
        }
        state.SetBytesProcessed(state.iterations() * g.Bytes());
    });
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<Group> groups = MakeGroups();
    for (const Group& g : groups) {
        for (const Input& input : g.inputs) {
            if (!SameIndices(input)) {
                std::fprintf(stderr, "%s/%s: our indices and giflib's disagree\n", g.name.c_str(), input.name.c_str());
                return 1;
            }
        }
        std::printf("%-12s %zu files, %lld bytes, %.1f million pixels\n", g.name.c_str(), g.inputs.size(),
                    static_cast<long long>(g.Bytes()), g.Pixels() / 1e6);
        Register("ours/indices/" + g.name, g, [](const std::vector<uint8_t>& b) {
            GifImage image;
            const bool ok = DecodeIndices(b, image);
            benchmark::DoNotOptimize(image.frameStrip.pixels.data());
            return ok;
        });
        Register("giflib/indices/" + g.name, g, [](const std::vector<uint8_t>& b) { return DecodeGiflib(b); });
        Register("ours/rgba/" + g.name, g, [](const std::vector<uint8_t>& b) {
            std::vector<uint32_t> out;
            const bool ok = DecodeRgba(b, out);
            benchmark::DoNotOptimize(out.data());
            return ok;
        });
        Register("stb_image/rgba/" + g.name, g, [](const std::vector<uint8_t>& b) { return DecodeStb(b); });
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TableReporter reporter(groups);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
