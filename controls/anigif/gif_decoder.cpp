#include "controls/anigif/gif_decoder.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>

#include "controls/anigif/gif_memory.h"
#include "controls/anigif/gif_reader.h"

namespace anigif {

namespace {

int64_t Area(int64_t width, int64_t height) {
    return width * height;
}

size_t RowStride(int32_t width) {
    return (static_cast<size_t>(width) + 3) & ~size_t{3};
}

// Whether `bytes` can be one object in this address space: on a 32-bit build the 64-bit sizes of a plan can
// exceed what size_t and pointer differences hold, whatever budget the caller allows.
bool FitsInMemory(int64_t bytes) {
    constexpr uint64_t kLimit = std::min<uint64_t>(std::numeric_limits<size_t>::max(),
                                                   static_cast<uint64_t>(std::numeric_limits<ptrdiff_t>::max()));
    return bytes >= 0 && static_cast<uint64_t>(bytes) <= kLimit;
}

// The row that the k-th row of the data fills: in order, or in the four interlace passes.
int32_t RowOf(int32_t k, int32_t height, bool interlaced) {
    if (!interlaced) return k;
    static constexpr int32_t kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        const int32_t rows = kStart[pass] < height ? (height - kStart[pass] + kStep[pass] - 1) / kStep[pass] : 0;
        if (k < rows) return kStart[pass] + k * kStep[pass];
        k -= rows;
    }
    return height;
}

// Sets to 0 what the data did not reach: a cut-off or damaged frame shows index 0 there.
void ZeroUnwritten(const LzwTarget& t, size_t written) {
    const size_t width = static_cast<size_t>(t.width);
    if (width == 0 || t.height <= 0 || written >= width * static_cast<size_t>(t.height)) return;
    const auto firstRow = static_cast<int32_t>(written / width);
    for (int32_t k = firstRow; k < t.height; ++k) {
        const size_t from = k == firstRow ? written % width : 0;
        uint8_t* row = t.pixels + static_cast<size_t>(RowOf(k, t.height, t.interlaced)) * t.stride;
        std::fill(row + from, row + width, uint8_t{0});
    }
}

}  // namespace

BitmapPlan PlanBitmaps(const GifImage& image, bool designTime, CompositeUse composite) {
    BitmapPlan plan;
    if (image.frames.empty()) return plan;

    int64_t totalWidth = 0;
    int32_t maxHeight = 0;
    int64_t largestRestore = 0;
    bool allDispose2 = true;
    bool someDispose2Or3 = false;
    bool anyTransparent = false;
    for (const FrameRecord& f : image.frames) {
        totalWidth += f.width;
        maxHeight = std::max(maxHeight, f.height);
        allDispose2 = allDispose2 && f.disposal == 2;
        someDispose2Or3 = someDispose2Or3 || f.disposal >= 2;
        anyTransparent = anyTransparent || f.hasTransparency;
        if (f.disposal == 3) largestRestore = std::max(largestRestore, Area(f.width, f.height));
    }

    const FrameRecord& first = image.frames.front();
    const bool firstOnly = designTime || image.frames.size() == 1;
    // Sums of up to 32767 widths of at most 65535 pixels stay below 2^31.
    plan.stripWidth = firstOnly ? first.width : static_cast<int32_t>(totalWidth);
    plan.stripHeight = firstOnly ? first.height : maxHeight;
    const bool framesBuildUp = !firstOnly && !allDispose2;
    plan.needsComposite = framesBuildUp || composite == CompositeUse::kAlways;
    const bool firstCoversAll = first.width == image.overallWidth && first.height == image.overallHeight;
    // Where the view draws each frame alone, the background shows around it: a composite standing in for that
    // needs the mask too.
    plan.needsMask = plan.needsComposite && (!framesBuildUp || someDispose2Or3 || first.hasTransparency ||
                                             (anyTransparent && !firstCoversAll));

    plan.stripBytes = Area(static_cast<int64_t>(RowStride(plan.stripWidth)), plan.stripHeight);
    if (plan.needsComposite) {
        plan.compositeBytes = 4 * (Area(image.overallWidth, image.overallHeight) + largestRestore);
    }
    return plan;
}

