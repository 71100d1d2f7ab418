// Pointer ray casts over a full board, a frame of many running tweens, and parsing
// a marked-up label.
#include "platform/engine/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Markup.h"

#include <benchmark/benchmark.h>

namespace {

using namespace platform;

// A 25 x 25 board of cells under a board object, with 200 more images around it: the
// biggest screen the game draws.
void buildBoard(World& world) {
    GameObject& board = world.createObject("board");
    board.rect().sizeDelta = {700, 700};
    board.addComponent<Image>();
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 25; ++c) {
            GameObject& cell = world.createObject("cell", &board);
            // Positions run from -336 to -336 + 28 * 24 = 336, even about zero. A 26-wide cell on
            // a 28 step leaves a gap of 2, and the outermost cells reach 349, just inside the
            // board's half-width of 350.
            cell.rect().anchoredPosition = {-336.f + 28.f * float(c), -336.f + 28.f * float(r)};
            cell.rect().sizeDelta = {26, 26};
            cell.addComponent<Image>();
        }
    for (int i = 0; i < 200; ++i) {
        GameObject& deco = world.createObject("deco");
        // Twenty columns, 30 apart from -300 to 270, all at height 500, so the 200 images lie ten
        // deep at each spot. As 20 is even, a column's ten images are either all raycast targets
        // or none.
        deco.rect().anchoredPosition = {float(i % 20) * 30 - 300, 500};
        deco.rect().sizeDelta = {20, 20};
        deco.addComponent<Image>().setRaycastTarget(i % 2 == 0);
    }
}

void BM_RaycastOnA25x25Board(benchmark::State& state) {
    World world({.logToStderr = false});
    buildBoard(world);
    EventSystem& input = EventSystem::of(world);
    float x = 100;
    for (auto _ : state) {
        // Sweeps x in steps of 7 up to 604, the first value past 600, then starts again at 100, so
        // successive casts land on different points.
        x = x > 600 ? 100 : x + 7;
        benchmark::DoNotOptimize(input.raycast({x, 667}));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastOnA25x25Board)->Unit(benchmark::kMicrosecond);

void BM_DragFrameOnA25x25Board(benchmark::State& state) {
    World world({.logToStderr = false});
    buildBoard(world);
    EventSystem& input = EventSystem::of(world);
    // The press gets a frame of its own before the timed loop and no release is queued, so the
    // loop's moves arrive with the pointer held.
    input.queuePress({100, 667});
    world.advance(1.0 / 60);
    float x = 100;
    for (auto _ : state) {
        x = x > 600 ? 100 : x + 7;
        input.queueMove({x, 667});
        world.advance(1.0 / 60);
    }
}
BENCHMARK(BM_DragFrameOnA25x25Board)->Unit(benchmark::kMicrosecond);

void BM_FrameOfRunningTweens(benchmark::State& state) {
    World world({.logToStderr = false});
    const int n = int(state.range(0));
    std::vector<GameObject*> coins;
    for (int i = 0; i < n; ++i)
        coins.push_back(&world.createObject("coin"));
    for (auto _ : state) {
        state.PauseTiming();
        // Tweens are started only when none is running, outside the timed part. A length of 1e6 at
        // 1/60 a frame lasts about 60 million frames, so the timed frames update n running tweens
        // and not their start.
        if (TweenSystem::of(world).activeCount() == 0)
            for (GameObject* c : coins)
                Tweens::anchorPosTo(*c, {100, 100}, 1e6).setEase(Ease::OutBounce);
        state.ResumeTiming();
        world.advance(1.0 / 60);
    }
    // Counts tweens, not frames, so the rates for 100 and 1000 can be compared directly.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameOfRunningTweens)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ParseMarkedUpLabel(benchmark::State& state) {
    // Covers a colour span inside a sentence, a line break, and a colour nested in a size.
    const std::string text =
        "Fantastic! If there are multiple numbers, there must be at <color='#FBC02D'>least one "
        "blank</color> square between each sequence.\n<size=60><color='#F86809'>7</color></size> days";
    for (auto _ : state)
        benchmark::DoNotOptimize(parseMarkup(text, 40, Color::white()));
}
BENCHMARK(BM_ParseMarkedUpLabel);

} // namespace
