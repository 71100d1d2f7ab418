/*
 * Works out clues from an answer and judges the player's marks against them, with no state kept
 * between calls. A line check first gathers the runs of Yes marks, then confirms clues by position
 * from both ends and by value from run lengths. Confirmation only ever adds flags, so the order of
 * those steps does not change the result. Completion is decided separately, from the runs alone.
 */
#include "board/LineCheck.h"

#include <algorithm>
#include <map>

using CS = Tavoro::CellStatus;

// Only the value 1 counts as filled; anything else ends a run. {1, 1, 0, 1} gives {2, 1}, the last
// run being added after the loop because no empty cell closes it. A line with nothing filled gives
// an empty list, not a 0.
std::vector<int> deriveLineClues(std::span<const int> answerLine) {
    std::vector<int> clues;
    int run = 0;
    for (int v : answerLine) {
        if (v == 1) {
            ++run;
        } else if (run > 0) {
            clues.push_back(run);
            run = 0;
        }
    }
    if (run > 0) clues.push_back(run);
    return clues;
}

BoardClues deriveClues(const Grid<int>& answer) {
    BoardClues out;
    for (int r = 0; r < answer.rows(); ++r)
        out.rows.push_back(deriveLineClues(rowOf(answer, r)));
    for (int c = 0; c < answer.cols(); ++c)
        out.cols.push_back(deriveLineClues(columnOf(answer, c)));
    return out;
}

std::vector<InputData> findRuns(std::span<const CS> cells) {
    std::vector<InputData> runs;
    const int n = int(cells.size());
    int i = 0;
    while (i < n) {
        if (cells[size_t(i)] != CS::Yes) {
            ++i;
            continue;
        }
        const int from = i;
        while (i < n && cells[size_t(i)] == CS::Yes)
            ++i;
        const bool closedBefore = from == 0 || cells[size_t(from - 1)] == CS::Cross;
        // The edge test must come first: when the run reaches the end, i equals n and there is no
        // cell to read.
        const bool closedAfter = i == n || cells[size_t(i)] == CS::Cross;
        runs.push_back({from, i, closedBefore && closedAfter});
    }
    return runs;
}

namespace {

// One ordered pass from one end of the line: the first runs met are the first clues
// when no stretch of unmarked cells before them could hold the clue instead.
void orderedPass(std::span<const CS> cells, std::span<const int> v, LineKind kind, bool forward,
                 std::vector<bool>& flags) {
    const int L = int(cells.size()), K = int(v.size());
    // The backward pass starts at the last cell and last clue and steps by -1, so one loop serves
    // both directions. With no clues, k is out of range at once and nothing is flagged.
    const int d = forward ? 1 : -1;
    int k = forward ? 0 : K - 1;
    int i = forward ? 0 : L - 1;
    int run = 0, gap = 0, maxGap = 0;
    const bool column = kind == LineKind::Column;
    while (k >= 0 && k < K && i >= 0 && i < L) {
        const CS cell = cells[size_t(i)];
        // A column counts the cell before the test below, so a run touching the far edge can be
        // judged on the last cell. A row counts it afterwards and judges a run only at the next
        // cell that is not Yes.
        if (column && cell == CS::Yes) run += 1;
        const bool lastOfScan = i + d < 0 || i + d >= L;
        if (run >= 1 && (cell != CS::Yes || (column && lastOfScan))) {
            // The pass gives up at the first run that does not fit, since later runs can no longer
            // be matched by order. With first clue 2, one unmarked cell then two Yes and a Cross
            // confirms it; two unmarked cells before the run could hold the 2 themselves, so it
            // stays open.
            if (run != v[size_t(k)] || maxGap >= v[size_t(k)]) return;
            flags[size_t(k)] = true;
            run = 0;
            // An unmarked cell that closes the run is counted again below: from -1 it leaves a
            // column's gap at 0, from 0 it leaves a row's at 1.
            gap = column ? -1 : 0;
            maxGap = 0;
            k += d;
        }
        if (cell == CS::None) {
            gap += 1;
            run = 0;
            maxGap = std::max(maxGap, gap);
        } else if (cell == CS::Cross) {
            gap = 0;
            run = 0;
        } else {
            gap = 0;
            if (!column) run += 1;
        }
        i += d;
    }
}

} // namespace

LineResult checkLine(std::span<const CS> cells, std::span<const int> v, LineKind kind) {
    LineResult out;
    out.runs = findRuns(cells);
    const size_t K = v.size();
    out.confirmed.assign(K, false);

    std::map<int, int> closedRuns; // length -> runs of that length closed on both sides
    for (const InputData& r : out.runs)
        if (r.crossSided) ++closedRuns[r.length()];

    orderedPass(cells, v, kind, true, out.confirmed);
    orderedPass(cells, v, kind, false, out.confirmed);

    auto countValue = [&](int value) { return int(std::count(v.begin(), v.end(), value)); };
    auto flagValue = [&](int value) {
        for (size_t k = 0; k < K; ++k)
            if (v[k] == value) out.confirmed[k] = true;
    };

    // The largest clue: a run that long can only be one of them, closed or not.
    if (K > 0) {
        const int m = *std::max_element(v.begin(), v.end());
        const int runsOfM = int(std::count_if(out.runs.begin(), out.runs.end(),
                                              [m](const InputData& r) { return r.length() == m; }));
        // Equal counts are required: clues {3, 1, 3} need exactly two runs of 3 before both 3s are
        // confirmed, as one alone could be either.
        if (runsOfM == countValue(m)) flagValue(m);
    }
    // A run closed on both sides is a whole clue; enough of them settle that value.
    for (size_t k = 0; k < K; ++k) {
        auto it = closedRuns.find(v[k]);
        // For clues {1, 1, 3}, two closed runs of 1 confirm both 1s; one or three confirm neither.
        if (it != closedRuns.end() && it->second == countValue(v[k])) flagValue(v[k]);
    }

    // Runs must match the clues in number, order and length; crosses play no part. Clues {2, 1}
    // with runs 1 then 2 are not complete, while a line with no clues and no runs is.
    out.complete = out.runs.size() == K;
    for (size_t k = 0; out.complete && k < K; ++k)
        out.complete = out.runs[k].length() == v[k];
    return out;
}

// Extra Yes marks on empty cells are not looked at. A filled cell outside `marks` reads as None
// and so counts as unfilled.
bool allFilled(const Grid<int>& answer, const Grid<CS>& marks) {
    for (int r = 0; r < answer.rows(); ++r)
        for (int c = 0; c < answer.cols(); ++c)
            if (answer(r, c) == 1 && marks.get(r, c, CS::None) != CS::Yes) return false;
    return true;
}

// Spreads both ways from `from`, one cell per step, dropping steps beyond the ends. From 1 in a
// line of 4 the indexes come out as 1, 1, 2, 0, 3: at delay 0 both directions give the starting
// cell.
std::vector<WaveStep> blinkWave(int from, int length, float blinkSpeed) {
    std::vector<WaveStep> out;
    if (from < 0 || from >= length) return out;
    for (int k = 0; k < length; ++k) {
        const float delay = blinkSpeed * float(k);
        if (from + k < length) out.push_back({from + k, delay});
        if (from - k >= 0) out.push_back({from - k, delay});
    }
    return out;
}
