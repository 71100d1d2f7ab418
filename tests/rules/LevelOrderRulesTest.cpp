/*
 * Checks the rules that choose which level opens next: the random draw, lookup by stage number,
 * the next button, the interstitial before a level, the route back from the guided puzzle and the
 * newest playable game. Stage numbers start at 1 and catalogue positions at 0, so in the fixture
 * catalogue stage s sits at position s - 1; logs hold stages while results are indices. The random
 * tests run on fixed seeds, and the redraw test replays the same generator to work out
 * independently what the rule should have returned. The other tests are tables of cases, with
 * SCOPED_TRACE naming the failing row.
 */
#include "game/LevelOrderRules.h"
#include "rules/RulesFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace LevelOrderRules;
using rules_test::catalogue;

namespace {

// How many draws a call consumed: the generator after the call matches a copy advanced
// by that many draws of the same range.
int drawsConsumed(std::uint64_t seed, platform::Random after, int first, int end) {
    // Starts from the same seed as the tested call and steps forward one draw at a time until its
    // state agrees with the generator that call left behind. The caller must pass the same range
    // the call used, so that each replayed step advances the generator alike.
    platform::Random replay(seed);
    // Goes one past the cap, so a call that drew 21 times would be reported as 21 and not as a
    // failed match.
    for (int k = 0; k <= kMaxRandomDraws + 1; ++k) {
        // Looking at the next output advances a generator, so both are copied first and the
        // originals keep their place for the next round.
        platform::Random probe = replay;
        platform::Random probeAfter = after;
        if (probe.nextU64() == probeAfter.nextU64()) return k;
        replay.range(first, end);
    }
    // No match within the cap plus one. A real count is at least 0, so -1 cannot be mistaken for
    // one and the caller's comparison fails.
    return -1;
}

} // namespace

// With 60 levels, positions 41 to 59 remain, which is 19 choices. 2000 draws make it practically
// certain that each turns up, and the fixed seed makes the outcome the same on every run.
TEST(RandomDraw, NeverServesTheFirst41Levels) {
    const auto levels = catalogue(60);
    platform::Random random(7);
    std::set<std::size_t> seen;
    for (int i = 0; i < 2000; ++i) {
        auto index = randomLevelIndex(levels, {}, random);
        // An assertion that ends the test, because the next lines dereference the optional and
        // that is undefined when it is empty.
        ASSERT_TRUE(index);
        ASSERT_GE(*index, 41u);
        ASSERT_LT(*index, 60u);
        seen.insert(*index);
    }
    EXPECT_EQ(seen.size(), 19u) << "every level from position 41 on can be drawn";
}

// The expected result comes from a second generator with the same seed: it draws until it meets a
// stage that is not in the log or reaches the cap. Both the number of draws and the chosen index
// must agree, so a rule that returned a valid level after one draw too many would still fail.
TEST(RandomDraw, RedrawsRecentlySolvedAndTakesThe20thDrawRegardless) {
    const auto levels = catalogue(50); // drawable: positions 41..49, stages 42..50
    std::vector<int> allDrawable;
    for (int s = 42; s <= 50; ++s)
        allDrawable.push_back(s);
    // Leaves stage 45, position 44, as the only free choice among nine. With even draws a run of
    // 20 misses it about 9 percent of the time, so this case can end either on the free level or
    // at the cap, and the replay below covers both.
    std::vector<int> allButStage45 = allDrawable;
    std::erase(allButStage45, 45);

    struct Case {
        const char* name;
        std::vector<int> log;
    };
    const Case cases[] = {
        {"empty log takes the first draw", {}},
        {"log of early levels takes the first draw", {1, 2, 3, 41}},
        {"every drawable level recent: exactly 20 draws, the last taken", allDrawable},
        {"one drawable level free", allButStage45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            platform::Random random(seed);
            auto index = randomLevelIndex(levels, c.log, random);
            ASSERT_TRUE(index);
            const int draws = drawsConsumed(seed, random, 41, 50);
            // Replay the draws to find what each was.
            platform::Random replay(seed);
            // Keeps the latest position even when it is a recent one, because the twentieth draw
            // is the answer if no free level came up.
            std::size_t last = 0;
            bool foundFree = false;
            int expectedDraws = 0;
            for (int k = 1; k <= kMaxRandomDraws; ++k) {
                last = std::size_t(replay.range(41, 50));
                expectedDraws = k;
                // The log holds stage numbers, so the drawn position is translated through the
                // catalogue before the search. Comparing the position itself would be off by one.
                if (std::find(c.log.begin(), c.log.end(), levels[last].stageNo) == c.log.end()) {
                    foundFree = true;
                    break;
                }
            }
            EXPECT_EQ(draws, expectedDraws) << "seed " << seed;
            EXPECT_EQ(*index, last) << "seed " << seed;
            // Pins the cap to the literal 20 for the log that blocks everything. The general
            // comparison above uses kMaxRandomDraws and would follow along if that constant
            // changed.
            if (c.log.size() == allDrawable.size() && c.log == allDrawable) {
                EXPECT_FALSE(foundFree);
                EXPECT_EQ(draws, 20);
            }
            if (c.log.empty()) {
                EXPECT_EQ(draws, 1);
            }
        }
    }
}

