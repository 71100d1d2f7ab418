// The cost of the largest coin burst the board throws: the x4 extra of a 10 x 10
// picture with 100 filled cells is a fever burst of 300 pieces. Measured: one Emit
// (300 pieces made from the template, each starting its tween), and one frame while
// all 300 spin and spring out. Also one frame of the balance label counting.
#include "museum/CoinCounter.h"
#include "museum/CoinEffect.h"
#include "platform/engine/Harness.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"
#include "save/TavoroSaveManager.h"
#include "scene/CoinView.h"

#include <benchmark/benchmark.h>

namespace {

struct Burst {
    Burst() {
        platform::Services::reset();
        TavoroSaveManager::Init();
        effect = &scene::makeCoinEffect(h.world(), h->root(), {5, 3, -1}, {9, 12, -1});
        h.frame();
    }
    ~Burst() { platform::Services::reset(); }
    platform::HeadlessWorld h;
    CoinEffect* effect = nullptr;
};

void BM_FeverBurstEmit300(benchmark::State& state) {
    Burst b;
    for (auto _ : state) {
        b.effect->Emit(300, false);
        state.PauseTiming();
        b.h.run(1.2); // every piece lands and is destroyed
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FeverBurstEmit300)->Unit(benchmark::kMicrosecond);

void BM_FrameWith300FlyingCoins(benchmark::State& state) {
    Burst b;
    b.effect->Emit(300, false);
    double shown = 0;
    for (auto _ : state) {
        b.h->advance(0); // a frame that moves no clock: the pieces stay in flight
        shown += b.effect->liveCoins();
    }
    benchmark::DoNotOptimize(shown);
}
BENCHMARK(BM_FrameWith300FlyingCoins)->Unit(benchmark::kMicrosecond);

void BM_LabelCountingFrame(benchmark::State& state) {
    Burst b;
    auto& label = b.h->createObject("Label");
    label.addComponent<platform::Text>("0", 36);
    CoinCounter& counter = scene::attachCoinCounter(label);
    b.h.frame();
    int target = 0;
    for (auto _ : state) {
        if (counter.current == counter.target) counter.setCoin(target = (target == 0 ? 99999 : 0));
        b.h.frame();
    }
}
BENCHMARK(BM_LabelCountingFrame)->Unit(benchmark::kMicrosecond);

} // namespace
