// tavoro_levelgen: builds the level catalogue from art/.
//   tavoro_levelgen --art DIR --out DIR    check every level and write the assets
//   tavoro_levelgen --art DIR --list       check, and print the catalogue order with difficulty
//   tavoro_levelgen --art DIR --curve PNG  also draw the difficulty curve (docs/curve.png)
//   tavoro_levelgen --art DIR --sheet PNG  also draw every reveal beside its filled cells
//   tavoro_levelgen --check FILE...        check art files, suggesting single-cell fixes
//   tavoro_levelgen --edge-flips --check FILE...  also list the single flips that would
//                                          make a picture need edge logic
// Exits 1 when a level is ambiguous, needs guessing or is malformed, naming each one.
#include "levelgen/Catalogue.h"
#include "levelgen/Checks.h"
#include "platform/resources/Png.h"

#include <algorithm>
#include <iostream>

namespace {

int usage() {
    std::cerr << "usage: tavoro_levelgen --art DIR [--out DIR] [--list] [--curve PNG] [--sheet PNG]\n"
                 "       tavoro_levelgen --check FILE...\n";
    return 2;
}

// Single cells whose flip keeps the picture solvable by line logic and makes it need
// the edge technique: a way to give an easy picture a step of edge logic.
void edgeFlips(const levelgen::ArtFile& art) {
    auto answer = art.answer();
    for (int r = 0; r < art.side; ++r)
        for (int c = 0; c < art.side; ++c) {
            auto flipped = answer;
            flipped.set(r, c, !answer.at(r, c));
            auto d = levelgen::rateDifficulty(flipped);
            if (!d.solved || d.tier == levelgen::Tier::Overlap) continue;
            if (solver::solvePicture(flipped).verdict != solver::Verdict::Unique) continue;
            std::cout << "  r" << r + 1 << "c" << c + 1 << (answer.at(r, c) ? " off" : " on") << ": "
                      << levelgen::tierName(d.tier) << ", score " << d.score << ", rounds " << d.rounds << "\n";
        }
}

int check(const std::vector<std::string>& files, bool flips) {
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
            auto d = levelgen::rateDifficulty(art.answer());
            std::cout << file << ": unique, tier " << levelgen::tierName(d.tier) << ", score " << d.score
                      << " (" << d.rounds << " rounds, " << d.edgeRounds << " with edge logic)\n";
            if (flips) edgeFlips(art);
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
    std::string artDir, outDir, curve, sheet;
    bool list = false, flips = false;
    std::vector<std::string> checks;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--art" && i + 1 < argc)
            artDir = argv[++i];
        else if (arg == "--out" && i + 1 < argc)
            outDir = argv[++i];
        else if (arg == "--curve" && i + 1 < argc)
            curve = argv[++i];
        else if (arg == "--sheet" && i + 1 < argc)
            sheet = argv[++i];
        else if (arg == "--list")
            list = true;
        else if (arg == "--edge-flips")
            flips = true;
        else if (arg == "--check") {
            while (i + 1 < argc)
                checks.push_back(argv[++i]);
        } else
            return usage();
    }
    if (!checks.empty()) return check(checks, flips);
    if (artDir.empty() || (outDir.empty() && !list && curve.empty() && sheet.empty())) return usage();

    levelgen::Catalogue catalogue;
    std::vector<std::string> errors;
    bool built = levelgen::buildCatalogue(artDir, catalogue, errors);
    if (list) {
        // Listed even when something is refused, so that a refusal can be judged in context.
        for (auto* levels : {&catalogue.levels, &catalogue.bonus})
            for (auto& level : *levels) {
                auto& d = level.difficulty;
                auto contrast = levelgen::outlineContrast(level.art);
                std::cout << level.number << " " << level.art.stem << " " << level.art.side << "x"
                          << level.art.side << " score " << d.score << " tier " << levelgen::tierName(d.tier)
                          << " rounds " << d.rounds << " edge " << d.edgeRounds << " full " << d.fullRounds
                          << " filled " << levelgen::filledPercent(level.art.answer()) << "% weak "
                          << (contrast.edges ? contrast.weak * 100 / contrast.edges : 0) << "% colour "
                          << levelgen::colourName(levelgen::mainColour(level.art).rgb) << " theme "
                          << level.art.theme << " " << level.art.titleJp << " / " << level.art.titleEn << "\n";
            }
        std::cout << catalogue.rules.size() << " daily bonus rules\n";
        for (auto& rule : catalogue.rules) {
            std::cout << "  " << rule.titleEn << ":";
            for (int n : rule.numbers)
                std::cout << " " << n;
            std::cout << "\n";
        }
    }
    auto draw = [&](const std::string& file, const platform::Picture& picture) {
        std::string error;
        if (!file.empty() && !platform::writePng(picture, file, &error)) {
            std::cerr << "tavoro_levelgen: " << error << "\n";
            return false;
        }
        return true;
    };
    auto everything = catalogue.levels;
    everything.insert(everything.end(), catalogue.bonus.begin(), catalogue.bonus.end());
    if (!draw(curve, levelgen::curvePicture(catalogue.levels))) return 1;
    // The sheet in pages of 48 levels: sheet.png, sheet_2.png, ...
    for (std::size_t from = 0; !sheet.empty() && from < everything.size(); from += 48) {
        std::vector<levelgen::Level> page(everything.begin() + std::ptrdiff_t(from),
                                          everything.begin() + std::ptrdiff_t(std::min(everything.size(), from + 48)));
        std::string file = sheet;
        if (from > 0) file.insert(file.size() - 4, "_" + std::to_string(from / 48 + 1));
        if (!draw(file, levelgen::contactSheet(page))) return 1;
    }
    if (!built) {
        for (auto& e : errors)
            std::cerr << "error: " << e << "\n";
        std::cerr << "tavoro_levelgen: " << errors.size() << " problem(s); no assets written\n";
        return 1;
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
