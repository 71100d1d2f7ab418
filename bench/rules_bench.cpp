// The plain rules the museum and the level menu run on every visit: reading the daily
// bonus rules, today's bonus over the whole catalogue, the random level draw against a
// full solved log, and the first menu build's statuses.
#include "board/LevelCatalogue.h"
#include "game/LevelOrderRules.h"
#include "game/MenuRules.h"
#include "museum/DailyBonusRules.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string readAsset(const char* name) {
    std::ifstream in(std::filesystem::path(TAVORO_ASSETS_DIR) / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<MuseumItemData> catalogueOffers() {
    std::vector<MuseumItemData> offers;
    for (auto& level : parseLevelCatalogue(readAsset("levels"), "levels").levels) {
        MuseumItemData d;
        d.level = level;
        d.solved = true;
        offers.push_back(std::move(d));
    }
    return offers;
}

void BM_ParseDailyBonusRules(benchmark::State& state) {
    const std::string text = readAsset("DailyBonus");
    for (auto _ : state)
        benchmark::DoNotOptimize(DailyBonusRules::parseDailyBonusRules(text));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_ParseDailyBonusRules);

void BM_ComputeBonusThreeHung(benchmark::State& state) {
    const auto offers = catalogueOffers();
    const auto rules = DailyBonusRules::parseDailyBonusRules(readAsset("DailyBonus")).rules;
    // The last three catalogue pictures: the walk over the offers goes to the end.
    const std::size_t n = offers.size();
    const DailyBonusRules::Walls walls{offers[n - 3].level.imageName, offers[n - 2].level.imageName,
                                       offers[n - 1].level.imageName};
    for (auto _ : state)
        benchmark::DoNotOptimize(DailyBonusRules::computeBonus(offers, walls, 3, rules));
}
BENCHMARK(BM_ComputeBonusThreeHung);

void BM_RandomDrawFullLog(benchmark::State& state) {
    std::vector<TavoroLevel> levels;
    for (auto& offer : catalogueOffers())
        levels.push_back(offer.level);
    // Every drawable level recently solved: all 20 draws run against a log of 100.
    std::vector<int> log;
    for (std::size_t i = 0; i < 100; ++i)
        log.push_back(levels[LevelOrderRules::kFirstRandomPosition + i % (levels.size() - 41)].stageNo);
    platform::Random random(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(LevelOrderRules::randomLevelIndex(levels, log, random));
}
BENCHMARK(BM_RandomDrawFullLog);

void BM_FirstMenuBuildStatuses(benchmark::State& state) {
    const int n = 129;
    for (auto _ : state) {
        auto r = MenuRules::refreshMenu(MenuRules::visitRange(true, 0, n), n, [](int i) {
            return i < 60 ? Tavoro::LevelStatus::Solved : Tavoro::LevelStatus::NotOpen;
        });
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_FirstMenuBuildStatuses);

} // namespace
