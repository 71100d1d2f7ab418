// Text labels through the offscreen back end: Japanese and English lines leave ink
// where they are, in their colour, and nowhere else.
#include "platform/engine/Harness.h"
#include "platform/render/Font.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

std::unique_ptr<Font> openFont() {
    std::string error;
    auto path = findFont(defaultFontDirs(), &error);
    return path ? Font::open(*path, &error) : nullptr;
}

// Pixels in the canvas rectangle (y up) that differ from white, and how red the reddest is.
struct Ink {
    int count = 0;
    float maxRedness = 0;
};
// Surface rows count down from the top while the rectangle counts up, so the rows run from
// kCanvasHeight minus its top edge to kCanvasHeight minus its bottom. With a canvas 1334 high, y
// 1060 and height 80 give rows 194 to 273. Nothing is scaled here, so the surface must have one
// pixel per canvas unit, and the rectangle must lie inside it.
Ink inkIn(const Surface& s, Rect r) {
    Ink ink;
    for (int y = int(kCanvasHeight - (r.y + r.height)); y < int(kCanvasHeight - r.y); ++y)
        for (int x = int(r.x); x < int(r.x + r.width); ++x) {
            Color c = s.at(x, y);
            // One channel below 0.9 is enough, so red ink counts through its low green and blue,
            // while the faintest edge pixels on white do not.
            if (c.r < 0.9f || c.g < 0.9f || c.b < 0.9f) ++ink.count;
            // Red minus green is 0 for white, black and grey, so only coloured ink raises it; pure
            // red gives 1.
            ink.maxRedness = std::max(ink.maxRedness, c.r - c.g);
        }
    return ink;
}

} // namespace

TEST(TextScene, JapaneseAndEnglishLinesHaveGlyphPixels) {
    auto font = openFont();
    ASSERT_TRUE(font) << "install fonts-vlgothic";
    HeadlessWorld h;
    World& w = h.world();
    struct Case {
        const char* name;
        const char* text;
        float y;
    };
    const Case cases[] = {{"english", "LEVEL 12", 1100}, {"japanese", "ぬりえをかんせいさせよう", 900}};
    for (auto& c : cases) {
        auto& o = w.createObject(c.name);
        o.rect().sizeDelta = {700, 80};
        o.setPosition({375, c.y});
        auto& t = o.addComponent<Text>();
        t.setText(c.text);
        t.setFontSize(40);
        t.setColor(Color::black());
    }
    // A line with a red run in the middle.
    auto& m = w.createObject("markup");
    m.rect().sizeDelta = {700, 80};
    m.setPosition({375, 700});
    auto& mt = m.addComponent<Text>();
    mt.setText("<color='#FF0000'>あか</color> and black");
    mt.setFontSize(40);
    mt.setColor(Color::black());
    h.frame();
    // The size matches the canvas, which lets inkIn use canvas units as pixels.
    OffscreenBackend out(750, 1334, font.get());
    out.renderer().setBackground(Color::white(), Color::black());
    const Surface& s = out.draw(w);
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_GT(inkIn(s, {25, c.y - 40, 700, 80}).count, 300);
    }
    // The two boxes cover y 1060 to 1140 and 860 to 940, so this strip from 960 to 1020 touches
    // neither.
    EXPECT_EQ(inkIn(s, {25, 1000 - 40, 700, 60}).count, 0); // between the lines
    // Black letters on white give 0, so passing 0.8 needs the colour tag to be applied to its run
    // rather than drawn as text.
    EXPECT_GT(inkIn(s, {25, 660, 700, 80}).maxRedness, 0.8f);
}

TEST(TextScene, AlignmentPlacesTheLine) {
    auto font = openFont();
    ASSERT_TRUE(font);
    HeadlessWorld h;
    World& w = h.world();
    auto& o = w.createObject("label");
    o.rect().sizeDelta = {600, 100};
    o.setPosition({375, 667});
    auto& t = o.addComponent<Text>();
    t.setText("Hi");
    t.setFontSize(50);
    t.setColor(Color::black());
    t.setAlignment(TextAlign::MiddleLeft);
    h.frame();
    OffscreenBackend out(750, 1334, font.get());
    out.renderer().setBackground(Color::white(), Color::black());
    out.draw(w);
    // The box is 600 wide around x 375, so it spans 75 to 675; this strip is its first 100 units
    // and the next one its last 100.
    EXPECT_GT(inkIn(out.surface(), {75, 617, 100, 100}).count, 50);
    EXPECT_EQ(inkIn(out.surface(), {575, 617, 100, 100}).count, 0);
    // No frame runs between this change and the draw, so drawing itself must pick up the new
    // alignment.
    t.setAlignment(TextAlign::MiddleRight);
    out.draw(w);
    EXPECT_EQ(inkIn(out.surface(), {75, 617, 100, 100}).count, 0);
    EXPECT_GT(inkIn(out.surface(), {575, 617, 100, 100}).count, 50);
}
