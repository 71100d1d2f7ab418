// The shipped catalogue as a player meets it: every picture a different puzzle, no
// solid blobs, reveal pictures whose outline shows in the drawn pixels, a difficulty
// curve that rises in waves with edge logic early and often, a rating that does not
// change when a picture is turned, and colour rules that hold the pictures of their
// colour. The art is read through the generator; the pictures are the build's own PNGs.
#include "levelgen/Catalogue.h"
#include "levelgen/Checks.h"
#include "platform/resources/Png.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

const levelgen::Catalogue& shipped() {
    static const levelgen::Catalogue catalogue = [] {
        levelgen::Catalogue c;
        std::vector<std::string> errors;
        bool ok = levelgen::buildCatalogue(fs::path(TAVORO_SOURCE_DIR) / "art", c, errors);
        EXPECT_TRUE(ok) << (errors.empty() ? "" : errors.front());
        return c;
    }();
    return catalogue;
}

std::vector<const levelgen::Level*> everyLevel() {
    std::vector<const levelgen::Level*> all;
    for (auto* list : {&shipped().levels, &shipped().bonus})
        for (auto& level : *list)
            all.push_back(&level);
    return all;
}

std::vector<const levelgen::Level*> large() { // the main 10x10 levels in catalogue order
    std::vector<const levelgen::Level*> out;
    for (auto& level : shipped().levels)
        if (level.art.side == 10) out.push_back(&level);
    return out;
}

solver::Bitmap turned(const solver::Bitmap& b, bool mirror, int quarters) {
    solver::Bitmap out = b;
    const int n = b.width;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            int rr = r, cc = mirror ? n - 1 - c : c;
            for (int k = 0; k < quarters; ++k) {
                int nr = cc, nc = n - 1 - rr;
                rr = nr;
                cc = nc;
            }
            out.set(rr, cc, b.at(r, c));
        }
    return out;
}

} // namespace

TEST(ShippedCatalogue, HoldsOneHundredAndFiftyLevelsLessonFirstThenFiveThenTen) {
    const auto& levels = shipped().levels;
    ASSERT_GE(levels.size(), 150u);
    EXPECT_TRUE(levels.front().art.first);
    bool seenLarge = false;
    for (auto& level : levels) {
        if (level.art.side == 10) seenLarge = true;
        if (seenLarge) {
            EXPECT_EQ(level.art.side, 10) << level.art.stem;
        }
    }
    EXPECT_GE(shipped().bonus.size(), 6u);
}

TEST(ShippedCatalogue, NoTwoGridsAreOnePuzzleUnderAnyTurnOrMirror) {
    auto all = everyLevel();
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            if (all[i]->art.side != all[j]->art.side) continue;
            auto a = all[i]->art.answer(), b = all[j]->art.answer();
            int closest = a.width * a.height;
            for (bool mirror : {false, true})
                for (int q = 0; q < 4; ++q) {
                    auto t = turned(b, mirror, q);
                    int differ = 0;
                    for (std::size_t k = 0; k < a.cells.size(); ++k)
                        differ += a.cells[k] != t.cells[k];
                    closest = std::min(closest, differ);
                }
            // More than 6 % of the cells apart.
            EXPECT_GT(closest * 100, 6 * a.width * a.height) << all[i]->art.stem << " and " << all[j]->art.stem;
        }
}

TEST(ShippedCatalogue, TenByTenPicturesAreNoBlobsBeyondAShortAllowList) {
    int over = 0, tens = 0;
    for (auto* level : everyLevel()) {
        if (level->art.side != 10) continue;
        ++tens;
        if (levelgen::filledPercent(level->art.answer()) > 75) ++over;
    }
    EXPECT_LE(over * 10, tens) << over << " of " << tens << " 10x10 pictures are over 75 % filled";
}

