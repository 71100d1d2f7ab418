// One frame of a world with 2,000 objects, each with a component that has update
// and fixedUpdate.
#include "platform/engine/World.h"

#include <benchmark/benchmark.h>

namespace {

// Both overrides do a single addition or so, which leaves the frame time mostly to the world's own
// walk over its objects.
struct Spinner : platform::Component {
    float angle = 0, phase = 0;
    void update() override { angle += world().deltaTime() * 90.f; }
    void fixedUpdate() override { phase += 0.02f; }
};

void BM_FrameOf2000Objects(benchmark::State& state) {
    platform::World world({.logToStderr = false});
    for (int i = 0; i < 2000; ++i) world.createObject("o" + std::to_string(i)).addComponent<Spinner>();
    world.advance(1.0 / 60); // everyone has started
    for (auto _ : state) {
        world.advance(1.0 / 50); // exactly one fixed step a frame
        // Nothing reads angle or phase, so this makes the compiler treat their writes as observed.
        benchmark::ClobberMemory();
    }
    // Counts one item per object per frame, so the reported rate is object-frames a second.
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_FrameOf2000Objects)->Unit(benchmark::kMicrosecond);

struct Sleeper : platform::Component {
    int woke = 0;
    // Never returns: each pass waits half a second, about 30 frames of 1/60 s, then counts one
    // wake.
    platform::Routine nap() {
        for (;;) {
            co_await platform::WaitSeconds{0.5};
            ++woke;
        }
    }
};

void BM_FrameWith2000WaitingRoutines(benchmark::State& state) {
    platform::World world({.logToStderr = false});
    for (int i = 0; i < 2000; ++i) {
        auto& s = world.createObject("r").addComponent<Sleeper>();
        // All 2000 start before the first frame, so their waits run in step: most frames wake
        // none, and about every 30th wakes them all.
        s.startRoutine(s.nap());
    }
    for (auto _ : state) world.advance(1.0 / 60);
}
BENCHMARK(BM_FrameWith2000WaitingRoutines)->Unit(benchmark::kMicrosecond);

} // namespace
