// The generated "DailyBonus" rules, read by the game's own reader and checked against
// the format's rules: every line is a rule, every number names an artwork of the main
// catalogue, and every theme has one.
#include "board/LevelCatalogue.h"
#include "catalogue/CatalogueFormat.h"
#include "museum/DailyBonusRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(DailyBonus, EveryRuleParsesAndNamesExistingArtworks) {
    const fs::path assets = TAVORO_ASSETS_DIR;
    std::vector<catalogue_format::LevelBlock> levels;
    std::string error;
    ASSERT_TRUE(catalogue_format::readLevels(readAll(assets / "levels"), levels, error)) << error;
    std::set<int> artworks;
    for (auto& b : levels) {
        int n = 0;
        ASSERT_TRUE(catalogue_format::artworkNumber(b.name, n)) << b.name;
        EXPECT_EQ(DailyBonusRules::artworkNumber(b.name), n) << "the game reads the same number";
        artworks.insert(n);
    }

    auto text = readAll(assets / "DailyBonus");
    auto lines = catalogue_format::splitLines(text);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "id,kind,name_jp,name_en,tag,count,price,numbers");
    // The game reads the file without a complaint, and as the format's own reader does.
    auto parsed = DailyBonusRules::parseDailyBonusRules(text);
    for (auto& problem : parsed.problems)
        ADD_FAILURE() << problem.message;
    auto rules = catalogue_format::readBonusRules(text);
    ASSERT_EQ(parsed.rules.size(), rules.size());
    for (std::size_t i = 0; i < rules.size(); ++i) {
        SCOPED_TRACE(rules[i].nameEn);
        EXPECT_EQ(parsed.rules[i].nameEn, rules[i].nameEn);
        EXPECT_EQ(parsed.rules[i].nameJp, rules[i].nameJp);
        EXPECT_EQ(parsed.rules[i].price, rules[i].price);
        EXPECT_EQ(parsed.rules[i].nums, rules[i].nums);
    }
    // No line is skipped: every line after the header is a rule the game keeps.
    ASSERT_EQ(rules.size(), lines.size() - 1);

    std::set<std::string> themes;
    int crossRules = 0;
    for (std::size_t i = 0; i < rules.size(); ++i) {
        auto& rule = rules[i];
        SCOPED_TRACE(rule.nameEn);
        auto fields = catalogue_format::splitCommas(lines[i + 1]);
        EXPECT_TRUE(rule.hasCount);
        int count = 0;
        ASSERT_TRUE(catalogue_format::parseInt(fields[5], count));
        EXPECT_EQ(int(fields.size()), 7 + count) << "the count announces exactly the numbers that follow";
        ASSERT_EQ(int(rule.nums.size()), count);
        EXPECT_GE(count, 3) << "three hung artworks must be able to complete it";
        EXPECT_FALSE(rule.nameJp.empty());
        EXPECT_FALSE(rule.nameEn.empty());
        EXPECT_GE(rule.price, 50);
        EXPECT_LE(rule.price, 500);
        std::set<int> distinct(rule.nums.begin(), rule.nums.end());
        EXPECT_EQ(distinct.size(), rule.nums.size());
        for (int n : rule.nums)
            EXPECT_TRUE(artworks.count(n)) << n << " is no artwork";
        if (fields[1] == "theme") {
            EXPECT_TRUE(themes.insert(fields[4]).second) << "one rule per theme";
        }
        if (fields[1] == "cross") ++crossRules;
    }
    EXPECT_GE(themes.size(), 8u);
    EXPECT_GE(crossRules, 3);

    // Every artwork belongs to at least one rule.
    std::set<int> covered;
    for (auto& rule : rules)
        covered.insert(rule.nums.begin(), rule.nums.end());
    for (int n : artworks)
        EXPECT_TRUE(covered.count(n)) << "artwork " << n << " is in no rule";
}

TEST(DailyBonus, ReaderFollowsTheFormatsSkippingRules) {
    // The format's own rules, on a hand-written file, so that the check above means something.
    const std::string text = "header,is,skipped,,,,\n"
                             "1,a,Jp,En,x,3,100,1,2,3\n"
                             "2,b,Jp,En,x,,100,1,2,3\n"  // empty count: skipped
                             "3,c,Jp,En,x,3,,1,2,3\n"    // empty price: skipped
                             "4,d,Jp,En,x,3,lots,1\n"    // price not a number: skipped
                             "5,e,Jp,En\n"               // fewer than 7 fields: skipped
                             "6,f,Jp,En,x,many,50,7\n"   // count not a number: kept, with no numbers
                             "7,g,Jp,En,x,5,70,8,9\r\n"; // numbers past the end are not read
    auto rules = catalogue_format::readBonusRules(text);
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_EQ(rules[0].nums, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(rules[0].price, 100);
    EXPECT_TRUE(rules[1].nums.empty());
    EXPECT_FALSE(rules[1].hasCount);
    EXPECT_EQ(rules[2].nums, (std::vector<int>{8, 9}));
    int n = 0;
    EXPECT_TRUE(catalogue_format::artworkNumber("012.png", n));
    EXPECT_EQ(n, 12);
}

TEST(DailyBonus, EveryGeneratedRuleCanBeCompletedOnTheWalls) {
    // The game's own readers on the generated files: hanging the first three artworks a
    // rule names completes it, and the bonus pays their values and every rule they complete.
    const fs::path assets = TAVORO_ASSETS_DIR;
    auto catalogue = parseLevelCatalogue(readAll(assets / "levels"), "levels");
    ASSERT_TRUE(catalogue.ok()) << catalogue.error->message;
    std::vector<MuseumItemData> offers;
    std::map<int, const TavoroLevel*> byNumber;
    for (auto& level : catalogue.levels) {
        MuseumItemData d;
        d.level = level;
        d.solved = true;
        offers.push_back(d);
    }
    for (auto& offer : offers)
        if (auto n = DailyBonusRules::artworkNumber(offer.level.imageName)) byNumber[*n] = &offer.level;
    auto parsed = DailyBonusRules::parseDailyBonusRules(readAll(assets / "DailyBonus"));
    ASSERT_FALSE(parsed.rules.empty());
    for (auto& rule : parsed.rules) {
        SCOPED_TRACE(rule.nameEn);
        ASSERT_GE(rule.nums.size(), 3u);
        DailyBonusRules::Walls walls;
        int artworkSum = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            ASSERT_TRUE(byNumber.count(rule.nums[k])) << rule.nums[k];
            walls[k] = byNumber[rule.nums[k]]->imageName;
            artworkSum += DailyBonusRules::calcReward(byNumber[rule.nums[k]]->stageNo);
        }
        auto applying = DailyBonusRules::checkBonus(offers, walls, parsed.rules);
        EXPECT_NE(std::find(applying.begin(), applying.end(), rule), applying.end());
        auto bonus = DailyBonusRules::computeBonus(offers, walls, 10, parsed.rules);
        int prices = 0;
        for (auto& r : applying)
            prices += r.price;
        EXPECT_EQ(bonus.visitorScore, artworkSum);
        EXPECT_EQ(bonus.sumScore, artworkSum + prices);
    }
}