GifStatus CreateBitmaps(GifImage& image, const BitmapPlan& plan, int64_t memoryBudget) {
    if (plan.stripWidth <= 0 || plan.stripHeight <= 0) return GifStatus::kEmptyImage;
    if (plan.needsComposite && (image.overallWidth <= 0 || image.overallHeight <= 0)) return GifStatus::kEmptyImage;
    if (plan.TotalBytes() > memoryBudget) return GifStatus::kOverBudget;
    // Checked before any cast to size_t; 4 x the composite's pixels is within compositeBytes.
    if (!FitsInMemory(plan.stripBytes) || !FitsInMemory(plan.compositeBytes) || !FitsInMemory(plan.TotalBytes()))
        return GifStatus::kOverBudget;

    // Within the budget an allocation can still fail in a crowded 32-bit address space.
    const bool allocated = TryAllocate([&] {
        FrameStrip& strip = image.frameStrip;
        strip.width = plan.stripWidth;
        strip.height = plan.stripHeight;
        strip.stride = RowStride(plan.stripWidth);
        // Not zeroed: decoding writes every pixel that is read (see DecodeFrames).
        strip.pixels.resize(static_cast<size_t>(plan.stripBytes));

        image.composite = Composite{};
        if (plan.needsComposite) {
            Composite& c = image.composite;
            c.width = image.overallWidth;
            c.height = image.overallHeight;
            c.hasMask = plan.needsMask;
            const int64_t pixels = Area(c.width, c.height);
            c.pixels.assign(static_cast<size_t>(pixels), 0);
            c.saved.resize(static_cast<size_t>(plan.compositeBytes / 4 - pixels));
            c.used.reserve(Composite::kMaxUsedRects);
        }
    });
    if (!allocated) {
        image.frameStrip = FrameStrip{};
        image.composite = Composite{};
        return GifStatus::kOverBudget;
    }

    int32_t x = 0;
    for (FrameRecord& f : image.frames) {
        f.stripX = x;
        x += f.width;
    }
    return GifStatus::kOk;
}

void DecodeFrames(std::span<const uint8_t> gifData, GifImage& image, size_t first, size_t end, LzwResult* results) {
    end = std::min({end, image.frames.size(), image.imageBlocks.size()});
    std::unique_ptr<LzwDecoder> decoder;
    for (size_t i = first; i < end; ++i) {
        LzwResult result{LzwStatus::kEndOfData, 0};
        if (image.FrameInStrip(i)) {
            const FrameRecord& f = image.frames[i];
            LzwTarget target;
            target.pixels = image.frameStrip.pixels.data() + f.stripX;
            target.stride = image.frameStrip.stride;
            target.width = f.width;
            target.height = f.height;
            ImageDescriptor descriptor;
            if (ReadImageDescriptor(gifData, image.imageBlocks[i], descriptor)) {
                if (!decoder) decoder = std::make_unique<LzwDecoder>();
                target.interlaced = descriptor.interlaced;
                const auto data = gifData.subspan(descriptor.dataPos, descriptor.dataEnd - descriptor.dataPos);
                result = decoder->Decode(data, descriptor.minCodeSize, target);
            }
            ZeroUnwritten(target, result.pixels);
        }
        if (results) results[i - first] = result;
    }
}

GifStatus LoadGif(std::span<const uint8_t> gifData, GifImage& image, const LoadOptions& options) {
    auto take = [&](int64_t bytes, int64_t budget) {
        return bytes <= budget && (!options.reserve || options.reserve(bytes));
    };
    GifStatus status = ParseGif(gifData, image, options.recordBudget);
    if (status == GifStatus::kOk && !take(image.BookkeepingBytes(), options.recordBudget))
        status = GifStatus::kOverBudget;
    if (status == GifStatus::kOk) {
        const BitmapPlan plan = PlanBitmaps(image, options.designTime, options.composite);
        // Taken before the bitmaps are made.
        status = take(plan.TotalBytes(), options.memoryBudget) ? CreateBitmaps(image, plan, plan.TotalBytes())
                                                               : GifStatus::kOverBudget;
    }
    if (status != GifStatus::kOk) {
        image = GifImage{};
        return status;
    }
    DecodeFrames(gifData, image, 0, options.designTime || options.firstFrameOnly ? 1 : image.frames.size());
    image.loadedTable = -1;
    return GifStatus::kOk;
}

}  // namespace anigif
