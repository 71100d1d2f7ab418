// The artwork picker over the walls, with the game's own catalogue: a tap on a wall or
// a slot number with the picker open chooses that slot, the hung artwork's entry is
// brought into the picker's view wherever it stands in the catalogue, and the frame
// of the selected slot's artwork leaves its price readable.
#include "MuseumFixture.h"

#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollView.h"
#include "ui/LanguageDictionary.h"

#include <algorithm>
#include <filesystem>

namespace museumtest {
namespace {

// An object's rectangle on the canvas.
platform::Rect canvasRect(const platform::GameObject& o) {
    const platform::Rect r = o.localRect();
    const platform::Affine2 m = o.localToCanvas();
    const platform::Vec2 a = m.apply({r.x, r.y}), b = m.apply({r.x + r.width, r.y + r.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}
bool inside(const platform::Rect& in, const platform::Rect& out) {
    return in.x >= out.x - 0.5f && in.y >= out.y - 0.5f && in.x + in.width <= out.x + out.width + 0.5f &&
           in.y + in.height <= out.y + out.height + 0.5f;
}
bool overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class Picker : public MuseumFixture {
  protected:
    void SetUp() override {
        MuseumFixture::SetUp();
        std::ifstream in(std::filesystem::path(TAVORO_ASSETS_DIR) / "levels", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        ASSERT_FALSE(text.str().empty()) << "the game's catalogue";
        h->resources().addText("levels", text.str());
    }
    // Every level solved and owned; `walls` hung (catalogue positions, 1-based; 0 = empty).
    void startWith(std::array<int, 3> walls) {
        startGame();
        const auto& levels = g.game->levels;
        auto& d = save();
        for (const TavoroLevel& l : levels) {
            d.solved_level[l.stageNo] = true;
            d.purchased_level[l.imageName] = true;
        }
        for (size_t k = 0; k < 3; ++k)
            d.museum_put[k] = walls[k] ? levels.at(size_t(walls[k] - 1)).imageName : "";
        d.past_daily_rewarded_day = h->localNow().format("yyyy/MM/dd");
        TavoroSaveManager::Save();
        openMuseum();
        h.run(3); // every entry built
        ASSERT_EQ(museum().items.size(), levels.size());
    }
    void openPicker() {
        m.homeButton->click();
        h.run(0.8);
        ASSERT_TRUE(museum().panelShown());
    }
    void tap(platform::GameObject& o) {
        platform::EventSystem::of(h.world()).queueTapOn(o);
        h.frame();
        h.run(0.5);
    }
    MuseumItem* entryOf(const std::string& imageName) {
        for (MuseumItem* i : museum().items)
            if (i && i->item && i->item->level.imageName == imageName) return i;
        return nullptr;
    }
    int catalogueSize() { return int(g.game->levels.size()); }
};

TEST_F(Picker, AWallOrASlotNumberTappedWithThePickerOpenChoosesThatSlot) {
    startWith({1, 2, 3});
    openPicker();
    for (int i : {1, 2, 0}) {
        SCOPED_TRACE(i);
        tap(m.walls[size_t(i)]->gameObject());
        EXPECT_TRUE(museum().panelShown()) << "the picker stays open";
        EXPECT_EQ(museum().selectingIndex, i) << "wall " << i + 1;
    }
    for (int i : {2, 0, 1}) {
        SCOPED_TRACE(i);
        tap(m.numbers[size_t(i)]->gameObject());
        EXPECT_TRUE(museum().panelShown());
        EXPECT_EQ(museum().selectingIndex, i) << "number " << i + 1;
    }
    // Then an owned artwork tapped in the picker hangs on that slot.
    tapEntry(9);
    EXPECT_EQ(save().museum_put[1], g.game->levels.at(9).imageName);
}

// The picker's own close button closes it, as the home button that opened it does.
TEST_F(Picker, TheCloseButtonAndTheHomeButtonClosePicker) {
    startWith({1, 2, 3});
    for (platform::Button* b : {m.closeButton, m.homeButton}) {
        SCOPED_TRACE(b->gameObject().name());
        openPicker();
        tap(b->gameObject());
        EXPECT_FALSE(museum().panelShown());
    }
}

TEST_F(Picker, TheHungArtworksEntryIsInViewWhereverItStandsInTheCatalogue) {
    startWith({1, 1, 1}); // replaced below, one position at a time
    for (int position : {1, 60, 129, catalogueSize()}) {
        SCOPED_TRACE(position);
        if (position > catalogueSize()) continue;
        const std::string name = g.game->levels.at(size_t(position - 1)).imageName;
        save().museum_put = {"", name, ""};
        openPicker();
        tap(m.walls[1]->gameObject()); // the player chooses the wall it hangs on
        MuseumItem* e = entryOf(name);
        ASSERT_NE(e, nullptr);
        const platform::Rect view = canvasRect(*museum().scrollRect->viewport());
        EXPECT_TRUE(inside(canvasRect(e->gameObject()), view))
            << "entry at x " << canvasRect(e->gameObject()).x << ", viewport from " << view.x << " to "
            << view.x + view.width;
        m.closeButton->click();
        h.run(0.8);
    }
}

class PickerInLanguage : public Picker, public ::testing::WithParamInterface<const char*> {};

TEST_P(PickerInLanguage, TheSelectedArtworksFrameLeavesItsPriceReadable) {
    platform::Services::settings().language = GetParam();
    startWith({5, 0, 0});
    ASSERT_EQ(LanguageDictionary::IsJapanese(), std::string(GetParam()) == "ja");
    openPicker();
    MuseumItem* e = entryOf(g.game->levels.at(4).imageName);
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->wakuObj->activeInHierarchy()) << "the selected slot's artwork carries the frame";
    ASSERT_FALSE(e->price.empty());
    for (platform::Text* price : e->price) {
        EXPECT_TRUE(price->gameObject().activeInHierarchy());
        EXPECT_FALSE(price->text().empty());
        EXPECT_FALSE(overlap(canvasRect(*e->wakuObj), canvasRect(price->gameObject())))
            << "the frame covers the price";
        EXPECT_TRUE(inside(canvasRect(price->gameObject()), canvasRect(e->gameObject())));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, PickerInLanguage, ::testing::Values("en", "ja"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace museumtest
