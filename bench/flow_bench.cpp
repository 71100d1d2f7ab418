// The level menu's cost: the first build creates one entry per catalogue level and
// loads every picture; each later build (after every solve) revisits at most four
// entries around the level last played. Also the whole bookkeeping of one solve
// (record, random draw, saves, events, menu refresh) with the real save file.
#include "game/TavoroGame.h"
#include "platform/engine/Harness.h"
#include "platform/resources/Resources.h"
#include "platform/services/Services.h"
#include "save/TavoroSaveManager.h"
#include "scene/GameView.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string flowCatalogue(int levels) {
    std::string s;
    for (int n = 1; n <= levels; ++n) {
        s += std::to_string(n) + ",p" + std::to_string(n) + ",,,10\n";
        for (int r = 0; r < 10; ++r) {
            for (int c = 0; c < 10; ++c)
                s += std::string(c ? "," : "") + ((r + c + n) % 3 ? "1" : "0");
            s += "\n";
        }
    }
    return s;
}

struct Game {
    explicit Game(int levels) {
        platform::Services::reset();
        h.world().resources().addText("levels", flowCatalogue(levels));
        h.world().resources().addPicture("level_images/default",
                                         platform::Picture(10, 10, platform::Color::white()));
        TavoroSaveManager::Init();
        TavoroSaveManager::SaveData().is_first_time = false;
        TavoroSaveManager::SaveData().first_time_utc = "2026/01/01 12:00:00";
        TavoroSaveManager::Save();
    }
    ~Game() { platform::Services::reset(); }
    platform::HeadlessWorld h;
};

// Building the game and its first frame, which reads the catalogue and builds the menu.
void BM_FirstMenuBuild(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto g = std::make_unique<Game>(int(state.range(0)));
        state.ResumeTiming();
        scene::buildGame(g->h.world());
        g->h.frame();
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstMenuBuild)->Arg(200)->Unit(benchmark::kMillisecond);

// A later menu build: only the neighbourhood of the level last played.
void BM_MenuRefresh(benchmark::State& state) {
    Game g(int(state.range(0)));
    scene::buildGame(g.h.world());
    g.h.frame();
    TavoroGame* game = TavoroGame::instance;
    for (auto _ : state)
        game->loadMenu();
}
BENCHMARK(BM_MenuRefresh)->Arg(200)->Unit(benchmark::kMicrosecond);

// One solve's bookkeeping with the real atomic save (written twice: after the random
// draw and after the record), the events and the menu refresh.
void BM_RecordSolve(benchmark::State& state) {
    Game g(int(state.range(0)));
    scene::buildGame(g.h.world());
    g.h.frame();
    TavoroGame* game = TavoroGame::instance;
    const TavoroLevel level = game->levels[9];
    for (auto _ : state)
        game->solved(level);
}
BENCHMARK(BM_RecordSolve)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
