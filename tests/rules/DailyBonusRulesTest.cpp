/*
 * Checks the daily bonus from its rules text to the amount paid. parseDailyBonusRules turns lines
 * into BonusCombination values and reports faults by line; computeBonus then joins those rules
 * with the hung artworks and the days since opening. The day count comes from a stored date, which
 * is written once and read back by daysSinceOpening. Further tests cover the badge, the dialog
 * timing and randomly damaged rules texts.
 */
#include "museum/DailyBonusRules.h"
#include "platform/engine/Random.h"
#include "rules/RulesFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace DailyBonusRules;
using rules_test::pictureName;

// --- Rules text ---

TEST(DailyBonusText, ReadsRulesInFileOrder) {
    // The lines end in three different ways, CR LF, CR alone and nothing at the end of the text.
    // Blanks around a price, a leading plus and a negative price are all accepted as numbers.
    const std::string text = "id,kind,name_jp,name_en,tag,count,price,numbers\n"
                             "1,theme,くだもの,Fruit Basket,fruit,3,120,18,33,55\r\n"
                             "2,cross,まる,Circles,x,4, 300 ,1,6,8,10\r"
                             "3,theme,ひとつ,Single,x,1,-5,+7";
    auto parsed = parseDailyBonusRules(text);
    EXPECT_TRUE(parsed.problems.empty());
    ASSERT_EQ(parsed.rules.size(), 3u);
    // The file gives the Japanese name before the English one, while the struct starts with the
    // English name, so the two change places on reading.
    EXPECT_EQ(parsed.rules[0], (BonusCombination{"Fruit Basket", "くだもの", 120, {18, 33, 55}}));
    EXPECT_EQ(parsed.rules[1], (BonusCombination{"Circles", "まる", 300, {1, 6, 8, 10}}));
    EXPECT_EQ(parsed.rules[2], (BonusCombination{"Single", "ひとつ", -5, {7}}));
}

