// A confirmed clue number, drawn: its grey still reads at 3:1 or better against its
// strip, it stays clearly lighter than the numbers still to do, and a slash marks it
// for a player who cannot tell the two apart by colour.
#include "screens/ScreenStates.h"

#include "board/RowNumberCounter.h"
#include "platform/render/Font.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <map>

namespace {

float linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float luminance(platform::Color c) { return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b); }
float contrast(platform::Color a, platform::Color b) {
    float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// A clue number as drawn: its box in pixels, its strip's colour (the box's most common
// pixel) and its ink (the box's darkest pixel).
struct DrawnNumber {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    platform::Color strip, ink;
};

DrawnNumber drawn(const platform::Surface& s, const platform::Text& t) {
    const platform::GameObject& o = t.gameObject();
    const platform::Rect r = o.localRect();
    const platform::Vec2 a = o.localToCanvas().apply({r.x, r.y}), b = o.localToCanvas().apply({r.x + r.width, r.y + r.height});
    // Canvas points (y up, 1334 tall) are pixels at 750 x 1334.
    DrawnNumber d{int(std::min(a.x, b.x)), int(1334 - std::max(a.y, b.y)), int(std::max(a.x, b.x)), int(1334 - std::min(a.y, b.y))};
    std::map<std::uint32_t, int> counts;
    float darkest = 2;
    for (int y = d.y0; y < d.y1; ++y)
        for (int x = d.x0; x < d.x1; ++x) {
            platform::Color c = s.at(x, y);
            std::uint32_t key = std::uint32_t(c.r * 255) << 16 | std::uint32_t(c.g * 255) << 8 | std::uint32_t(c.b * 255);
            ++counts[key];
            if (luminance(c) < darkest) darkest = luminance(c), d.ink = c;
        }
    auto mode = std::max_element(counts.begin(), counts.end(), [](auto& p, auto& q) { return p.second < q.second; });
    d.strip = platform::Color(float(mode->first >> 16) / 255, float((mode->first >> 8) & 255) / 255, float(mode->first & 255) / 255, 1);
    return d;
}

// The pixels of a box that stand out from its strip (1.5:1 or more): the glyph and any mark.
int inkPixels(const platform::Surface& s, const DrawnNumber& d) {
    int n = 0;
    for (int y = d.y0; y < d.y1; ++y)
        for (int x = d.x0; x < d.x1; ++x) n += contrast(s.at(x, y), d.strip) >= 1.5f;
    return n;
}

TEST(ClueContrast, AConfirmedNumberStaysReadableAndIsStruckThrough) {
    std::string error;
    auto path = platform::findFont(platform::defaultFontDirs(), &error);
    std::unique_ptr<platform::Font> font = path ? platform::Font::open(*path, &error) : nullptr;
    if (!font) GTEST_SKIP() << error;

    screencheck::GameDriver d(screencheck::Setup{"en", 750, 1334});
    d.startOnMenu(40);
    d.openLevel(101); // the frog: 10 x 10, lone one-digit clues on both sides
    d.paintRows(3);
    d.settle(2); // past the flash and the fade
    const platform::Text* confirmed = nullptr;
    const platform::Text* open = nullptr;
    // Lone one-digit clues ("8", "9"): the slash's ends lie off the glyph and off any neighbour.
    for (auto* lines : {&d.field().hRowCounters, &d.field().vRowCounters})
        for (RowNumberCounter* line : *lines)
            if (line->objs.size() == 1 && line->objs[0]->text().size() == 1) (line->hasDone ? confirmed : open) = line->objs[0];
    ASSERT_NE(confirmed, nullptr);
    ASSERT_NE(open, nullptr);

    platform::GameObject* strike = confirmed->gameObject().findChild("Strike");
    ASSERT_NE(strike, nullptr) << "a confirmed number has no strike";
    EXPECT_TRUE(strike->activeInHierarchy());
    platform::GameObject* openStrike = open->gameObject().findChild("Strike");
    ASSERT_NE(openStrike, nullptr);
    EXPECT_FALSE(openStrike->activeInHierarchy()) << "a number still to do is struck";

    // The digits' own grey, without the slash over them.
    platform::OffscreenBackend out(750, 1334, font.get());
    strike->setActive(false);
    const platform::Surface& s = out.draw(d.h.world());
    const DrawnNumber done = drawn(s, *confirmed), todo = drawn(s, *open);
    EXPECT_GE(contrast(done.ink, done.strip), 3.0f) << "the confirmed number " << confirmed->text();
    EXPECT_GE(contrast(todo.ink, todo.strip), 2 * contrast(done.ink, done.strip))
        << "a number still to do reads much darker than a confirmed one";
    // The slash: without it greyscale shows the same digit a little lighter; with it, a
    // mark no colour sense is needed for.
    const int bare = inkPixels(s, done);
    strike->setActive(true);
    const int struck = inkPixels(out.draw(d.h.world()), done);
    if (const char* keep = std::getenv("LOOK_KEEP")) out.save(keep);
    EXPECT_GE(struck - bare, 40) << "the strike adds too little ink to see (" << struck << " against " << bare << ")";
}

} // namespace
