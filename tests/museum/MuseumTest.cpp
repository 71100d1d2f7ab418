// The museum screen: the offers built at set-up, the picker filled over frames, the
// walls, buying with coins, unlocking by video, moving and swapping artworks, the buy badge.
#include "MuseumFixture.h"

#include "museum/ArtworkOfferRules.h"

namespace museumtest {
namespace {

class MuseumTest : public MuseumFixture {};

TEST_F(MuseumTest, SetUpBuildsOneOfferPerLevelWithItsPriceAndFillsThePickerOverFrames) {
    seed([](TavoroSaveData& d) { solve(d, {1, 2, 3, 4}, false); });
    startGame();
    m.view->show(false);
    h.frame();
    // a new player: the bonus at its floor and one visitor
    EXPECT_TRUE(h.logContains("score=50"));
    EXPECT_TRUE(h.logContains("visitor=1"));
    ASSERT_EQ(museum().museumItemDatas.size(), size_t(kLevels));
    EXPECT_TRUE(museum().initializing);
    EXPECT_LT(museum().items.size(), size_t(kLevels)); // not all in one frame
    h.run(1.0);
    EXPECT_FALSE(museum().initializing);
    ASSERT_EQ(museum().items.size(), size_t(kLevels));
    EXPECT_EQ(museum().visiters.size(), 1u);

    struct Case {
        int position;
        bool isMovie;
        int price;
    };
    for (const Case c : {Case{0, false, 200}, Case{2, false, 200}, Case{3, false, 300}, Case{4, true, 300},
                         Case{10, true, 350}, Case{11, false, 350}, Case{40, true, 500}, Case{41, false, 500}}) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(offer(c.position).isMovie, c.isMovie);
        EXPECT_EQ(offer(c.position).price, c.price);
        EXPECT_EQ(offer(c.position).level.stageNo, c.position + 1);
    }
    EXPECT_TRUE(offer(3).solved);
    EXPECT_FALSE(offer(4).solved);
    // entry marks: position 3 solved, affordable? balance 200 < 300: not enough coins
    EXPECT_TRUE(entry(3).noMoneyObj->activeSelf());
    EXPECT_FALSE(entry(3).lockObj->activeSelf());
    EXPECT_TRUE(entry(4).lockObj->activeSelf());
    EXPECT_TRUE(entry(4).lockPanel->activeSelf());
}

TEST_F(MuseumTest, NothingIsSetUpWhileTheControllerIsStarting) {
    seed();
    g = scene::buildGame(h.world());
    m = g.museum;
    g.game->museumView = nullptr;
    TavoroGame::instance->initializing = true;
    m.view->show(false);
    h.run(0.3);
    EXPECT_TRUE(museum().museumItemDatas.empty());
    EXPECT_EQ(openCount("DailyReward"), 0);
}

TEST_F(MuseumTest, TheWallsShowTheHungArtworks) {
    seed([](TavoroSaveData& d) {
        solve(d, {1, 2}, true);
        d.museum_put = {pictureName(2), "", "nothing.png"};
    });
    startGame();
    openMuseum();
    ASSERT_EQ(museum().wallImages.size(), 3u);
    EXPECT_EQ(museum().wallImages[0]->GetSprite(), offer(1).level.spriteBG);
    EXPECT_NE(museum().wallImages[0]->GetSprite(), nullptr);
    EXPECT_EQ(museum().wallImages[1]->GetSprite(), nullptr);
    EXPECT_EQ(museum().wallImages[2]->GetSprite(), nullptr); // no such catalogue picture
    // the hung artwork's entry wears the frame of the selected slot
    EXPECT_TRUE(entry(1).wakuObj->activeSelf());
    EXPECT_FALSE(entry(0).wakuObj->activeSelf());
}

TEST_F(MuseumTest, BuyingWithCoinsNeedsThePriceThenHangsTheArtworkInTheSelectedSlot) {
    seed([](TavoroSaveData& d) {
        solve(d, {4}, false);
        d.coin = 299;
    });
    startGame();
    openMuseum();
    museum().ClickButton(); // open the picker
    museum().SelectIndex(1);
    tapEntry(3);
    EXPECT_EQ(save().coin, 299); // ignored
    EXPECT_FALSE(TavoroSaveManager::GetPurchaseStatus(pictureName(4)));
    EXPECT_EQ(count("museum_coin_get_image"), 0);

    save().coin = 300;
    tapEntry(3);
    EXPECT_EQ(save().coin, 0);
    EXPECT_TRUE(TavoroSaveManager::GetPurchaseStatus(pictureName(4)));
    EXPECT_EQ(save().museum_put[1], pictureName(4));
    EXPECT_EQ(count("museum_coin_get_image"), 1);
    EXPECT_EQ(count("museum_image_changed"), 1);
    EXPECT_EQ(museum().wallImages[1]->GetSprite(), offer(3).level.spriteBG);
    // kept in the file
    const std::string file = savedFile();
    EXPECT_NE(file.find("\"004.png\""), std::string::npos);
    EXPECT_NE(file.find("\"coin\": 0"), std::string::npos) << file;
}

TEST_F(MuseumTest, AVideoOfferIsUnlockedByAWatchedVideoAndNothingWithoutOne) {
    seed([](TavoroSaveData& d) { solve(d, {5, 7}, false); });
    startGame();
    openMuseum();
    museum().ClickButton();
    tapEntry(4); // position 4: a video offer
    h.run(0.2);
    EXPECT_EQ(count("museum_free_get_tapped"), 1);
    EXPECT_EQ(count("museum_free_get_rewarded"), 1);
    EXPECT_TRUE(TavoroSaveManager::GetPurchaseStatus(pictureName(5)));
    EXPECT_EQ(save().museum_put[0], pictureName(5));
    EXPECT_EQ(save().coin, 200); // a video offer costs no coins

    network->settings().availability = platform::AdAvailability::Never;
    tapEntry(6);
    h.run(4.0); // the ad manager waits up to 3 s
    EXPECT_EQ(count("museum_free_get_tapped"), 2);
    EXPECT_EQ(count("museum_free_get_rewarded"), 1);
    EXPECT_FALSE(TavoroSaveManager::GetPurchaseStatus(pictureName(7)));
}

TEST_F(MuseumTest, OwnedArtworksMoveAndSwapBetweenSlots) {
    seed([](TavoroSaveData& d) {
        solve(d, {1, 2, 3}, true);
        d.museum_put = {pictureName(1), "", pictureName(3)};
    });
    startGame();
    openMuseum();
    museum().ClickButton();
    const int saves0 = count("museum_image_changed");

    // the artwork already in the selected slot: nothing
    museum().SelectIndex(0);
    tapEntry(0);
    EXPECT_EQ(count("museum_image_changed"), saves0);

    // slot 0 selected, the artwork of slot 2 tapped: the two swap
    tapEntry(2);
    EXPECT_EQ(save().museum_put[0], pictureName(3));
    EXPECT_EQ(save().museum_put[2], pictureName(1));
    EXPECT_EQ(museum().wallImages[2]->GetSprite(), offer(0).level.spriteBG);
    EXPECT_TRUE(entry(2).wakuObj->activeSelf());
    EXPECT_TRUE(entry(0).slector[2]->activeSelf());
    EXPECT_TRUE(entry(0).lockPanel->activeSelf());

    // into an empty slot: moved, the old slot empty
    museum().SelectIndex(1);
    tapEntry(2);
    EXPECT_EQ(save().museum_put[1], pictureName(3));
    EXPECT_EQ(save().museum_put[0], "");
    EXPECT_NE(savedFile().find("\"003.png\""), std::string::npos);

    // a locked artwork ignores taps
    tapEntry(10);
    EXPECT_EQ(save().museum_put[1], pictureName(3));
}

TEST_F(MuseumTest, TheBuyBadgeShowsForAnAffordableCoinOfferAndStaysAwayADayAfterThePickerOpens) {
    seed([](TavoroSaveData& d) {
        solve(d, {1, 4}, false);
        d.coin = 400;
    });
    startGame();
    openMuseum();
    EXPECT_TRUE(museum().badge->activeSelf());
    museum().ClickButton();
    EXPECT_FALSE(museum().badge->activeSelf());
    EXPECT_EQ(save().shown_buyable_badge_time, h->utcNow().format("yyyy/MM/dd HH:mm:ss")); // UTC now
    museum().ClickButton();
    closeMuseum();

    h.setUtc(h->utcNow().addSeconds(23 * 3600));
    openMuseum();
    EXPECT_FALSE(museum().badge->activeSelf());
    closeMuseum();
    h.setUtc(h->utcNow().addSeconds(2 * 3600));
    openMuseum();
    EXPECT_TRUE(museum().badge->activeSelf());
}

TEST_F(MuseumTest, MismatchedWallsAndNumbersAreReported) {
    seed();
    startGame();
    museum().numbers.pop_back();
    openMuseum();
    EXPECT_TRUE(h.logContains("invalid n of children"));
    EXPECT_EQ(museum().museumItemDatas.size(), size_t(kLevels)); // the set-up still runs
}

} // namespace
} // namespace museumtest
