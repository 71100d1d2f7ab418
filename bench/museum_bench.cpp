// Opening the museum with a long catalogue: the frame in which the museum becomes
// active (offers, today's bonus, visitors) and the whole set-up until the last picker
// entry exists (two entries a frame). Each save goes to the world's temporary folder.
#include "game/TavoroGame.h"
#include "museum/TavoroMuseum.h"
#include "platform/engine/Harness.h"
#include "platform/resources/Resources.h"
#include "platform/services/Services.h"
#include "platform/views/View.h"
#include "save/TavoroSaveManager.h"
#include "scene/GameView.h"
#include "scene/MuseumView.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

std::string catalogue(int levels) {
    std::string s;
    for (int n = 1; n <= levels; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "%03d.png", n);
        s += std::to_string(n) + "," + name + ",a,b,5\n";
        for (int r = 0; r < 5; ++r)
            s += r == 0 ? "1,1,1,1,1\n" : "0,0,0,0,0\n";
    }
    return s;
}

struct Museum {
    explicit Museum(int levels) {
        platform::Services::reset();
        h->resources().addText("levels", catalogue(levels));
        TavoroSaveManager::Init();
        TavoroSaveManager::SaveData().is_first_time = false;
        TavoroSaveManager::SaveData().past_daily_rewarded_day = "2026/01/01"; // the dialog on the first open only
        g = scene::buildGame(h.world());
        m = scene::buildMuseumView(h.world());
        h.frame();
        h.run(0.2);
    }
    ~Museum() { platform::Services::reset(); }
    platform::HeadlessWorld h;
    scene::GameScene g;
    scene::MuseumScene m;
};

void BM_MuseumOpeningFrame(benchmark::State& state) {
    Museum w(int(state.range(0)));
    for (auto _ : state) {
        w.m.view->show(false);
        w.h.frame();
        state.PauseTiming();
        while (w.m.museum->initializing)
            w.h.frame();
        w.m.view->hide(false);
        w.h.frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MuseumOpeningFrame)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_MuseumWholeSetUp(benchmark::State& state) {
    Museum w(int(state.range(0)));
    int frames = 0;
    for (auto _ : state) {
        w.m.view->show(false);
        frames = 1;
        w.h.frame();
        while (w.m.museum->initializing) {
            w.h.frame();
            ++frames;
        }
        state.PauseTiming();
        w.m.view->hide(false);
        w.h.frame();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_MuseumWholeSetUp)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace
