// The event log's cost on the main thread: one event appended to analytics.jsonl
// (written and flushed whole), and one remote-config round trip (fetch and activate
// on the worker, the result posted back).
#include "platform/services/JsonLinesAnalytics.h"
#include "platform/services/LocalRemoteConfig.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <fstream>

namespace {

// The name is fixed, so whatever a stopped run left under it is deleted first and each benchmark
// starts from an empty folder.
std::filesystem::path benchDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void BM_AnalyticsEventToJsonLines(benchmark::State& state) {
    auto dir = benchDir("tavoro_bench_analytics");
    {
        // The log lives in this inner block so that it is destroyed before its folder is removed
        // below.
        platform::JsonLinesAnalytics analytics(dir, [] { return platform::DateTime{2026, 1, 1, 0, 0, 0}; });
        platform::AnalyticsParameter params[] = {{"level", std::string("0012")}};
        for (auto _ : state) analytics.logEvent("level_end", params);
        state.SetItemsProcessed(state.iterations());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AnalyticsEventToJsonLines)->Unit(benchmark::kMicrosecond);

void BM_RemoteConfigFetchAndActivate(benchmark::State& state) {
    auto dir = benchDir("tavoro_bench_remote");
    // The stream is a temporary, closed at the end of this statement, so the whole text is in the
    // file before the config object is given its path.
    std::ofstream(dir / "remote_config.json") << R"({"interstitial_interval": 45, "ab_name": "b", "auto_x": 0})";
    {
        platform::LocalRemoteConfig rc(dir / "remote_config.json");
        for (auto _ : state) {
            std::atomic<bool> done{false};
            // Activation is started from the fetch's own callback, so done turns true only after
            // both steps. The callbacks hold references to done, which lives for one iteration, so
            // waitIdle has to come before the iteration ends.
            rc.fetch(0, [&](platform::FetchStatus) { rc.activate([&](bool) { done = true; }); });
            rc.waitIdle();
            benchmark::DoNotOptimize(done.load());
        }
        state.SetItemsProcessed(state.iterations());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RemoteConfigFetchAndActivate)->Unit(benchmark::kMicrosecond);

} // namespace
