// The museum's busiest frames, as the window draws them on one core: the built game
// with its museum open (today's bonus taken), ten visitors walking and a 200-piece coin burst flying (a new
// burst whenever the last one has landed). One iteration is one frame: the world's
// frame (simulation) plus the draw list and the window's redraw of what changed, at
// 750 x 1334. Counters give the median, 99th percentile and worst frame in the thread's
// own CPU time, the pixels drawn and the share of the canvas redrawn.
//
// BM_MuseumPaintedOverGain draws the same frames twice in turns, once passing over the
// pixels an opaque coin paints over later and once drawing them all, and reports the
// ratio of the two render times (the machine's own swings fall on both alike).
//
// BM_BoardFullFrame is the board's whole frame drawn from scratch, as after a resize.
#include "game/TavoroGame.h"
#include "museum/CoinEffect.h"
#include "museum/CoinSystemMuseum.h"
#include "museum/TavoroMuseum.h"
#include "museum/Visiter.h"
#include "platform/engine/Harness.h"
#include "platform/render/DrawList.h"
#include "platform/render/Font.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Resources.h"
#include "platform/services/Services.h"
#include "platform/views/Graph.h"
#include "platform/views/View.h"
#include "save/TavoroSaveManager.h"
#include "scene/BoardView.h"
#include "scene/GameView.h"
#include "scene/MuseumView.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

using namespace platform;

