// Writes the pointer scripts and save files behind the README's screenshots: it builds
// the board for a level headless, finds where its cells are, and writes
//     OUT/midgame.txt   from the museum to the level's board (the next one to solve), a
//                       few rows painted and some crosses, as a player leaves it
//     OUT/solved.txt    the same, every filled cell painted
//     OUT/lesson.txt    the first start's lesson: the switch tapped, the first row begun
//     OUT/menu.txt      from the museum to a board and on to the level menu
//     OUT/settings.txt  the same, then the level menu's settings button
//     OUT/returning/savedata.json  a player back after a month: 30 levels solved, three
//                       artworks on the walls, today's bonus not yet taken
//     OUT/museum/savedata.json     the same with today's bonus taken (today by this
//                       machine's clock, as the game that reads it will see it)
//     OUT/board/savedata.json      the same with every level before LEVEL solved, so
//                       that the museum's play button opens LEVEL
//     tavoro_shot_scripts LEVEL OUT_DIR
#include "board/Cell.h"
#include "board/TavoroField.h"
#include "game/TavoroGame.h"
#include "platform/engine/Harness.h"
#include "save/TavoroSaveManager.h"
#include "scene/BoardView.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

using namespace platform;

namespace {

struct Writer {
    std::ofstream out;
    double t = 0.6;
    void drag(Vec2 a, Vec2 b) {
        if (a == b) out << t << " tap " << a.x << " " << a.y << "\n";
        else out << t << " drag " << a.x << " " << a.y << " " << b.x << " " << b.y << "\n";
        t += 0.25;
    }
    void tapOn(const char* name) {
        out << t << " tap on " << name << "\n";
        t += 0.3;
    }
};

// Today's local date as the game writes it ("yyyy/MM/dd").
std::string today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y/%m/%d", &local);
    return buf;
}

// A returning player's save, written through the game's own save manager and copied out:
// the first `solved` catalogue levels solved (at least 30).
bool writeReturningSave(const std::filesystem::path& to, bool bonusTaken, size_t solved = 30) {
    TavoroGame* game = TavoroGame::instance;
    if (!game || game->levels.size() < std::max<size_t>(solved, 30)) return false;
    TavoroSaveManager::Init();
    TavoroSaveData& d = TavoroSaveManager::SaveData();
    d = TavoroSaveData{};
    d.is_first_time = false;
    d.first_time_utc = "2025/11/20 09:00:00";
    d.has_opened_museum = true;
    d.open_count = 12;
    d.coin = 640;
    d.past_daily_rewarded_day = bonusTaken ? today() : "2025/12/01";
    for (size_t i = 0; i < std::max<size_t>(solved, 30); ++i) {
        d.solved_level[game->levels[i].stageNo] = i < solved;
        d.purchased_level[game->levels[i].imageName] = i < 6;
    }
    d.solved_count = int(solved);
    for (size_t wall = 0; wall < 3; ++wall) d.museum_put[wall] = game->levels[wall * 2 + 1].imageName;
    if (!TavoroSaveManager::Save()) return false;
    std::error_code ec;
    std::filesystem::create_directories(to, ec);
    std::filesystem::copy_file(TavoroSaveManager::GetSaveDataFilePath(), to / "savedata.json",
                               std::filesystem::copy_options::overwrite_existing, ec);
    return !ec;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tavoro_shot_scripts LEVEL OUT_DIR\n");
        return 2;
    }
    int level = std::atoi(argv[1]);
    std::filesystem::path out = argv[2];
    std::filesystem::create_directories(out);
    HeadlessWorld h;
    scene::buildBoardView(h.world());
    std::string error;
    if (!scene::openLevel(h.world(), level, &error)) {
        std::fprintf(stderr, "tavoro_shot_scripts: %s\n", error.c_str());
        return 1;
    }
    h.run(0.5);
    TavoroField* field = h->root().getComponentInChildren<TavoroField>();
    auto& cells = field->getCells();
    auto centre = [&](int r, int c) { return cells(r, c)->gameObject().canvasCenter(); };
    Writer mid{std::ofstream(out / "midgame.txt")}, solved{std::ofstream(out / "solved.txt")};
    mid.out << "# level " << level << ": from the museum to its board, the top rows painted, a few crosses\n";
    solved.out << "# level " << level << ": from the museum to its board, every filled cell painted\n";
    // The returning player's museum opens first; its play button opens the level, whose
    // input waits out the board's build.
    for (Writer* w : {&mid, &solved}) {
        w->t = 1.5;
        w->tapOn("Museum/Play");
        w->t += 1.0;
    }
    int rows = cells.rows(), cols = cells.cols();
    for (int r = rows - 1; r >= 0; --r) {
        bool midRow = r >= rows / 2;
        for (int c = 0; c < cols;) {
            if (!field->answer.isFilled(r, c)) {
                ++c;
                continue;
            }
            int e = c;
            while (e + 1 < cols && field->answer.isFilled(r, e + 1)) ++e;
            solved.drag(centre(r, c), centre(r, e));
            if (midRow) mid.drag(centre(r, c), centre(r, e));
            c = e + 1;
        }
    }
    // Crosses on the empty cells of the painted rows.
    mid.tapOn("BatsuButton");
    int crosses = 0;
    for (int r = rows - 1; r >= rows / 2 && crosses < 6; --r)
        for (int c = 0; c < cols && crosses < 6; ++c)
            if (!field->answer.isFilled(r, c)) mid.drag(centre(r, c), centre(r, c)), ++crosses;

    // The first start's lesson: the switch to the pen, then two cells of the first row.
    Writer lesson{std::ofstream(out / "lesson.txt")};
    lesson.out << "# the first start: the lesson's switch tapped, its first row begun\n";
    lesson.t = 1.5;
    lesson.tapOn("Game/PenClose");
    // From the museum a returning player starts: its play button opens the next board,
    // whose menu button leads to the level menu; its settings button to the settings.
    Writer menu{std::ofstream(out / "menu.txt")}, settings{std::ofstream(out / "settings.txt")};
    for (Writer* w : {&menu, &settings}) {
        w->out << "# from the museum to a board, then to the level menu\n";
        w->t = 1.5;
        w->tapOn("Museum/Play");
        w->t += 1.5;
        w->tapOn("Game/MenuButton");
        w->t += 1.0;
    }
    settings.tapOn("LevelSelect/Top/SettingButton");
    size_t before = 0; // the level's place in the catalogue: every level before it is solved
    while (TavoroGame::instance && before < TavoroGame::instance->levels.size() &&
           TavoroGame::instance->levels[before].stageNo != level)
        ++before;
    if (!writeReturningSave(out / "returning", false) || !writeReturningSave(out / "museum", true) ||
        !writeReturningSave(out / "board", true, before)) {
        std::fprintf(stderr, "tavoro_shot_scripts: cannot write the returning player's saves\n");
        return 1;
    }
    std::printf("tavoro_shot_scripts: scripts for level %d in %s (solved ends at %.2f s)\n", level, out.c_str(), solved.t);
    return 0;
}
