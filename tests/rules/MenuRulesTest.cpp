/*
 * Checks how the level menu is refreshed and where it scrolls. visitRange picks the entries to
 * look at, refreshMenu reads their saved statuses through a callable and returns the displayed
 * entries together with a new opening position, and that position feeds the next range. Menu
 * indices start at 0, and index n, one past the last level, is the random entry. Further tests
 * cover the stored completion time and the scroll position, which runs from 1 at the top to 0 at
 * the bottom.
 */
#include "game/MenuRules.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace MenuRules;
using S = Tavoro::LevelStatus;

namespace {

// A player's saved statuses by menu index; the random entry (index n) reads `randomStatus`.
struct Player {
    int n = 30;
    std::set<int> solved;   // menu indices solved
    std::set<int> progress; // menu indices with saved progress
    S randomStatus = S::NotOpen;
    // Stands in for the save: refreshMenu calls it with a menu index. The random entry is tested
    // first as it has its own status, and solved wins over saved progress when an index is in both
    // sets.
    S operator()(int i) const {
        if (i == n) return randomStatus;
        if (solved.count(i)) return S::Solved;
        if (progress.count(i)) return S::Solving;
        return S::NotOpen;
    }
};

// The last index is included, so upTo(19) holds 20 entries, levels 1 to 20.
std::set<int> upTo(int last) {
    std::set<int> s;
    for (int i = 0; i <= last; ++i)
        s.insert(i);
    return s;
}

} // namespace