namespace {

Font* frameFont() {
    static std::unique_ptr<Font> f = [] {
        auto path = findFont(defaultFontDirs());
        return path ? Font::open(*path) : nullptr;
    }();
    return f.get();
}

// This thread's CPU time: a frame's own cost, not the time others on a busy machine
// took the core away.
double threadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void report(benchmark::State& state, std::vector<double> ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) { return ms[std::min(ms.size() - 1, size_t(q * double(ms.size())))]; };
    state.counters["p50_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = ms.back();
}

// The museum open with today's bonus taken, ten visitors walking and a coin burst
// ready: what both museum benchmarks draw. Null (and the state skipped) without one.
struct BusyMuseum {
    HeadlessWorld h;
    scene::GameScene game;
    CoinEffect* burst = nullptr;
};

std::unique_ptr<BusyMuseum> openBusyMuseum(benchmark::State& state) {
    Services::reset();
    auto busy = std::make_unique<BusyMuseum>();
    HeadlessWorld& h = busy->h;
    TavoroSaveManager::Init();
    TavoroSaveManager::SaveData().is_first_time = false;
    TavoroSaveManager::SaveData().past_daily_rewarded_day =
        h->localNow().format("yyyy/MM/dd"); // today's bonus was taken
    TavoroSaveManager::Save();              // the game reads it back when it starts
    // The game's own museum, opened as its button opens it.
    busy->game = scene::buildGame(h.world());
    scene::GameScene& game = busy->game;
    h.frame();
    h.run(0.5);
    game.graph->activate("Museum", false);
    scene::MuseumScene& m = game.museum;
    h.runUntil([&] { return !m.museum->initializing; }, 10);
    h.run(1);
    while (m.museum->visiters.size() < 10) {
        auto& o = h->instantiate(*m.museum->visiterTemplate, m.museum->visiterRoot);
        if (auto* v = o.getComponent<Visiter>()) m.museum->visiters.push_back(v);
    }
    busy->burst = m.coins ? m.coins->coinEffect : nullptr;
    if (!busy->burst) {
        state.SkipWithError("the museum has no coin burst");
        return nullptr;
    }
    h.run(0.5);
    return busy;
}

void BM_MuseumBusyFrame(benchmark::State& state) {
    auto busy = openBusyMuseum(state);
    if (!busy) return;
    HeadlessWorld& h = busy->h;
    CoinEffect* burst = busy->burst;
    Renderer renderer(frameFont());
    Surface target(750, 1334);
    Letterbox box = Letterbox::fit(750, 1334);
    renderer.update(collectDrawList(h->root()), target, box);
    std::vector<double> ms, simulation;
    long long redrawn = 0, frames = 0, touched = 0;
    for (auto _ : state) {
        if (burst->liveCoins() == 0) burst->Emit(200, false);
        double t0 = threadMs();
        h.frame();
        double t1 = threadMs();
        renderer.update(collectDrawList(h->root()), target, box);
        ms.push_back(threadMs() - t0);
        simulation.push_back(t1 - t0);
        for (auto& r : renderer.updatedRegions())
            redrawn += (long long)(r.x1 - r.x0) * (r.y1 - r.y0);
        touched += renderer.pixelsTouched();
        ++frames;
    }
    report(state, ms);
    std::sort(simulation.begin(), simulation.end());
    if (!simulation.empty()) state.counters["p50_sim_ms"] = simulation[simulation.size() / 2];
    state.counters["pixels_per_frame"] = frames ? double(touched) / double(frames) : 0;
    state.counters["redrawn_share"] = frames ? double(redrawn) / double(frames) / (750.0 * 1334.0) : 0;
    Services::reset();
}
BENCHMARK(BM_MuseumBusyFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

void BM_MuseumPaintedOverGain(benchmark::State& state) {
    auto busy = openBusyMuseum(state);
    if (!busy) return;
    HeadlessWorld& h = busy->h;
    Renderer skipping(frameFont()), drawingAll(frameFont());
    drawingAll.setSkipPaintedOver(false);
    Surface a(750, 1334), b(750, 1334);
    Letterbox box = Letterbox::fit(750, 1334);
    skipping.update(collectDrawList(h->root()), a, box);
    drawingAll.update(collectDrawList(h->root()), b, box);
    std::vector<double> skipMs, allMs;
    for (auto _ : state) {
        if (busy->burst->liveCoins() == 0) busy->burst->Emit(200, false);
        h.frame();
        const DrawList list = collectDrawList(h->root());
        // in turns, which goes first swapped every frame
        const bool skipFirst = skipMs.size() % 2 == 0;
        for (int k = 0; k < 2; ++k) {
            const bool skip = (k == 0) == skipFirst;
            const double t0 = threadMs();
            (skip ? skipping : drawingAll).update(list, skip ? a : b, box);
            (skip ? skipMs : allMs).push_back(threadMs() - t0);
        }
    }
    if (a.bytes() != b.bytes()) state.SkipWithError("the two frames differ");
    double sumSkip = 0, sumAll = 0;
    for (double x : skipMs)
        sumSkip += x;
    for (double x : allMs)
        sumAll += x;
    report(state, skipMs);
    std::sort(allMs.begin(), allMs.end());
    if (!allMs.empty())
        state.counters["all_p99_ms"] = allMs[std::min(allMs.size() - 1, size_t(0.99 * double(allMs.size())))];
    state.counters["render_ratio"] = sumAll > 0 ? sumSkip / sumAll : 0;
    state.counters["pixels_skipping"] = double(skipping.pixelsTouched());
    Services::reset();
}
BENCHMARK(BM_MuseumPaintedOverGain)->Iterations(600)->Unit(benchmark::kMillisecond);

// The board's whole frame drawn from scratch at 750 x 1334 (text included), the way a
// resized window or a new screen draws it.
void BM_BoardFullFrame(benchmark::State& state) {
    HeadlessWorld h;
    scene::buildBoardView(h.world());
    std::string error;
    if (!scene::openLevel(h.world(), 45, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    h.run(2);
    DrawList list = collectDrawList(h->root());
    Renderer renderer(frameFont());
    Surface target(750, 1334);
    Letterbox box = Letterbox::fit(750, 1334);
    renderer.render(list, target, box); // textures and glyphs made once
    for (auto _ : state) {
        renderer.render(list, target, box);
        benchmark::DoNotOptimize(target.bytes().data());
    }
    state.counters["pixels_touched"] = double(renderer.pixelsTouched());
}
BENCHMARK(BM_BoardFullFrame)->Unit(benchmark::kMillisecond);

} // namespace
