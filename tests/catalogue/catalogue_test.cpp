// The generated catalogue in the build's assets, loaded with the game's own reader
// (TavoroGame::loadCsv): level 1, the order and sizes of the levels, their pictures,
// and a proof by the solver that every level has exactly one solution reachable by
// line logic. The text itself is also checked against the format's rules.
#include "catalogue/CatalogueFormat.h"
#include "game/TavoroGame.h"
#include "platform/engine/Harness.h"
#include "platform/resources/Png.h"
#include "platform/resources/Resources.h"
#include "solver/Solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = TAVORO_ASSETS_DIR;

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A headless world over the build's assets with the game controller in it.
struct GeneratedCatalogue : ::testing::Test {
    platform::HeadlessWorld h{{.assetsDir = kAssets}};
    TavoroGame* game = nullptr;

    void SetUp() override { game = &h->createObject("Game").addComponent<TavoroGame>(); }

    std::vector<TavoroLevel> load(const std::string& name) {
        auto levels = game->loadCsv(name);
        EXPECT_FALSE(game->catalogueError().has_value())
            << (game->catalogueError() ? game->catalogueError()->message : "");
        EXPECT_FALSE(levels.empty()) << name;
        return levels;
    }
};

solver::Bitmap answerOf(const TavoroLevel& level) { // level not flipped: row 0 is the top row
    solver::Bitmap bitmap(level.Width(), level.Height());
    for (int r = 0; r < level.Height(); ++r)
        for (int c = 0; c < level.Width(); ++c)
            bitmap.set(r, c, level.field(r, c) == 1);
    return bitmap;
}

} // namespace

TEST_F(GeneratedCatalogue, TextFollowsTheFormat) {
    for (const char* name : {"levels", "levels_bonus"}) {
        SCOPED_TRACE(name);
        auto text = readAll(kAssets / name);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n') << "the last grid line ends with a line break";
        EXPECT_EQ(text.find("\n\n"), std::string::npos)
            << "no blank lines: a blank line is a malformed block";
        EXPECT_EQ(text.find('\r'), std::string::npos);
        // The format's own rules give the same blocks as the game's reader.
        std::vector<catalogue_format::LevelBlock> blocks;
        std::string error;
        ASSERT_TRUE(catalogue_format::readLevels(text, blocks, error)) << error;
        auto levels = load(name);
        ASSERT_EQ(blocks.size(), levels.size());
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            auto& b = blocks[i];
            SCOPED_TRACE(b.stageNo);
            EXPECT_EQ(levels[i].stageNo, b.stageNo);
            EXPECT_EQ(levels[i].name_en, b.nameEn);
            EXPECT_EQ(levels[i].Width(), b.side);
            // Titles are fields split at every comma, with no trimming.
            EXPECT_FALSE(b.nameJp.empty());
            EXPECT_FALSE(b.nameEn.empty());
            EXPECT_NE(b.nameJp.front(), ' ');
            EXPECT_NE(b.nameEn.back(), ' ');
            // A Japanese title is written in Japanese, not copied from the English one.
            EXPECT_TRUE(std::any_of(b.nameJp.begin(), b.nameJp.end(), [](char ch) {
                return (ch & 0x80) != 0;
            })) << b.nameJp;
            for (auto& row : b.field)
                for (int v : row)
                    EXPECT_TRUE(v == 0 || v == 1);
        }
    }
}

TEST_F(GeneratedCatalogue, LevelOneIsTheLessonAnswer) {
    auto levels = load("levels");
    ASSERT_FALSE(levels.empty());
    TavoroLevel lesson = levels[0];
    EXPECT_EQ(lesson.stageNo, 1);
    ASSERT_EQ(lesson.Width(), 5);
    ASSERT_EQ(lesson.Height(), 5);
    // The lesson's table as the board sees it once the menu has flipped the level:
    // row 0 is the bottom row.
    lesson.reverseY();
    const int expected[5][5] = {
        {0, 0, 1, 0, 0}, // row 0, clue 1
        {1, 1, 1, 0, 1}, // row 1, clue 3 1
        {1, 1, 0, 1, 1}, // row 2, clue 2 2
        {1, 1, 1, 1, 0}, // row 3, clue 4
        {1, 1, 1, 1, 1}, // row 4, clue 5
    };
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(lesson.field(r, c), expected[r][c]) << "row " << r << ", x " << c;
}

TEST_F(GeneratedCatalogue, SizesNumbersAndPictureNames) {
    auto levels = load("levels");
    ASSERT_GE(levels.size(), 120u);
    int small = 0;
    bool seenLarge = false;
    std::set<std::string> titles;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        auto& level = levels[i];
        SCOPED_TRACE(level.stageNo);
        EXPECT_EQ(level.stageNo, int(i) + 1);
        char expected[16];
        std::snprintf(expected, sizeof expected, "%03d.png", level.stageNo);
        EXPECT_EQ(level.name, expected);
        EXPECT_EQ(level.imageName, level.name);
        int number = 0;
        EXPECT_TRUE(catalogue_format::artworkNumber(level.imageName, number));
        EXPECT_EQ(number, level.stageNo);
        EXPECT_EQ(level.Width(), level.Height());
        EXPECT_TRUE(level.Width() == 5 || level.Width() == 10);
        if (level.Width() == 5) {
            ++small;
            EXPECT_FALSE(seenLarge) << "the 5x5 levels come first";
        } else {
            seenLarge = true;
        }
        EXPECT_TRUE(titles.insert(level.name_en).second) << level.name_en << " is used twice";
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

TEST_F(GeneratedCatalogue, EveryLevelIsUniqueAndLineSolvable) {
    // The order's difficulty curve is checked in shipped_test.cpp.
    for (const char* name : {"levels", "levels_bonus"}) {
        for (auto& level : load(name)) {
            SCOPED_TRACE(std::string(name) + " level " + std::to_string(level.stageNo) + " " + level.name_en);
            auto answer = answerOf(level);
            auto result = solver::solvePicture(answer);
            ASSERT_EQ(std::string(solver::verdictName(result.verdict)), "unique")
                << "undecided: " << solver::cellList(result.undecided);
            EXPECT_EQ(result.solutions.front(), answer);
        }
    }
}

TEST_F(GeneratedCatalogue, EveryPicturePathResolvesAndColoursWholeCells) {
    auto levels = load("levels");
    auto bonus = load("levels_bonus");
    levels.insert(levels.end(), bonus.begin(), bonus.end());
    auto& resources = h->resources();
    auto fallback = resources.picture(TavoroGame::getLevelFilePath("default"));
    ASSERT_TRUE(fallback) << "the default picture";
    for (auto& level : levels) {
        SCOPED_TRACE(level.name);
        const auto path = TavoroGame::getLevelFilePath(level.name);
        ASSERT_TRUE(resources.hasPicture(path)) << path;
        auto pic = TavoroGame::loadLevelPicture(level.name);
        ASSERT_TRUE(pic);
        EXPECT_NE(pic, fallback) << "the level's own picture, not the fallback";
        ASSERT_EQ(pic->width, pic->height);
        ASSERT_EQ(pic->width % level.Width(), 0) << "each cell is a whole block of pixels";
        const int cell = pic->width / level.Width();
        // Every pixel of a cell has the colour the board samples at the cell's corner.
        bool blocks = true;
        for (int y = 0; y < pic->height && blocks; ++y)
            for (int x = 0; x < pic->width && blocks; ++x)
                blocks = pic->pixel(x, y) == pic->pixel(x / cell * cell, y / cell * cell);
        EXPECT_TRUE(blocks);
    }
}