TEST(ShippedCatalogue, EveryRevealKeepsItsOutlineInTheDrawnPicture) {
    // Outline edges read from the picture the game shows, cell by cell; the border of the
    // picture counts against the colour most of its empty cells have.
    const fs::path images = fs::path(TAVORO_ASSETS_DIR) / "level_images";
    for (auto* level : everyLevel()) {
        SCOPED_TRACE(level->art.stem);
        auto picture = platform::readPng(images / level->picture);
        ASSERT_TRUE(picture);
        const int n = level->art.side, cell = picture->width / n;
        auto answer = level->art.answer();
        auto colour = [&](int r, int c) {
            const std::uint8_t* p = picture->rowTopDown(r * cell) + c * cell * 4;
            return std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
        };
        std::map<std::uint32_t, int> emptyUse;
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                if (!answer.at(r, c)) ++emptyUse[colour(r, c)];
        std::uint32_t background = 0;
        int most = -1;
        for (auto& [rgb, count] : emptyUse)
            if (count > most) {
                most = count;
                background = rgb;
            }
        int edges = 0, weak = 0;
        auto at = [&](int r, int c) -> std::pair<bool, std::uint32_t> {
            if (r < 0 || c < 0 || r >= n || c >= n) return {false, background};
            return {answer.at(r, c), colour(r, c)};
        };
        for (int r = -1; r < n; ++r)
            for (int c = -1; c < n; ++c)
                for (auto [r2, c2] : {std::pair{r, c + 1}, std::pair{r + 1, c}}) {
                    if ((r < 0 || c < 0 || r >= n || c >= n) && (r2 < 0 || c2 < 0 || r2 >= n || c2 >= n)) continue;
                    auto a = at(r, c), b = at(r2, c2);
                    if (a.first == b.first) continue;
                    if (most < 0 && (r < 0 || c < 0 || r2 >= n || c2 >= n)) continue;
                    ++edges;
                    weak += levelgen::deltaE2000(a.second, b.second) < 15.0;
                }
        EXPECT_LE(weak * 100, 30 * edges) << weak << " of " << edges << " outline edges are faint";
    }
}

TEST(ShippedCatalogue, DifficultyDoesNotChangeWhenAPictureIsTurnedOrMirrored) {
    for (auto* level : everyLevel()) {
        SCOPED_TRACE(level->art.stem);
        auto answer = level->art.answer();
        auto as = levelgen::rateDifficulty(answer);
        EXPECT_TRUE(as.solved);
        for (bool mirror : {false, true})
            for (int q = 0; q < 4; ++q) {
                auto d = levelgen::rateDifficulty(turned(answer, mirror, q));
                EXPECT_EQ(d.score, as.score) << "mirror " << mirror << ", quarter turns " << q;
                EXPECT_EQ(d.tier, as.tier);
            }
    }
}

TEST(ShippedCatalogue, TheCurveRisesInWavesWithEdgeLogicEarlyAndOften) {
    auto levels = large();
    ASSERT_GE(levels.size(), 100u);
    std::vector<int> score;
    for (auto* l : levels)
        score.push_back(l->difficulty.score);
    const int n = int(levels.size());
    const int low = *std::min_element(score.begin(), score.end());
    const int high = *std::max_element(score.begin(), score.end());
    const int range = high - low;
    ASSERT_GT(range, 0);
    // The first 10x10 levels are simple overlap puzzles.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(levels[i]->difficulty.tier, levelgen::Tier::Overlap) << levels[i]->art.stem;
    // Edge logic appears early, and then never more than twelve levels apart.
    std::vector<int> edge;
    for (int i = 0; i < n; ++i)
        if (levels[i]->difficulty.tier != levelgen::Tier::Overlap) edge.push_back(i);
    ASSERT_FALSE(edge.empty());
    EXPECT_LT(edge.front(), 20) << "the first level that needs edge logic is " << levels[edge.front()]->art.stem;
    edge.push_back(n);
    for (std::size_t k = 1; k < edge.size(); ++k)
        EXPECT_LE(edge[k] - edge[k - 1], 12) << "no edge logic between " << levels[edge[k - 1]]->art.stem << " and "
                                             << (edge[k] < n ? levels[edge[k]]->art.stem : "the end");
    // Every tier is met: chains as well.
    EXPECT_TRUE(std::any_of(levels.begin(), levels.end(),
                            [](auto* l) { return l->difficulty.tier == levelgen::Tier::Chains; }));
    // No step from one level to the next, up or down, is larger than a quarter of the range.
    for (int i = 0; i + 1 < n; ++i)
        EXPECT_LE(std::abs(score[i + 1] - score[i]) * 4, range)
            << levels[i]->art.stem << " " << score[i] << " then " << levels[i + 1]->art.stem << " " << score[i + 1];
    // It rises: each quarter is harder on average than the one before.
    double previous = 0;
    for (int q = 0; q < 4; ++q) {
        double sum = 0;
        int from = q * n / 4, to = (q + 1) * n / 4;
        for (int i = from; i < to; ++i)
            sum += score[i];
        double mean = sum / (to - from);
        EXPECT_GT(mean, previous) << "quarter " << q + 1;
        previous = mean;
    }
    // The hardest levels are not all at the end: at least three of the ten hardest come
    // before the last twenty levels.
    std::vector<int> byScore(n);
    for (int i = 0; i < n; ++i)
        byScore[i] = i;
    std::stable_sort(byScore.begin(), byScore.end(), [&](int a, int b) { return score[a] > score[b]; });
    int early = 0;
    for (int k = 0; k < 10; ++k)
        early += byScore[k] < n - 20;
    EXPECT_GE(early, 3);
}

