// The large-text option in the built game: chosen in the settings, it shows at once on
// the board's clue numbers, the menu's numbers and the pop-ups, and from the first
// frame of the next start; the clue numbers are drawn really larger wherever their
// strips have the room, and the longest clues still fit their strips.
#include "screens/ScreenCheck.h"
#include "screens/ScreenStates.h"

#include "board/BoardLayout.h"
#include "board/RowNumberCounter.h"
#include "game/TavoroMenuItem.h"
#include "platform/render/Font.h"
#include "platform/ui/Text.h"
#include "platform/views/ViewButton.h"
#include "ui/ChoiceSwitch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

using screencheck::openFont;

// One clue number as drawn: its size on the canvas (font size times the strip's
// shrinking) and the box its glyphs cover.
struct DrawnNumber {
    std::string text;
    float size = 0;
    screencheck::Box glyphs;
};
// Every strip's numbers, rows first (index = row), then columns (index = height + column).
std::vector<std::vector<DrawnNumber>> drawnClues(screencheck::GameDriver& d, platform::Font& font) {
    const TavoroField& f = d.field();
    std::map<const platform::GameObject*, size_t> index;
    for (size_t r = 0; r < f.hRowCounters.size(); ++r) index[&f.hRowCounters[r]->gameObject()] = r;
    for (size_t c = 0; c < f.vRowCounters.size(); ++c) index[&f.vRowCounters[c]->gameObject()] = f.hRowCounters.size() + c;
    std::vector<std::vector<DrawnNumber>> out(index.size());
    const platform::DrawList list = platform::collectDrawList(d.h.world().root());
    for (const screencheck::Piece& p : screencheck::placePieces(list, font)) {
        if (p.command->kind != platform::DrawCommand::Kind::Text || !p.source || !p.source->parent()) continue;
        auto it = index.find(p.source->parent()->parent());
        if (it == index.end()) continue;
        const float size = p.command->runs.front().size * std::sqrt(std::fabs(p.command->toCanvas.determinant()));
        out[it->second].push_back({p.command->runs.front().text, size, p.whole});
    }
    return out;
}

float smallest(const std::vector<DrawnNumber>& line) {
    float s = 1e9f;
    for (const DrawnNumber& n : line) s = std::min(s, n.size);
    return s;
}

TavoroField& openBoard(screencheck::GameDriver& d, const std::function<void(screencheck::GameDriver&)>& open) {
    open(d);
    return d.field();
}

// Against the same board in normal text: no clue number is drawn smaller, and every
// line with no more numbers than its strip holds at the large size is drawn at least a
// fifth larger. The longest clues shrink to fit, inside their strips and the canvas.
TEST(LargeText, ClueNumbersAreLargerWhereTheirStripsHaveRoomAndTheLongestStillFit) {
    std::string error;
    auto font = openFont(&error);
    if (!font) GTEST_SKIP() << error;
    const int frog = screencheck::levelTitled("Frog");
    struct Case {
        const char* name;
        std::function<void(screencheck::GameDriver&)> open;
        size_t rowsGrowUpTo, columnsGrowUpTo; // lines of up to this many numbers grow by a fifth
    };
    const Case cases[] = {
        {"a catalogue 10 x 10 board", [frog](screencheck::GameDriver& d) { d.startOnMenu(frog + 2), d.openLevel(frog); }, 3, 5},
        {"the first level with a five-number row", [](screencheck::GameDriver& d) { d.openFiveNumberRow(); }, 3, 5},
        {"10 x 10 checkerboard", [](screencheck::GameDriver& d) { d.startOnMenu(), d.openLevel(screencheck::busiestLevel(10)); }, 3, 5},
        {"a catalogue 5 x 5 board", [](screencheck::GameDriver& d) { d.startOnMenu(), d.openLevel(2); }, 2, 3},
        {"5 x 5 checkerboard", [](screencheck::GameDriver& d) { d.startOnMenu(), d.openLevel(screencheck::busiestLevel(5)); }, 2, 3},
    };
    for (const Case& c : cases)
        for (const char* lang : {"ja", "en"}) {
            SCOPED_TRACE(std::string(c.name) + " " + lang);
            std::vector<std::vector<DrawnNumber>> normal, large;
            size_t rows = 0;
            {
                screencheck::GameDriver d({lang, 750, 1334});
                rows = openBoard(d, c.open).hRowCounters.size();
                normal = drawnClues(d, *font);
            }
            screencheck::GameDriver d({lang, 750, 1334, true});
            TavoroField& f = openBoard(d, c.open);
            EXPECT_EQ(f.fontSize, clueFontSize(f.width == 5, true));
            large = drawnClues(d, *font);
            ASSERT_EQ(large.size(), normal.size());
            for (size_t i = 0; i < large.size(); ++i) {
                const bool row = i < rows;
                SCOPED_TRACE((row ? "row " : "column ") + std::to_string(row ? i : i - rows));
                ASSERT_EQ(large[i].size(), normal[i].size()) << "every number is drawn";
                ASSERT_FALSE(large[i].empty());
                const float before = smallest(normal[i]), after = smallest(large[i]);
                EXPECT_GE(after, before - 0.01f) << "drawn smaller with large text";
                if (large[i].size() <= (row ? c.rowsGrowUpTo : c.columnsGrowUpTo)) {
                    EXPECT_GE(after, before * 1.2f) << large[i].size() << " numbers: " << before << " -> " << after;
                }
                const RowNumberCounter* strip = row ? f.hRowCounters[i] : f.vRowCounters[i - rows];
                const screencheck::Box area = screencheck::detail::rectOf(strip->gameObject());
                for (size_t k = 0; k < large[i].size(); ++k) {
                    const DrawnNumber& n = large[i][k];
                    EXPECT_TRUE(area.covers(n.glyphs)) << n.text << " " << n.glyphs.str() << " outside " << area.str();
                    EXPECT_TRUE(screencheck::canvasBox().covers(n.glyphs)) << n.text << " off the canvas";
                    if (k + 1 < large[i].size()) {
                        EXPECT_FALSE(n.glyphs.overlaps(large[i][k + 1].glyphs)) << n.text << " runs into its neighbour";
                    }
                }
            }
        }
}

