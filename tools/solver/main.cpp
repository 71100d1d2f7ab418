// tavoro_solve: the game's line solver on the command line.
//   tavoro_solve [--suggest] PICTURE...      pictures of '#' and '.' rows
//   tavoro_solve --catalogue FILE            every level of a generated catalogue
//   tavoro_solve --catalogue FILE --print-ids   the levels as puzzle ids (below)
//   tavoro_solve --time-ids FILE [--repeat N]   times the solver over puzzle ids
// A puzzle id is "WxH:" and the clues, columns left to right then rows top down, runs
// joined by ".", lines by "/", an empty line as nothing (the form Pattern of Simon Tatham's
// puzzle collection reads, so both solvers can be timed on the same puzzles).
// Prints each verdict with its rating; exits 1 when any puzzle is not uniquely
// line-solvable, 2 on unreadable input.
#include "solver/CatalogueText.h"
#include "solver/Solver.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <algorithm>
#include <cstdlib>

namespace {

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// True only when line logic alone finished the picture; main folds this into the exit code. The
// search is on by default, so a picture that stalls is reported as needing guesses or ambiguous,
// never as stalled.
bool report(const std::string& name, const solver::Bitmap& picture, bool suggest) {
    auto result = solver::solvePicture(picture);
    std::cout << name << ": " << solver::verdictName(result.verdict) << ", rating " << result.rating << ", "
              << result.sweeps << " sweeps, " << result.lineSolves << " line deductions\n";
    if (result.verdict == solver::Verdict::Unique) return true;
    if (!result.undecided.empty())
        std::cout << "  undecided: " << solver::cellList(result.undecided, 200) << "\n";
    if (suggest) {
        // Solves the picture again once per cell, with that cell flipped: a 20 by 20 picture costs
        // 400 solves, which is why it is done only on request.
        auto flips = solver::suggestFlips(picture);
        std::cout << "  flips that fix it: " << (flips.empty() ? "none" : solver::cellList(flips, 200))
                  << "\n";
    }
    return false;
}

// Columns and rows form one sequence of fields, so an id holds width + height - 1 slashes. The
// rows "#." and "#." give "2x2:2//1/1": columns 2 and empty, then rows 1 and 1.
std::string idOf(const solver::Bitmap& picture) {
    solver::Clues c = solver::cluesOf(picture);
    std::string id = std::to_string(c.width) + "x" + std::to_string(c.height) + ":";
    // The separator depends on this flag and not on what was written last, because an empty first
    // line adds no text but still counts as a field.
    bool first = true;
    for (auto* lines : {&c.columns, &c.rows})
        for (auto& clue : *lines) {
            if (!first) id += '/';
            first = false;
            // an empty line is written as nothing between the slashes
            for (size_t i = 0; i < clue.size(); ++i) id += (i ? "." : "") + std::to_string(clue[i]);
        }
    return id;
}

// Reads back what idOf writes. `out` is touched only once the whole id has been accepted.
bool parseId(const std::string& id, solver::Clues& out) {
    int w = 0, h = 0;
    auto colon = id.find(':');
    if (colon == std::string::npos || std::sscanf(id.c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) return false;
    std::vector<solver::Clue> lines;
    const std::string rest = id.substr(colon + 1);
    for (size_t from = 0;;) { // every field, the empty ones included
        // After the last slash find gives npos, which min turns into the end of the text; that
        // both takes the last field and ends the loop. An id with nothing after the colon still
        // yields one empty line.
        size_t to = std::min(rest.find('/', from), rest.size());
        std::string line = rest.substr(from, to - from);
        solver::Clue clue;
        std::stringstream runs(line);
        // An empty field gives no runs at all, and a run that reads as 0 is dropped, so "0" also
        // means an empty line. Later code can count on runs of at least 1.
        for (std::string run; std::getline(runs, run, '.');)
            if (int v = std::atoi(run.c_str()); v > 0) clue.push_back(v);
        lines.push_back(clue);
        if (to >= rest.size()) break;
        from = to + 1;
    }
    // The split below takes the first w fields as columns and needs exactly h more for the rows.
    if (int(lines.size()) != w + h) return false;
    out.width = w, out.height = h;
    out.columns.assign(lines.begin(), lines.begin() + w);
    out.rows.assign(lines.begin() + w, lines.end());
    return true;
}

// Returns 2 when the file or one of its ids cannot be read, otherwise 0 whatever the verdicts are.
// All ids are parsed before the clock starts, so only solving is timed.
int timeIds(const std::string& path, int repeat) {
    std::ifstream in(path);
    if (!in) {
        std::cerr << path << ": cannot read\n";
        return 2;
    }
    std::vector<solver::Clues> puzzles;
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        solver::Clues c;
        if (!parseId(line, c)) {
            std::cerr << path << ": not a puzzle id: " << line << "\n";
            return 2;
        }
        puzzles.push_back(std::move(c));
    }
    int unique = 0;
    long long lineSolves = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (int r = 0; r < repeat; ++r)
        for (auto& p : puzzles) {
            auto result = solver::solve(p);
            // Counted in the first round only, since further rounds solve the same puzzles with
            // the same outcome and would inflate the totals.
            if (r == 0) unique += result.verdict == solver::Verdict::Unique, lineSolves += result.lineSolves;
        }
    // Total time over all rounds: 10000 us for 100 rounds of 50 puzzles prints as 2 us per puzzle.
    // An empty file prints zeros instead of dividing by zero.
    double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%zu puzzles, %d uniquely line-solvable, %.2f line deductions each, %.3f us per puzzle\n", puzzles.size(),
                unique, puzzles.empty() ? 0 : double(lineSolves) / double(puzzles.size()),
                puzzles.empty() ? 0 : us / double(repeat) / double(puzzles.size()));
    return 0;
}