// With 41 levels or fewer nothing lies beyond the skipped positions, so the draw falls back to the
// whole catalogue, and an empty catalogue gives no index.
TEST(RandomDraw, SmallCataloguesDrawFromAllOfIt) {
    platform::Random random(3);
    EXPECT_FALSE(randomLevelIndex({}, {}, random));
    for (int n : {1, 2, 41}) {
        SCOPED_TRACE(n);
        const auto levels = catalogue(n);
        for (int i = 0; i < 200; ++i) {
            auto index = randomLevelIndex(levels, {}, random);
            ASSERT_TRUE(index);
            EXPECT_LT(*index, std::size_t(n));
        }
    }
    // 42 levels: only position 41 remains.
    const auto levels = catalogue(42);
    // Stage 42 is in the log, yet it is the only candidate. Redrawing cannot escape it, so the
    // result must still be 41 and not an empty optional.
    EXPECT_EQ(randomLevelIndex(levels, std::vector<int>{42}, random), 41u);
}

// Stage 1 maps to position 0 and stage 50 to position 49. Both numbers just outside the catalogue
// give an empty result, which callers must check before indexing.
TEST(RandomDraw, FindsTheServedLevelByStageNumber) {
    const auto levels = catalogue(50);
    EXPECT_EQ(levelIndexByStage(levels, 1), 0u);
    EXPECT_EQ(levelIndexByStage(levels, 50), 49u);
    EXPECT_FALSE(levelIndexByStage(levels, 0)) << "0 means none chosen yet";
    EXPECT_FALSE(levelIndexByStage(levels, 51)) << "a stored level the catalogue no longer has";
}

// Menu index N holds level N + 1, so the last solved stage number is itself the index of the next
// entry. With 20 levels, index 20 is the random entry and 21 is out of range. A last entry of
// 10001 or more is skipped in favour of the one before it: {3, 10001} gives 3. A log with a single
// entry gives 1 whatever it holds.
TEST(NextLevel, TheNextButtonOpensTheLevelAfterTheLastSolve) {
    struct Case {
        const char* name;
        std::vector<int> log;
        std::optional<int> index;
    };
    const Case cases[] = {
        {"after level 7 comes menu index 7, level 8", {1, 2, 7}, 7},
        {"a single solve opens index 1", {1}, 1},
        {"a single solve of another level still opens index 1", {5}, 1},
        {"a bonus level last: the solve before it", {3, 10001}, 3},
        {"a bonus level at 10001 exactly", {4, 10001}, 4},
        {"10000 is a main level number", {4, 10000}, std::nullopt},
        {"the last level opens the random entry", {9, 20}, 20},
        {"empty log: nothing defined", {}, std::nullopt},
        {"two bonus levels: the one before is no menu index", {10001, 10002}, std::nullopt},
        {"a stage past the menu", {1, 21}, std::nullopt},
        {"a negative number from a damaged save", {1, -3}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nextLevelMenuIndex(c.log, 20), c.index);
    }
}

// Both conditions must hold: the level was not opened from the title, and its stage is 3 or
// higher. A restart counts as coming from the board.
TEST(AroundALevel, InterstitialsOnlyFromTheBoardFromLevel3) {
    struct Case {
        const char* name;
        bool fromTitle;
        int stage;
        bool interstitial;
    };
    const Case cases[] = {
        {"level 2 from the next button", false, 2, false},
        {"level 3 from the next button", false, 3, true},
        {"level 3 from a menu entry", true, 3, false},
        {"a restart of level 40", false, 40, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(interstitialBeforeLevel(c.fromTitle, c.stage), c.interstitial);
    }
}

// The first two rows show what rules out a return to settings: a solve count of 1, or a board that
// is not the first level. After that, a level still in play leads to Setting2, while a solved
// board or no level at all leads to Setting1.
TEST(AroundALevel, TheNextButtonAfterReplayingTheGuidedPuzzle) {
    using R = TutorialReturn;
    struct Case {
        const char* name;
        int solves;
        bool firstLevel, fromClear, hasLevel;
        R route;
    };
    const Case cases[] = {
        {"the very first solve goes on to level 2", 1, true, false, false, R::None},
        {"another level on the board", 5, false, false, true, R::None},
        {"from the first settings page", 5, true, false, false, R::Setting1},
        {"opened from a solved board", 5, true, true, true, R::Setting1},
        {"opened while playing a level", 5, true, false, true, R::Setting2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tutorialReturn(c.solves, c.firstLevel, c.fromClear, c.hasLevel), c.route);
    }
}

// The last entry stands for the random one, so a first Solving entry there gives Random and one
// before it gives Level. In random mode the kind is Random even when entry 0 is the playable one.
// An empty list gives None and -1 in either mode, so the index must not be used before the kind is
// checked.
TEST(NewestGame, ServesTheFirstPlayableEntryOrRandomMode) {
    using S = Tavoro::LevelStatus;
    using K = NewestGame::Kind;
    struct Case {
        const char* name;
        std::vector<S> entries;
        bool randomMode;
        K kind;
        int index;
    };
    const Case cases[] = {
        {"new player", {S::Solving, S::NotOpen, S::NotOpen, S::NotOpen}, false, K::Level, 0},
        {"after two solves", {S::Solved, S::Solved, S::Solving, S::NotOpen}, false, K::Level, 2},
        {"a saved level behind the first playable",
         {S::Solved, S::Solving, S::Solving, S::NotOpen},
         false,
         K::Level,
         1},
        {"all solved: the random entry", {S::Solved, S::Solved, S::Solved, S::Solving}, false, K::Random, 3},
        {"random mode stays random", {S::Solving, S::NotOpen, S::NotOpen, S::NotOpen}, true, K::Random, 0},
        {"no entries", {}, false, K::None, -1},
        {"no entries in random mode", {}, true, K::None, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = newestGame(c.entries, c.randomMode);
        EXPECT_EQ(g.kind, c.kind);
        EXPECT_EQ(g.index, c.index);
    }
}
