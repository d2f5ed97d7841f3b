// Decodes the same GIF bytes with our decoder and with giflib, then prints throughput (MB of GIF data per
// second) and the ratio for each sample. Both sides produce the colour indices of every frame; neither composes.

#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "controls/anigif/gif_decoder.h"
#include "controls/anigif/gif_encoder.h"
#include "controls/anigif/gif_reader.h"

namespace {

using anigif::GifImage;

struct Sample {
    std::string name;
    std::vector<uint8_t> bytes;
    int64_t pixels = 0;
};

//--- Sample images, written with our encoder (the classic hash LZW that most GIF writers use)

using PixelFn = std::function<uint8_t(int x, int y)>;

GifImage StillImage(int width, int height, const PixelFn& pixel) {
    GifImage image;
    image.frames.push_back({.width = width, .height = height});
    image.colorTables.SetCount(0, 256);
    auto colors = image.colorTables.Colors(0);
    for (uint32_t i = 0; i < 256; ++i)
        colors[i] = (i << 16) | ((255 - i) << 8) | (i * 7 & 255);
    auto& strip = image.frameStrip;
    strip.width = width;
    strip.height = height;
    strip.stride = (static_cast<size_t>(width) + 3) & ~size_t{3};
    strip.pixels.assign(strip.stride * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            strip.Row(y)[x] = pixel(x, y);
    return image;
}

std::vector<uint8_t> Still(int width, int height, const PixelFn& pixel) {
    return anigif::EncodeFramePicture(StillImage(width, height, pixel), 0);
}

// A dithered photograph: smooth shapes plus noise, so codes stand for short strings.
PixelFn Photo(unsigned seed) {
    auto random = std::make_shared<std::mt19937>(seed);
    return [random](int x, int y) {
        const double v = 128 + 70 * std::sin(x / 37.0) * std::cos(y / 23.0) + 40 * std::sin((x + y) / 51.0);
        return static_cast<uint8_t>(static_cast<int>(v) + static_cast<int>((*random)() % 9) - 4);
    };
}

// A drawing: flat areas and thin strokes, so codes stand for long strings.
uint8_t Drawing(int x, int y) {
    if ((x + 2 * y) % 97 < 2 || (3 * x - y + 4000) % 131 < 2) return 255;
    return static_cast<uint8_t>((x / 64 + (y / 48) * 5) % 12);
}

// An animation: a full first frame, then transparent sprites moving over it.
std::vector<uint8_t> Animation(int width, int height, int frames) {
    const auto first = Still(width, height, Drawing);
    std::vector<uint8_t> out(first.begin(), first.end() - 1);  // without the trailer
    out.insert(out.begin() + 781,
               {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0});
    const int side = std::min(width, height) / 3;
    for (int i = 1; i < frames; ++i) {
        const auto sprite = Still(side, side, [&](int x, int y) {
            const int dx = x - side / 2, dy = y - side / 2;
            return static_cast<uint8_t>(dx * dx + dy * dy < side * side / 4 ? (i + x / 4) % 200 + 20 : 0);
        });
        const int left = (i * 7) % (width - side), top = (i * 5) % (height - side);
        out.insert(out.end(), {0x21, 0xF9, 4, 0x09, 5, 0, 0, 0});  // disposal 2, transparent index 0
        const size_t descriptor = 781;
        std::vector<uint8_t> block(sprite.begin() + descriptor, sprite.end() - 1);
        block[1] = left & 0xFF, block[2] = left >> 8, block[3] = top & 0xFF, block[4] = top >> 8;
        out.insert(out.end(), block.begin(), block.end());
    }
    out.push_back(0x3B);
    return out;
}

std::vector<Sample> MakeSamples() {
    std::vector<Sample> samples;
    auto add = [&](std::string name, std::vector<uint8_t> bytes) {
        GifImage image;
        anigif::ParseGif(bytes, image);
        int64_t pixels = 0;
        for (const auto& f : image.frames)
            pixels += int64_t{f.width} * f.height;
        samples.push_back({std::move(name), std::move(bytes), pixels});
    };
    add("photo_64x64", Still(64, 64, Photo(1)));
    add("photo_256x256", Still(256, 256, Photo(2)));
    add("photo_1024x768", Still(1024, 768, Photo(3)));
    add("photo_2048x2048", Still(2048, 2048, Photo(4)));
    add("drawing_256x256", Still(256, 256, Drawing));
    add("drawing_1920x1080", Still(1920, 1080, Drawing));
    add("animation_320x240x60", Animation(320, 240, 60));
    return samples;
}

//--- The two decoders

bool DecodeOurs(const std::vector<uint8_t>& bytes, GifImage& image) {
    if (anigif::ParseGif(bytes, image) != anigif::GifStatus::kOk) return false;
    const auto plan = anigif::PlanBitmaps(image, false, anigif::CompositeUse::kAsNeeded);
    anigif::BitmapPlan indicesOnly = plan;
    indicesOnly.needsComposite = false;
    indicesOnly.compositeBytes = 0;
    if (anigif::CreateBitmaps(image, indicesOnly, anigif::kDefaultMemoryBudget) != anigif::GifStatus::kOk) return false;
    anigif::DecodeFrames(bytes, image, 0, image.frames.size());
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

bool DecodeGiflib(const std::vector<uint8_t>& bytes) {
    MemoryInput in{&bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&in, ReadMemory, &error);
    if (!gif) return false;
    const bool ok = DGifSlurp(gif) == GIF_OK;
    if (ok) benchmark::DoNotOptimize(gif->SavedImages[0].RasterBits[0]);
    DGifCloseFile(gif, &error);
    return ok;
}

// Both decoders must agree before their speed means anything.
bool SameIndices(const std::vector<uint8_t>& bytes) {
    GifImage ours;
    if (!DecodeOurs(bytes, ours)) return false;
    MemoryInput in{&bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&in, ReadMemory, &error);
    bool same = gif && DGifSlurp(gif) == GIF_OK && gif->ImageCount == ours.FrameCount();
    for (int i = 0; same && i < gif->ImageCount; ++i) {
        const SavedImage& saved = gif->SavedImages[i];
        const auto& f = ours.frames[i];
        for (int y = 0; same && y < f.height; ++y) {
            same = std::memcmp(saved.RasterBits + static_cast<size_t>(y) * f.width, ours.frameStrip.Row(y) + f.stripX,
                               f.width) == 0;
        }
    }
    if (gif) DGifCloseFile(gif, &error);
    return same;
}

//--- Reporting

// Keeps the console output and adds a table of throughput and ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    explicit RatioReporter(const std::vector<Sample>& samples) : samples_(samples) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
            seconds_[run.run_name.function_name].push_back(run.real_accumulated_time / run.iterations);
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-24s %10s %12s %12s %12s %8s\n", "sample", "GIF bytes", "ours MB/s", "giflib MB/s",
                    "ours Mpx/s", "ratio");
        for (const Sample& s : samples_) {
            const double ours = Best("ours/" + s.name), giflib = Best("giflib/" + s.name);
            if (ours <= 0 || giflib <= 0) continue;
            const double mb = s.bytes.size() / 1e6;
            std::printf("%-24s %10zu %12.1f %12.1f %12.1f %7.2fx\n", s.name.c_str(), s.bytes.size(), mb / ours,
                        mb / giflib, s.pixels / 1e6 / ours, giflib / ours);
        }
    }

  private:
    double Best(const std::string& name) const {
        const auto it = seconds_.find(name);
        return it == seconds_.end() ? 0 : *std::min_element(it->second.begin(), it->second.end());
    }

    const std::vector<Sample>& samples_;
    std::map<std::string, std::vector<double>> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
    const std::vector<Sample> samples = MakeSamples();
    for (const Sample& s : samples) {
        if (!SameIndices(s.bytes)) {
            std::fprintf(stderr, "%s: the decoders disagree\n", s.name.c_str());
            return 1;
        }
        benchmark::RegisterBenchmark(("ours/" + s.name).c_str(), [&s](benchmark::State& state) {
            for (auto _ : state) {
                GifImage image;
                if (!DecodeOurs(s.bytes, image)) state.SkipWithError("decode failed");
                benchmark::DoNotOptimize(image.frameStrip.pixels.data());
            }
            state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(s.bytes.size()));
        });
        benchmark::RegisterBenchmark(("giflib/" + s.name).c_str(), [&s](benchmark::State& state) {
            for (auto _ : state) {
                if (!DecodeGiflib(s.bytes)) state.SkipWithError("decode failed");
            }
            state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(s.bytes.size()));
        });
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter(samples);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
