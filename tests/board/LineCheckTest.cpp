// The line rules: clue derivation, which clue numbers a line's marks make certain,
// completion, and the completion wave's order.
#include "board/LineCheck.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using CS = Tavoro::CellStatus;

// "Y" = Yes, "x" = Cross, "." = None.
std::vector<CS> line(const std::string& s) {
    std::vector<CS> out;
    for (char c : s)
        out.push_back(c == 'Y' ? CS::Yes : c == 'x' ? CS::Cross : CS::None);
    return out;
}

std::string flags(const std::vector<bool>& f) {
    std::string s;
    for (bool b : f)
        s += b ? 'T' : '-';
    return s;
}

TEST(LineCheck, ConfirmsOnlyWhatTheMarksMakeCertain) {
    struct Case {
        const char* name;
        std::string cells;
        std::vector<int> clues;
        std::string rowFlags, columnFlags; // per clue: T confirmed
        bool complete;
    };
    const Case cases[] = {
        // Ordered passes; the column pass does not count the cell after a confirmed run.
        {"1 1 2, Yes at 0 and 2", "Y.Y....", {1, 1, 2}, "T--", "TT-", false},
        // Largest-value rule.
        {"1 3 1, the 3 in the middle", "....YYY...", {1, 3, 1}, "-T-", "-T-", false},
        // Closed-run rule, and its open counterpart.
        {"2 1 2, closed 1", "...xYx....", {2, 1, 2}, "-T-", "-T-", false},
        {"2 1 2, open 1", "...xY.....", {2, 1, 2}, "---", "---", false},
        // The column pass also confirms a run reaching the far end of its scan.
        {"2 at the far end, backward pass and largest value", "......YY", {1, 2}, "-T", "-T", false},
        {"1 2 completed at the far end: only the column pass settles the 1",
         ".....Y.YY",
         {1, 2},
         "-T",
         "TT",
         true},
        // Nothing may be confirmed here.
        {"1 1, a lone Yes with room before it", "..Y.......", {1, 1}, "--", "--", false},
        {"3, a run of 2", "....YY....", {3}, "-", "-", false},
        {"1 3, a Yes that could be either", ".....Y....", {1, 3}, "--", "--", false},
        {"2 2, one Yes", ".....Y....", {2, 2}, "--", "--", false},
        {"2 2 one run of 2 in the middle", "...YY.....", {2, 2}, "--", "--", false},
        // Completion.
        {"empty line, no clues", "..........", {}, "", "", true},
        {"empty line crossed", "xxxxx", {}, "", "", true},
        {"full line", "YYYYY", {5}, "T", "T", true},
        // Complete, though the passes alone cannot settle the 1 (the completion greys it).
        {"complete without crosses", ".YY..Y.", {2, 1}, "T-", "T-", true},
        {"runs right but one missing", ".YY....", {2, 1}, "T-", "T-", false},
        {"more runs than clues is never complete", "Y.Y.Y", {1, 1}, "TT", "TT", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto cells = line(c.cells);
        const auto row = checkLine(cells, c.clues, LineKind::Row);
        const auto col = checkLine(cells, c.clues, LineKind::Column);
        EXPECT_EQ(flags(row.confirmed), c.rowFlags) << "row";
        EXPECT_EQ(flags(col.confirmed), c.columnFlags) << "column";
        EXPECT_EQ(row.complete, c.complete);
        EXPECT_EQ(col.complete, c.complete);
    }
}

TEST(LineCheck, FindsRunsAndWhetherTheyAreClosed) {
    const auto runs = findRuns(line("YYx.YxY..YY"));
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0], (InputData{0, 2, true}));   // edge and cross
    EXPECT_EQ(runs[1], (InputData{4, 5, false}));  // None before it
    EXPECT_EQ(runs[2], (InputData{6, 7, false}));  // None after it
    EXPECT_EQ(runs[3], (InputData{9, 11, false})); // reaches the edge, None before
    EXPECT_EQ(runs[3].length(), 2);
}

