// What the museum sounds like: the daily bonus paid (by declining the video or
// through it), coins landing and counted, and an artwork bought with coins.
#include "MuseumFixture.h"

#include "platform/audio/Audio.h"

namespace museumtest {
namespace {

using SE = platform::SoundEffect;

class MuseumSound : public MuseumFixture {
  protected:
    void SetUp() override {
        MuseumFixture::SetUp();
        auto r = std::make_unique<platform::RecordingAudio>();
        rec = r.get();
        platform::Audio::install(std::move(r));
    }
    platform::RecordingAudio* rec = nullptr;
};

// Button 0 declines the video and pays the bonus; button 1 plays the video and pays twice.
class DailySound : public MuseumSound, public ::testing::WithParamInterface<size_t> {};

TEST_P(DailySound, TheBonusIsHeardWhenItIsPaid) {
    seed();
    startGame();
    openMuseum();
    h.run(2.5); // the dialog's buttons
    ASSERT_EQ(openCount("DailyReward"), 1);
    EXPECT_EQ(rec->count(SE::PopupOpen), 1);
    EXPECT_EQ(rec->count(SE::DailyBonus), 0) << "before it is paid";
    tapPopupButton("DailyReward", GetParam());
    h.run(3);
    EXPECT_EQ(rec->count(SE::DailyBonus), 1);
    EXPECT_GT(rec->count(SE::CoinLand), 0);
    EXPECT_GT(rec->count(SE::CoinTick), 0);
    EXPECT_GT(save().coin, 200);
}

INSTANTIATE_TEST_SUITE_P(DeclineOrVideo, DailySound, ::testing::Values(size_t(0), size_t(1)));

TEST_F(MuseumSound, AnArtworkBoughtWithCoinsIsAPurchaseAndHangingAnOwnedOneIsNot) {
    seed([](TavoroSaveData& d) {
        solve(d, {4}, false);
        solve(d, {5}, true);
        d.coin = 300;
        d.past_daily_rewarded_day = "2026/03/10";
    });
    startGame();
    openMuseum();
    museum().ClickButton();
    museum().SelectIndex(1);
    rec->clear();
    tapEntry(4); // owned: hung, not bought
    EXPECT_EQ(rec->count(SE::Purchase), 0);
    tapEntry(3);
    EXPECT_EQ(save().coin, 0);
    EXPECT_EQ(rec->count(SE::Purchase), 1);
}

} // namespace
} // namespace museumtest
