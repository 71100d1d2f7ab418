#include "solver/LineSolver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

namespace solver {

namespace {

using Bits = std::uint64_t;

// Every cell reachable from a seed by stepping up (towards higher cells) through cells
// of `through` only; the seeds themselves included. Steps double, so a line of 63
// cells takes six.
inline Bits spreadUp(Bits seeds, Bits through, int n) {
    Bits pass = through;
    for (int d = 1; d <= n; d *= 2) {
        seeds |= pass & (seeds << d);
        pass &= pass << d;
    }
    return seeds;
}

// The same, stepping down.
inline Bits spreadDown(Bits seeds, Bits through, int n) {
    Bits pass = through;
    for (int d = 1; d <= n; d *= 2) {
        seeds |= pass & (seeds >> d);
        pass &= pass >> d;
    }
    return seeds;
}

// Bit s of the result: all `len` cells from s on are in `cells` (len >= 1).
inline Bits runsAllIn(Bits cells, int len) {
    Bits w = cells;
    int have = 1;
    while (have * 2 <= len) {
        w &= w >> have;
        have *= 2;
    }
    return have < len ? w & (w >> (len - have)) : w;
}

// Every start in `starts` grown into a run of `len` cells.
inline Bits grow(Bits starts, int len) {
    int have = 1;
    while (have * 2 <= len) {
        starts |= starts << have;
        have *= 2;
    }
    return have < len ? starts | (starts << (len - have)) : starts;
}

} // namespace

// The runs as sets of starts. Bit n stands for the cell past the end, which is always
// empty, so the last run may end there. A run j may start at s when its cells can be
// filled and the cell after it can be empty (fits[j]); ahead[j] holds the starts the
// runs before it can lead to (their cells, and gaps that can be empty, from the line's
// start), behind[j] the starts from which the runs after it reach the end. A start in
// both is one some arrangement uses: its cells may be filled. A cell may be empty when
// it lies before the first run, between two runs at such starts with only cells that
// can be empty between them, or after the last.
bool solveLineMasks(LineMasks line, int n, std::span<const int> clue, LineMasks& out) {
    const int k = int(clue.size());
    const Bits cells = (Bits(1) << n) - 1, withEnd = cells | Bits(1) << n;
    const Bits F = line.filled & cells, E = line.empty & cells;
    if (F & E) return false;
    const Bits mayBeEmpty = ~F & withEnd; // the cell past the end included
    const Bits mayBeFilled = ~E & cells;
    if (k == 0) {
        if (F) return false;
        out = {0, cells};
        return true;
    }
    constexpr int kMostRuns = (kMaskCells + 1) / 2;
    if (k > kMostRuns) return false;
    Bits fits[kMostRuns], ahead[kMostRuns], behind[kMostRuns], used[kMostRuns];
    // Starts with nothing filled before them: up to the first filled cell.
    const Bits clearBefore = F ? (Bits(1) << (std::countr_zero(F) + 1)) - 1 : withEnd;
    for (int j = 0; j < k; ++j) {
        const int len = clue[j];
        if (len > n) return false;
        const Bits startsThatFit = (Bits(1) << (n - len + 1)) - 1;
        fits[j] = runsAllIn(mayBeFilled, len) & (mayBeEmpty >> len) & startsThatFit;
        if (j == 0) {
            ahead[0] = fits[0] & clearBefore;
        } else {
            const Bits ends = ahead[j - 1] << clue[j - 1]; // the empty cell after each
            ahead[j] = (spreadUp(ends, mayBeEmpty, n) << 1) & fits[j];
        }
        if (!ahead[j]) return false;
    }
    // Runs that end with only empty-able cells after them: from past the last filled one.
    const Bits clearAfter = F ? withEnd & ~((Bits(1) << (64 - std::countl_zero(F))) - 1) : withEnd;
    behind[k - 1] = fits[k - 1] & (clearAfter >> clue[k - 1]);
    for (int j = k - 2; j >= 0; --j) {
        const Bits gapEnds = (behind[j + 1] >> 1) & mayBeEmpty; // the cell before each
        behind[j] = (spreadDown(gapEnds, mayBeEmpty, n) >> clue[j]) & fits[j];
    }
    Bits filled = 0, empty = 0;
    for (int j = 0; j < k; ++j) {
        used[j] = ahead[j] & behind[j];
        if (!used[j]) return false;
        filled |= grow(used[j], clue[j]);
    }
    empty |= spreadDown((used[0] >> 1) & mayBeEmpty, mayBeEmpty, n);
    for (int j = 0; j + 1 < k; ++j)
        empty |= spreadUp(used[j] << clue[j], mayBeEmpty, n) &
                 spreadDown((used[j + 1] >> 1) & mayBeEmpty, mayBeEmpty, n);
    empty |= spreadUp(used[k - 1] << clue[k - 1], mayBeEmpty, n);
    filled &= cells, empty &= cells;
    if ((filled | empty) != cells) return false;
    out = {filled & ~empty, empty & ~filled};
    return true;
}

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

// The table form, for lines too long for the masks (and runs of no cells): a dynamic
// programme over (cells consumed, runs placed). Every run is read as "run, then
// one empty cell"; an extra empty cell past the end of the line lets the last run end
// there. fwd[i][j]: cells [0, i) can hold exactly the first j runs. bwd[i][j]: cells
// [i, n] (the extra cell included) can hold runs j.. to the end. Cell i can be empty
// when a fitting prefix ending in it meets a fitting suffix after it, and filled when
// some run can be placed over it between a fitting prefix and a fitting suffix.
bool solveLineByTable(std::span<const Cell> line, std::span<const int> clue, std::span<Cell> out) {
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
        bigFwd.resize(std::size_t(m + 1) * w), bigBwd.resize(std::size_t(m + 1) * w),
            bigMayEmpty.resize(std::size_t(n));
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

bool solveLine(std::span<const Cell> line, std::span<const int> clue, std::span<Cell> out) {
    const int n = int(line.size());
    bool positive = true;
    for (int len : clue)
        positive &= len > 0;
    if (n > kMaskCells || !positive) return solveLineByTable(line, clue, out);
    LineMasks in, decided;
    for (int i = 0; i < n; ++i) {
        if (line[i] == Cell::Filled) in.filled |= Bits(1) << i;
        if (line[i] == Cell::Empty) in.empty |= Bits(1) << i;
    }
    if (!solveLineMasks(in, n, clue, decided)) return false;
    for (int i = 0; i < n; ++i)
        out[i] = decided.filled >> i & 1  ? Cell::Filled
                 : decided.empty >> i & 1 ? Cell::Empty
                                          : Cell::Unknown;
    return true;
}

} // namespace solver
