// The whole game played from the keyboard alone, as a player who never touches the
// mouse: from the first start through the lesson (following the key caps beside its
// hands), the levels up to the 10 x 10 one, its clear sequence, the museum and back.
// The only input is key events (and Escape, the back operation); no pointer event is
// queued anywhere in this file.
#include "TutorialFixture.h"

#include "board/BoardCursor.h"
#include "platform/ui/KeyFocus.h"
#include "platform/views/BackHandler.h"
#include "tutorial/LessonKeyCap.h"

namespace tutorialtest {
namespace {

class KeyboardPlay : public TutorialFixture {
  protected:
    void escape() {
        platform::sendBack(h.world());
        h.frame();
    }
    // Tabs (or Shift+Tabs) until the ring is on `target`, as a player looks for it.
    void tabTo(const platform::GameObject& target, const char* step = "tab") {
        const size_t most = focus().focusOrder().size() + 2;
        for (size_t i = 0; i < most && focus().focused() != &target; ++i)
            key(step);
        if (focus().focused() != &target) {
            std::string names;
            for (auto* o : focus().focusOrder()) names += " " + o->path();
            FAIL() << target.path() << " at " << target.canvasCenter().x << "," << target.canvasCenter().y
                   << " active " << target.activeInHierarchy() << " is not in the focus order:" << names;
        }
    }
    // Waits (at most ten seconds) for `target` to join the focus order, then tabs to it and presses it.
    void press(const platform::GameObject& target, const char* step = "tab") {
        auto ready = [&] {
            auto order = focus().focusOrder();
            return std::find(order.begin(), order.end(), &target) != order.end();
        };
        for (int i = 0; i < 500 && !ready(); ++i)
            h.run(0.02);
        tabTo(target, step);
        key("enter");
    }
    // The key cap beside the pointer the lesson shows now, and what it reads.
    std::string capShown() {
        for (platform::GameObject* p : field->tutorialObjects)
            if (p->activeInHierarchy())
                if (platform::GameObject* cap = p->findChild("KeyCap"))
                    return cap->findChild("Key")->getComponent<platform::Text>()->text();
        return "-";
    }
    BoardCursor& cursor() { return *field->gameObject().getComponent<BoardCursor>(); }
    // Solves a board whose answer is its top row: fill the first cell, paint along.
    void solveTopRowByKeys() {
        h.run(0.6);
        key("space");
        for (int c = 1; c < field->width; ++c)
            key("shift+right");
        key("shift-released");
    }
};

TEST_F(KeyboardPlay, FromTheFirstStartThroughTheLessonATenByTenLevelTheMuseumAndBack) {
    // --- The lesson, following its key caps ---
    ASSERT_EQ(step(), 1);
    EXPECT_EQ(capShown(), "Tab");
    key("tab");
    settle();
    ASSERT_EQ(step(), 2);
    EXPECT_EQ(capShown(), "Space") << "the cursor starts on the cell the hand points at";
    key("space");
    EXPECT_EQ(capShown(), "-") << "the first right mark hides the hand";
    for (int i = 0; i < 4; ++i)
        key("shift+right");
    key("shift-released");
    settle();
    ASSERT_EQ(step(), 4);
    EXPECT_EQ(capShown(), "↓");
    key("down");
    EXPECT_EQ(capShown(), "←");
    h.frame();
    { // the column guide runs along the two rows shown, not over the hidden ones
        const platform::GameObject& guide = *cursor().columnGuide;
        const platform::GameObject& lowest = field->cells(3, 4)->gameObject();
        EXPECT_TRUE(guide.activeInHierarchy());
        EXPECT_NEAR(guide.canvasCenter().y - guide.size().y / 2, lowest.canvasCenter().y - lowest.size().y / 2, 1.5);
    }
    keys({"left", "left", "left", "left"});
    EXPECT_EQ(capShown(), "Shift + →") << "row 3 starts filled: paint on from it";
    keys({"shift+right", "shift+right", "shift+right", "shift-released"});
    settle();
    ASSERT_EQ(step(), 6); // row 2: 1 1 0 1 1
    keys({"down", "space", "right", "space", "left", "left", "left", "left", "space", "right", "space"});
    settle();
    ASSERT_EQ(step(), 8); // row 1: 1 1 1 0 1
    keys({"down", "space", "left", "space", "right", "right", "space", "right", "right", "space"});
    settle();
    ASSERT_EQ(step(), 10);
    EXPECT_EQ(capShown(), "Tab");
    key("c"); // C toggles the switch too
    settle();
    ASSERT_EQ(step(), 11);
    // the seven crosses: (4, 3), (2, 2), (3, 1), then the bottom row but its middle
    keys({"up", "up", "x", "down", "left", "left", "x", "down", "right", "x", "down", "x", "right", "x",
          "left", "left", "left", "x", "left", "x"});
    settle();
    ASSERT_EQ(step(), 12);
    key("tab");
    settle();
    ASSERT_EQ(step(), 13);
    keys({"right", "right", "space"});
    ASSERT_TRUE(field->isSolved) << "the lesson ends with its last cell";
    EXPECT_EQ(game->getHeartCount(), 3);
    EXPECT_EQ(count("level_achieved_how_to_play"), 1);

    // --- The clear screen's next button, from the keyboard ---
    h.run(5);
    press(g.nextButton->gameObject());
    h.run(1);
    ASSERT_EQ(node(), "Game");
    ASSERT_EQ(stage(), 2);

    // --- Levels 2 to 11 (5 x 5) and on to the 10 x 10 level 12 ---
    while (stage() < 12) {
        const int before = stage();
        solveTopRowByKeys();
        ASSERT_TRUE(field->isSolved) << "level " << before;
        // the next button slides in, or first an artwork is offered: declined, by the keyboard
        for (int i = 0; i < 500 && !openPopup("NewArtWork") && !focus().pressable(g.nextButton->gameObject()); ++i)
            h.run(0.02);
        if (platform::Popup* offer = openPopup("NewArtWork")) {
            press(*offer->gameObject().findChild("Card")->findChild("LoseIt"));
            h.run(1);
        }
        press(g.nextButton->gameObject());
        h.run(1);
        ASSERT_EQ(stage(), before + 1);
    }
    ASSERT_EQ(field->width, 10);
    const int coins = TavoroSaveManager::SaveData().coin;
    solveTopRowByKeys();
    ASSERT_TRUE(field->isSolved);
    EXPECT_TRUE(TavoroSaveManager::SaveData().solved_level[12]);

    // --- Its clear sequence: the reward is paid, the next button comes ---
    h.run(8);
    EXPECT_GT(TavoroSaveManager::SaveData().coin, coins) << "the solve paid its coins";
    EXPECT_TRUE(focus().pressable(g.nextButton->gameObject()));

    // --- The museum, by the settings' Museum button, and back ---
    press(*field->settingButton);
    h.run(1);
    ASSERT_EQ(node(), "Setting2");
    press(g.settings.museumButton->gameObject());
    h.run(2);
    ASSERT_EQ(node(), "Museum");
    EXPECT_TRUE(TavoroSaveManager::SaveData().has_opened_museum);
    h.run(1);
    platform::Popup* daily = openPopup("DailyReward"); // the day's first visit: its bonus
    ASSERT_NE(daily, nullptr);
    const int beforeBonus = TavoroSaveManager::SaveData().coin;
    press(daily->button(0)->gameObject()); // take the coins, without the video
    h.run(3);
    EXPECT_EQ(openCount("DailyReward"), 0);
    EXPECT_GT(TavoroSaveManager::SaveData().coin, beforeBonus);
    escape();
    h.run(1);
    EXPECT_EQ(node(), "Setting2") << "Escape goes back where the museum was opened from";
    press(g.settings.backButton->gameObject());
    h.run(1);
    EXPECT_EQ(node(), "Game") << "and the settings' Back to the board";
}

} // namespace
} // namespace tutorialtest
