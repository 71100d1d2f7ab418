// What one save costs on a realistic record (150 solved levels, 30 levels in
// progress on 10 x 10 boards, a full 100-entry log), step by step:
//   serialise only; serialise + atomic replace without a flush; serialise + atomic
//   replace with a flush of the file (the game's policy); the same with the folder
//   flushed too; and, as the floor, the bare write of the same bytes over the file,
//   without and with a flush. The files go to a fresh folder in the system's
//   temporary directory, so the flush figures are those of that file system.
#include "board/TavoroLevel.h"
#include "platform/engine/Harness.h"
#include "platform/storage/AtomicFile.h"
#include "save/TavoroSaveManager.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

TavoroSaveData realisticRecord() {
    TavoroSaveData d;
    d.is_first_time = false;
    d.first_time_utc = "2026/01/01 12:00:00";
    d.ground_open_day = "2026/01/02 00:00:00";
    d.past_daily_rewarded_day = "2026/03/01";
    d.has_opened_museum = true;
    d.open_count = 63;
    for (int level = 2; level <= 151; ++level) {
        d.solved_level[level] = true;
        d.purchased_level["level_" + std::to_string(level)] = level % 3 == 0;
    }
    for (int level = 152; level < 182; ++level) {
        TavoroLevel answer(level, "level_" + std::to_string(level), "", "", Grid<int>(10, 10, 0),
                           "level_" + std::to_string(level));
        TavoroProgressData p(answer, level % 4);
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 10; ++c) p.field(r, c) = static_cast<Tavoro::CellStatus>((r * 3 + c + level) % 3);
        d.progress_data[level] = p;
    }
    for (int i = 0; i < 100; ++i) d.solved_log.push_back(52 + i);
    d.solved_count = 412;
    d.museum_put = {"level_3", "level_6", "level_9"};
    d.coin = 48210;
    d.count_reward_watch = 37;
    d.count_reward_tap = 41;
    d.count_inter_watch = 120;
    d.ad_score = 194;
    return d;
}

std::string serialise(TavoroSaveData& d) {
    return toJson(d).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

struct BenchFolder {
    std::filesystem::path dir;
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavoro-bench-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) dir = made;
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string file() const { return (dir / "savedata.json").string(); }
};

void setBytes(benchmark::State& state, size_t bytes) {
    state.counters["file_bytes"] = double(bytes);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}

void BM_SaveSerialiseOnly(benchmark::State& state) {
    TavoroSaveData d = realisticRecord();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = serialise(d);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    setBytes(state, bytes);
}
BENCHMARK(BM_SaveSerialiseOnly)->Unit(benchmark::kMicrosecond);

void replaceBench(benchmark::State& state, platform::FlushPolicy policy) {
    BenchFolder folder;
    TavoroSaveData d = realisticRecord();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = serialise(d);
        bytes = text.size();
        if (!platform::replaceFile(folder.file(), text, policy).ok()) state.SkipWithError("replace failed");
    }
    setBytes(state, bytes);
}

void BM_SaveReplaceNoFlush(benchmark::State& state) { replaceBench(state, platform::FlushPolicy::None); }
void BM_SaveReplaceFlushFile(benchmark::State& state) { replaceBench(state, platform::FlushPolicy::File); }
void BM_SaveReplaceFlushFileAndFolder(benchmark::State& state) {
    replaceBench(state, platform::FlushPolicy::FileAndFolder);
}
BENCHMARK(BM_SaveReplaceNoFlush)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveReplaceFlushFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveReplaceFlushFileAndFolder)->Unit(benchmark::kMicrosecond);

// The floor: the same bytes written straight over the file (not crash-safe).
void bareBench(benchmark::State& state, bool flush) {
    BenchFolder folder;
    TavoroSaveData d = realisticRecord();
    const std::string text = serialise(d);
    const std::string path = folder.file();
    for (auto _ : state) {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        size_t done = 0;
        while (fd >= 0 && done < text.size()) {
            ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n <= 0) break;
            done += size_t(n);
        }
        if (fd < 0 || done != text.size() || (flush && ::fsync(fd) != 0)) state.SkipWithError("write failed");
        if (fd >= 0) ::close(fd);
    }
    setBytes(state, text.size());
}

void BM_BareWriteNoFlush(benchmark::State& state) { bareBench(state, false); }
void BM_BareWriteFlush(benchmark::State& state) { bareBench(state, true); }
BENCHMARK(BM_BareWriteNoFlush)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareWriteFlush)->Unit(benchmark::kMicrosecond);

// The two halves of serialising: building the JSON tree (hooks included, and its
// teardown), and turning a built tree into indented text.
void BM_SaveBuildTreeOnly(benchmark::State& state) {
    TavoroSaveData d = realisticRecord();
    for (auto _ : state) {
        nlohmann::ordered_json j = toJson(d);
        benchmark::DoNotOptimize(&j);
    }
}
void BM_SaveDumpTextOnly(benchmark::State& state) {
    TavoroSaveData d = realisticRecord();
    const nlohmann::ordered_json j = toJson(d);
    for (auto _ : state) {
        std::string text = j.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_SaveBuildTreeOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveDumpTextOnly)->Unit(benchmark::kMicrosecond);

// The replace alone (bytes ready), to separate the rename from the serialising.
void BM_ReplaceOnlyFlushFile(benchmark::State& state) {
    BenchFolder folder;
    TavoroSaveData d = realisticRecord();
    const std::string text = serialise(d);
    for (auto _ : state)
        if (!platform::replaceFile(folder.file(), text, platform::FlushPolicy::File).ok())
            state.SkipWithError("replace failed");
    setBytes(state, text.size());
}
BENCHMARK(BM_ReplaceOnlyFlushFile)->Unit(benchmark::kMicrosecond);

// The whole TavoroSaveManager::Save, as the game calls it.
void BM_TavoroSaveManagerSave(benchmark::State& state) {
    platform::HeadlessWorld h;
    TavoroSaveManager::Init();
    TavoroSaveManager::SaveData() = realisticRecord();
    for (auto _ : state)
        if (!TavoroSaveManager::Save()) state.SkipWithError("save failed");
}
BENCHMARK(BM_TavoroSaveManagerSave)->Unit(benchmark::kMicrosecond);

} // namespace
