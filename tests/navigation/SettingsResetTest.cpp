// The settings of the built game: a reset of the player's progress that asks first,
// for every player; the developer tools only in a development run.
#include "flow/FlowFixture.h"

#include "platform/views/BackHandler.h"
#include "ui/ToggleSwitch.h"

namespace flowtest {
namespace {

using scene::kDebugBuild;

// Both suites below start from the state openSettings builds: a seeded save, then the game, then
// the settings reached by a tap. After that each test changes the game through its own buttons and
// reads the result three ways: the save in memory, the save file and the screen graph's node.
class SettingsInGame : public FlowFixture {
  protected:
    // A returning player with levels 1-10 solved, 500 coins and two artworks hung, in
    // the settings opened from the level select.
    void openSettings(const scene::GameOptions& options = {}) {
        // Seeded before buildGame, so the game starts from this save. With levels 1 to 10 solved,
        // level 11 (menu entry 10) is the next to play.
        seedReturning("2026/01/01 12:00:00", [](TavoroSaveData& d) {
            for (int s = 1; s <= 10; ++s)
                d.solved_level[s] = true;
            d.purchased_level["p1"] = d.purchased_level["p2"] = true;
            d.museum_put = {"p1", "p2", ""};
            d.coin = 500;
        });
        g = scene::buildGame(h.world(), options);
        game = g.game;
        field = g.field;
        h.frame();
        h.run(0.2);
        g.graph->activate("LevelSelect", false);
        h.frame();
        // A tap on the menu's own button, so the settings open as they do for a player. From here
        // the node is Setting1; opened from a board it is Setting2.
        tapObject(g.menu.settingsButton->gameObject());
        h.run(0.5);
        // A failed ASSERT returns only from this helper, not from the test that called it, and it
        // compiles only in a function returning void.
        ASSERT_EQ(node(), "Setting1");
    }
    // True only if memory and disk both still hold the seeded progress. The file is searched as
    // text for the quoted p2, so a reset that reached only one of the two makes this false.
    bool progressKept() {
        const auto& d = TavoroSaveManager::SaveData();
        return d.coin == 500 && d.solved_level.size() == 10 && d.museum_put[0] == "p1" &&
               savedFile().find("\"p2\"") != std::string::npos;
    }
};

// One row of the answers table. It is declared before ResetProgress, so `answer` takes the base
// class and the lambdas cast down; the cast holds because AsksFirstAndResetsOnlyOnYes, a
// ResetProgress test, passes itself.
struct ResetAnswer {
    const char* name;
    std::function<void(SettingsInGame&)> answer; // what the player does with the question
    bool resets;
};

// GoogleTest finds this by argument-dependent lookup and prints the answer's name for a parameter
// instead of its raw bytes.
void PrintTo(const ResetAnswer& c, std::ostream* os) {
    *os << c.name;
}

// The using-declarations make these members public here, because the lambdas in the answers table
// are not members of the fixture and could not reach protected ones.
class ResetProgress : public SettingsInGame, public ::testing::WithParamInterface<ResetAnswer> {
  public:
    using FlowFixture::h;
    using FlowFixture::tapPopupButton;
};

TEST_P(ResetProgress, AsksFirstAndResetsOnlyOnYes) {
    const ResetAnswer& c = GetParam();
    openSettings();
    ASSERT_NE(g.settings.resetProgressButton, nullptr) << "every player has it";
    tapButton(*g.settings.resetProgressButton);
    ASSERT_EQ(openCount(scene::kResetProgressPopup), 1) << "a question first";
    EXPECT_TRUE(progressKept()) << "nothing reset before the answer";
    c.answer(*this);
    h.run(0.5);
    EXPECT_EQ(openCount(scene::kResetProgressPopup), 0);
    // No and Escape share this branch: both must close the question and leave memory, file and
    // screen as they were.
    if (!c.resets) {
        EXPECT_TRUE(progressKept());
        EXPECT_EQ(node(), "Setting1") << "the player stays in the settings";
        return;
    }
    const auto& d = TavoroSaveManager::SaveData();
    // Compared with a default-constructed save, not a number, so the check follows a change to the
    // starting coins.
    EXPECT_EQ(d.coin, TavoroSaveData().coin) << "a new player's coins";
    EXPECT_TRUE(d.solved_level.empty());
    EXPECT_EQ(d.museum_put, (std::array<std::string, 3>{"", "", ""}));
    // The checks above read memory and would pass even if the reset had never been written to
    // disk.
    EXPECT_EQ(savedFile().find("\"p2\""), std::string::npos) << "the file is reset too";
    EXPECT_EQ(node(), "LevelSelect") << "the settings close as their back button does";
    EXPECT_EQ(entry(0).status, LS::Solving) << "the menu starts over";
    // Entries count from 0, so these are levels 2, 6 and 10, all solved before the reset. Only
    // level 1 is left to play.
    for (int i : {1, 5, 9})
        EXPECT_EQ(entry(i).status, LS::NotOpen) << "entry " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ResetProgress,
    ::testing::Values(ResetAnswer{"No", [](SettingsInGame& t) {
                                      // In this popup button 0 is No and button 1 is Yes.
                                      static_cast<ResetProgress&>(t).tapPopupButton(scene::kResetProgressPopup, 0);
                                  },
                                  false},
                      ResetAnswer{"Escape",
                                  [](SettingsInGame& t) {
                                      platform::sendBack(static_cast<ResetProgress&>(t).h.world());
                                  },
                                  false},
                      ResetAnswer{"Yes", [](SettingsInGame& t) {
                                      static_cast<ResetProgress&>(t).tapPopupButton(scene::kResetProgressPopup, 1);
                                  },
                                  true}),
    [](const auto& info) { return std::string(info.param.name); });

// From the settings of a board, a reset ends at the level select, not on that board
// (its level is locked again).
TEST_F(SettingsInGame, AResetFromTheBoardsSettingsEndsAtTheLevelSelect) {
    openSettings();
    // Leaves Setting1 first, so the settings opened later come from the board.
    tapObject(g.settings.backButton->gameObject());
    h.run(0.5);
    ASSERT_EQ(node(), "LevelSelect");
    openFromMenu(10); // level 11, the one to play
    ASSERT_EQ(stage(), 11);
    h.run(2);
    tapObject(*field->settingButton);
    h.run(0.5);
    ASSERT_EQ(node(), "Setting2");
    tapButton(*g.settings.resetProgressButton);
    tapPopupButton(scene::kResetProgressPopup, 1);
    h.run(0.5);
    EXPECT_EQ(node(), "LevelSelect");
    // The node only names the state; the two views are checked as well, so the board cannot stay
    // on screen under the right name.
    EXPECT_TRUE(g.menu.view->isVisible());
    EXPECT_FALSE(g.gameView->isVisible());
    EXPECT_EQ(entry(10).status, LS::NotOpen);
}

// The developer tools: developer mode, level group, reset and the clears.
class DeveloperControls : public SettingsInGame, public ::testing::WithParamInterface<bool> {};

// In a debug build `expected` is true for both parameters, so the absence of the tools is tested
// only by the PlayerRun case of a non-debug build.
TEST_P(DeveloperControls, AppearInADevelopmentRunOrADebugBuildAndNowhereElse) {
    const bool devRun = GetParam();
    // Set before forThisRun is called, since the options it returns are expected to follow this
    // flag.
    platform::Services::settings().devRun = devRun;
    const scene::GameOptions options = scene::GameOptions::forThisRun();
    const bool expected = devRun || kDebugBuild;
    EXPECT_EQ(options.developerControls, expected);
    openSettings(options);
    platform::GameObject* dev = g.settings.root->findDeep("Developer");
    EXPECT_EQ(dev != nullptr, expected);
    EXPECT_EQ(g.settings.devMode != nullptr, expected);
    EXPECT_EQ(g.settings.clearAllButton != nullptr, expected);
    EXPECT_EQ(g.settings.clearDropDown != nullptr, expected);
    EXPECT_NE(g.settings.resetProgressButton, nullptr) << "the player's reset is always there";
    // Without the tools `dev` and the buttons are null, so the steps below must not run.
    if (!expected) return;
    // They work: clear all marks every level solved and leaves.
    EXPECT_TRUE(dev->activeInHierarchy());
    // Starts from the ten seeded levels, so a count of kLevels can only come from the button.
    tapButton(*g.settings.clearAllButton);
    h.run(0.5);
    EXPECT_EQ(TavoroSaveManager::SaveData().solved_level.size(), size_t(kLevels));
    EXPECT_EQ(node(), "LevelSelect");
}

INSTANTIATE_TEST_SUITE_P(Runs, DeveloperControls, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "DevRun" : "PlayerRun"); });

} // namespace
} // namespace flowtest
