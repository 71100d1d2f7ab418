/*
 * Checks what a solve does to the save record, which levels the developer clear marks, and which
 * event names and milestone counts come from a solve. The record tests build a fresh
 * TavoroSaveData in memory, pass it to the free functions of SolveRules and compare its fields
 * afterwards, so no save manager or file takes part. recordSolve touches several fields in one
 * call, and its effects on the walls and on ownership depend on the level number. The event and
 * milestone tests need no record, since those results come from the arguments alone.
 */
#include "game/SolveRules.h"
#include "rules/RulesFixture.h"

#include <gtest/gtest.h>

using namespace SolveRules;
using rules_test::pictureName;

TEST(RecordSolve, MarksTheLevelAndDropsItsProgress) {
    TavoroSaveData d;
    d.progress_data[7] = TavoroProgressData{};
    // Level 8 is the control: a solve that cleared the whole map would still pass the check on
    // level 7.
    d.progress_data[8] = TavoroProgressData{};
    recordSolve(d, 7, pictureName(7));
    // The second call meets a level already marked solved and without progress, and must still add
    // to the count and the log.
    recordSolve(d, 7, pictureName(7));
    EXPECT_TRUE(d.solved_level.at(7));
    EXPECT_EQ(d.solved_count, 2) << "repeats count";
    EXPECT_FALSE(d.progress_data.count(7));
    EXPECT_TRUE(d.progress_data.count(8));
    EXPECT_EQ(d.solved_log, (std::vector<int>{7, 7}));
}

TEST(RecordSolve, TheLogKeepsTheLast100Solves) {
    TavoroSaveData d;
    for (int i = 1; i <= 130; ++i)
        recordSolve(d, 10 + i, pictureName(10 + i));
    // The loop solves levels 11 to 140. Dropping the oldest 30 of those 130 entries leaves 41 to
    // 140.
    ASSERT_EQ(d.solved_log.size(), 100u);
    EXPECT_EQ(d.solved_log.front(), 41) << "the oldest go first";
    EXPECT_EQ(d.solved_log.back(), 140);
    // A log that a damaged save left too long is cut back on the next solve.
    d.solved_log.assign(150, 5);
    // The log would hold 151 entries with this one, so 51 must go at once; dropping a single entry
    // per solve would leave 150.
    recordSolve(d, 9, pictureName(9));
    EXPECT_EQ(d.solved_log.size(), 100u);
    EXPECT_EQ(d.solved_log.back(), 9);
}

TEST(RecordSolve, ArtworksOfTheSolvedLevel) {
    using Walls = std::array<std::string, 3>;
    struct Case {
        const char* name;
        Walls walls;
        std::map<std::string, bool> owned;
        int stage;
        Walls wallsAfter;
        std::optional<bool> ownedAfter;
    };
    const auto p = pictureName;
    // Level 3 is owned and hung by the solve itself, while level 4 only gets an ownership entry of
    // false and keeps a true that is already there. The picture must be looked for on all three
    // walls before an empty one is taken, or the third row would hang it twice.
    const Case cases[] = {
        {"level 3 hangs on the first empty wall", {p(1), "", ""}, {}, 3, {p(1), p(3), ""}, true},
        {"solved again it does not hang twice", {p(1), p(3), ""}, {}, 3, {p(1), p(3), ""}, true},
        {"hanging behind an empty wall it is not hung again", {"", p(3), ""}, {}, 3, {"", p(3), ""}, true},
        {"all walls taken: owned but not hung", {p(1), p(2), p(9)}, {}, 3, {p(1), p(2), p(9)}, true},
        {"level 4 first solve: noted, not owned", {"", "", ""}, {}, 4, {"", "", ""}, false},
        {"level 4 bought before stays owned", {"", "", ""}, {{p(4), true}}, 4, {"", "", ""}, true},
        {"level 4 solved again, not bought", {"", "", ""}, {{p(4), false}}, 4, {"", "", ""}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TavoroSaveData d;
        d.museum_put = c.walls;
        d.purchased_level = c.owned;
        recordSolve(d, c.stage, p(c.stage));
        EXPECT_EQ(d.museum_put, c.wallsAfter);
        auto it = d.purchased_level.find(p(c.stage));
        // An entry with false differs from no entry: the first solve of level 4 must leave one.
        // The test stops here if it is missing, because the next line reads through the iterator.
        ASSERT_NE(it, d.purchased_level.end());
        EXPECT_EQ(it->second, *c.ownedAfter);
    }
}

TEST(DeveloperClears, MarkTheFirstLevelsSolved) {
    const auto levels = rules_test::catalogue(5);
    struct Case {
        const char* name;
        int n;
        std::vector<int> solved;
    };
    const Case cases[] = {
        {"the first three", 3, {1, 2, 3}},
        {"more than the catalogue: all of it", 50, {1, 2, 3, 4, 5}},
        {"none", 0, {}},
        {"a negative count", -2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TavoroSaveData d;
        clearToTheStage(d, levels, c.n);
        std::vector<int> solved;
        // The map runs in ascending level order, so the collected list can be compared without
        // sorting.
        for (auto [stage, v] : d.solved_level) {
            EXPECT_TRUE(v);
            solved.push_back(stage);
        }
        EXPECT_EQ(solved, c.solved);
        EXPECT_EQ(d.solved_count, 0) << "a clear is no solve";
    }
}

TEST(SolveEvents, NamesByLevelAndMode) {
    struct Case {
        const char* name;
        int stage;
        bool tutorial, random;
        std::optional<std::string> achieved;
        bool levelEnd;
        std::string param;
    };
    // Level numbers are padded to four digits and longer ones stay whole, as 10001 shows. Random
    // mode replaces the number in the achieved name, but the parameter still carries the level: 57
    // gives "0057".
    const Case cases[] = {
        {"guided first puzzle", 1, true, false, "level_achieved_how_to_play", false, ""},
        {"level 7", 7, false, false, "level_achieved_0007", true, "0007"},
        {"level 100", 100, false, false, "level_achieved_0100", true, "0100"},
        {"level 101: only level_end", 101, false, false, std::nullopt, true, "0101"},
        {"random mode", 57, false, true, "level_achieved_RANDOM", true, "0057"},
        {"a bonus level", 10001, false, false, std::nullopt, true, "10001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = solveEvents(c.stage, c.tutorial, c.random);
        EXPECT_EQ(e.achieved, c.achieved);
        EXPECT_EQ(e.levelEnd, c.levelEnd);
        EXPECT_EQ(e.levelParam, c.param);
    }
}

TEST(SolveMilestones, TheCountsTheAttributionServiceHears) {
    std::vector<int> milestones;
    // Starting at 0 catches a plain test for multiples of ten, which would let 0 through; going on
    // to 1000 shows that the hundreds end at 500.
    for (int n = 0; n <= 1000; ++n)
        if (isMilestone(n)) milestones.push_back(n);
    EXPECT_EQ(milestones,
              (std::vector<int>{1, 5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 200, 300, 400, 500}));
    // The first argument decides whether there is an event, the second is the number in its name,
    // padded to three digits: 5 is a milestone and 7 becomes "007".
    EXPECT_EQ(milestoneEvent(5, 7), "solved_007");
    EXPECT_EQ(milestoneEvent(10, 12), "solved_012");
    EXPECT_EQ(milestoneEvent(500, 1234), "solved_1234");
    EXPECT_FALSE(milestoneEvent(6, 7));
}
