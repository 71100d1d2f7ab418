// A scripted run of the program: pointer events paint cells of a real level; the
// screenshot it saves shows the marks where the cells are, and the save file holds them.
#include "AppRun.h"

#include "board/Cell.h"
#include "board/TavoroField.h"
#include "platform/engine/Harness.h"
#include "platform/resources/Png.h"
#include "scene/BoardView.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace platform;

namespace {

struct Target {
    int row, col;
    Vec2 centre;
};

float luminance(const Picture& p, Vec2 canvas) {
    int x = int(canvas.x), y = int(1334 - canvas.y);
    const std::uint8_t* q = &p.rgba[(size_t(y) * p.width + x) * 4];
    return (0.3f * q[0] + 0.59f * q[1] + 0.11f * q[2]) / 255.f;
}

} // namespace

TEST(ScriptedRun, PaintedCellsShowTheirMarksInTheScreenshotAndTheSaveFile) {
    const int level = 2;
    // The same board built headless tells where the cells are and which are filled.
    std::vector<Target> filled, empty;
    {
        HeadlessWorld h;
        ASSERT_TRUE(scene::buildBoardView(h.world()));
        std::string error;
        ASSERT_TRUE(scene::openLevel(h.world(), level, &error)) << error;
        h.run(0.5);
        TavoroField* field = h->root().getComponentInChildren<TavoroField>();
        ASSERT_TRUE(field);
        auto& cells = field->getCells();
        for (int r = 0; r < cells.rows(); ++r)
            for (int c = 0; c < cells.cols(); ++c) {
                Vec2 centre = cells(r, c)->gameObject().canvasCenter();
                if (centre.x < 20 || centre.x > 730 || centre.y < 20 || centre.y > 1314) continue; // drawn off the canvas
                (field->answer.isFilled(r, c) ? filled : empty).push_back({r, c, centre});
            }
    }
    ASSERT_GE(filled.size(), 3u);
    ASSERT_GE(empty.size(), 1u);
    filled.resize(3);

    auto dir = std::filesystem::temp_directory_path() / ("tavoro_scripted_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        std::ofstream script(dir / "paint.txt");
        script << "# three taps with the pen on filled cells\n";
        double t = 0.5;
        for (auto& f : filled) script << t << " tap " << f.centre.x << " " << f.centre.y << "\n", t += 0.3;
    }
    auto shot = dir / "shot.png";
    auto r = runApp({"--data-dir", (dir / "data").string(), "--level", std::to_string(level), "--script", (dir / "paint.txt").string(),
                     "--screenshot", shot.string(), "--after", "2.5"},
                    {"-DISPLAY", "-WAYLAND_DISPLAY"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto pic = readPng(shot);
    ASSERT_TRUE(pic);
    ASSERT_EQ(pic->width, 750);
    for (auto& f : filled) {
        SCOPED_TRACE("painted cell " + std::to_string(f.row) + "," + std::to_string(f.col));
        EXPECT_LT(luminance(*pic, f.centre), 0.4f); // the dark filled mark
    }
    // An empty cell of the top row: its row and column are not finished, so the
    // automatic crosses leave it alone.
    SCOPED_TRACE("an untouched cell");
    EXPECT_GT(luminance(*pic, empty.back().centre), 0.8f);

    // The level's progress in savedata.json: the three marks, row 0 the bottom row.
    std::ifstream saved(dir / "data" / "savedata.json");
    ASSERT_TRUE(saved) << "no savedata.json was written";
    auto json = nlohmann::json::parse(saved, nullptr, false);
    ASSERT_FALSE(json.is_discarded());
    const auto& progress = json["progress_data_serialization"];
    ASSERT_EQ(progress["keys"], nlohmann::json::array({level}));
    const auto& record = progress["values"][0];
    EXPECT_EQ(record["n_heart"], 3); // no wrong mark
    int width = record["_width"];
    std::vector<int> marks = record["_field"];
    for (auto& f : filled) {
        SCOPED_TRACE("saved cell " + std::to_string(f.row) + "," + std::to_string(f.col));
        EXPECT_EQ(marks.at(size_t(f.row * width + f.col)), 2); // filled
    }
    EXPECT_EQ(std::count(marks.begin(), marks.end(), 2), 3);
    std::filesystem::remove_all(dir);
}

// The first start's lesson played by the program from key lines alone (no pointer
// line in the script): the save file records level 1 solved with every life kept.
TEST(ScriptedRun, AKeyOnlyScriptPlaysTheLessonToItsEnd) {
    // The lesson's moves from the keyboard, a pause wherever a row slides in. Its
    // answer, top row first: 11111 / 11110 / 11011 / 11101 / 00100.
    const std::vector<std::string> moves = {
        "tab", "", "space", "shift+right", "shift+right", "shift+right", "shift+right", "shift-released", "",
        "down", "left", "left", "left", "left", "shift+right", "shift+right", "shift+right", "shift-released", "",
        "down", "space", "right", "space", "left", "left", "left", "left", "space", "right", "space", "",
        "down", "space", "left", "space", "right", "right", "space", "right", "right", "space", "",
        "c", "", "up", "up", "x", "down", "left", "left", "x", "down", "right", "x", "down", "x", "right", "x",
        "left", "left", "left", "x", "left", "x", "", "tab", "", "right", "right", "space"};
    auto dir = std::filesystem::temp_directory_path() / ("tavoro_keys_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    double t = 2;
    {
        std::ofstream script(dir / "lesson.txt");
        for (const std::string& k : moves) {
            if (k.empty()) t += 1; // a row slides in
            else script << t << " key " << k << "\n", t += 0.1;
        }
    }
    auto r = runApp({"--data-dir", (dir / "data").string(), "--lang", "en", "--script", (dir / "lesson.txt").string(),
                     "--screenshot", (dir / "shot.png").string(), "--after", std::to_string(t + 1)},
                    {"-DISPLAY", "-WAYLAND_DISPLAY"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream saved(dir / "data" / "savedata.json");
    ASSERT_TRUE(saved) << "no savedata.json was written";
    auto json = nlohmann::json::parse(saved, nullptr, false);
    ASSERT_FALSE(json.is_discarded());
    EXPECT_EQ(json["solved_level_serialization"]["keys"], nlohmann::json::array({1})) << r.output;
    EXPECT_EQ(json["solved_level_serialization"]["values"], nlohmann::json::array({true}));
    std::filesystem::remove_all(dir);
}
