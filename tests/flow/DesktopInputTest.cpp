// The desktop's other ways in, through the built game: the right button, the wheel
// over the board, and the keys for the board's buttons, the level select, the
// settings, pop-ups and the ad's close button. Each does what a tap does, no more.
#include "FlowFixture.h"

#include "board/BoardCursor.h"
#include "platform/services/SimulatedAdLayer.h"
#include "platform/ui/KeyFocus.h"
#include "platform/ui/Slider.h"
#include "scene/SettingsView.h"
#include "ui/ToggleSwitch.h"

namespace flowtest {
namespace {

class DesktopInput : public FlowFixture {
  protected:
    // A returning player who has solved levels 1 .. solved, at the level select.
    void startReturning(int solved = 3, int coins = 200) {
        seedReturning("2026/01/01 12:00:00", [&](TavoroSaveData& d) {
            for (int s = 1; s <= solved; ++s)
                d.solved_level[s] = true;
            d.coin = coins;
        });
        startGame();
        h.run(0.6);
    }
    void openLevel(int stageNo) {
        openFromMenu(stageNo - 1);
        ASSERT_EQ(stage(), stageNo);
        h.run(0.6);
    }
    void tabTo(const platform::GameObject& target, const char* step = "tab") {
        const size_t most = focus().focusOrder().size() + 2;
        for (size_t i = 0; i < most && focus().focused() != &target; ++i)
            key(step);
        ASSERT_EQ(focus().focused(), &target) << target.path();
    }
    std::string rowText(int row) {
        std::string s;
        for (int c = 0; c < field->width; ++c) {
            const CS m = field->cells(row, c)->state();
            s += m == CS::Yes ? 'Y' : m == CS::Cross ? 'x' : '.';
        }
        return s;
    }
    int marked(CS only = CS::None) { // every mark, or only `only`
        int n = 0;
        for (int r = 0; r < field->height; ++r)
            for (int c = 0; c < field->width; ++c) {
                const CS m = field->cells(r, c)->state();
                n += m != CS::None && (only == CS::None || m == only);
            }
        return n;
    }
};

// --- The right button (each level's answer is its top row, row 4) ---

TEST_F(DesktopInput, TheRightButtonCrossesAlongALineWithTheAxisLockAndStopsAtAWrongMark) {
    startReturning();
    openLevel(4);
    // up column 0 from the bottom: rows 0-3 are empty in the answer, row 4 is filled
    input().queuePressOn(cellObject(0, 0), platform::PointerButton::Secondary);
    h.frame();
    for (int r : {1, 3, 4}) {
        input().queueMoveOn(cellObject(r, 0));
        h.frame();
    }
    input().queueMoveOn(cellObject(4, 3)); // sideways, after the lock: ignored
    h.frame();
    input().queueReleaseOn(cellObject(4, 3));
    h.frame();
    std::string column;
    for (int r = 0; r < 5; ++r)
        column += field->cells(r, 0)->state() == CS::Yes ? 'Y' : field->cells(r, 0)->state() == CS::Cross ? 'x' : '.';
    EXPECT_EQ(column, "xxxxY") << "crossed up the column; the wrong cross at the top took its right mark";
    EXPECT_EQ(rowText(4), "Y....") << "nothing painted along the row the pointer strayed to";
    EXPECT_EQ(game->getHeartCount(), 2) << "the wrong cross cost a life and ended the drag";
    EXPECT_EQ(field->currentPen, CS::Yes);
    EXPECT_EQ(field->penClose->current(), CS::Yes) << "the switch did not move";
    ASSERT_TRUE(stored(4));
    EXPECT_EQ(stored(4)->field(2, 0), CS::Cross) << "saved as a drag is";
    EXPECT_EQ(stored(4)->n_heart, 2);

    // a diagonal first move locks to the row, as with the left button
    h.run(0.6);
    input().queuePressOn(cellObject(1, 1), platform::PointerButton::Secondary);
    h.frame();
    input().queueMoveOn(cellObject(2, 3));
    h.frame();
    input().queueReleaseOn(cellObject(2, 3));
    h.frame();
    EXPECT_EQ(rowText(1), "xxxx.");
    EXPECT_EQ(rowText(2), "x....");
    // and the left button paints with the switch's pen again
    tapCell(4, 2);
    EXPECT_EQ(rowText(4), "Y.Y..");
    EXPECT_EQ(game->getHeartCount(), 2);
}

TEST_F(DesktopInput, TheWheelOverTheBoardScrollsNothingAndMarksNothing) {
    startReturning();
    openLevel(4);
    const float menuAt = g.menu.scroll->verticalNormalizedPosition();
    const platform::Vec2 boardAt = field->gameObject().canvasCenter();
    for (int r : {0, 2, 4})
        for (float notches : {3.f, -3.f}) {
            input().queueWheel(cellObject(r, 2).canvasCenter(), {0, notches});
            h.frame();
        }
    h.run(0.5);
    EXPECT_EQ(marked(), 0);
    EXPECT_EQ(field->gameObject().canvasCenter(), boardAt);
    EXPECT_EQ(g.menu.scroll->verticalNormalizedPosition(), menuAt) << "the level list under the board stays put";
    EXPECT_EQ(node(), "Game");
}

// --- H and R: the hint and restart buttons, as a tap presses them ---

class HintAndRestart : public DesktopInput, public ::testing::WithParamInterface<bool> {
  protected:
    bool byKey() const { return GetParam(); }
    void pressOrTap(const char* keyName, platform::Button& b) {
        if (byKey()) key(keyName);
        else tapButton(b);
    }
};

TEST_P(HintAndRestart, HIsTheHintButtonAndRIsTheRestartButton) {
    startReturning(3, 450);
    openLevel(4);
    // the hint, paid with coins: three cells of the answer open
    pressOrTap("h", *field->gameObject().getComponent<BoardCursor>()->hintButton);
    h.run(1);
    EXPECT_EQ(TavoroSaveManager::SaveData().coin, 250);
    EXPECT_EQ(count("game_hint_coin"), 1);
    EXPECT_EQ(marked(CS::Yes), 3);
    // two wrong marks, then the restart: an empty board and three lives again
    tapCell(0, 0);
    h.run(0.6);
    tapCell(1, 0);
    h.run(0.6);
    ASSERT_EQ(game->getHeartCount(), 1);
    pressOrTap("r", *g.restartButton);
    h.frame();
    EXPECT_EQ(marked(), 0);
    EXPECT_EQ(game->getHeartCount(), 3);
    ASSERT_TRUE(stored(4));
    EXPECT_EQ(stored(4)->n_heart, 3) << "saved as after a tap";
    // the restart button rests for 1.2 s, for a key as for a tap
    h.run(0.6);
    tapCell(0, 0);
    ASSERT_EQ(game->getHeartCount(), 2);
    key("r");
    h.frame();
    EXPECT_EQ(game->getHeartCount(), 2) << "R while the button is away does nothing";
    h.run(1);
    key("r");
    h.frame();
    EXPECT_EQ(game->getHeartCount(), 3);
}

INSTANTIATE_TEST_SUITE_P(TapOrKey, HintAndRestart, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "key" : "tap"; });

// --- The board's buttons from the keyboard ---

TEST_F(DesktopInput, ShiftTabLeavesTheBoardForItsButtonsAndTheFocusComesBackPastTheEnd) {
    startReturning();
    openLevel(4);
    key("shift+tab");
    ASSERT_NE(focus().focused(), nullptr) << "the board's buttons take the focus";
    const std::vector<platform::GameObject*> order = focus().focusOrder();
    EXPECT_EQ(focus().focused(), order.back());
    EXPECT_NE(std::find(order.begin(), order.end(), &g.menuButton->gameObject()), order.end());
    EXPECT_NE(std::find(order.begin(), order.end(), &g.restartButton->gameObject()), order.end());
    EXPECT_NE(std::find(order.begin(), order.end(), &field->gameObject().getComponent<BoardCursor>()->hintButton->gameObject()), order.end());
    key("tab"); // past the end: back to the board
    EXPECT_EQ(focus().focused(), nullptr);
    EXPECT_FALSE(focus().ring()->activeSelf());
    key("tab"); // the board's own Tab: the switch
    EXPECT_EQ(field->currentPen, CS::Cross);
    EXPECT_EQ(marked(), 0);
    // the menu button by the keyboard, as a tap: to the level select
    tabTo(g.menuButton->gameObject(), "shift+tab");
    key("enter");
    h.run(0.5);
    EXPECT_EQ(node(), "LevelSelect");
}

// --- The level select: the focus runs down the list, which scrolls to it ---

TEST_F(DesktopInput, TheFocusScrollsTheLevelListAndEnterOpensTheLevel) {
    startReturning(30);
    g.graph->activate("LevelSelect", false);
    h.run(0.5);
    platform::ScrollView& list = *g.menu.scroll;
    const float before = list.verticalNormalizedPosition();
    // the first solved level out of sight, from the top of the list
    int far = -1;
    for (int i = 0; i < 30 && far < 0; ++i)
        if (!focus().pressable(entry(i).gameObject())) far = i;
    ASSERT_GE(far, 0) << "the list shows all thirty";
    platform::GameObject& target = entry(far).gameObject();
    tabTo(target);
    EXPECT_NE(list.verticalNormalizedPosition(), before) << "scrolled to it";
    EXPECT_TRUE(focus().pressable(target)) << "in sight, where a tap would reach it";
    key("enter");
    h.run(0.5);
    EXPECT_EQ(node(), "Game");
    EXPECT_EQ(stage(), far + 1);
}

// --- The settings: switches and the night slider, by keys, kept as by taps ---

TEST_F(DesktopInput, TheSettingsSwitchesAndSliderTakeKeysAndAreSaved) {
    startReturning();
    g.graph->activate("Setting1", false);
    h.run(0.5);
    const bool vibration = TavoroSaveManager::SaveData().option.enable_vibration;
    tabTo(g.settings.vibration->gameObject());
    key("enter");
    EXPECT_NE(TavoroSaveManager::SaveData().option.enable_vibration, vibration);
    EXPECT_NE(savedFile().find(std::string("\"enable_vibration\": ") + (vibration ? "false" : "true")), std::string::npos)
        << "saved as after a tap";
    tabTo(g.settings.nightSlider->gameObject());
    key("right");
    key("right");
    EXPECT_EQ(focus().focused(), &g.settings.nightSlider->gameObject()) << "left and right move the slider, not the focus";
    const float night = TavoroSaveManager::SaveData().option.night_mode;
    EXPECT_NEAR(night, 0.2f * g.settings.nightSlider->maxValue(), 1e-4);
    EXPECT_GT(night, 0);
    key("down");
    EXPECT_NE(focus().focused(), &g.settings.nightSlider->gameObject());
}

// --- Pop-ups and the ad layer ---

TEST_F(DesktopInput, TheResetQuestionIsAnsweredFromTheKeyboard) {
    startReturning(5);
    g.graph->activate("Setting1", false);
    h.run(0.5);
    tabTo(g.settings.resetProgressButton->gameObject());
    key("enter");
    h.run(0.5);
    platform::Popup* ask = openPopup(scene::kResetProgressPopup);
    ASSERT_NE(ask, nullptr);
    const std::vector<platform::GameObject*> order = focus().focusOrder();
    for (platform::GameObject* o : order)
        EXPECT_TRUE(o->path().rfind("PopupLayer/", 0) == 0) << o->path() << ": behind the question";
    // the question's own decline first (the buttons read left to right)
    tabTo(ask->button(0)->gameObject());
    key("enter");
    h.run(0.5);
    EXPECT_EQ(openCount(scene::kResetProgressPopup), 0);
    EXPECT_TRUE(TavoroSaveManager::SaveData().solved_level[5]) << "declined: nothing reset";
}

TEST_F(DesktopInput, UnderAVideoOnlyItsCloseButtonTakesTheFocus) {
    network->settings().instant = false;
    network->settings().videoSeconds = 5;
    h->system<platform::SimulatedAdClock>();
    startReturning();
    openLevel(4);
    solveBoard();
    h.run(4); // the clear screen's x4 offer
    const int coins = TavoroSaveManager::SaveData().coin;
    ASSERT_TRUE(g.coins->moreCoinButton->interactable());
    tabTo(g.coins->moreCoinButton->gameObject());
    key("enter");
    ASSERT_TRUE(g.adLayer->fullScreenUp());
    h.run(1);
    key("tab");
    EXPECT_EQ(focus().focusOrder(), std::vector<platform::GameObject*>{&g.adLayer->closeButton()->gameObject()});
    EXPECT_EQ(focus().focused(), &g.adLayer->closeButton()->gameObject());
    key("enter");
    EXPECT_FALSE(g.adLayer->fullScreenUp()) << "closed early, as by a tap on its x";
    h.run(6);
    EXPECT_EQ(TavoroSaveManager::SaveData().coin, coins) << "a video closed early pays nothing";
}

} // namespace
} // namespace flowtest
