#include "levelgen/Difficulty.h"

#include "solver/LineSolver.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace levelgen {

using solver::Cell;

const char* tierName(Tier tier) {
    switch (tier) {
    case Tier::Overlap: return "overlap";
    case Tier::Edge: return "edge";
    case Tier::Chains: return "chains";
    }
    return "?";
}

namespace {

// The leftmost start of every run. With `coverFilled` the placement must also cover
// every filled cell (the leftmost arrangement that fits the line); without it only the
// crossed cells bound the runs. False when no placement fits.
bool leftmost(std::span<const Cell> line, std::span<const int> clue, bool coverFilled, std::vector<int>& starts) {
    const int n = int(line.size()), k = int(clue.size());
    starts.assign(k, 0);
    auto runFits = [&](int s, int len) {
        if (s < 0 || s + len > n) return false;
        for (int i = s; i < s + len; ++i)
            if (line[i] == Cell::Empty) return false;
        return true;
    };
    if (!coverFilled) {
        int pos = 0;
        for (int r = 0; r < k; ++r) {
            int s = pos;
            while (s + clue[r] <= n && !runFits(s, clue[r]))
                ++s;
            if (s + clue[r] > n) return false;
            starts[r] = s;
            pos = s + clue[r] + 1;
        }
        return true;
    }
    // can[r][p]: runs r.. fit into cells [p, n) covering every filled cell there.
    std::vector<std::vector<std::uint8_t>> can(k + 1, std::vector<std::uint8_t>(n + 2, 0));
    can[k][n] = can[k][n + 1] = 1;
    for (int p = n - 1; p >= 0; --p)
        can[k][p] = can[k][p + 1] && line[p] != Cell::Filled;
    for (int r = k - 1; r >= 0; --r) {
        can[r][n + 1] = 0;
        can[r][n] = 0;
        for (int p = n - 1; p >= 0; --p) {
            bool skip = line[p] != Cell::Filled && can[r][p + 1];
            int end = p + clue[r];
            bool place = runFits(p, clue[r]) && (end == n || line[end] != Cell::Filled) &&
                         can[r + 1][std::min(end + 1, n)];
            can[r][p] = skip || place;
        }
    }
    if (!can[0][0]) return false;
    int pos = 0;
    for (int r = 0; r < k; ++r) {
        int s = pos;
        for (;; ++s) {
            int end = s + clue[r];
            if (end > n) return false;
            if (runFits(s, clue[r]) && (end == n || line[end] != Cell::Filled) && can[r + 1][std::min(end + 1, n)])
                break;
            if (line[s] == Cell::Filled) return false;
        }
        starts[r] = s;
        pos = s + clue[r] + 1;
    }
    return true;
}

// Runs pushed to both ends; the cells all placements share are decided.
bool pushBothWays(std::span<const Cell> line, std::span<const int> clue, bool coverFilled, std::span<Cell> out) {
    const int n = int(line.size()), k = int(clue.size());
    std::copy(line.begin(), line.end(), out.begin());
    std::vector<int> left, right;
    if (!leftmost(line, clue, coverFilled, left)) return false;
    std::vector<Cell> reversed(line.rbegin(), line.rend());
    std::vector<int> reversedClue(clue.rbegin(), clue.rend());
    if (!leftmost(reversed, reversedClue, coverFilled, right)) return false;
    std::vector<std::uint8_t> reachable(n, 0);
    for (int r = 0; r < k; ++r) {
        int len = clue[r];
        int l = left[r];
        int rs = n - right[k - 1 - r] - len; // the rightmost start
        if (rs < l) return false;
        for (int i = rs; i < l + len; ++i)
            out[i] = Cell::Filled;
        for (int i = l; i < rs + len; ++i)
            reachable[i] = 1;
    }
    for (int i = 0; i < n; ++i)
        if (!reachable[i]) {
            if (out[i] == Cell::Filled) return false;
            out[i] = Cell::Empty;
        }
    return true;
}

} // namespace

bool deduceLine(Technique technique, std::span<const Cell> line, std::span<const int> clue, std::span<Cell> out) {
    if (technique == Technique::Full) return solver::solveLine(line, clue, out);
    // A line whose filled cells already spell the clue is done.
    std::vector<std::uint8_t> filled(line.size());
    for (std::size_t i = 0; i < line.size(); ++i)
        filled[i] = line[i] == Cell::Filled;
    if (solver::runsOf(filled) == std::vector<int>(clue.begin(), clue.end())) {
        for (std::size_t i = 0; i < line.size(); ++i)
            out[i] = line[i] == Cell::Filled ? Cell::Filled : Cell::Empty;
        return true;
    }
    return pushBothWays(line, clue, technique == Technique::Edge, out);
}

Difficulty rateDifficulty(const solver::Clues& clues) {
    const int w = clues.width, h = clues.height;
    std::vector<Cell> grid(std::size_t(w) * h, Cell::Unknown);
    Difficulty d;
    auto open = [&] { return int(std::count(grid.begin(), grid.end(), Cell::Unknown)); };
    // One round: every row and every column against the same board.
    auto round = [&](Technique t, std::vector<Cell>& next) {
        next = grid;
        bool changed = false;
        std::vector<Cell> line, out;
        auto merge = [&](std::size_t index, Cell v) {
            if (grid[index] == Cell::Unknown && v != Cell::Unknown) {
                next[index] = v;
                changed = true;
            }
        };
        for (int r = 0; r < h; ++r) {
            line.assign(grid.begin() + std::ptrdiff_t(r) * w, grid.begin() + std::ptrdiff_t(r + 1) * w);
            out.assign(w, Cell::Unknown);
            if (!deduceLine(t, line, clues.rows[r], out)) return false;
            for (int c = 0; c < w; ++c)
                merge(std::size_t(r) * w + c, out[c]);
        }
        for (int c = 0; c < w; ++c) {
            line.clear();
            for (int r = 0; r < h; ++r)
                line.push_back(grid[std::size_t(r) * w + c]);
            out.assign(h, Cell::Unknown);
            if (!deduceLine(t, line, clues.columns[c], out)) return false;
            for (int r = 0; r < h; ++r)
                merge(std::size_t(r) * w + c, out[r]);
        }
        return changed;
    };
    std::vector<Cell> next;
    while (open() > 0) {
        bool progressed = false;
        for (auto t : {Technique::Overlap, Technique::Edge, Technique::Full}) {
            if (!round(t, next)) continue;
            grid = next;
            ++d.rounds;
            if (t == Technique::Edge) ++d.edgeRounds;
            if (t == Technique::Full) ++d.fullRounds;
            progressed = true;
            break;
        }
        if (d.rounds == 1) d.openAfterFirst = open();
        if (!progressed) break;
    }
    d.solved = open() == 0;
    if (d.fullRounds > 0 || d.edgeRounds >= kChainEdgeRounds)
        d.tier = Tier::Chains;
    else if (d.edgeRounds > 0)
        d.tier = Tier::Edge;
    // The work of the solve, each edge round counted half again and each round of every
    // arrangement three times, plus the share of the board the first round leaves open;
    // scored on a log scale, since the fifth round of a long chain adds less to the
    // struggle than the second.
    const double work = d.rounds + 1.5 * d.edgeRounds + 3.0 * d.fullRounds +
                        double(d.openAfterFirst) / std::max(1, w * h);
    d.score = int(std::lround(100 * std::log2(1 + work)));
    return d;
}

Difficulty rateDifficulty(const solver::Bitmap& answer) { return rateDifficulty(solver::cluesOf(answer)); }

} // namespace levelgen
