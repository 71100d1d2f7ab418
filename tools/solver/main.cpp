// tavoro_solve: the game's line solver on the command line.
//   tavoro_solve [--suggest] PICTURE...      pictures of '#' and '.' rows
//   tavoro_solve --catalogue FILE            every level of a generated catalogue
// Prints each verdict with its rating; exits 1 when any puzzle is not uniquely
// line-solvable, 2 on unreadable input.
#include "solver/CatalogueText.h"
#include "solver/Solver.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

bool report(const std::string& name, const solver::Bitmap& picture, bool suggest) {
    auto result = solver::solvePicture(picture);
    std::cout << name << ": " << solver::verdictName(result.verdict) << ", rating " << result.rating << ", "
              << result.sweeps << " sweeps, " << result.lineSolves << " line deductions\n";
    if (result.verdict == solver::Verdict::Unique) return true;
    if (!result.undecided.empty())
        std::cout << "  undecided: " << solver::cellList(result.undecided, 200) << "\n";
    if (suggest) {
        auto flips = solver::suggestFlips(picture);
        std::cout << "  flips that fix it: " << (flips.empty() ? "none" : solver::cellList(flips, 200))
                  << "\n";
    }
    return false;
}

int usage() {
    std::cerr << "usage: tavoro_solve [--suggest] PICTURE...\n"
                 "       tavoro_solve --catalogue FILE\n"
                 "A picture is rows of '#' (filled) and '.' (empty).\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    bool suggest = false;
    std::string catalogue;
    std::vector<std::string> pictures;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--suggest")
            suggest = true;
        else if (arg == "--catalogue" && i + 1 < argc)
            catalogue = argv[++i];
        else if (arg.starts_with("-"))
            return usage();
        else
            pictures.push_back(arg);
    }
    if (catalogue.empty() == pictures.empty()) return usage();

    bool allGood = true;
    if (!catalogue.empty()) {
        std::string text, error;
        std::vector<solver::CatalogueLevel> levels;
        if (!readFile(catalogue, text)) {
            std::cerr << catalogue << ": cannot read\n";
            return 2;
        }
        if (!solver::readCatalogueText(text, levels, &error)) {
            std::cerr << catalogue << ": " << error << "\n";
            return 2;
        }
        for (auto& level : levels)
            allGood &= report("level " + std::to_string(level.number) + " (" + level.titleEn + ")",
                              level.answer, suggest);
        return allGood ? 0 : 1;
    }
    for (auto& path : pictures) {
        std::string text, error;
        solver::Bitmap picture;
        if (!readFile(path, text) || !solver::parseBitmap(text, picture, &error)) {
            std::cerr << path << ": " << (error.empty() ? "cannot read" : error) << "\n";
            return 2;
        }
        allGood &= report(path, picture, suggest);
    }
    return allGood ? 0 : 1;
}
