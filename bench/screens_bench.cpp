// The screen check: every reachable screen and pop-up state, in both languages and
// in a portrait and a landscape window, brought up in the whole game and checked
// (off the canvas, covered tap targets, texts overflowing or covered). It runs in
// every test run, so it should stay within a few seconds; the check alone on one
// busy state shows what the looking costs apart from the playing.
#include "screens/ScreenCheck.h"
#include "screens/ScreenStates.h"

#include <benchmark/benchmark.h>

namespace {

std::unique_ptr<platform::Font> benchFont() {
    std::string error;
    auto path = platform::findFont(platform::defaultFontDirs(), &error);
    return path ? platform::Font::open(*path, &error) : nullptr;
}

void BM_ScreenCheckEveryState(benchmark::State& st) {
    auto font = benchFont();
    if (!font) {
        st.SkipWithError("no font");
        return;
    }
    size_t faults = 0, checks = 0;
    for (auto _ : st)
        for (const screencheck::ScreenState& s : screencheck::screenStates())
            for (const screencheck::Setup& setup : screencheck::setups()) {
                screencheck::GameDriver d(setup);
                s.reach(d);
                faults += screencheck::checkScreen(d.h.world(), s.name, *font).size();
                ++checks;
            }
    st.counters["screens"] = double(checks) / double(st.iterations());
    st.counters["faults"] = double(faults) / double(st.iterations());
}
BENCHMARK(BM_ScreenCheckEveryState)->Unit(benchmark::kMillisecond)->Iterations(1);

// The check alone, on a 10 x 10 board with the busiest clues.
void BM_ScreenCheckOneBoard(benchmark::State& st) {
    auto font = benchFont();
    if (!font) {
        st.SkipWithError("no font");
        return;
    }
    screencheck::GameDriver d(screencheck::setups().front());
    d.startOnMenu();
    d.openLevel(screencheck::busiestLevel(10));
    for (auto _ : st)
        benchmark::DoNotOptimize(screencheck::checkScreen(d.h.world(), "board", *font));
}
BENCHMARK(BM_ScreenCheckOneBoard)->Unit(benchmark::kMillisecond);

} // namespace
