// One repaint of a styled button into a reused surface: the program's 65 x 25 style-2 button, and every
// style with everything a look can carry (a picture with its shadow, four caption copies, a drop-down
// symbol and separator). Text is the block stand-in, so the figures are the painters' own.

#include <benchmark/benchmark.h>

#include <memory>

#include "controls/teskbutton/button_paint.h"
#include "controls/teskbutton/button_properties.h"

namespace {

using namespace teskbutton;

ButtonLook ProgramButton() {
    ButtonProperties p = ButtonProperties::New(u"\u5F00\u59CB\u70B9\u51FB");
    p.SetButtonStyle(2);
    p.SetBackColor(15199212);
    return p.look;
}

ButtonLook Loaded(int style) {
    ButtonProperties p = ButtonProperties::New(u"Button");
    p.SetButtonStyle(style);
    auto pixels = std::make_shared<base::PixelSurface>(16, 16);
    pixels->Fill(pixels->bounds(), base::Rgb(30, 90, 200));
    p.look.pictureNormal = ButtonPicture{pixels};
    p.look.pictureShadow = true;
    p.look.pictureOpacity = 200;
    p.look.captionEffects = 5;
    p.look.dropDownSymbol = 6;
    p.look.dropDownSeparator = true;
    return p.look;
}

void Run(benchmark::State& bench, const ButtonLook& look, ButtonState s, int w, int h) {
    base::PixelSurface surface(w, h);
    base::BlockTextPainter text;
    ButtonVisualState state;
    state.state = s;
    state.hasFocus = true;
    for (auto _ : bench) {
        PaintButton(surface, surface.bounds(), look, state, text);
        benchmark::DoNotOptimize(surface.row(0));
    }
}

void BM_ProgramButton(benchmark::State& bench) {
    Run(bench, ProgramButton(), static_cast<ButtonState>(bench.range(0)), 65, 25);
}
BENCHMARK(BM_ProgramButton)->ArgName("state")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_LoadedLook(benchmark::State& bench) {
    Run(bench, Loaded(static_cast<int>(bench.range(0))), ButtonState::kHot, 65, 25);
}
BENCHMARK(BM_LoadedLook)->ArgName("style")->DenseRange(0, 13)->Unit(benchmark::kMicrosecond);

void BM_LargeButton(benchmark::State& bench) {
    Run(bench, Loaded(static_cast<int>(bench.range(0))), ButtonState::kPressed, 400, 120);
}
BENCHMARK(BM_LargeButton)->ArgName("style")->Arg(2)->Arg(3)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