// Returns the exit code for bad input, so main can return the call directly.
int usage() {
    std::cerr << "usage: tavoro_solve [--suggest] PICTURE...\n"
                 "       tavoro_solve --catalogue FILE [--print-ids]\n"
                 "       tavoro_solve --time-ids FILE [--repeat N]\n"
                 "A picture is rows of '#' (filled) and '.' (empty).\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    bool suggest = false, printIds = false;
    int repeat = 100;
    std::string catalogue, timeIdsFile;
    std::vector<std::string> pictures;
    // An option that takes a value matches only when another argument follows. As the last
    // argument it falls through to the "-" test and prints the usage, so that test has to stay
    // behind the known options.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--suggest")
            suggest = true;
        else if (arg == "--catalogue" && i + 1 < argc)
            catalogue = argv[++i];
        else if (arg == "--print-ids")
            printIds = true;
        else if (arg == "--time-ids" && i + 1 < argc)
            timeIdsFile = argv[++i];
        else if (arg == "--repeat" && i + 1 < argc)
            repeat = std::max(1, std::atoi(argv[++i]));
        else if (arg.starts_with("-"))
            return usage();
        else
            pictures.push_back(arg);
    }
    // Timing takes precedence: any catalogue or pictures also given are ignored.
    if (!timeIdsFile.empty()) return timeIds(timeIdsFile, repeat);
    // Equal means both were given or neither was; exactly one source is accepted.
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
        // Only converts the levels; nothing is solved, so the exit code says nothing about them.
        if (printIds) {
            for (auto& level : levels) std::cout << idOf(level.answer) << "\n";
            return 0;
        }
        // &= does not short-circuit, so report still runs for the levels after a failed one.
        for (auto& level : levels)
            allGood &= report("level " + std::to_string(level.number) + " (" + level.titleEn + ")",
                              level.answer, suggest);
        return allGood ? 0 : 1;
    }
    for (auto& path : pictures) {
        std::string text, error;
        solver::Bitmap picture;
        // parseBitmap sets a message whenever it fails, so an empty one means the file could not
        // be read. Either way the run stops here, with the earlier pictures already reported.
        if (!readFile(path, text) || !solver::parseBitmap(text, picture, &error)) {
            std::cerr << path << ": " << (error.empty() ? "cannot read" : error) << "\n";
            return 2;
        }
        allGood &= report(path, picture, suggest);
    }
    return allGood ? 0 : 1;
}
