#include "solver/LineSolver.h"

#include <algorithm>
#include <array>
#include <vector>

namespace solver {

namespace {
// Working space of one line deduction. Lines of the game fit the fixed arrays (a line
// of at most 64 cells holds at most 32 runs); a longer one uses the heap.
constexpr int kCells = 64, kRuns = 32;
struct Scratch {
    std::array<int, kCells + 2> emptyBefore;
    std::array<std::uint8_t, (kCells + 2) * (kRuns + 1)> fwd, bwd;
    std::array<std::uint8_t, kCells> mayEmpty;
    std::array<int, kCells + 1> fillCover;
};
} // namespace

// Dynamic programme over (cells consumed, runs placed). Every run is read as "run, then
// one empty cell"; an extra empty cell past the end of the line lets the last run end
// there. fwd[i][j]: cells [0, i) can hold exactly the first j runs. bwd[i][j]: cells
// [i, n] (the extra cell included) can hold runs j.. to the end. Cell i can be empty
// when a fitting prefix ending in it meets a fitting suffix after it, and filled when
// some run can be placed over it between a fitting prefix and a fitting suffix.
bool solveLine(std::span<const Cell> line, std::span<const int> clue, std::span<Cell> out) {
    const int n = int(line.size());
    const int k = int(clue.size());
    const int m = n + 1; // with the extra empty cell
    const int w = k + 1;
    // No allocation for the game's lines: the solver runs thousands of them a puzzle.
    Scratch local;
    std::vector<int> bigEmptyBefore, bigFillCover;
    std::vector<std::uint8_t> bigFwd, bigBwd, bigMayEmpty;
    const bool small = n <= kCells && k <= kRuns;
    if (!small) {
        bigEmptyBefore.resize(std::size_t(m) + 1), bigFillCover.resize(std::size_t(n) + 1);
        bigFwd.resize(std::size_t(m + 1) * w), bigBwd.resize(std::size_t(m + 1) * w), bigMayEmpty.resize(std::size_t(n));
    }
    int* emptyBefore = small ? local.emptyBefore.data() : bigEmptyBefore.data();
    std::uint8_t* fwd = small ? local.fwd.data() : bigFwd.data();
    std::uint8_t* bwd = small ? local.bwd.data() : bigBwd.data();
    std::uint8_t* mayEmpty = small ? local.mayEmpty.data() : bigMayEmpty.data();
    int* fillCover = small ? local.fillCover.data() : bigFillCover.data();
    std::fill(fwd, fwd + std::size_t(m + 1) * w, 0);
    std::fill(bwd, bwd + std::size_t(m + 1) * w, 0);
    std::fill(mayEmpty, mayEmpty + n, 0);
    std::fill(fillCover, fillCover + n + 1, 0);
    auto canEmpty = [&](int i) { return i >= n || line[i] != Cell::Filled; };
    // emptyBefore[i]: number of known-empty cells in [0, i), for "can this span be filled".
    emptyBefore[0] = 0;
    for (int i = 0; i < m; ++i)
        emptyBefore[i + 1] = emptyBefore[i] + ((i < n && line[i] == Cell::Empty) || i >= n ? 1 : 0);
    auto canFill = [&](int from, int len) {
        return from + len <= n && emptyBefore[from + len] == emptyBefore[from];
    };

    auto F = [&](int i, int j) -> std::uint8_t& { return fwd[std::size_t(i) * w + j]; };
    auto B = [&](int i, int j) -> std::uint8_t& { return bwd[std::size_t(i) * w + j]; };

    F(0, 0) = 1;
    for (int i = 1; i <= m; ++i) {
        for (int j = 0; j <= k; ++j) {
            bool ok = F(i - 1, j) && canEmpty(i - 1);
            if (!ok && j > 0) {
                int len = clue[j - 1];
                int start = i - 1 - len;
                ok = start >= 0 && F(start, j - 1) && canFill(start, len) && canEmpty(i - 1);
            }
            F(i, j) = ok ? 1 : 0;
        }
    }
    if (!F(m, k)) return false;

    B(m, k) = 1;
    for (int i = m - 1; i >= 0; --i) {
        for (int j = 0; j <= k; ++j) {
            bool ok = B(i + 1, j) && canEmpty(i);
            if (!ok && j < k) {
                int len = clue[j];
                int end = i + len; // the empty cell after the run
                ok = end < m && canFill(i, len) && canEmpty(end) && B(end + 1, j + 1);
            }
            B(i, j) = ok ? 1 : 0;
        }
    }

    // fillCover: a difference array of the cells some fitting run covers
    for (int i = 0; i < n; ++i) {
        // The prefix [0, i + 1) ends in cell i, empty either on its own or as the gap
        // after a run; both transitions into fwd already required that it may be empty.
        for (int j = 0; j <= k && !mayEmpty[i]; ++j)
            if (F(i + 1, j) && B(i + 1, j)) mayEmpty[i] = 1;
    }
    for (int j = 0; j < k; ++j) {
        int len = clue[j];
        for (int s = 0; s + len <= n; ++s) {
            if (F(s, j) && canFill(s, len) && canEmpty(s + len) && B(s + len + 1, j + 1)) {
                ++fillCover[s];
                --fillCover[s + len];
            }
        }
    }
    int cover = 0;
    for (int i = 0; i < n; ++i) {
        cover += fillCover[i];
        bool mayFill = cover > 0;
        if (mayFill && mayEmpty[i])
            out[i] = Cell::Unknown;
        else if (mayFill)
            out[i] = Cell::Filled;
        else if (mayEmpty[i])
            out[i] = Cell::Empty;
        else
            return false; // cannot happen once F(m, k) holds, kept for safety
    }
    return true;
}

} // namespace solver
