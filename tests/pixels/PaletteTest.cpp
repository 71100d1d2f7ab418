// The colour-blind-safe palette as the player sees it, on the pixels of the built game:
// with the option off the board keeps its usual colours, with it on a confirmed clue
// number is blue, the glow over a cell a hint opens and the lesson's frame round the
// cells to fill are blue, and a wrong mark flashes vermilion, never red. Changed in the
// settings, the colours follow at once.
#include "screens/ScreenCheck.h"
#include "screens/ScreenStates.h"

#include "board/Cell.h"
#include "board/RowNumberCounter.h"
#include "platform/render/Font.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/ui/Text.h"
#include "platform/views/ViewButton.h"
#include "ui/FadeIn.h"
#include "ui/ToggleSwitch.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using screencheck::Box;

using screencheck::openFont;

using screencheck::boxOf;

float luminance(platform::Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}
float saturation(platform::Color c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}

// The pixels of a canvas box (y up) at 750 x 1334: the darkest, and the most colourful.
struct Sampled {
    platform::Color darkest, colourful;
};
Sampled sample(const platform::Surface& s, const Box& b) {
    Sampled out{platform::Color::white(), platform::Color::white()};
    float dark = 2, sat = -1;
    for (int y = int(screencheck::kCanvasH - b.y1); y < int(screencheck::kCanvasH - b.y0); ++y)
        for (int x = int(b.x0); x < int(b.x1); ++x) {
            const platform::Color c = s.at(x, y);
            if (luminance(c) < dark) dark = luminance(c), out.darkest = c;
            if (saturation(c) > sat) sat = saturation(c), out.colourful = c;
        }
    return out;
}

bool blue(platform::Color c) { return c.b > c.r + 0.25f && c.b > c.g + 0.05f; }
bool grey(platform::Color c) { return saturation(c) < 0.12f; }
bool warm(platform::Color c) { return c.r > c.b + 0.25f; }

// Saves the palette option as the settings would, before the game starts.
void savePalette(bool safe) {
    TavoroSaveManager::Init();
    TavoroSaveManager::SaveData().option.enable_safe_palette = safe;
    TavoroSaveManager::Save();
}

class PalettePixels : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        font = openFont(&error);
        if (!font) GTEST_SKIP() << error;
    }
    // The frog with its first rows painted: their clue numbers confirmed.
    void openPainted(screencheck::GameDriver& d, bool safe) {
        const int frog = screencheck::levelTitled("Frog");
        d.seedReturning(frog + 2);
        savePalette(safe);
        d.start();
        d.go("LevelSelect");
        d.openLevel(frog);
        d.paintRows(3);
        d.settle(2); // past the flash and the fade
    }
    // A confirmed lone number's box on the board.
    static const platform::Text* confirmedNumber(TavoroField& f) {
        for (RowNumberCounter* line : f.hRowCounters)
            if (line->hasDone && line->objs.size() == 1) return line->objs[0];
        return nullptr;
    }
    std::unique_ptr<platform::Font> font;
};

TEST_F(PalettePixels, AConfirmedClueNumberIsGreyOrBlue) {
    for (bool safe : {false, true}) {
        SCOPED_TRACE(safe ? "safe palette" : "usual palette");
        screencheck::GameDriver d({"en", 750, 1334});
        openPainted(d, safe);
        const platform::Text* n = confirmedNumber(d.field());
        ASSERT_NE(n, nullptr);
        platform::OffscreenBackend out(750, 1334, font.get());
        const Sampled px = sample(out.draw(d.h.world()), boxOf(n->gameObject()));
        if (safe) {
            EXPECT_TRUE(blue(px.darkest)) << px.darkest.r << " " << px.darkest.g << " " << px.darkest.b;
        } else {
            EXPECT_TRUE(grey(px.darkest)) << px.darkest.r << " " << px.darkest.g << " " << px.darkest.b;
        }
    }
}

// Switched in the settings with numbers already confirmed: back on the board they show
// the new colour.
TEST_F(PalettePixels, ConfirmedNumbersTakeTheNewColoursAtOnce) {
    screencheck::GameDriver d({"ja", 750, 1334});
    openPainted(d, false);
    TavoroField& f = d.field();
    const platform::Text* n = confirmedNumber(f);
    ASSERT_NE(n, nullptr);
    platform::OffscreenBackend out(750, 1334, font.get());
    for (bool safe : {true, false}) {
        SCOPED_TRACE(safe ? "turned on" : "turned off");
        d.go("Setting2");
        d.tap(d.g.settings.safePalette->gameObject());
        ASSERT_EQ(TavoroSaveManager::SaveData().option.enable_safe_palette, safe);
        d.tap(d.g.settings.backButton->gameObject());
        d.settle(0.5);
        const Sampled px = sample(out.draw(d.h.world()), boxOf(n->gameObject()));
        EXPECT_EQ(blue(px.darkest), safe) << px.darkest.r << " " << px.darkest.g << " " << px.darkest.b;
    }
}

