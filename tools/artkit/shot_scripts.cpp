// Writes the pointer scripts behind the README's screenshots: it builds the board
// for a level headless, finds where its cells are, and writes
//     OUT/midgame.txt   a few rows painted and some crosses, as a player leaves it
//     OUT/solved.txt    every filled cell painted
//     tavoro_shot_scripts LEVEL OUT_DIR
#include "board/Cell.h"
#include "board/TavoroField.h"
#include "platform/engine/Harness.h"
#include "scene/BoardView.h"

#include <cstdio>
#include <cstdlib>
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
    mid.out << "# level " << level << ": the top rows painted, a few crosses\n";
    solved.out << "# level " << level << ": every filled cell painted\n";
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
    std::printf("tavoro_shot_scripts: scripts for level %d in %s (solved ends at %.2f s)\n", level, out.c_str(), solved.t);
    return 0;
}
