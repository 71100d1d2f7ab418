// The pieces the game's data places on its screens, as a player meets them: screen
// views and the banner, the ad manager's input blocker and banner backdrop, the museum
// badge, the artwork on offer, the word table's texts and the countdown, the decline
// that waits, the daily dialog's sparkle, the practice board's frame, the reward card
// and a hint's reveals after leaving the board, and the pictures the menu lets go.
#include "flow/FlowFixture.h"

#include "museum/TavoroMuseum.h"
#include "services/AdManager.h"
#include "tutorial/TavoroFieldTutorial.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Text.h"
#include "scene/PracticeView.h"
#include "ui/LanguageDictionary.h"

#include <algorithm>
#include <vector>

namespace flowtest {
namespace {

// Plays short scenes on the built game and checks that the objects placed on its screens show,
// hide, block taps or let go at the right moment. The fixture adds a reader for the screen views
// sent to analytics, a lookup of objects by path, and solveLevel, which plays one level to its
// end. The time solveLevel returns is the zero point for the tests of the clear screen: they run
// to fixed offsets from it, such as 1.6 s, when the artwork offer is open. Parameterised tests
// repeat one scene for several saves or languages.
class Placed : public FlowFixture {
  protected:
    // The screen names sent so far, in order.
    std::vector<std::string> screens() const {
        std::vector<std::string> out;
        // The screen name is read from the event's first parameter, which must hold a string,
        // since std::get throws on another type. Events without parameters are passed over.
        for (const auto& e : analytics->events())
            if (e.name == platform::kScreenViewEvent && !e.parameters.empty())
                out.push_back(std::get<std::string>(e.parameters.front().value));
        return out;
    }
    bool sent(const std::string& screen) const {
        auto s = screens();
        return std::find(s.begin(), s.end(), screen) != s.end();
    }
    platform::GameObject& object(const std::string& path) {
        platform::GameObject* o = h->find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // Solves level `stageNo` as a returning player who solved the ones before it.
    double solveLevel(int stageNo) {
        seedReturning("2026/01/01 12:00:00", [&](TavoroSaveData& d) {
            // The loop stops before stageNo, so that level is the next playable one. For 11 it
            // solves stages 1 to 10 and entry 10 is opened below.
            for (int s = 1; s < stageNo; ++s)
                d.solved_level[s] = true;
        });
        startGame();
        openFromMenu(stageNo - 1);
        solveBoard();
        // ASSERT macros return without a value and so cannot be used in a function that returns a
        // double; a failure here is recorded and the run goes on.
        EXPECT_TRUE(field->isSolved);
        return h->time();
    }
};

// --- Screen views and the banner ---

struct ScreenCase {
    const char* name;
    // Holds only the taps that lead from the level select to the screen. The test's loop runs the
    // time after the last tap.
    std::function<void()> go;
    const char* screen;
};

TEST_F(Placed, EveryScreenThePlayerOpensReportsItselfAndShowsTheBanner) {
    const ScreenCase cases[] = {
        {"level select",
         [this] {
             // Each case starts on the level select, so this one has to leave for the settings
             // first in order to arrive there by a tap.
             tapObject(g.menu.settingsButton->gameObject());
             h.run(0.5);
             tapObject(g.settings.levelSelectButton->gameObject());
         },
         scene::kScreenLevelSelect},
        {"settings", [this] { tapObject(g.menu.settingsButton->gameObject()); }, scene::kScreenSetting},
        {"how to play",
         [this] {
             tapObject(g.menu.settingsButton->gameObject());
             h.run(0.5);
             tapButton(*g.practice.entryButton);
         },
         scene::kScreenHowToPlay},
        {"museum",
         [this] {
             tapObject(g.menu.settingsButton->gameObject());
             h.run(0.5);
             tapObject(g.settings.museumButton->gameObject());
         },
         scene::kScreenMuseum},
    };
    seedReturning();
    startGame();
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every round starts again from the level select. The banner is hidden and the events are
        // cleared only after this change has settled, so what is found later comes from the case's
        // own taps.
        g.graph->activate("LevelSelect", false);
        h.run(0.5);
        network->hideBanner();
        analytics->clear();
        c.go();
        h.run(0.5);
        EXPECT_TRUE(sent(c.screen)) << "no screen view for " << c.screen;
        EXPECT_TRUE(network->bannerShown());
    }
}

TEST_F(Placed, TheBannerComesBackWhenTheLessonIsLeftForTheLevelSelect) {
    startGame(); // the first start: the lesson, without the banner
    ASSERT_EQ(stage(), 1);
    EXPECT_FALSE(network->bannerShown());
    tapButton(*g.menuButton);
    h.run(0.5);
    ASSERT_TRUE(g.menu.view->isVisible());
    EXPECT_TRUE(network->bannerShown());
    EXPECT_TRUE(sent(scene::kScreenLevelSelect));
}

TEST_F(Placed, BuildingTheGameReportsNoScreenBeforeItStarts) {
    // Only the build runs here, without startGame, so any screen view found would have been sent
    // during construction.
    g = scene::buildGame(h.world());
    EXPECT_TRUE(screens().empty());
}

// --- The ad manager's pieces ---

TEST_F(Placed, WhileTheAdManagerWaitsForAVideoEveryTapIsBlocked) {
    // With no video ever available, taking the offer leads into the manager's wait and then to the
    // NoVideo pop-up, not to a reward.
    network->settings().availability = platform::AdAvailability::Never;
    const double t0 = solveLevel(11);
    runTo(t0 + 1.6);
    tapPopupButton("NewArtWork", 1); // take it for a video: none is ready, the manager waits 3 s
    h.run(0.5);
    // This tap falls about half a second into the 3 s wait, while the blocker should still catch
    // it.
    tapButton(*g.menuButton);
    h.run(0.5);
    EXPECT_EQ(node(), "Game") << "the menu button was tapped through the wait";
    // Together with the two half seconds above this makes 3.5 s, just past the 3 s wait.
    h.run(2.5);
    EXPECT_EQ(openCount("NoVideo"), 1);
    EXPECT_FALSE(g.ads->mouseHider->activeInHierarchy()) << "the wait is over";
}

TEST_F(Placed, TheBoardsBannerAreaTakesTheBannersHeight) {
    seedReturning();
    startGame();
    openFromMenu(1);
    EXPECT_FLOAT_EQ(field->bannerObject->rect().sizeDelta.y, 98) << "a phone screen under 1400 pixels high";
}

// --- The museum badge ---

struct BadgeCase {
    const char* name;
    int solves;
    bool shown;
};

class MuseumBadgeShown : public Placed, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(MuseumBadgeShown, ForAPlayerWhoNeverOpenedTheMuseumFromTheTenthSolve) {
    const BadgeCase& c = GetParam();
    seedReturning("2026/01/01 12:00:00", [&](TavoroSaveData& d) {
        d.has_opened_museum = false;
        // Both records of a solve are filled, the map and the log, so the number of solves agrees
        // whichever of them is read.
        for (int s = 1; s <= c.solves; ++s) {
            d.solved_level[s] = true;
            d.solved_log.push_back(s);
        }
    });
    startGame();
    h.run(0.3);
    auto* menuBadge = object("LevelSelect/Top/SettingButton/MuseumBadge").getComponent<platform::Image>();
    EXPECT_EQ(menuBadge->enabled(), c.shown) << "on the level select";
    g.graph->activate("Setting1");
    h.run(0.5);
    auto* settingsBadge = object("SettingView/Panel/Museum/MuseumBadge").getComponent<platform::Image>();
    // An enabled image on an inactive object is still not seen, so both have to hold.
    EXPECT_EQ(settingsBadge->enabled() && settingsBadge->gameObject().activeInHierarchy(), c.shown)
        << "on the settings' museum button";
}

// The two cases sit on either side of the threshold: nine solves must not show the badge and ten
// must.
INSTANTIATE_TEST_SUITE_P(Solves, MuseumBadgeShown,
                         ::testing::Values(BadgeCase{"nine", 9, false}, BadgeCase{"ten", 10, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The artwork on offer ---

TEST_F(Placed, TheNewArtworkOfferShowsThePictureOnOffer) {
    const double t0 = solveLevel(11);
    runTo(t0 + 1.6);
    platform::Popup* offer = openPopup("NewArtWork");
    ASSERT_NE(offer, nullptr);
    // The offer gets a frame to fill in its content before its artwork is read.
    h.frame();
    platform::GameObject* art = offer->gameObject().find("Card/Artwork");
    ASSERT_NE(art, nullptr);
    auto* image = art->getComponent<platform::Image>();
    ASSERT_NE(image->picture(), nullptr);
    // The handles are compared, not the pixels, so the offer must show the very picture the
    // board's level holds.
    EXPECT_EQ(image->picture(), field->level.sprite);
    EXPECT_TRUE(art->activeInHierarchy());
}

// --- The word table's texts ---

struct WordCase {
    const char* popup;
    // A path below the pop-up's own object, not from the root of the game.
    const char* label;
    Words word;
};

class PopupWords : public Placed, public ::testing::WithParamInterface<const char*> {};

TEST_P(PopupWords, PopupsCarryTheWordTablesTexts) {
    const WordCase cases[] = {
        {"GameOver", "Card/Title", Words::NoLifeTitle},
        {"GameOver", "Card/Restart/Label", Words::NoLifeRestart},
        {"GameOver", "Card/Recover/Label", Words::NoLifeHeart},
        {"NoVideo", "Card/Title", Words::NoVideoTitle},
        {"NoVideo", "Card/Message", Words::NoVideoMessage},
    };
    const std::string lang = GetParam();
    // The language is set before the game starts, so that texts filled in during the start already
    // use it.
    platform::Services::settings().language = lang;
    seedReturning();
    startGame();
    // The expected texts come from the same word table, so a language that failed to switch would
    // go unnoticed there: both sides would be in English.
    ASSERT_EQ(LanguageDictionary::IsJapanese(), lang == "ja");
    for (const WordCase& c : cases) {
        SCOPED_TRACE(std::string(c.popup) + "/" + c.label);
        platform::Popup* p = popups().get(c.popup);
        ASSERT_NE(p, nullptr);
        p->show();
        h.frame();
        platform::GameObject* label = p->gameObject().find(c.label);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getComponent<platform::Text>()->text(), LanguageDictionary::getWord(c.word));
        // Several cases use the same pop-up, so it is hidden again and each case shows it afresh.
        p->hide();
        h.frame();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, PopupWords, ::testing::Values("en", "ja"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(Placed, TheLessonsSkipButtonSaysTheWordTablesSkip) {
    startGame();
    ASSERT_EQ(stage(), 1);
    auto& label = object("Game/TutorialRoot/SkipButton/Label");
    EXPECT_EQ(label.getComponent<platform::Text>()->text(), LanguageDictionary::getWord(Words::TutorialSkip));
}

struct CountdownCase {
    const char* name;
    bool allSolved;
    int minutesAgo; // < 0: nothing stored
    bool shown;
    // The digit is searched for together with the markup signs round it, so ">7<" does not match a
    // 17. It is not looked at when shown is false.
    const char* number;
};

class Countdown : public Placed, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(Countdown, TheLevelSelectCountsTheDaysUntilNewLevelsOnceEveryLevelIsSolved) {
    const CountdownCase& c = GetParam();
    seedReturning("2026/01/01 12:00:00", [&](TavoroSaveData& d) {
        for (int s = 1; s <= (c.allSolved ? kLevels : 3); ++s)
            d.solved_level[s] = true;
        // When nothing is stored, the game itself stamps the completion time as it starts, which
        // gives the full seven days.
        if (c.minutesAgo >= 0) d.solved_all_time_utc = utcMinutesAgo(c.minutesAgo);
    });
    startGame();
    h.run(0.2);
    platform::Text* countdown = g.menu.countdown;
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->enabled() && countdown->gameObject().activeInHierarchy(), c.shown);
    if (c.shown) {
        EXPECT_NE(countdown->text().find(c.number), std::string::npos) << countdown->text();
    }
}

// The days left are rounded up. Three days and two hours are 74 * 60 = 4440 minutes; that leaves 3
// days and 22 hours of the seven, shown as 4. After exactly seven days nothing is left and the
// text is gone.
INSTANTIATE_TEST_SUITE_P(
    Solves, Countdown,
    ::testing::Values(CountdownCase{"levelsLeft", false, -1, false, ""},
                      CountdownCase{"lastSolvedJustNow", true, -1, true, ">7<"},
                      CountdownCase{"threeDaysTwoHoursAgo", true, (3 * 24 + 2) * 60, true, ">4<"},
                      CountdownCase{"sevenDaysAgo", true, 7 * 24 * 60, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The decline that waits ---

TEST_F(Placed, TheOffersDeclineAppearsAndWorksOnlyAfterTwoSeconds) {
    const double t0 = solveLevel(11);
    runTo(t0 + 1.6);
    platform::Popup* offer = openPopup("NewArtWork");
    ASSERT_NE(offer, nullptr);
    auto* caption = offer->gameObject().find("Card/LoseIt/Label")->getComponent<platform::Text>();
    EXPECT_EQ(caption->alpha(), 0.f);
    // A tap this early must neither close the offer nor count as a decline, so both are checked.
    tapPopupButton("NewArtWork", 0);
    h.run(0.5);
    EXPECT_NE(openPopup("NewArtWork"), nullptr) << "declined before the decline showed";
    EXPECT_EQ(count("newartwork_loseit_tapped"), 0);
    // This is 3.8 s after the solve: 1.5 s until the offer, its two seconds of waiting, and 0.3 s
    // more for the caption to reach full opacity.
    runTo(t0 + 1.5 + 2.3);
    EXPECT_EQ(caption->alpha(), 1.f);
    tapPopupButton("NewArtWork", 0);
    h.run(0.2);
    EXPECT_EQ(openPopup("NewArtWork"), nullptr);
    EXPECT_EQ(count("newartwork_loseit_tapped"), 1);
}

// --- The daily dialog's sparkle ---

TEST_F(Placed, TheDailyDialogsSparklePlaysOverTheDialog) {
    seedReturning("2026/01/01 12:00:00", [](TavoroSaveData& d) { d.past_daily_rewarded_day = ""; });
    startGame(false);
    h.run(1.0);
    platform::Popup* dialog = openPopup("DailyReward");
    ASSERT_NE(dialog, nullptr);
    platform::ParticleEffect* ps = g.museum.museum->ps;
    ASSERT_NE(ps, nullptr);
    EXPECT_TRUE(ps->isAlive());
    EXPECT_FALSE(ps->particles().empty());
    EXPECT_TRUE(ps->gameObject().activeInHierarchy());
    const platform::GameObject* top = &dialog->gameObject();
    // Sibling indexes can be compared only under one parent. The loop climbs from the dialog to
    // the ancestor that stands beside the effect; of two siblings, the one with the higher index
    // is drawn later and so on top.
    while (top->parent() && top->parent() != ps->gameObject().parent())
        top = top->parent();
    EXPECT_GT(ps->gameObject().siblingIndex(), top->siblingIndex()) << "drawn under the dialog";
}

// --- The practice board's frame ---

TEST_F(Placed, TheSingleLinePracticeBoardHasItsBottomBorder) {
    seedReturning();
    startGame();
    g.graph->activate("Practice1");
    h.run(0.3);
    TavoroFieldTutorial* board = g.practice.boards[0];
    ASSERT_EQ(board->height, 1);
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        const auto& frame = board->cells(0, c)->waku->overridePicture();
        ASSERT_NE(frame, nullptr);
        // The three cells take consecutive tiles: column 0 has tile_15, column 1 tile_16 and
        // column 2 tile_17.
        EXPECT_EQ(frame->name, "ui/practice/tile_" + std::to_string(15 + c));
        // the bottom edge is the border's dark line, the middle the card
        const platform::Color bottom = frame->pixel(frame->width / 2, 0);
        const platform::Color middle = frame->pixel(frame->width / 2, frame->height / 2);
        // The sums run from 0 to 3, and the margin of 0.5 demands a clearly darker edge, not a
        // slight difference in shade.
        EXPECT_LT(bottom.r + bottom.g + bottom.b, middle.r + middle.g + middle.b - 0.5f);
    }
}

// --- Leaving a board ---

TEST_F(Placed, TheArtworkRewardCardIsGoneFromTheNextBoard) {
    const double t0 = solveLevel(11);
    runTo(t0 + 1.6);
    tapPopupButton("NewArtWork", 1);
    h.run(0.2);
    ASSERT_TRUE(g.rewardEffect->activeInHierarchy()) << "the card shows on the clear screen";
    runTo(t0 + 5.5);
    tapButton(*g.nextButton);
    h.run(0.5);
    ASSERT_NE(stage(), 11);
    // Leaving the clear screen has to be certain first, or a card still showing there would be
    // mistaken for one left behind.
    ASSERT_FALSE(field->isSolved) << "on the next board";
    EXPECT_FALSE(g.rewardEffect->activeInHierarchy());
    // A card that is merely invisible could still catch taps. The raycast at its centre has to hit
    // something, and that must not be the card.
    auto hit = input().raycast(g.rewardEffect->canvasCenter());
    ASSERT_TRUE(hit.isValid());
    EXPECT_NE(hit.gameObject(), g.rewardEffect);
}

TEST_F(Placed, AHintBoughtJustBeforeLeavingMarksNothingOnTheNextBoard) {
    seedReturning("2026/01/01 12:00:00", [](TavoroSaveData& d) {
        d.coin = 1000;
        // Stages 1 to 4 are solved, so both boards used below, stages 3 and 4, can be opened from
        // the menu.
        for (int s = 1; s < 5; ++s)
            d.solved_level[s] = true;
    });
    startGame();
    openFromMenu(2);
    h.run(0.3);
    tapObject(object("Game/HintButton"));
    EXPECT_LT(TavoroSaveManager::SaveData().coin, 1000) << "the hint is paid";
    openFromMenu(3); // before the first reveal at 0.3 s
    ASSERT_EQ(stage(), 4);
    // Runs well past the time of the first reveal, so a reveal still pending from the old board
    // would have marked a cell by now.
    h.run(1.5);
    int marked = 0;
    for (int r = 0; r < field->height; ++r)
        for (int c = 0; c < field->width; ++c)
            marked += field->cells(r, c)->state() != CS::None;
    EXPECT_EQ(marked, 0);
}

// --- Pictures the level menu lets go ---

TEST_F(Placed, RebuildingTheLevelMenuReleasesPicturesNothingUses) {
    const double t0 = solveLevel(7);
    (void)t0;
    // A weak pointer watches the picture without keeping it alive, so it expires as soon as the
    // last owner lets go.
    std::weak_ptr<const platform::Picture> unused;
    {
        // This handle ends with the block. After that the test owns nothing of the picture, unlike
        // the one below, which is held to the end.
        auto pic = h->resources().picture("level_images/001");
        ASSERT_NE(pic, nullptr);
        unused = pic;
    }
    auto kept = h->resources().picture("level_images/002");
    EXPECT_FALSE(unused.expired()) << "the cache holds it";
    // Entry 7 is stage 8, the next playable level after the seven already solved.
    openFromMenu(7);
    solveBoard(); // the solve rebuilds the menu
    EXPECT_TRUE(unused.expired()) << "released";
    EXPECT_NE(h->resources().picture("level_images/001"), nullptr) << "and read again when asked for";
    // Equal handles show that the picture stayed in the cache and was not read a second time.
    EXPECT_EQ(h->resources().picture("level_images/002"), kept) << "one still in use stays";
}

} // namespace
} // namespace flowtest