// Marks are always correct (wrong ones are corrected on the spot), so every number the
// check greys must already be painted in full: the k-th run of the answer is all Yes.
TEST(LineCheck, AConfirmedClueIsAlwaysTrueForTheAnswer) {
    std::mt19937 rng(20261223);
    int confirmations = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        const int L = 1 + int(rng() % 10);
        std::vector<int> answer(static_cast<size_t>(L));
        for (auto& v : answer)
            v = int(rng() % 2);
        const auto clues = deriveLineClues(answer);
        std::vector<CS> marks(static_cast<size_t>(L), CS::None);
        const unsigned density = rng() % 100;
        for (int i = 0; i < L; ++i)
            if (rng() % 100 < density) marks[size_t(i)] = answer[size_t(i)] == 1 ? CS::Yes : CS::Cross;
        // Answer runs in index order.
        std::vector<std::pair<int, int>> answerRuns;
        for (int i = 0; i < L;) {
            if (answer[size_t(i)] != 1) {
                ++i;
                continue;
            }
            int j = i;
            while (j < L && answer[size_t(j)] == 1)
                ++j;
            answerRuns.push_back({i, j});
            i = j;
        }
        for (LineKind kind : {LineKind::Row, LineKind::Column}) {
            const auto result = checkLine(marks, clues, kind);
            ASSERT_EQ(result.confirmed.size(), clues.size());
            for (size_t k = 0; k < clues.size(); ++k) {
                if (!result.confirmed[k]) continue;
                ++confirmations;
                for (int i = answerRuns[k].first; i < answerRuns[k].second; ++i)
                    ASSERT_EQ(marks[size_t(i)], CS::Yes)
                        << "clue " << k << " greyed too early, trial " << trial;
            }
            if (result.complete) {
                for (int i = 0; i < L; ++i) {
                    if (answer[size_t(i)] == 1) {
                        ASSERT_EQ(marks[size_t(i)], CS::Yes) << "trial " << trial;
                    }
                }
            }
        }
    }
    EXPECT_GT(confirmations, 1000); // the check does confirm things
}

TEST(LineCheck, DerivesCluesFromTheAnswerInIndexOrder) {
    // Row 0 is the bottom row.
    Grid<int> answer(3, 4, 0);
    const int rows[3][4] = {{1, 1, 0, 1}, {0, 0, 0, 0}, {1, 2, 1, 1}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            answer(r, c) = rows[r][c];
    const auto clues = deriveClues(answer);
    ASSERT_EQ(clues.rows.size(), 3u);
    ASSERT_EQ(clues.cols.size(), 4u);
    EXPECT_EQ(clues.rows[0], (std::vector<int>{2, 1}));
    EXPECT_TRUE(clues.rows[1].empty());
    EXPECT_EQ(clues.rows[2], (std::vector<int>{1, 2})); // a 2 is an empty cell
    EXPECT_EQ(clues.cols[0], (std::vector<int>{1, 1})); // bottom to top
    EXPECT_TRUE(clues.cols[1].size() == 1 && clues.cols[1][0] == 1);
    EXPECT_EQ(clues.cols[2], (std::vector<int>{1}));
    EXPECT_EQ(clues.cols[3], (std::vector<int>{1, 1}));
}

TEST(LineCheck, AllFilledIgnoresCrossesAndEmptyCells) {
    Grid<int> answer(2, 2, 0);
    answer(0, 0) = 1;
    answer(1, 1) = 1;
    Grid<CS> marks(2, 2, CS::None);
    EXPECT_FALSE(allFilled(answer, marks));
    marks(0, 0) = CS::Yes;
    EXPECT_FALSE(allFilled(answer, marks));
    marks(1, 1) = CS::Yes;
    EXPECT_TRUE(allFilled(answer, marks));
    marks(0, 1) = CS::Cross;
    EXPECT_TRUE(allFilled(answer, marks));
}

TEST(LineCheck, TheWaveSpreadsBothWaysFromTheLastPaintedCell) {
    const auto wave = blinkWave(2, 5, 0.03f);
    std::vector<std::pair<int, float>> got;
    for (auto s : wave)
        got.push_back({s.index, s.delay});
    const std::vector<std::pair<int, float>> want = {{2, 0.f},   {2, 0.f},   {3, 0.03f},
                                                     {1, 0.03f}, {4, 0.06f}, {0, 0.06f}};
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].first, want[i].first) << i;
        EXPECT_FLOAT_EQ(got[i].second, want[i].second) << i;
    }
    EXPECT_TRUE(blinkWave(-100, 5, 0.03f).empty());
    EXPECT_TRUE(blinkWave(5, 5, 0.03f).empty());
}

} // namespace