// The glow over a cell a hint opens: warm yellow, or sky blue.
TEST_F(PalettePixels, AHintsGlowIsYellowOrBlue) {
    for (bool safe : {false, true}) {
        SCOPED_TRACE(safe ? "safe palette" : "usual palette");
        screencheck::GameDriver d({"en", 750, 1334});
        openPainted(d, safe);
        TavoroField& f = d.field();
        f.doHint();
        d.h.run(0.34); // the first cell opens at 0.3 s, its glow fades within 0.2 s
        const Cell* glowing = nullptr;
        for (int r = 0; r < f.height && !glowing; ++r)
            for (int c = 0; c < f.width && !glowing; ++c)
                if (f.cells(r, c)->blink_hint->alpha() > 0.5f) glowing = f.cells(r, c);
        ASSERT_NE(glowing, nullptr) << "a cell glows";
        platform::OffscreenBackend out(750, 1334, font.get());
        const Sampled px = sample(out.draw(d.h.world()), boxOf(glowing->gameObject()));
        const platform::Color c = px.colourful;
        EXPECT_EQ(blue(c), safe) << c.r << " " << c.g << " " << c.b;
        EXPECT_EQ(warm(c), !safe) << c.r << " " << c.g << " " << c.b;
    }
}

// A wrong mark's flash: red in the usual palette; vermilion (red with much more green
// than blue) in the safe one.
TEST_F(PalettePixels, AWrongMarkFlashesRedOrVermilion) {
    for (bool safe : {false, true}) {
        SCOPED_TRACE(safe ? "safe palette" : "usual palette");
        const int frog = screencheck::levelTitled("Frog");
        screencheck::GameDriver d({"en", 750, 1334});
        d.seedReturning(frog + 2);
        savePalette(safe);
        d.start();
        d.go("LevelSelect");
        d.openLevel(frog);
        d.h.run(0.7);
        TavoroField& f = d.field();
        const Cell* wrong = nullptr;
        for (int r = 0; r < f.height && !wrong; ++r)
            for (int c = 0; c < f.width && !wrong; ++c)
                if (!f.answer.isFilled(r, c)) {
                    d.tapCell(r, c);
                    wrong = f.cells(r, c);
                }
        ASSERT_NE(wrong, nullptr);
        d.h.run(0.5); // the flash at its strongest
        ASSERT_TRUE(wrong->objError->activeSelf());
        platform::OffscreenBackend out(750, 1334, font.get());
        const Sampled px = sample(out.draw(d.h.world()), boxOf(wrong->gameObject()));
        const platform::Color c = px.colourful;
        EXPECT_GT(c.r, c.b + 0.2f) << "a warm flash: " << c.r << " " << c.g << " " << c.b;
        if (safe) {
            EXPECT_GT(c.g, c.b + 0.1f) << "orange, not red: " << c.r << " " << c.g << " " << c.b;
        } else {
            EXPECT_LT(std::fabs(c.g - c.b), 0.06f) << "red: " << c.r << " " << c.g << " " << c.b;
        }
    }
}

// The lesson's frames round the cells to fill: gold, or blue.
TEST_F(PalettePixels, TheLessonsFramesAreGoldOrBlue) {
    for (bool safe : {false, true}) {
        SCOPED_TRACE(safe ? "safe palette" : "usual palette");
        screencheck::GameDriver d({"ja", 750, 1334});
        savePalette(safe);
        d.start();
        d.h.run(0.5);
        screencheck::playLessonTo(d, 2);
        d.settle(1);
        const platform::GameObject* bar = nullptr;
        for (platform::GameObject* b : d.g.tutorial.bars)
            if (b->activeInHierarchy()) bar = b;
        ASSERT_NE(bar, nullptr) << "the lesson frames the row to fill";
        platform::OffscreenBackend out(750, 1334, font.get());
        const Sampled px = sample(out.draw(d.h.world()), boxOf(*bar));
        const platform::Color c = px.colourful;
        EXPECT_EQ(blue(c), safe) << c.r << " " << c.g << " " << c.b;
        EXPECT_EQ(warm(c), !safe) << c.r << " " << c.g << " " << c.b;
    }
}

} // namespace