// A later build looks from one before the opening position to two after it, cut off at 0 and n.
// Position 12 gives 11 to 14, 0 gives 0 to 2, and 29 gives 28 to 30.
TEST(MenuBuild, VisitsEverythingFirstThenTheNeighbourhood) {
    struct Case {
        const char* name;
        bool first;
        int openingPos, n;
        MenuRange range;
    };
    const Case cases[] = {
        {"first build: every entry and the random one", true, 12, 30, {0, 30}},
        {"later: the level played and the one after", false, 12, 30, {11, 14}},
        {"later at the start", false, 0, 30, {0, 2}},
        {"later at the end stops at the random entry", false, 29, 30, {28, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(visitRange(c.first, c.openingPos, c.n), c.range);
    }
}

// The first entry not solved becomes Solving and is the one that bounces, and the opening position
// is the entry before it, or 0 for a new player. The random entry opens once all levels are
// solved, even if its own saved status is Solved.
TEST(MenuBuild, StatusesOfAFirstBuild) {
    struct Case {
        const char* name;
        Player player;
        int openingPos;
        int bouncing;              // the one entry that bounces
        std::map<int, S> expected; // spot checks by index
    };
    Player newPlayer;
    Player twenty;
    twenty.solved = upTo(19);
    Player withProgress;
    withProgress.solved = upTo(4);
    withProgress.progress = {9};
    Player allSolved;
    allSolved.solved = upTo(29);
    allSolved.randomStatus = S::NotOpen;
    Player allSolvedRandomSolved = allSolved;
    allSolvedRandomSolved.randomStatus = S::Solved;
    Player gap;
    // Index 2 is missing, so play resumes there although 3 and 4 are solved. The opening position
    // is therefore 1, not the highest solved index.
    gap.solved = {0, 1, 3, 4};
    const Case cases[] = {
        {"a new player",
         newPlayer,
         0,
         0,
         {{0, S::Solving}, {1, S::NotOpen}, {29, S::NotOpen}, {30, S::NotOpen}}},
        {"levels 1-20 solved",
         twenty,
         19,
         20,
         {{0, S::Solved}, {19, S::Solved}, {20, S::Solving}, {21, S::NotOpen}}},
        {"saved progress after the first unsolved shows Solving without bouncing",
         withProgress,
         4,
         5,
         {{5, S::Solving}, {9, S::Solving}, {10, S::NotOpen}, {30, S::NotOpen}}},
        {"all solved: the random entry is playable", allSolved, 29, 30, {{29, S::Solved}, {30, S::Solving}}},
        {"the random level itself solved still opens the random entry",
         allSolvedRandomSolved,
         29,
         30,
         {{30, S::Solving}}},
        {"a gap: solved levels after it keep Solved",
         gap,
         1,
         2,
         {{2, S::Solving}, {3, S::Solved}, {4, S::Solved}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = refreshMenu(visitRange(true, 0, 30), 30, c.player);
        // 30 levels plus the random entry. It ends the test on failure because the checks below
        // index into the list.
        ASSERT_EQ(r.entries.size(), 31u);
        EXPECT_EQ(r.openingPos, c.openingPos);
        int bouncing = 0;
        for (const auto& e : r.entries) {
            // Checks the index and counts as well, so neither a second bouncing entry nor a
            // missing one can pass.
            if (e.bounce) {
                EXPECT_EQ(e.index, c.bouncing);
                ++bouncing;
            }
        }
        EXPECT_EQ(bouncing, 1);
        for (auto [i, s] : c.expected)
            EXPECT_EQ(r.entries[std::size_t(i)].status, s) << "entry " << i;
    }
}

// The range around 12 is 11 to 14, so list position 2 is menu index 13. That entry now bounces,
// and the opening position stays 12 because it is the one just before it.
TEST(MenuBuild, ALaterBuildMovesOnAfterASolve) {
    Player p;
    p.solved = upTo(12); // level 13 (index 12) just solved, opening position was 12
    auto r = refreshMenu(visitRange(false, 12, 30), 30, p);
    ASSERT_EQ(r.entries.size(), 4u);
    EXPECT_EQ(r.entries.front().index, 11);
    EXPECT_EQ(r.entries[2], (EntryState{13, S::Solving, true}));
    EXPECT_EQ(r.entries[3], (EntryState{14, S::NotOpen, false}));
    EXPECT_EQ(r.openingPos, 12);
    // The next build looks around index 12 again and finds the same.
    auto again = refreshMenu(visitRange(false, r.openingPos, 30), 30, p);
    EXPECT_EQ(again.openingPos, 12);
}

// An empty optional means leave the stored value alone, while an empty string means erase it.
// Mixing them up would either wipe a recorded time or keep one that no longer applies.
TEST(MenuBuild, TheCompletionTimeIsSetOnceAndClearedWhenNoLongerTrue) {
    const platform::DateTime now{2026, 6, 2, 8, 5, 9};
    struct Case {
        const char* name;
        bool lastSolved;
        std::string stored;
        std::optional<std::string> change;
    };
    const Case cases[] = {
        {"first seen complete", true, "", "2026/06/02 08:05:09"},
        {"already recorded", true, "2026/05/01 10:00:00", std::nullopt},
        {"not complete, nothing stored", false, "", std::nullopt},
        {"no longer complete (after a reset)", false, "2026/05/01 10:00:00", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(completionTimeChange(c.lastSolved, c.stored, now), c.change);
    }
}

// The menu has three entries to a row, so 129 entries make 43 rows. Position 19 gives (0.5 + 110 /
// 3) / 43, about 0.864; the division by three is not rounded to whole rows. Positions below 9 go
// to the top and those above n - 9 to the bottom. The top has to be decided first: with n = 2,
// position 0 meets both conditions and must give 1.
TEST(MenuScroll, ShowsTheRowOfTheOpeningPosition) {
    struct Case {
        const char* name;
        int openingPos, n;
        float expected;
    };
    const Case cases[] = {
        {"new player: the top", 0, 129, 1.f},
        {"the first nine: the top", 8, 129, 1.f},
        {"after levels 1-20", 19, 129, (0.5f + (129 - 19) / 3.f) / 43.f},
        {"position 9", 9, 129, (0.5f + (129 - 9) / 3.f) / 43.f},
        {"the last nine rows: the bottom", 121, 129, 0.f},
        {"exactly n - 9 keeps the formula", 120, 129, (0.5f + 9 / 3.f) / 43.f},
        {"a catalogue divisible by three", 30, 99, (0.5f + (99 - 30) / 3.f) / 33.f},
        {"fewer than a row: the top", 0, 2, 1.f},
        {"no levels: the top", 0, 0, 1.f},
        {"a remainder row past the top is the top", 0, 130, 1.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const float p = scrollPosition(c.openingPos, c.n);
        EXPECT_FLOAT_EQ(p, c.expected);
        // The result must stay within 0 and 1 for every row, including catalogues with no levels
        // or an incomplete last row.
        EXPECT_GE(p, 0.f);
        EXPECT_LE(p, 1.f);
    }
}
