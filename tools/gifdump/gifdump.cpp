// gifdump [--frames DIR] [--budget MIB] FILE.gif
// Prints the header, the frame records and the colour-table counts as our GIF code reads them. With --frames,
// writes each displayed frame (composed as the view shows it) to DIR/frame_NNN.pam as RGBA, transparent where
// nothing is drawn.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "controls/anigif/gif_compose.h"
#include "controls/anigif/gif_decoder.h"
#include "controls/anigif/gif_reader.h"

namespace {

using namespace anigif;

int Usage() {
    std::fprintf(stderr, "usage: gifdump [--frames DIR] [--budget MIB] FILE.gif\n");
    return 2;
}

uint16_t Word(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

void PrintHeader(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 13) {
        std::printf("header: %zu bytes, too short\n", bytes.size());
        return;
    }
    const uint8_t packed = bytes[10];
    std::printf("header: %.6s, logical screen %u x %u, ", reinterpret_cast<const char*>(bytes.data()), Word(bytes, 6),
                Word(bytes, 8));
    if (packed & 0x80)
        std::printf("global table %d entries", 2 << (packed & 7));
    else
        std::printf("no global table");
    std::printf(", background %u, aspect %u\n", bytes[11], bytes[12]);
}

void PrintImage(const std::vector<uint8_t>& bytes, const GifImage& image, const std::vector<LzwResult>& results) {
    std::printf("image: %d x %d, %d frames, loops %d%s\n", image.overallWidth, image.overallHeight, image.FrameCount(),
                image.loops, image.loops == 0 ? " (forever)" : "");
    std::printf("colour tables: global %d", image.colorTables.Count(0));
    for (int32_t column = 1; column < image.colorTables.Columns(); ++column) {
        std::printf(", local %d: %d", column, image.colorTables.Count(column));
    }
    std::printf("\nstrip: %d x %d\n", image.frameStrip.width, image.frameStrip.height);
    std::printf("%5s %6s %6s %6s %6s %6s %5s %7s %6s %5s %8s %10s  %s\n", "frame", "left", "top", "width", "height",
                "delay", "table", "stripX", "transp", "index", "disposal", "interlaced", "data");
    for (size_t i = 0; i < image.frames.size(); ++i) {
        const FrameRecord& f = image.frames[i];
        ImageDescriptor d;
        const bool read = ReadImageDescriptor(bytes, image.imageBlocks[i], d);
        std::printf("%5zu %6d %6d %6d %6d %6d %5d %7d %6d %5d %8d %10s  %s, %zu pixels\n", i + 1, f.left, f.top,
                    f.width, f.height, f.delay, f.colorTable, f.stripX, f.hasTransparency, f.transparentIndex,
                    f.disposal, read && d.interlaced ? "yes" : "no", LzwStatusName(results[i].status),
                    results[i].pixels);
    }
}

bool WritePam(const std::string& path, const Composite& c) {
    std::ofstream out(path, std::ios::binary);
    out << "P7\nWIDTH " << c.width << "\nHEIGHT " << c.height << "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    std::vector<char> rgba;
    rgba.reserve(c.pixels.size() * 4);
    for (uint32_t p : c.pixels) {
        rgba.insert(rgba.end(), {static_cast<char>(p >> 16), static_cast<char>(p >> 8), static_cast<char>(p),
                                 static_cast<char>(p >> 24)});
    }
    out.write(rgba.data(), static_cast<std::streamsize>(rgba.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    std::string framesDir, file;
    int64_t budget = kDefaultMemoryBudget;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            framesDir = argv[++i];
        else if (!std::strcmp(argv[i], "--budget") && i + 1 < argc)
            budget = std::clamp(std::atoll(argv[++i]), 0LL, 1LL << 20) << 20;
        else if (argv[i][0] == '-' || !file.empty())
            return Usage();
        else
            file = argv[i];
    }
    if (file.empty()) return Usage();

    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "gifdump: cannot read %s\n", file.c_str());
        return 1;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::printf("file: %s, %zu bytes\n", file.c_str(), bytes.size());
    PrintHeader(bytes);

    GifImage image;
    GifStatus status = ParseGif(bytes, image);
    if (status == GifStatus::kOk) {
        status = CreateBitmaps(image, PlanBitmaps(image, false, CompositeUse::kAlways), budget);
    }
    if (status != GifStatus::kOk) {
        std::printf("load failed: %s\n", StatusName(status));
        return 1;
    }
    std::vector<LzwResult> results(image.frames.size());
    DecodeFrames(bytes, image, 0, image.frames.size(), results.data());
    PrintImage(bytes, image, results);

    if (!framesDir.empty()) {
        for (size_t i = 0; i < image.frames.size(); ++i) {
            ComposeFrame(image, i, ComposePhase::kBefore);
            DrawFrame(image, i);
            char name[32];
            std::snprintf(name, sizeof name, "/frame_%03zu.pam", i + 1);
            if (!WritePam(framesDir + name, image.composite)) {
                std::fprintf(stderr, "gifdump: cannot write %s%s\n", framesDir.c_str(), name);
                return 1;
            }
            ComposeFrame(image, i, ComposePhase::kAfter);
        }
    }
    return 0;
}
