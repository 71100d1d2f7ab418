// The line solver against puzzles whose verdict is known: unique ones, one with two
// solutions, one that needs a guess, and clues that contradict each other.
#include "solver/LineSolver.h"
#include "solver/Solver.h"

#include <gtest/gtest.h>

#include <random>

using solver::Cell;
using solver::Verdict;

namespace {

// A parse error is only an EXPECT, since ASSERT cannot be used in a function that returns a value.
// The test then goes on with whatever the parser left in b.
solver::Bitmap picture(const std::string& text) {
    solver::Bitmap b;
    std::string error;
    EXPECT_TRUE(solver::parseBitmap(text, b, &error)) << error;
    return b;
}

// Any character other than '#' and 'x' counts as unknown, so a mistyped mark is not reported.
std::vector<Cell> cells(const std::string& s) {
    std::vector<Cell> out;
    for (char ch : s)
        out.push_back(ch == '#' ? Cell::Filled : ch == 'x' ? Cell::Empty : Cell::Unknown);
    return out;
}

// Turns a line back into the marks cells() reads, so that lines compare as strings and a mismatch
// prints readably.
std::string text(const std::vector<Cell>& line) {
    std::string s;
    for (auto c : line)
        s += c == Cell::Filled ? '#' : c == Cell::Empty ? 'x' : '?';
    return s;
}

} // namespace