TEST(DailyBonusText, SkippedAndBentLinesAreReportedWithTheirLine) {
    struct Case {
        const char* name;
        std::string line;                     // the second line of the text
        std::optional<BonusCombination> rule; // what is kept of it
        std::string problem;                  // "" = none; else a part of the message
    };
    // Seven fields come before the artwork numbers, and a line with fewer gives no rule. A missing
    // count or an unusable price also drops the line, but a count that is text or negative keeps
    // the rule with no numbers. Otherwise the count only limits how many fields are read: too few,
    // too many or unreadable numbers are reported, and the good ones within the count are kept, as
    // 8 and 10 are when x9 fails.
    const Case cases[] = {
        {"a whole rule", "1,a,J,E,x,3,100,1,2,3", BonusCombination{"E", "J", 100, {1, 2, 3}}, ""},
        {"a blank line", "", std::nullopt, ""},
        {"a spreadsheet's empty row", ",,,,,,,", std::nullopt, ""},
        {"an empty row of blanks", " , ,", std::nullopt, ""},
        {"trailing empty fields", "1,a,J,E,x,2,100,1,2,,", BonusCombination{"E", "J", 100, {1, 2}}, ""},
        {"an empty count", "2,b,J,E,x,,100,1,2,3", std::nullopt, "DailyBonus:2: expected the count"},
        {"an empty price", "3,c,J,E,x,3,,1,2,3", std::nullopt, "DailyBonus:2: expected the price"},
        {"a price that is no number", "4,d,J,E,x,3,lots,1", std::nullopt,
         "DailyBonus:2: expected the price as a whole number, found \"lots\""},
        {"a price too large for a number", "4,d,J,E,x,1,99999999999,1", std::nullopt, "price"},
        {"fewer than 7 fields", "5,e,J,E", std::nullopt, "DailyBonus:2: expected at least 7 fields"},
        {"six fields", "5,e,J,E,x,3", std::nullopt, "found 6"},
        {"a count that is no number", "6,f,J,E,x,many,50,7", BonusCombination{"E", "J", 50, {}},
         "never applies"},
        {"a negative count", "6,f,J,E,x,-2,50,7", BonusCombination{"E", "J", 50, {}}, "never applies"},
        {"numbers past the end are not read", "7,g,J,E,x,5,70,8,9", BonusCombination{"E", "J", 70, {8, 9}},
         "expected 5 artwork numbers, found 2"},
        {"a count of millions reads what is there", "7,g,J,E,x,2000000000,70,8",
         BonusCombination{"E", "J", 70, {8}}, "found 1"},
        {"a number that is no number", "8,h,J,E,x,3,70,8,x9,10", BonusCombination{"E", "J", 70, {8, 10}},
         "artwork number 2"},
        {"more numbers than the count", "9,i,J,E,x,1,70,8,9", BonusCombination{"E", "J", 70, {8}},
         "found more"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto parsed = parseDailyBonusRules("header\n" + c.line + "\n");
        if (c.rule) {
            ASSERT_EQ(parsed.rules.size(), 1u);
            EXPECT_EQ(parsed.rules[0], *c.rule);
        } else {
            EXPECT_TRUE(parsed.rules.empty());
        }
        if (c.problem.empty()) {
            EXPECT_TRUE(parsed.problems.empty()) << parsed.problems.front().message;
        } else {
            // Only the first problem is compared, so a line may report more than one.
            ASSERT_FALSE(parsed.problems.empty());
            EXPECT_EQ(parsed.problems[0].line, 2);
            EXPECT_NE(parsed.problems[0].message.find(c.problem), std::string::npos)
                << parsed.problems[0].message;
        }
    }
}

TEST(DailyBonusText, TheHeaderIsSkippedAndAnEmptyTextHasNoRules) {
    EXPECT_TRUE(parseDailyBonusRules("").rules.empty());
    EXPECT_TRUE(parseDailyBonusRules("1,a,J,E,x,1,100,1").rules.empty()) << "the first line is the header";
    // CR LF has to count as one line end, and blank lines pass without a problem.
    auto parsed = parseDailyBonusRules("h\r\n\r\n1,a,J,E,x,1,100,1\r\n\r\n", "Other");
    EXPECT_EQ(parsed.rules.size(), 1u);
    EXPECT_TRUE(parsed.problems.empty());
    auto bad = parseDailyBonusRules("h\n\nx\n", "Other");
    ASSERT_EQ(bad.problems.size(), 1u);
    EXPECT_EQ(bad.problems[0].line, 3);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message begins with the given source name.
    EXPECT_EQ(bad.problems[0].message.rfind("Other:3: ", 0), 0u) << bad.problems[0].message;
}

// --- Artworks ---

TEST(DailyBonusArtworks, NumbersAndValues) {
    struct NameCase {
        const char* name;
        std::optional<int> number;
    };
    // Everything before the extension must be digits, and there must be at least one, so 12a.png
    // and .png have no number. Leading zeros do not matter, the extension may be absent, and 0 is
    // a valid number distinct from none.
    for (auto c : {NameCase{"012.png", 12}, NameCase{"130.png", 130}, NameCase{"7", 7},
                   NameCase{"000.png", 0}, NameCase{"sky.png", std::nullopt}, NameCase{"", std::nullopt},
                   NameCase{".png", std::nullopt}, NameCase{"12a.png", std::nullopt}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(artworkNumber(c.name), c.number);
    }
    struct ValueCase {
        int stage, value;
    };
    // The value is the stage number plus 20 below 50, plus 50 from 50 to 99, and plus 60 from 100,
    // so it jumps from 69 to 100 and from 149 to 160 at the limits.
    for (auto c : {ValueCase{12, 32}, ValueCase{49, 69}, ValueCase{50, 100}, ValueCase{60, 110},
                   ValueCase{99, 149}, ValueCase{100, 160}, ValueCase{120, 180}, ValueCase{130, 190}}) {
        SCOPED_TRACE(c.stage);
        EXPECT_EQ(calcReward(c.stage), c.value);
    }
}

TEST(DailyBonusArtworks, HungArtworksInCatalogueOrderEachOnce) {
    const auto offers = rules_test::offers(140);
    // The walls are given out of order, so the result shows that the order comes from the
    // catalogue and not from the walls.
    const Walls walls{pictureName(130), pictureName(12), pictureName(60)};
    auto hung = hungArtworks(offers, walls);
    ASSERT_EQ(hung.size(), 3u);
    EXPECT_EQ(hung[0]->level.stageNo, 12);
    EXPECT_EQ(hung[1]->level.stageNo, 60);
    EXPECT_EQ(hung[2]->level.stageNo, 130);
    // An empty wall and a name without a number are passed over, leaving only artwork 12.
    EXPECT_EQ(hungArtworks(offers, Walls{pictureName(12), "", "sky.png"}).size(), 1u);
    EXPECT_TRUE(hungArtworks({}, walls).empty()) << "no offers built yet";
}

// --- Today's bonus ---

namespace {

const BonusCombination kRule{"Trio", "さんにん", 300, {12, 60, 130}};
// Lists five numbers, more than the three walls can hold, so it applies only if a rule does not
// need all its numbers hung.
const BonusCombination kWider{"Many", "たくさん", 100, {1, 12, 60, 99, 130}};
const BonusCombination kOther{"Other", "ほか", 500, {1, 2, 3}};

} // namespace

TEST(DailyBonusToday, TheEdgeCasesOfADay) {
    const auto offers = rules_test::offers(140);
    const Walls none{"", "", ""};
    const Walls trio{pictureName(12), pictureName(60), pictureName(130)};
    const Walls two{pictureName(12), "", pictureName(60)};
    struct Case {
        const char* name;
        Walls walls;
        std::optional<int> days;
        std::vector<BonusCombination> rules;
        int sum, visitor;
        std::vector<std::string> lines; // English titles, in order
    };
    // The artworks 12, 60 and 130 are worth 32 + 110 + 190 = 332, which is the visitor part; the
    // sum adds the prices of the rules that apply. On day 2 that is 332 + 50 + 100 + 300 = 782.
    // When the sum would be under 50 the visitor part is raised to reach it, as with artwork 1,
    // worth 21. The opening bonus alone already reaches the floor, so there the visitor part stays
    // 0. It runs from day 1 to day 7.
    const Case cases[] = {
        {"nothing hung, day 0: the floor", none, 0, {kRule}, 50, 50, {}},
        {"nothing hung, day 3: the opening bonus", none, 3, {kRule}, 50, 0, {"Ground Open(3/7)"}},
        {"day 1 and day 7 carry the opening bonus", none, 7, {}, 50, 0, {"Ground Open(7/7)"}},
        {"day 8: none", none, 8, {}, 50, 50, {}},
        {"no readable opening day", none, std::nullopt, {}, 50, 50, {}},
        {"the clock set back a day", none, -1, {}, 50, 50, {}},
        {"12, 60, 130 hung, day 10, no rule applies", trio, 10, {kOther}, 332, 332, {}},
        {"the trio completes its rule", trio, 10, {kOther, kRule}, 632, 332, {"Trio"}},
        {"several rules in file order after the opening bonus",
         trio,
         2,
         {kWider, kOther, kRule},
         782,
         332,
         {"Ground Open(2/7)", "Many", "Trio"}},
        {"two walls never complete a rule", two, 10, {kRule}, 142, 142, {}},
        {"one artwork below the floor", Walls{pictureName(1), "", ""}, 10, {}, 50, 50, {}},
        {"a wall name that is no catalogue picture",
         Walls{pictureName(12), pictureName(60), "sky.png"},
         10,
         {kRule},
         142,
         142,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bonus = computeBonus(offers, c.walls, c.days, c.rules);
        EXPECT_EQ(bonus.sumScore, c.sum);
        EXPECT_EQ(bonus.visitorScore, c.visitor);
        std::vector<std::string> lines;
        for (auto& r : bonus.combinations)
            lines.push_back(r.nameEn);
        // Comparing the whole list also fixes the order: the opening bonus first, then the rules
        // as they stand in the file.
        EXPECT_EQ(lines, c.lines);
        EXPECT_GE(bonus.sumScore, kFloor);
    }
}

TEST(DailyBonusToday, TheOpeningRuleInBothLanguages) {
    auto r = openingRule(3);
    EXPECT_EQ(r.nameEn, "Ground Open(3/7)");
    EXPECT_EQ(r.nameJp, "オープン記念(3/7)");
    // This is the same 50 that the opening days add to the sum.
    EXPECT_EQ(r.price, 50);
}

TEST(DailyBonusToday, CheckBonusNeverHoldsTheOpeningBonus) {
    const auto offers = rules_test::offers(140);
    const Walls trio{pictureName(12), pictureName(60), pictureName(130)};
    // kRule stands before kWider here, the reverse of the table above, so the result must follow
    // the list and not a fixed ranking.
    const std::vector<BonusCombination> rules{kOther, kRule, kWider};
    auto applying = checkBonus(offers, trio, rules);
    ASSERT_EQ(applying.size(), 2u);
    EXPECT_EQ(applying[0], kRule);
    EXPECT_EQ(applying[1], kWider);
    EXPECT_TRUE(checkBonus(offers, Walls{pictureName(12), pictureName(60), ""}, rules).empty());
    EXPECT_TRUE(checkBonus({}, trio, rules).empty()) << "offers not built yet";
}

TEST(DailyBonusOpening, DaysCountFromTheStoredMidnight) {
    const platform::DateTime firstVisit{2026, 4, 10, 21, 15, 0};
    // With nothing stored yet, the result is the text to store, cut back to midnight so that days
    // change at midnight and not at the hour of the first visit. Once something is stored, nothing
    // is returned, so the opening day cannot move.
    auto stored = groundOpenDayToSet("", firstVisit);
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, "2026/04/10 00:00:00");
    EXPECT_FALSE(groundOpenDayToSet(*stored, firstVisit)) << "written once";
    struct Case {
        const char* name;
        platform::DateTime now;
        std::optional<int> days;
    };
    // Days are whole days from the stored midnight, cut towards zero: an hour before it gives 0
    // and not -1, while exactly two days before gives -2.
    const Case cases[] = {
        {"the same evening", firstVisit, 0},
        {"just after midnight", {2026, 4, 11, 0, 0, 1}, 1},
        {"a week on", {2026, 4, 17, 23, 59, 59}, 7},
        {"day 8", {2026, 4, 18, 0, 0, 0}, 8},
        {"the clock set back an hour", {2026, 4, 9, 23, 0, 0}, 0},
        {"the clock set back two days", {2026, 4, 8, 0, 0, 0}, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(daysSinceOpening(*stored, c.now), c.days);
    }
    EXPECT_FALSE(daysSinceOpening("", firstVisit));
    EXPECT_FALSE(daysSinceOpening("10 April", firstVisit)) << "unreadable: no opening bonus, and kept";
    EXPECT_FALSE(groundOpenDayToSet("10 April", firstVisit));
}

// --- Badge and dialog ---

TEST(DailyBonusBadge, CallsThePlayer) {
    struct Case {
        const char* name;
        bool opened;
        std::string past;
        std::size_t solves;
        bool shows;
    };
    // Before the first opening only the solves count, and ten are needed. Afterwards only the date
    // of the last dialog counts: 0 solves still show the badge, and 100 do not bring it back on a
    // day already shown.
    const Case cases[] = {
        {"never opened, 9 solves", false, "", 9, false},
        {"never opened, 10 solves", false, "", 10, true},
        {"opened, today's dialog pending", true, "2026/04/09", 0, true},
        {"opened, today's dialog shown", true, "2026/04/10", 100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(showBadge(c.opened, c.past, "2026/04/10", c.solves), c.shows);
    }
    // An empty date means the dialog has never been shown, so it is due.
    EXPECT_TRUE(dailyDialogDue("", "2026/04/10"));
    EXPECT_TRUE(dailyDialogDue("2026/04/09", "2026/04/10"));
    EXPECT_FALSE(dailyDialogDue("2026/04/10", "2026/04/10"));
}

TEST(DailyBonusDialog, LinesAndButtonsAppearInTurn) {
    EXPECT_FLOAT_EQ(dialogLineDelay(0), 2.1f);
    EXPECT_FLOAT_EQ(dialogLineDelay(1), 3.2f);
    EXPECT_FLOAT_EQ(dialogButtonsDelay(0), 2.3f);
    EXPECT_FLOAT_EQ(dialogButtonsDelay(1), 3.4f);
    EXPECT_FLOAT_EQ(dialogButtonsDelay(3), 5.6f);
}

TEST(DailyBonusText, DamagedTextsNeverReadPastALine) {
    // Cut, doubled and scrambled versions of a good file: the reader keeps to what each
    // line holds, names every fault by its line, and never reports a line the text lacks.
    const std::string good = "id,kind,name_jp,name_en,tag,count,price,numbers\n"
                             "1,theme,くだもの,Fruit,fruit,3,120,18,33,55\n"
                             "2,cross,まる,Circles,x,4,300,1,6,8,10\r\n"
                             "3,theme,ひとつ,Single,x,1,50,7\n";
    // The fixed seed gives the same damaged texts on each run, so a failing round can be repeated.
    platform::Random random(99);
    for (int round = 0; round < 3000; ++round) {
        std::string text = good;
        const int edits = random.range(1, 6);
        // A cut at position 0 can leave nothing, and the edits need at least one character to pick
        // a position from, so they stop there.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = std::size_t(random.range(0, int(text.size())));
            switch (random.range(0, 4)) {
            case 0:
                text.erase(at, std::size_t(random.range(1, 12)));
                break;
            case 1:
                text.insert(at, 1, ",\n\r7x-"[random.range(0, 6)]);
                break;
            case 2:
                // Writes over an existing character, which needs a position below the size. The
                // new byte can be any value, so the text may stop being valid UTF-8 or hold a zero
                // byte.
                text[at] = char(random.range(0, 256));
                break;
            default:
                text = text.substr(0, at);
                break;
            }
        }
        auto parsed = parseDailyBonusRules(text);
        // CR and LF are counted separately, so CR LF adds two. The result may be higher than the
        // real number of lines but not lower, which is enough for an upper limit.
        int lines = 1;
        for (char ch : text)
            lines += ch == '\n' || ch == '\r';
        for (auto& p : parsed.problems) {
            ASSERT_GE(p.line, 2) << text;
            ASSERT_LE(p.line, lines) << text;
            ASSERT_EQ(p.message.rfind("DailyBonus:" + std::to_string(p.line) + ": expected ", 0), 0u)
                << p.message;
        }
        // Every number read is a field of the text.
        const auto commas = std::size_t(std::count(text.begin(), text.end(), ','));
        // A line has one field more than it has commas, and seven come before the numbers, so a
        // rule with three numbers needs at least nine commas. Counting commas over the whole text
        // gives a loose limit that still catches numbers made up from nothing.
        for (auto& r : parsed.rules)
            ASSERT_LE(r.nums.size() + 7, commas + 1) << text;
    }
}
