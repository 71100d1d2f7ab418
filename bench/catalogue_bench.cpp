// The solver over the whole generated catalogue: what the generator and the catalogue
// tests pay to prove every level.
#include "levelgen/Catalogue.h"
#include "solver/CatalogueText.h"
#include "solver/Solver.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

namespace {

std::vector<solver::Clues> catalogueClues() {
    std::ifstream in(std::string(TAVORO_ASSETS_DIR) + "/levels", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    std::vector<solver::CatalogueLevel> levels;
    solver::readCatalogueText(s.str(), levels);
    std::vector<solver::Clues> clues;
    for (auto& level : levels)
        clues.push_back(solver::cluesOf(level.answer));
    return clues;
}

void BM_SolveWholeCatalogue(benchmark::State& state) {
    auto clues = catalogueClues();
    if (clues.empty()) {
        state.SkipWithError("no generated catalogue in the assets folder");
        return;
    }
    for (auto _ : state) {
        int unique = 0;
        for (auto& c : clues)
            unique += solver::solve(c).verdict == solver::Verdict::Unique ? 1 : 0;
        benchmark::DoNotOptimize(unique);
    }
    state.counters["levels"] = double(clues.size());
}
BENCHMARK(BM_SolveWholeCatalogue)->Unit(benchmark::kMillisecond);

// The worst case the generator meets: a picture line logic cannot finish, so the
// search has to find two solutions.
void BM_SolveAmbiguous10x10(benchmark::State& state) {
    solver::Bitmap b(10, 10);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
            b.set(r, c, (r + c) % 2 == 0);
    auto clues = solver::cluesOf(b);
    for (auto _ : state)
        benchmark::DoNotOptimize(solver::solve(clues).verdict);
}
BENCHMARK(BM_SolveAmbiguous10x10)->Unit(benchmark::kMicrosecond);

// The generator over the whole of art/: reading, proving, rating, every picture check
// and the order, as the build runs it on every art change.
void BM_GenerateWholeCatalogue(benchmark::State& state) {
    for (auto _ : state) {
        levelgen::Catalogue catalogue;
        std::vector<std::string> errors;
        bool ok = levelgen::buildCatalogue(std::string(TAVORO_SOURCE_DIR) + "/art", catalogue, errors);
        if (!ok) {
            state.SkipWithError("the art folder does not build");
            return;
        }
        benchmark::DoNotOptimize(catalogue.levels.size());
    }
}
BENCHMARK(BM_GenerateWholeCatalogue)->Unit(benchmark::kMillisecond);

} // namespace