platform::Text& labelOf(platform::GameObject& o) {
    return *o.getComponent<platform::Text>();
}

// Chosen in the settings opened from a board, large text shows on the board as soon
// as the player is back, then on the menu's numbers and in the next pop-up; normal
// text brings every size back.
TEST(LargeText, ChosenInTheSettingsItShowsAtOnceOnEveryScreen) {
    const int frog = screencheck::levelTitled("Frog");
    screencheck::GameDriver d({"en", 750, 1334});
    auto messageSize = [&] {
        platform::Popup* p = platform::PopupManager::of(d.h.world()).get("NoVideo");
        p->show();
        d.settle(0.5);
        const float size = labelOf(*p->gameObject().find("Card/Message")).fontSize();
        p->hide();
        d.settle(0.5);
        return size;
    };
    auto numberSize = [&] {
        d.go("LevelSelect");
        const std::vector<TavoroMenuItem*> entries = d.g.menu.root->getComponentsInChildren<TavoroMenuItem>();
        return entries.empty() ? 0.f : entries.front()->numberText->fontSize();
    };
    auto choose = [&](int half) {
        d.openLevel(frog);
        d.go("Setting2");
        d.tap(d.g.settings.textSize->choices[size_t(half)]->gameObject());
        d.tap(d.g.settings.backButton->gameObject());
        d.settle();
    };
    d.startOnMenu(frog + 2);
    const float numberBefore = numberSize();
    d.openLevel(frog);
    const float messageBefore = messageSize();
    TavoroField& f = d.field();
    const float column = f.vRowCounters[0]->gameObject().rect().sizeDelta.y;
    const int cluesBefore = int(f.hRowCounters[0]->objs[0]->fontSize());

    choose(1);
    ASSERT_TRUE(f.gameObject().activeInHierarchy()) << "back on the board";
    EXPECT_TRUE(TavoroSaveManager::SaveData().option.largeText());
    EXPECT_EQ(int(f.hRowCounters[0]->objs[0]->fontSize()), clueFontSize(false, true));
    EXPECT_GT(clueFontSize(false, true), cluesBefore);
    EXPECT_FLOAT_EQ(f.vRowCounters[0]->gameObject().rect().sizeDelta.y, column + kLargeColumnGrow)
        << "the column strips reach higher";
    EXPECT_EQ(f.cells(0, 0)->gameObject().rect().sizeDelta, f.layout().cellSize()) << "the cells stay as they were";
    EXPECT_GT(messageSize(), messageBefore);
    EXPECT_GT(numberSize(), numberBefore);

    choose(0);
    EXPECT_FALSE(TavoroSaveManager::SaveData().option.largeText());
    EXPECT_EQ(int(f.hRowCounters[0]->objs[0]->fontSize()), cluesBefore);
    EXPECT_FLOAT_EQ(f.vRowCounters[0]->gameObject().rect().sizeDelta.y, column);
    EXPECT_EQ(messageSize(), messageBefore);
    EXPECT_EQ(numberSize(), numberBefore);
}

// A start with large text saved shows it from the start: the lesson's instruction on a
// first start, the board's clues and the settings' control on a later one.
TEST(LargeText, ASavedLargeTextShowsFromTheStart) {
    for (const char* lang : {"ja", "en"}) {
        SCOPED_TRACE(lang);
        {
            screencheck::GameDriver d({lang, 750, 1334, true});
            d.start();
            d.h.run(0.5);
            ASSERT_EQ(d.field().level.stageNo, 1) << "the lesson";
            const platform::Text& instruction = *d.field().tutorialText;
            EXPECT_EQ(instruction.fontSize(), std::string(lang) == "ja" ? 42.f : 56.f);
            EXPECT_EQ(d.field().fontSize, clueFontSize(true, true));
        }
        screencheck::GameDriver d({lang, 750, 1334, true});
        d.startOnMenu();
        d.openLevel(5);
        EXPECT_EQ(d.field().hRowCounters[0]->objs[0]->fontSize(), float(clueFontSize(true, true)));
        d.go("Setting2");
        EXPECT_EQ(d.g.settings.textSize->Value(), 1);
    }
}

} // namespace
