/*
 * Builds a still picture from separate objects, each placed by its centre on a 750 x 1334 canvas.
 * The background is made first, then the texts, the board with its cells and marks, and the
 * hearts. Only the subtitle and the hint depend on the language.
 */
#include "StartScreen.h"

#include "platform/engine/World.h"
#include "platform/render/ArtKit.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

// The centre is a canvas point even under a parent: a cell and its mark are given the same one.
GameObject& place(World& w, const char* name, Vec2 centre, Vec2 size, GameObject* parent = nullptr) {
    GameObject& o = w.createObject(name, parent);
    o.rect().sizeDelta = size;
    o.setPosition(centre);
    return o;
}

Text& label(World& w, const char* name, Vec2 centre, Vec2 size, const std::string& text, float fontSize, Color c) {
    auto& t = place(w, name, centre, size).addComponent<Text>();
    t.setText(text);
    t.setFontSize(fontSize);
    t.setColor(c);
    t.setAlignment(TextAlign::MiddleCenter);
    return t;
}

} // namespace

void buildStartScreen(World& world, bool japanese) {
    auto& res = world.resources();
    place(world, "Background", {375, 667}, {750, 1334}).addComponent<Image>(palette::paper);
    label(world, "Title", {375, 1150}, {700, 120}, "Tavoro", 96, palette::ink);
    label(world, "Subtitle", {375, 1060}, {700, 60}, japanese ? "ピクチャーロジック" : "Picture logic", 40, palette::inkSoft);

    // A 5 x 5 sample board: frame tiles, a few marks, the tool switch.
    auto& board = place(world, "Sample", {375, 640}, {450, 450});
    board.addComponent<Image>(Color(1, 1, 1, 0)).setRaycastTarget(false);
    // The literals join into one string read as marks[r * 5 + c]: row 1, column 4 is index 9, an
    // X.
    const char* marks = "YYYYY"
                        "YYYYX"
                        "YYXYY"
                        "YYYXY"
                        "XXYXX";
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            // Picks one of nine frame pieces, 0 to 8, by corner, edge or middle: row 0, column 4
            // gives 2, row 2, column 2 gives 4.
            int kind = (r == 0 ? 0 : r == 4 ? 2 : 1) * 3 + (c == 0 ? 0 : c == 4 ? 2 : 1);
            // Centres run from x 195 to 555 and, row by row, from y 820 down to 460, filling the
            // 450-wide board.
            Vec2 centre{375 - 180 + 90.f * float(c), 640 + 180 - 90.f * float(r)};
            auto& cell = place(world, "Cell", centre, {90, 90}, &board);
            cell.addComponent<Image>().setPicture(res.picture("ui/tiles5/tile_" + std::to_string(kind)));
            // Marks the first 18 cells in reading order and leaves the rest open, like a puzzle
            // under way.
            if (r < 3 || (r == 3 && c < 3)) {
                auto& mark = place(world, "Mark", centre, {90, 90}, &cell);
                mark.addComponent<Image>().setPicture(res.picture(marks[r * 5 + c] == 'Y' ? "ui/cell_yes" : "ui/cell_cross"));
            }
        }
    // Centres 300, 375 and 450 keep the row in the middle of the canvas.
    for (int i = 0; i < 3; ++i) place(world, "Heart", {300 + 75.f * float(i), 340}, {60, 60}).addComponent<Image>().setPicture(res.picture("ui/heart"));
    label(world, "Hint", {375, 200}, {680, 140},
          japanese ? "レベルを開くには: ./play --level 2\nスクリーンショット: ./play --screenshot shot.png"
                   : "Open a level: ./play --level 2\nTake a screenshot: ./play --screenshot shot.png",
          30, palette::inkSoft);
}