TEST(LineSolver, DecidesExactlyTheForcedCells) {
    struct Case {
        const char* name;
        std::string line; // '?' unknown, '#' filled, 'x' empty
        std::vector<int> clue;
        bool fits;
        std::string expected;
    };
    // The expected marks come from sliding the runs as far as they go each way. A run of 7 in 10
    // cells covers cells 0 to 6 at the far left and 3 to 9 at the far right, so 3 to 6 are filled
    // in both. With cell 3 known empty, a run of 4 has no room before it and lies somewhere in
    // cells 4 to 9, where 6 and 7 are shared.
    const Case cases[] = {
        {"full run", "?????", {5}, true, "#####"},
        {"empty line", "?????", {}, true, "xxxxx"},
        {"overlap of a long run", "??????????", {7}, true, "???####???"},
        {"two runs that just fit", "?????", {2, 2}, true, "##x##"},
        {"no overlap, nothing known", "??????????", {2, 2}, true, "??????????"},
        {"a known cell anchors the run", "?#????????", {3}, true, "?##?xxxxxx"},
        {"a known gap splits the line", "???x??????", {4}, true, "xxxx??##??"},
        {"run pinned to the edge", "#?????", {3, 1}, true, "###x??"},
        {"filled cells that the clue cannot hold", "#x#x#", {1, 1}, false, ""},
        {"too long for the line", "????", {5}, false, ""},
        {"a filled cell on an empty line", "??#??", {}, false, ""},
        {"runs joined between two known cells", "?#?#?", {3}, true, "x###x"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto line = cells(c.line);
        // The buffer is made as long as the line. When the clue does not fit, only the return
        // value is checked, not what the buffer holds.
        std::vector<Cell> out(line.size());
        ASSERT_EQ(solver::solveLine(line, c.clue, out), c.fits);
        if (c.fits) {
            EXPECT_EQ(text(out), c.expected);
        }
    }
}

TEST(Solver, GivesTheRightVerdictForKnownPuzzles) {
    struct Case {
        const char* name;
        std::string picture;
        Verdict verdict;
    };
    // In the guessing case row 3 needs two cells and column 1 is empty, so r3c3 is filled and
    // column 3 is done. The open lines then have placements with no further cell in common, and
    // line logic stops. Only rows 2 and 3 for column 4 leave column 2 two separate cells, in rows
    // 1 and 4.
    const Case cases[] = {
        {"the lesson's 5x5", "#####\n####.\n##.##\n###.#\n..#..\n", Verdict::Unique},
        {"a plus sign", ".#.\n###\n.#.\n", Verdict::Unique},
        {"a full board", "###\n###\n###\n", Verdict::Unique},
        {"a 10x10 heart",
         ".##....##.\n####..####\n##########\n##########\n##########\n.########.\n..######..\n...####...\n..."
         ".##....\n"
         "..........\n",
         Verdict::Unique},
        {"two diagonals swap", "#.\n.#\n", Verdict::Ambiguous},
        {"two corners swap on a larger board", "##....\n#.#...\n.##...\n....#.\n....##\n......\n",
         Verdict::Ambiguous},
        {"one solution, but only by guessing", ".#..\n...#\n..##\n.#..\n", Verdict::NeedsGuessing},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto pic = picture(c.picture);
        auto result = solver::solvePicture(pic);
        EXPECT_EQ(solver::verdictName(result.verdict), std::string(solver::verdictName(c.verdict)));
        // Branches on the expected verdict, not the returned one, so the rest of the result is
        // checked even after the names differed.
        switch (c.verdict) {
        case Verdict::Unique:
            EXPECT_TRUE(result.undecided.empty());
            // Has to be an ASSERT: the next line reads the first solution, which must exist.
            ASSERT_EQ(result.solutions.size(), 1u);
            EXPECT_EQ(result.solutions[0], pic);
            break;
        case Verdict::Ambiguous:
            EXPECT_FALSE(result.undecided.empty());
            // Two different solutions prove the ambiguity. Neither has to be the drawn picture,
            // but both must give its row clues.
            ASSERT_EQ(result.solutions.size(), 2u);
            EXPECT_NE(result.solutions[0], result.solutions[1]);
            for (auto& s : result.solutions)
                EXPECT_EQ(solver::cluesOf(s).rows, solver::cluesOf(pic).rows);
            break;
        case Verdict::NeedsGuessing:
            EXPECT_FALSE(result.undecided.empty());
            // The single solution sets this apart from Ambiguous, the undecided cells from Unique.
            ASSERT_EQ(result.solutions.size(), 1u);
            EXPECT_EQ(result.solutions[0], pic);
            break;
        default:
            break;
        }
    }
}

TEST(Solver, ReportsContradictoryAndMalformedClues) {
    solver::Clues contradiction{2, 2, {{2}, {}}, {{1}, {}}}; // rows need 2 filled, columns hold 1
    EXPECT_EQ(solver::solve(contradiction).verdict, Verdict::NoSolution);
    // One row clue for a board of two rows: malformed clues get the same verdict as contradictory
    // ones.
    solver::Clues wrongCount{2, 2, {{1}}, {{1}, {}}};
    EXPECT_EQ(solver::solve(wrongCount).verdict, Verdict::NoSolution);
    // An empty line is a clue with no runs; a run of length 0 is rejected, not read as empty.
    solver::Clues zeroRun{2, 2, {{0}, {}}, {{}, {}}};
    EXPECT_EQ(solver::solve(zeroRun).verdict, Verdict::NoSolution);
}

TEST(Solver, NamesTheCellsLineLogicLeavesOpen) {
    auto result = solver::solvePicture(picture("#.\n.#\n"));
    // Positions count from 0 and come row by row, while cellList prints them from 1.
    std::vector<solver::CellPos> all{{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    EXPECT_EQ(result.undecided, all);
    EXPECT_EQ(solver::cellList(result.undecided), "r1c1 r1c2 r2c1 r2c2");
    // The limit shortens the list but not the count: 2 of 4 cells are named, which leaves 2 more.
    EXPECT_EQ(solver::cellList(result.undecided, 2), "r1c1 r1c2 (and 2 more)");
}

TEST(Solver, RatesPuzzlesThatNeedMoreSweepsHigher) {
    // A run of 5 in 5 cells has one placement, so each line is decided alone and one sweep settles
    // the board. Its values are pinned exactly; the other two boards are only ranked against each
    // other.
    auto easy = solver::solvePicture(picture("#####\n#####\n#####\n#####\n#####\n"));
    auto lesson = solver::solvePicture(picture("#####\n####.\n##.##\n###.#\n..#..\n"));
    auto star = solver::solvePicture(picture("..#..\n#####\n.###.\n.#.#.\n#...#\n"));
    EXPECT_EQ(easy.sweeps, 1);
    EXPECT_EQ(easy.rating, 100);
    ASSERT_EQ(star.verdict, Verdict::Unique);
    EXPECT_GT(star.sweeps, lesson.sweeps);
    EXPECT_GT(star.rating, lesson.rating);
}

TEST(Solver, SuggestedFlipsReallyMakeThePictureSolvable) {
    auto pic = picture("##....\n#.#...\n.##...\n....#.\n....##\n......\n");
    auto flips = solver::suggestFlips(pic);
    // Without this an empty list would pass, as the loop would check nothing.
    ASSERT_FALSE(flips.empty());
    for (auto& f : flips) {
        SCOPED_TRACE(solver::cellList({f}));
        // Each flip is tried on a fresh copy, because each must be enough alone.
        auto edited = pic;
        edited.set(f.row, f.column, !pic.at(f.row, f.column));
        EXPECT_EQ(solver::solvePicture(edited).verdict, Verdict::Unique);
    }
}

TEST(Puzzle, CluesAndTextPictures) {
    auto pic = picture("##.#\n....\n");
    auto clues = solver::cluesOf(pic);
    EXPECT_EQ(clues.rows, (std::vector<solver::Clue>{{2, 1}, {}}));
    EXPECT_EQ(clues.columns, (std::vector<solver::Clue>{{1}, {1}, {}, {1}}));
    EXPECT_EQ(solver::clueText(clues.rows[0]), "2 1");
    // The clue of an empty row holds no runs; the 0 exists only in its text.
    EXPECT_EQ(solver::clueText(clues.rows[1]), "0");
    EXPECT_EQ(solver::bitmapText(pic), "##.#\n....\n");
    solver::Bitmap out;
    std::string error;
    EXPECT_FALSE(solver::parseBitmap("##\n#\n", out, &error));
    // The first row sets the width, here 2, and the message counts lines from 1.
    EXPECT_EQ(error, "line 2: expected 2 cells, found 1");
    EXPECT_FALSE(solver::parseBitmap("#x\n", out, &error));
    EXPECT_FALSE(solver::parseBitmap("\n\n", out, &error));
}

// The mask form the solver runs on against the table form, on lines of every length the
// masks take: random answers give the clues, random known cells (some of them wrong)
// the line, and both must agree on whether it fits and on every cell they decide.
TEST(LineSolver, MasksDecideWhatTheTableDecides) {
    // The fixed seed gives the same rounds on each run, so a failure can be repeated.
    std::mt19937 random(17);
    int fitting = 0, failing = 0;
    for (int round = 0; round < 20000; ++round) {
        const int n = 1 + int(random() % solver::kMaskCells);
        std::vector<std::uint8_t> answer(n);
        const unsigned density = random() % 100;
        for (auto& v : answer)
            v = random() % 100 < density ? 1 : 0;
        const solver::Clue clue = solver::runsOf(answer);
        std::vector<Cell> line(n, Cell::Unknown);
        // Up to 59 % of the cells are given, and in about a quarter of the rounds each given cell
        // has a 5 % chance of being wrong. The clue comes from the answer, so only a wrong cell
        // can make a line fail, and even then another placement may still fit.
        const unsigned known = random() % 60, wrong = random() % 4 == 0 ? 5 : 0;
        for (int i = 0; i < n; ++i) {
            if (random() % 100 >= known) continue;
            // The outer != works as an exclusive or: a filled answer cell drawn as wrong gives
            // true != true, so it is marked empty.
            const bool filled = (answer[i] != 0) != (random() % 100 < wrong);
            line[i] = filled ? Cell::Filled : Cell::Empty;
        }
        std::vector<Cell> byTable(n), byMasks(n);
        const bool tableFits = solver::solveLineByTable(line, clue, byTable);
        const bool masksFit = solver::solveLine(line, clue, byMasks);
        ASSERT_EQ(masksFit, tableFits) << "line " << text(line) << ", clue of " << clue.size() << " runs";
        if (tableFits) {
            ASSERT_EQ(text(byMasks), text(byTable)) << "line " << text(line);
        }
        ++(tableFits ? fitting : failing);
    }
    // Keeps the comparison from passing on rounds that nearly all fall on one side.
    EXPECT_GT(fitting, 1000);
    EXPECT_GT(failing, 100);
}
