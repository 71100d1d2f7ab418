// tavoro_levelgen: builds the level catalogue from art/.
//   tavoro_levelgen --art DIR --out DIR    check every level and write the assets
//   tavoro_levelgen --art DIR --list       check, and print the catalogue order with ratings
//   tavoro_levelgen --check FILE...        check art files, suggesting single-cell fixes
// Exits 1 when a level is ambiguous, needs guessing or is malformed, naming each one.
#include "levelgen/Catalogue.h"

#include <iostream>

namespace {

int usage() {
    std::cerr << "usage: tavoro_levelgen --art DIR (--out DIR | --list)\n"
                 "       tavoro_levelgen --check FILE...\n";
    return 2;
}

int check(const std::vector<std::string>& files) {
    bool allGood = true;
    for (auto& file : files) {
        levelgen::ArtFile art;
        std::string error;
        if (!levelgen::loadArt(file, true, art, error)) {
            std::cout << error << "\n";
            allGood = false;
            continue;
        }
        solver::SolveResult solved;
        error = levelgen::checkLevel(art, solved);
        if (error.empty()) {
            std::cout << file << ": unique, rating " << solved.rating << " (" << solved.sweeps
                      << " sweeps)\n";
            continue;
        }
        allGood = false;
        std::cout << error << "\n";
        auto flips = solver::suggestFlips(art.answer());
        std::cout << "  single flips that fix it: " << (flips.empty() ? "none" : solver::cellList(flips, 100))
                  << "\n";
    }
    return allGood ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::string artDir, outDir;
    bool list = false;
    std::vector<std::string> checks;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--art" && i + 1 < argc)
            artDir = argv[++i];
        else if (arg == "--out" && i + 1 < argc)
            outDir = argv[++i];
        else if (arg == "--list")
            list = true;
        else if (arg == "--check") {
            while (i + 1 < argc)
                checks.push_back(argv[++i]);
        } else
            return usage();
    }
    if (!checks.empty()) return check(checks);
    if (artDir.empty() || (outDir.empty() && !list)) return usage();

    levelgen::Catalogue catalogue;
    std::vector<std::string> errors;
    if (!levelgen::buildCatalogue(artDir, catalogue, errors)) {
        for (auto& e : errors)
            std::cerr << "error: " << e << "\n";
        std::cerr << "tavoro_levelgen: " << errors.size() << " problem(s); no assets written\n";
        return 1;
    }
    if (list) {
        for (auto* levels : {&catalogue.levels, &catalogue.bonus})
            for (auto& level : *levels)
                std::cout << level.number << " " << level.art.stem << " " << level.art.side << "x"
                          << level.art.side << " rating " << level.solved.rating << " theme "
                          << level.art.theme << "\n";
        std::cout << catalogue.rules.size() << " daily bonus rules\n";
    }
    if (!outDir.empty()) {
        std::string error;
        if (!levelgen::writeCatalogue(catalogue, outDir, error)) {
            std::cerr << "tavoro_levelgen: " << error << "\n";
            return 1;
        }
    }
    return 0;
}
