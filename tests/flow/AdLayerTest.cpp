// The simulated ad network on screen in the built game: rewarded videos and
// interstitials cover everything and take every tap until they close, a video pays
// once and only when it has run to its end, and the banner shows a marked sample.
#include "FlowFixture.h"

#include "platform/render/OffscreenBackend.h"
#include "museum/CoinRules.h"
#include "platform/render/ArtKit.h"
#include "platform/services/SimulatedAdLayer.h"
#include "platform/ui/Text.h"
#include "platform/views/BackHandler.h"

#include <cmath>

namespace flowtest {
namespace {

constexpr double kVideo = 5;

class AdLayer : public FlowFixture {
  protected:
    // Ads play for five seconds of game time here, as they do in the app.
    void playAdsForReal() {
        network->settings().instant = false;
        network->settings().videoSeconds = kVideo;
        h->system<platform::SimulatedAdClock>();
    }
    // A returning player on the board at level `stageNo`.
    void openLevel(int stageNo) {
        seedReturning("2026/01/01 12:00:00", [&](TavoroSaveData& d) {
            for (int s = 1; s < stageNo; ++s)
                d.solved_level[s] = true;
        });
        startGame();
        openFromMenu(stageNo - 1);
        ASSERT_EQ(stage(), stageNo);
    }
    // Three wrong marks, then GAME OVER's life for a video.
    void loseEveryLifeAndAskForOne() {
        h.run(1.5);
        for (int c : {0, 1, 2}) {
            tapCell(0, c);
            h.run(0.6);
        }
        h.run(1);
        tapPopupButton("GameOver", 1);
    }
    platform::SimulatedAdLayer& layer() { return *g.adLayer; }
    bool adUp() { return layer().fullScreenUp(); }
    // Every tap a player might try while an ad is up.
    void tapAround() {
        tapCell(0, 0);
        tapButton(*g.menuButton);
        tapButton(*g.coins->moreCoinButton);
        h.frame();
    }
    int coins() const { return TavoroSaveManager::SaveData().coin; }
};

TEST_F(AdLayer, TheX4VideoTakesEveryTapAndPaysOnceAtItsEnd) {
    playAdsForReal();
    openLevel(7);
    solveBoard();
    h.run(4); // the clear screen with its x4 offer, the level's reward counted
    ASSERT_TRUE(g.coins->moreCoinButton->interactable());
    const int before = coins();
    tapButton(*g.coins->moreCoinButton);
    ASSERT_TRUE(adUp()) << "the video covers the game in the tap that started it";
    EXPECT_TRUE(layer().closeButton()->gameObject().activeInHierarchy());
    EXPECT_EQ(layer().countdown()->text(), "Reward in 5 s");
    tapAround();
    h.run(2);
    tapAround();
    EXPECT_EQ(openCount("NoVideo"), 0) << "a second tap on x4 reached the board under the video";
    EXPECT_EQ(count("coin_4x_tapped"), 1);
    EXPECT_EQ(node(), "Game");
    EXPECT_EQ(layer().countdown()->text(), "Reward in 3 s");
    h.run(kVideo);
    EXPECT_FALSE(adUp());
    h.run(3); // the fever burst and its count
    EXPECT_EQ(count("coin_4x_rewarded"), 1);
    EXPECT_EQ(coins() - before, CoinRules::offerExtra(CoinRules::levelReward(5, &field->level)));
    EXPECT_EQ(TavoroSaveManager::SaveData().count_reward_watch, 1);
}

TEST_F(AdLayer, TheBackKeyWaitsUnderAVideoAndWorksAgainAfterIt) {
    playAdsForReal();
    openLevel(7);
    loseEveryLifeAndAskForOne();
    ASSERT_TRUE(adUp());
    game->ShowNoVideo(); // a pop-up under the video, which Escape would close
    h.frame();
    for (int k = 0; k < 3; ++k)
        platform::sendBack(h.world());
    h.frame();
    EXPECT_TRUE(adUp());
    EXPECT_EQ(openCount("NoVideo"), 1) << "Escape closed a pop-up under the video";
    EXPECT_EQ(node(), "Game");
    h.run(kVideo);
    ASSERT_FALSE(adUp());
    platform::sendBack(h.world());
    h.frame();
    EXPECT_EQ(openCount("NoVideo"), 0) << "after the video Escape closes the pop-up again";
}

TEST_F(AdLayer, AVideoClosedBeforeItsEndPaysNothing) {
    playAdsForReal();
    openLevel(7);
    solveBoard();
    h.run(4);
    const int before = coins();
    tapButton(*g.coins->moreCoinButton);
    h.run(2);
    tapButton(*layer().closeButton());
    EXPECT_FALSE(adUp());
    h.run(kVideo + 3);
    EXPECT_EQ(count("coin_4x_rewarded"), 0);
    EXPECT_EQ(coins(), before);
    EXPECT_EQ(TavoroSaveManager::SaveData().count_reward_watch, 0);
}

TEST_F(AdLayer, ATapOnTheBoardDuringTheLifeVideoDoesNotReopenGameOver) {
    playAdsForReal();
    openLevel(7);
    loseEveryLifeAndAskForOne();
    ASSERT_TRUE(adUp());
    for (int k = 0; k < 4; ++k) {
        tapCell(0, 3);
        h.run(1);
    }
    EXPECT_EQ(openCount("GameOver"), 0);
    h.run(kVideo);
    EXPECT_FALSE(adUp());
    h.run(2);
    EXPECT_EQ(game->getHeartCount(), 1);
    EXPECT_EQ(openCount("GameOver"), 0);
    EXPECT_EQ(count("nolife_restart_rewarded"), 1);
}

TEST_F(AdLayer, GameOverOpenedWhileTheLifeComesBackClosesWhenItArrives) {
    // The video pays at once here; the life arrives after the recovery animation, and a
    // tap on the board meanwhile (still no life) opens GAME OVER again.
    openLevel(7);
    loseEveryLifeAndAskForOne();
    tapCell(0, 3);
    h.frame();
    ASSERT_EQ(game->getHeartCount(), 0);
    h.run(2);
    EXPECT_EQ(game->getHeartCount(), 1);
    EXPECT_EQ(openCount("GameOver"), 0) << "GAME OVER stayed over a board that has its life back";
    tapCell(0, 4); // a wrong mark with the new life: the next GAME OVER comes as usual
    h.run(2);
    EXPECT_EQ(openCount("GameOver"), 1);
}

TEST_F(AdLayer, TheInterstitialBeforeALevelTakesEveryTapUntilItCloses) {
    playAdsForReal();
    openLevel(7);
    runTo(62); // past the first minute's interval
    tapButton(*g.restartButton); // the level loads again, after an interstitial
    ASSERT_TRUE(adUp());
    EXPECT_EQ(layer().countdown()->text(), "Ad ends in 5 s");
    EXPECT_FALSE(layer().bannerUp()) << "the banner waits under the interstitial";
    tapAround();
    EXPECT_EQ(node(), "Game");
    EXPECT_EQ(field->cells(0, 0)->state(), CS::None) << "a tap under the interstitial marked the board";
    tapButton(*layer().closeButton());
    EXPECT_FALSE(adUp());
    EXPECT_EQ(TavoroSaveManager::SaveData().count_inter_watch, 1);
    EXPECT_TRUE(layer().bannerUp());
    h.run(0.6);
    tapCell(field->height - 1, 0); // a cell of the answer
    EXPECT_EQ(field->cells(field->height - 1, 0)->state(), CS::Yes) << "the board takes taps again";
}

TEST_F(AdLayer, ItIsDrawnOverPopupsWithItsMarkAndTheBannerShowsAMarkedSample) {
    playAdsForReal();
    openLevel(7);
    EXPECT_TRUE(layer().bannerUp());
    EXPECT_EQ(layer().bannerMark()->text(), "Ad");
    platform::OffscreenBackend out{750, 1334, nullptr};
    auto pixel = [&](const platform::Surface& s, platform::GameObject& o) {
        const platform::Vec2 c = o.canvasCenter();
        return s.at(int(c.x), int(1334 - c.y));
    };
    auto gold = [](platform::Color c) {
        const platform::Color g = platform::palette::gold;
        return std::abs(c.r - g.r) < 0.02f && std::abs(c.g - g.g) < 0.02f && std::abs(c.b - g.b) < 0.02f;
    };
    EXPECT_TRUE(gold(pixel(out.draw(h.world()), layer().bannerMark()->gameObject()))) << "the banner's Ad mark";
    loseEveryLifeAndAskForOne();
    ASSERT_TRUE(adUp());
    game->ShowNoVideo(); // a pop-up that opens while the video plays
    h.frame();
    ASSERT_EQ(openCount("NoVideo"), 1);
    const platform::Surface& s = out.draw(h.world());
    EXPECT_TRUE(gold(pixel(s, layer().adMark()->gameObject()))) << "the video's Ad mark, over the pop-up";
    platform::Popup* noVideo = openPopup("NoVideo");
    ASSERT_NE(noVideo, nullptr);
    // the pop-up's button is under the video: a tap there lands on the ad
    platform::GameObject* hit = input().raycast(noVideo->button(0)->gameObject().canvasCenter()).gameObject();
    ASSERT_NE(hit, nullptr);
    bool onAd = false;
    for (platform::GameObject* o = hit; o; o = o->parent())
        onAd |= o == layer().fullScreen();
    EXPECT_TRUE(onAd) << "a tap on the pop-up's button reached " << hit->path();
}

} // namespace
} // namespace flowtest

