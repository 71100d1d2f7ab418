// The generated catalogue in the build's assets: its format, level 1, the order and
// sizes of the levels, their pictures, and a proof by the solver that every level has
// exactly one solution reachable by line logic.
#include "catalogue/CatalogueFormat.h"
#include "platform/resources/Png.h"
#include "solver/Solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using catalogue_format::LevelBlock;

namespace {

const fs::path kAssets = TAVORO_ASSETS_DIR;

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<LevelBlock> load(const char* name) {
    std::vector<LevelBlock> levels;
    std::string error;
    auto text = readAll(kAssets / name);
    EXPECT_FALSE(text.empty()) << name << " is missing from " << kAssets;
    EXPECT_TRUE(catalogue_format::readLevels(text, levels, error)) << name << ": " << error;
    return levels;
}

solver::Bitmap answerOf(const LevelBlock& b) {
    solver::Bitmap bitmap(b.side, b.side);
    for (int r = 0; r < b.side; ++r)
        for (int c = 0; c < b.side; ++c)
            bitmap.set(r, c, b.field[r][c] == 1);
    return bitmap;
}

} // namespace

TEST(Catalogue, TextFollowsTheFormat) {
    for (const char* name : {"levels", "levels_bonus"}) {
        SCOPED_TRACE(name);
        auto text = readAll(kAssets / name);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n') << "the last grid line ends with a line break";
        EXPECT_EQ(text.find("\n\n"), std::string::npos)
            << "no blank lines: a blank line is a malformed block";
        EXPECT_EQ(text.find('\r'), std::string::npos);
        for (auto& b : load(name)) {
            SCOPED_TRACE(b.stageNo);
            // Titles are fields split at every comma, with no trimming.
            EXPECT_FALSE(b.nameJp.empty());
            EXPECT_FALSE(b.nameEn.empty());
            // A Japanese title is written in Japanese, not copied from the English one.
            EXPECT_TRUE(std::any_of(b.nameJp.begin(), b.nameJp.end(), [](char ch) {
                return (ch & 0x80) != 0;
            })) << b.nameJp;
            EXPECT_NE(b.nameJp.front(), ' ');
            EXPECT_NE(b.nameEn.back(), ' ');
            for (auto& row : b.field)
                for (int v : row)
                    EXPECT_TRUE(v == 0 || v == 1);
        }
    }
}

TEST(Catalogue, LevelOneIsTheLessonAnswer) {
    auto levels = load("levels");
    ASSERT_FALSE(levels.empty());
    // The lesson's table, bottom row (row 0) last as the catalogue lists rows top first.
    const std::vector<std::vector<int>> lesson = {
        {1, 1, 1, 1, 1}, // row 4, clue 5
        {1, 1, 1, 1, 0}, // row 3, clue 4
        {1, 1, 0, 1, 1}, // row 2, clue 2 2
        {1, 1, 1, 0, 1}, // row 1, clue 3 1
        {0, 0, 1, 0, 0}, // row 0, clue 1
    };
    EXPECT_EQ(levels[0].stageNo, 1);
    EXPECT_EQ(levels[0].side, 5);
    EXPECT_EQ(levels[0].field, lesson);
}

TEST(Catalogue, SizesNumbersAndPictureNames) {
    auto levels = load("levels");
    ASSERT_GE(levels.size(), 120u);
    int small = 0;
    bool seenLarge = false;
    std::set<std::string> titles;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        auto& b = levels[i];
        SCOPED_TRACE(b.stageNo);
        EXPECT_EQ(b.stageNo, int(i) + 1);
        char expected[16];
        std::snprintf(expected, sizeof expected, "%03d.png", b.stageNo);
        EXPECT_EQ(b.name, expected);
        int number = 0;
        EXPECT_TRUE(catalogue_format::artworkNumber(b.name, number));
        EXPECT_EQ(number, b.stageNo);
        EXPECT_TRUE(b.side == 5 || b.side == 10);
        if (b.side == 5) {
            ++small;
            EXPECT_FALSE(seenLarge) << "the 5x5 levels come first";
        } else {
            seenLarge = true;
        }
        EXPECT_TRUE(titles.insert(b.nameEn).second) << b.nameEn << " is used twice";
    }
    EXPECT_GE(small, 15);
    EXPECT_LE(small, 25);
    // Random mode draws from position 41 on, so there must be plenty after it.
    EXPECT_GT(levels.size(), 41u + 40u);

    auto bonus = load("levels_bonus");
    ASSERT_GE(bonus.size(), 3u);
    for (std::size_t i = 0; i < bonus.size(); ++i) {
        EXPECT_EQ(bonus[i].stageNo, 10001 + int(i));
        EXPECT_EQ(bonus[i].name, std::to_string(bonus[i].stageNo) + ".png");
    }
}

TEST(Catalogue, EveryLevelIsUniqueAndLineSolvable) {
    for (const char* name : {"levels", "levels_bonus"}) {
        int previousSide = 0, previousRating = 0;
        for (auto& b : load(name)) {
            SCOPED_TRACE(std::string(name) + " level " + std::to_string(b.stageNo) + " " + b.nameEn);
            auto answer = answerOf(b);
            auto result = solver::solvePicture(answer);
            ASSERT_EQ(std::string(solver::verdictName(result.verdict)), "unique")
                << "undecided: " << solver::cellList(result.undecided);
            EXPECT_EQ(result.solutions.front(), answer);
            // Difficulty grows within each board size (level 1 is placed first whatever its rating).
            if (b.stageNo != 1 && b.side == previousSide) {
                EXPECT_GE(result.rating, previousRating);
            }
            previousSide = b.side;
            previousRating = result.rating;
        }
    }
}

TEST(Catalogue, EveryPictureResolvesAndColoursWholeCells) {
    auto levels = load("levels");
    auto bonus = load("levels_bonus");
    levels.insert(levels.end(), bonus.begin(), bonus.end());
    for (auto& b : levels) {
        SCOPED_TRACE(b.name);
        std::string error;
        auto pic = platform::readPng(kAssets / "level_images" / b.name, &error);
        ASSERT_TRUE(pic) << error;
        ASSERT_EQ(pic->width, pic->height);
        ASSERT_EQ(pic->width % b.side, 0) << "each cell is a whole block of pixels";
        int cell = pic->width / b.side;
        // Every pixel of a cell has the colour the board samples at the cell's corner.
        bool blocks = true;
        for (int y = 0; y < pic->height && blocks; ++y)
            for (int x = 0; x < pic->width && blocks; ++x)
                blocks = pic->pixel(x, y) == pic->pixel(x / cell * cell, y / cell * cell);
        EXPECT_TRUE(blocks);
    }
    std::string error;
    EXPECT_TRUE(platform::readPng(kAssets / "level_images" / "default.png", &error)) << error;
}