TEST(ShippedCatalogue, ColourRulesHoldExactlyThePicturesOfTheirColour) {
    // A colour rule's members are decided by the drawn pictures: more than half of the
    // filled cells in that colour. Read back from the rules the generator wrote.
    std::map<int, const levelgen::Level*> byNumber;
    for (auto& level : shipped().levels)
        byNumber[level.number] = &level;
    int colourRules = 0;
    for (auto& rule : shipped().rules) {
        std::string colour = rule.titleEn == "Red Things" ? "red" : rule.titleEn == "Yellow Things" ? "yellow" : "";
        if (colour.empty()) continue;
        ++colourRules;
        SCOPED_TRACE(rule.titleEn);
        std::set<int> members(rule.numbers.begin(), rule.numbers.end());
        for (auto& level : shipped().levels) {
            if (level.art.first) continue;
            EXPECT_EQ(members.count(level.number) == 1, levelgen::pictureIs(level.art, colour)) << level.art.stem;
        }
    }
    EXPECT_EQ(colourRules, 2);
    // The pictures named in the complaint sit where a player expects them.
    auto in = [&](const std::string& title, const std::string& stem) {
        for (auto& rule : shipped().rules)
            if (rule.titleEn == title)
                for (int n : rule.numbers)
                    if (byNumber[n]->art.stem == stem) return true;
        return false;
    };
    EXPECT_TRUE(in("Red Things", "tomato"));
    EXPECT_FALSE(in("Yellow Things", "corn"));
    EXPECT_FALSE(in("Night Sky", "lamp"));
    EXPECT_FALSE(in("Night Sky", "light_bulb"));
    EXPECT_FALSE(in("Night Sky", "lantern"));
}

TEST(ShippedCatalogue, TheReadmeNamesTheFrogsLevelNumber) {
    // The README's screenshots show the frog with its level number; a new order moves it.
    std::ifstream in(fs::path(TAVORO_SOURCE_DIR) / "README.md", std::ios::binary);
    std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int frog = 0;
    for (auto& level : shipped().levels)
        if (level.art.titleEn == "Frog") frog = level.number;
    ASSERT_GT(frog, 0);
    EXPECT_NE(readme.find("(level " + std::to_string(frog) + ", \"Frog\")"), std::string::npos)
        << "the README should say level " << frog;
}

TEST(ShippedCatalogue, TheDocsShowTheCurveOfTheShippedOrder) {
    // docs/curve.png is the generator's own drawing: `tavoro_levelgen --art art --curve docs/curve.png`.
    auto committed = platform::readPng(fs::path(TAVORO_SOURCE_DIR) / "docs/curve.png");
    ASSERT_TRUE(committed) << "docs/curve.png";
    auto fresh = levelgen::curvePicture(shipped().levels);
    EXPECT_EQ(committed->width, fresh.width);
    EXPECT_EQ(committed->height, fresh.height);
    EXPECT_TRUE(committed->rgba == fresh.rgba) << "redraw it with tavoro_levelgen --art art --curve docs/curve.png";
}