namespace flowtest {
namespace {

// The window sleeps once its picture has stood still for a moment, until the world's
// next piece of timed work. A full-screen ad's countdown moves on the world's clock
// each frame, so while an ad is up the world must keep the window awake: else the
// countdown stands at one number and the video never ends until the mouse moves.
class AdWakes : public AdLayer {
  protected:
    void expectAwakeUntilItCloses() {
        ASSERT_TRUE(adUp());
        for (int second = 1; second <= 4; ++second) {
            h.run(1);
            ASSERT_TRUE(adUp());
            // the countdown changes within the next second
            EXPECT_LT(h->secondsUntilWork(), 1.0) << "after " << second << " s of the ad";
        }
        h.run(kVideo);
        EXPECT_FALSE(adUp());
    }
};

TEST_F(AdWakes, TheDailyBonusVideoInTheMuseum) {
    playAdsForReal();
    seedReturning("2026/01/01 12:00:00", [&](TavoroSaveData& d) {
        d.solved_level[1] = d.solved_level[2] = true;
        d.past_daily_rewarded_day = h->localNow().addDays(-1).format("yyyy/MM/dd");
    });
    startGame(false);
    ASSERT_EQ(node(), "Museum");
    h.run(4); // the dialog and its count-up
    tapPopupButton("DailyReward", 1);
    expectAwakeUntilItCloses();
}

// The frame that ends a window's sleep carries the whole time slept, and the tap that
// woke the window comes at its end: the video it starts has not played any of it.
TEST_F(AdWakes, AVideoTappedAfterTheWindowSleptPlaysItsWholeLength) {
    playAdsForReal();
    openLevel(7);
    solveBoard();
    h.run(4); // the clear screen with its x4 offer
    const int before = coins();
    input().queueTapOn(g.coins->moreCoinButton->gameObject());
    h->advance(40); // the player looked at the clear screen for 40 s, then tapped x4
    ASSERT_TRUE(adUp()) << "the video was over in the frame that started it";
    EXPECT_EQ(layer().countdown()->text(), "Reward in 5 s");
    EXPECT_EQ(count("coin_4x_rewarded"), 0);
    h.run(kVideo - 0.5);
    EXPECT_TRUE(adUp());
    h.run(4);
    EXPECT_FALSE(adUp());
    EXPECT_EQ(count("coin_4x_rewarded"), 1);
    EXPECT_EQ(coins() - before, CoinRules::offerExtra(CoinRules::levelReward(5, &field->level)));
}

TEST_F(AdWakes, TheLifeVideoOfGameOver) {
    playAdsForReal();
    openLevel(7);
    loseEveryLifeAndAskForOne();
    expectAwakeUntilItCloses();
}

} // namespace
} // namespace flowtest
