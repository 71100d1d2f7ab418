// The difficulty measure: what each technique decides on one line, and the tier it
// gives whole puzzles.
#include "levelgen/Difficulty.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using solver::Cell;

// Reads a line the way the cases draw it. Any character other than '#' and '.' becomes Unknown, so
// a mistyped one counts as an open cell.
std::vector<Cell> cells(const std::string& text) { // '#' filled, '.' crossed, '?' open
    std::vector<Cell> out;
    for (char ch : text)
        out.push_back(ch == '#' ? Cell::Filled : ch == '.' ? Cell::Empty : Cell::Unknown);
    return out;
}

// Inverse of cells(), so that results are compared as strings and a failing case prints a readable
// line.
std::string text(const std::vector<Cell>& line) {
    std::string out;
    for (auto c : line)
        out += c == Cell::Filled ? '#' : c == Cell::Empty ? '.' : '?';
    return out;
}

// The first row sets the width, so there must be at least one row and none may be shorter than the
// first. Any character but '.' is filled.
solver::Bitmap picture(const std::vector<std::string>& rows) {
    solver::Bitmap b(int(rows[0].size()), int(rows.size()));
    for (int r = 0; r < b.height; ++r)
        for (int c = 0; c < b.width; ++c)
            b.set(r, c, rows[std::size_t(r)][std::size_t(c)] != '.');
    return b;
}

} // namespace

TEST(Difficulty, EachTechniqueDecidesWhatItSees) {
    using levelgen::Technique;
    struct Case {
        const char* name;
        Technique technique;
        std::string line;
        std::vector<int> clue;
        std::string expected;
    };
    // In the first case a run of 3 in 5 cells can start at 0, 1 or 2, so cell 2 is filled in each
    // placement and nothing else is certain. Cases that repeat a line and clue show what overlap
    // leaves open and a stronger technique decides.
    const Case cases[] = {
        {"overlap on a blank line", Technique::Overlap, "?????", {3}, "??#??"},
        {"overlap does not push from a filled cell", Technique::Overlap, "#????", {3}, "#?#??"},
        {"edge logic pushes a run from the wall", Technique::Edge, "#????", {3}, "###.."},
        {"overlap uses crosses", Technique::Overlap, "???.??", {3}, "###..."},
        {"a finished line is crossed out", Technique::Overlap, "?#?#?", {1, 1}, ".#.#."},
        {"an empty clue crosses everything", Technique::Overlap, "???", {}, "..."},
        {"edge logic: a filled cell next to a cross", Technique::Edge, "??.#???", {3}, "...###."},
        {"overlap leaves the far end open", Technique::Overlap, "??.#???", {3}, "...###?"},
        {"every arrangement", Technique::Full, "??.#???", {3}, "...###."},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto line = cells(c.line);
        std::vector<Cell> out(line.size());
        ASSERT_TRUE(levelgen::deduceLine(c.technique, line, c.clue, out));
        EXPECT_EQ(text(out), c.expected);
    }
    // A line that contradicts its clue is reported.
    auto line = cells("#.#");
    // Clue 3 needs all three cells, but the middle one is crossed, so no placement fits.
    std::vector<Cell> out(3);
    EXPECT_FALSE(levelgen::deduceLine(Technique::Edge, line, std::vector<int>{3}, out));
}

TEST(Difficulty, TiersOfWholePuzzles) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        levelgen::Tier tier;
    };
    const Case cases[] = {
        {"a full board: overlap alone", {"#####", "#####", "#####", "#####", "#####"}, levelgen::Tier::Overlap},
        {"a star: one round of edge logic", {"..#..", "#####", ".###.", ".#.#.", "#...#"}, levelgen::Tier::Edge},
        {"a snake: edge logic again and again",
         {"......###.", ".....####.", "......####", "...####...", "..##......", "..##......", "...####...",
          "......##..", ".######...", "##........"},
         levelgen::Tier::Chains},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = levelgen::rateDifficulty(picture(c.rows));
        EXPECT_TRUE(d.solved);
        EXPECT_EQ(d.tier, c.tier);
    }
    // More rounds and harder techniques score higher.
    auto easy = levelgen::rateDifficulty(picture(cases[0].rows));
    auto star = levelgen::rateDifficulty(picture(cases[1].rows));
    // The scores are compared with each other, not with fixed values, so the weights can change as
    // long as the order holds.
    EXPECT_LT(easy.score, star.score);
    // Each line of the full board has clue 5 in 5 cells, which leaves one placement, so a single
    // round decides the whole board.
    EXPECT_EQ(easy.rounds, 1);
}
