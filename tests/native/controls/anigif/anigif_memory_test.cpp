// What a view holds is what it reserved: every heap byte a load leaves allocated is counted in the ledger,
// and a load that does not fit is refused before the memory is taken. The heap is measured by replacing the
// allocation functions of this test program.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "controls/anigif/anigif_view.h"
#include "gif_builder.h"

namespace {

int64_t gLive = 0;
int64_t gPeak = 0;
constexpr size_t kHeader = alignof(std::max_align_t);

void* Allocate(size_t n) {
    auto* block = static_cast<unsigned char*>(std::malloc(n + kHeader));
    if (!block) throw std::bad_alloc();
    *reinterpret_cast<size_t*>(block) = n;
    gLive += static_cast<int64_t>(n);
    gPeak = std::max(gPeak, gLive);
    return block + kHeader;
}

void Free(void* p) {
    if (!p) return;
    unsigned char* block = static_cast<unsigned char*>(p) - kHeader;
    gLive -= static_cast<int64_t>(*reinterpret_cast<size_t*>(block));
    std::free(block);
}

}  // namespace

void* operator new(size_t n) {
    return Allocate(n);
}
void* operator new[](size_t n) {
    return Allocate(n);
}
void operator delete(void* p) noexcept {
    Free(p);
}
void operator delete[](void* p) noexcept {
    Free(p);
}
void operator delete(void* p, size_t) noexcept {
    Free(p);
}
void operator delete[](void* p, size_t) noexcept {
    Free(p);
}

namespace {

using anigif_test::GifBuilder;

class QuietHost : public anigif::ViewHost {
  public:
    bool StartTimer(int32_t) override { return true; }
    void StopTimer() override {}
    void Repaint(const base::Rect&) override {}
    void ClientSize(int32_t& w, int32_t& h) override { w = 100, h = 100; }
    void ResizeClient(int32_t, int32_t) override {}
    void PropertyChanged(std::u16string_view) override {}
    base::Pixel SystemColor(int32_t) override { return 0; }
    void RaiseFrameChanged(int32_t&, bool&) override {}
    void RaiseLoopsEnded() override {}
};

// 32,767 frames of one pixel, each with a local table of two colours: 0.7 MB asking for 32,768 tables.
std::vector<uint8_t> ManyTables() {
    GifBuilder b;
    b.Screen(1, 1);
    for (int i = 0; i < 32767; ++i)
        b.Image({.width = 1, .height = 1, .pixels = {0}, .localTable = {0, 0xFFFFFF}});
    return b.Trailer().Build();
}

// Frames that build on each other over a large canvas, with 2 MB of comment.
std::vector<uint8_t> LargeCanvas() {
    return GifBuilder()
        .Screen(1, 1)
        .GlobalTable({0, 0xFFFFFF})
        .Comment(std::string(2 << 20, 'x'))
        .Image({.width = 1, .height = 1, .pixels = {1}})
        .Image({.left = 999, .top = 999, .width = 1, .height = 1, .pixels = {1}})
        .Trailer()
        .Build();
}

std::vector<uint8_t> Frames(int count) {
    GifBuilder b;
    b.Screen(64, 64).GlobalTable({0, 0xFFFFFF});
    for (int i = 0; i < count; ++i)
        b.Control({.disposal = 3}).Image({.width = 64, .height = 64, .pixels = std::vector<uint8_t>(64 * 64, 1)});
    return b.Trailer().Build();
}

struct Loaded {
    int32_t frames;
    int64_t peak;  // above what was allocated before the load
    int64_t held;  // allocated by the load and still held
};

Loaded LoadCounted(anigif::AniGifView& view, const std::vector<uint8_t>& gif) {
    const int64_t before = gLive;
    gPeak = gLive;
    const int32_t frames = view.Load(gif.size(), [&](std::span<uint8_t> out) {
        std::copy(gif.begin(), gif.end(), out.begin());
        return true;
    });
    return {frames, gPeak - before, gLive - before};
}

TEST(AniGifViewMemory, ALoadHoldsNoMoreThanItReservedAndARefusalTakesNoMoreThanTheBudget) {
    const struct {
        const char* name;
        std::vector<uint8_t> gif;
        anigif::Hosting hosting;
        int64_t budget;
        int32_t frames;
    } cases[] = {
        {"tables beyond the budget", ManyTables(), anigif::Hosting::kRunning, 4 << 20, 0},
        {"tables within it", ManyTables(), anigif::Hosting::kRunning, int64_t{128} << 20, 32767},
        {"canvas, bytes held for the deferred decoding", LargeCanvas(), anigif::Hosting::kRunning, 16 << 20, 2},
        {"canvas beyond the budget", LargeCanvas(), anigif::Hosting::kRunning, 4 << 20, 0},
        {"design time keeps the bytes", Frames(20), anigif::Hosting::kDesigner, 1 << 20, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        anigif::MemoryLedger ledger(c.budget);
        QuietHost host;
        anigif::AniGifView view(host, c.hosting, {c.budget, &ledger});
        const Loaded loaded = LoadCounted(view, c.gif);
        EXPECT_EQ(loaded.frames, c.frames);
        EXPECT_LE(loaded.held, view.reservedBytes());
        EXPECT_EQ(ledger.InUse(), view.reservedBytes());
        // Beyond the budget, at most the refused request's buffer on top (the test's own vector of the bytes is
        // allocated before).
        EXPECT_LE(loaded.peak, c.budget + (64 << 10));
    }
}

TEST(AniGifViewMemory, ALoadLetsTheImageShownGoBeforeItTakesTheNewBytes) {
    const auto gif = LargeCanvas();
    anigif::MemoryLedger ledger(anigif::kProcessMemoryBudget);
    QuietHost host;
    anigif::AniGifView view(host, anigif::Hosting::kRunning, {anigif::kViewMemoryBudget, &ledger});
    ASSERT_EQ(view.Load(gif), 2);
    const int64_t shown = view.reservedBytes();
    ASSERT_GT(shown, static_cast<int64_t>(gif.size()));
    const Loaded again = LoadCounted(view, gif);
    EXPECT_EQ(again.frames, 2);
    EXPECT_LE(again.peak, 64 << 10);  // the old image's memory, not more, serves the new one
}

TEST(AniGifViewMemory, ThePictureOfTheFrameIsReservedBeforeItIsEncoded) {
    anigif::MemoryLedger ledger(anigif::kProcessMemoryBudget);
    QuietHost host;
    anigif::AniGifView view(host, anigif::Hosting::kRunning, {anigif::kViewMemoryBudget, &ledger});
    ASSERT_EQ(view.Load(Frames(3)), 3);
    const int64_t before = gLive;
    anigif::Reservation held(&ledger);
    const auto bytes = view.EncodeCurrentFrame(held);
    ASSERT_FALSE(bytes.empty());
    EXPECT_LE(gLive - before, held.bytes());
    EXPECT_EQ(ledger.InUse(), view.reservedBytes() + held.bytes());

    anigif::MemoryLedger full(view.reservedBytes() + 100);
    anigif::Reservation refused(&full);
    ASSERT_TRUE(refused.Grow(view.reservedBytes()));
    EXPECT_TRUE(view.EncodeCurrentFrame(refused).empty());
}

}  // namespace
