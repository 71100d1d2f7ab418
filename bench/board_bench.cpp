// The cost of one mark on a 10 x 10 board: drawCell (which runs checkDone over the
// 20 lines) and updateProgress with its save. The save is measured three ways: into
// memory only (a world without a data folder: the record is serialised, nothing is
// written), with the real atomic file replace, and the bare atomic write of the same
// bytes alone.
#include "board/TavoroField.h"
#include "game/TavoroGame.h"
#include "platform/engine/Harness.h"
#include "platform/resources/Resources.h"
#include "platform/services/Services.h"
#include "platform/storage/AtomicFile.h"
#include "save/TavoroSaveManager.h"
#include "scene/BoardView.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

// A 10 x 10 level whose bottom five rows (the ones marked) never finish the picture.
const char* kLevel = "30,bench,,,10\n"
                     "1,1,1,1,1,1,1,1,1,1\n"
                     "1,0,1,1,0,1,0,1,1,1\n"
                     "1,1,0,1,1,1,1,0,1,1\n"
                     "0,1,1,1,0,0,1,1,1,0\n"
                     "1,1,1,0,1,1,0,1,1,1\n"
                     "1,0,1,1,0,1,1,1,0,1\n"
                     "1,1,0,1,1,0,1,1,1,1\n"
                     "0,1,1,1,1,1,0,1,1,0\n"
                     "1,1,1,0,1,1,1,0,1,1\n"
                     "1,0,1,1,1,1,1,1,0,1\n";

struct Board {
    explicit Board(platform::World& w) : world(w) {
        w.resources().addText("levels", kLevel);
        TavoroSaveManager::Init();
        field = scene::buildBoardView(w);
        reload();
    }
    void reload() {
        std::string error;
        if (!scene::openLevel(world, 30, &error)) std::abort();
        field->drawWaiting = false;
        next = 0;
    }
    // One right mark on the next unmarked cell of the bottom half, then the record.
    void markOnce(bool record = true) {
        const int x = next % 10, y = next / 10;
        ++next;
        field->currentPen = field->getCorrectCell(x, y);
        benchmark::DoNotOptimize(field->drawCell(x, y, false));
        if (record) field->updateProgress();
    }
    platform::World& world;
    TavoroField* field = nullptr;
    int next = 0;
};

void runMarks(benchmark::State& state, platform::World& world, bool record = true) {
    Board board(world);
    for (auto _ : state) {
        if (board.next == 50) {
            state.PauseTiming();
            board.reload();
            state.ResumeTiming();
        }
        board.markOnce(record);
    }
}

// drawCell and its checkDone alone, nothing recorded.
void BM_MarkWithoutRecording(benchmark::State& state) {
    platform::Services::reset();
    platform::WorldConfig config;
    config.logToStderr = false;
    platform::World world(config);
    runMarks(state, world, false);
}
BENCHMARK(BM_MarkWithoutRecording);

void BM_MarkSaveToMemory(benchmark::State& state) {
    platform::Services::reset();
    platform::WorldConfig config; // no data folder: Save serialises and writes nothing
    config.logToStderr = false;
    platform::World world(config);
    runMarks(state, world);
}
BENCHMARK(BM_MarkSaveToMemory);

void BM_MarkAtomicSave(benchmark::State& state) {
    platform::Services::reset();
    platform::HeadlessWorld h;
    runMarks(state, h.world());
}
BENCHMARK(BM_MarkAtomicSave)->Unit(benchmark::kMicrosecond);

void BM_AtomicWriteAlone(benchmark::State& state) {
    platform::Services::reset();
    platform::HeadlessWorld h;
    Board board(h.world());
    for (int i = 0; i < 25; ++i)
        board.markOnce(); // a record as large as mid-level
    const std::string bytes = toJson(TavoroSaveManager::SaveData()).dump(2);
    const std::string path = (h.dataDir() / "bench.json").string();
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::replaceFile(path, bytes, TavoroSaveManager::kFlushPolicy));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_AtomicWriteAlone)->Unit(benchmark::kMicrosecond);

// The mark with its save and the atomic write of the same bytes, taken in turns (the
// order swapped every time) in one run on one folder, so that the file system's
// swings fall on both alike: the counters are each one's median wall time and their
// ratio.
void BM_MarkBesideAtomicWrite(benchmark::State& state) {
    platform::Services::reset();
    platform::HeadlessWorld h;
    Board board(h.world());
    const std::string path = (h.dataDir() / "bench.json").string();
    std::vector<double> mark, write;
    bool markFirst = true;
    using Clock = std::chrono::steady_clock;
    auto micros = [](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); };
    for (auto _ : state) {
        if (board.next == 50) board.reload();
        auto timeMark = [&] {
            const auto t0 = Clock::now();
            board.markOnce();
            mark.push_back(micros(Clock::now() - t0));
        };
        auto timeWrite = [&] {
            const std::string bytes = toJson(TavoroSaveManager::SaveData()).dump(2);
            const auto t0 = Clock::now();
            benchmark::DoNotOptimize(platform::replaceFile(path, bytes, TavoroSaveManager::kFlushPolicy));
            write.push_back(micros(Clock::now() - t0));
        };
        if (markFirst)
            timeMark(), timeWrite();
        else
            timeWrite(), timeMark();
        markFirst = !markFirst;
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    const double m = median(mark), w = median(write);
    state.counters["mark_us"] = m;
    state.counters["write_us"] = w;
    state.counters["mark_over_write"] = w > 0 ? m / w : 0;
}
BENCHMARK(BM_MarkBesideAtomicWrite)->Iterations(2000)->Unit(benchmark::kMicrosecond);

} // namespace
