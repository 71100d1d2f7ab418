// The art kit: drawing every picture of the game (the build's art step, without writing
// the files), and the cost of a picture drawn in nine pieces next to the same picture
// stretched whole (a pop-up card of 620 x 520 at 1x).
#include "platform/render/ArtKit.h"
#include "platform/render/Rasterizer.h"
#include "platform/render/Surface.h"
#include "platform/render/Texture.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ArtKitEveryPicture(benchmark::State& state) {
    platform::ArtKit kit(2);
    for (auto _ : state) {
        auto all = kit.all();
        benchmark::DoNotOptimize(all.data());
    }
}
BENCHMARK(BM_ArtKitEveryPicture)->Unit(benchmark::kMillisecond);

void BM_DrawCard(benchmark::State& state) {
    const bool sliced = state.range(0) != 0;
    platform::Texture card(platform::ArtKit(2).card());
    platform::Surface target(750, 1334, platform::Color::white());
    const platform::Affine2 flip{1, 0, 0, -1, 0, 1334};
    const float border = platform::ArtKit::slice("ui/card");
    for (auto _ : state) {
        platform::Rasterizer r(target);
        if (sliced) r.drawSliced(card, flip, {65, 400, 620, 520}, platform::Color::white(), {border, border * 2 / 400, border * 2 / 400});
        else r.drawTexture(card, flip, {65, 400, 620, 520}, platform::Color::white());
        benchmark::DoNotOptimize(target.row(600));
    }
}
BENCHMARK(BM_DrawCard)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
