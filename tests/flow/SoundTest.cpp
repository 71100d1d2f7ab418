// What a player hears in the built game: a scripted play's effects in order (through
// a recording sink), the settings' Sound switch silencing them, and the pop-up and
// the paid hint.
#include "FlowFixture.h"

#include "board/PenClose.h"
#include "platform/audio/Audio.h"
#include "scene/SettingsView.h"
#include "ui/ToggleSwitch.h"

namespace flowtest {
namespace {

using platform::SoundEffect;
using SE = platform::SoundEffect;

class Sound : public FlowFixture {
  protected:
    void SetUp() override {
        FlowFixture::SetUp();
        auto r = std::make_unique<platform::RecordingAudio>();
        rec = r.get();
        platform::Audio::install(std::move(r));
    }
    // A returning player on the board at level 7 (5 x 5, the answer its top row).
    void openLevel7(const std::function<void(TavoroSaveData&)>& more = {}) {
        seedReturning("2026/01/01 12:00:00", [&](TavoroSaveData& d) {
            for (int s = 1; s < 7; ++s)
                d.solved_level[s] = true;
            if (more) more(d);
        });
        startGame();
        openFromMenu(6);
        ASSERT_EQ(stage(), 7);
        h.run(1.5);
        rec->clear();
    }
    int top() const { return field->height - 1; }
    // The effects heard, a run of the same effect counted once.
    std::vector<SE> heard() const {
        std::vector<SE> out;
        for (SE e : rec->effects())
            if (out.empty() || out.back() != e) out.push_back(e);
        return out;
    }
    platform::RecordingAudio* rec = nullptr;
};

TEST_F(Sound, AScriptedPlayIsHeardInTheOrderItHappens) {
    openLevel7();
    tapCell(top(), 0);                           // a fill
    tapButton(*field->penClose->batsuButton);    // the cross tool
    tapCell(0, 0);                               // a cross
    tapButton(*field->penClose->penButton);      // the pen again
    tapCell(0, 1);                               // a wrong mark
    h.run(0.6);
    dragRow(top(), 1, field->width - 1);         // the rest of the row: lines and the solve
    h.frame();
    const std::vector<SE> play{SE::Fill, SE::LineDone, SE::Button, SE::Cross, SE::Button, SE::Wrong,
                               SE::Fill, SE::LineDone, SE::Fill, SE::LineDone, SE::Fill, SE::LineDone,
                               SE::Fill, SE::LineDone, SE::Solved, SE::PictureWave};
    EXPECT_EQ(heard(), play);
    rec->clear();
    h.run(4); // the reward flies to the balance and is counted
    EXPECT_GT(rec->count(SE::CoinLand), 0);
    EXPECT_GT(rec->count(SE::CoinTick), 0);
    EXPECT_LE(rec->count(SE::CoinTick), int(4 / platform::Audio::kCoinTickGap) + 1) << "ticks are rate-limited";
    EXPECT_EQ(rec->count(SE::Wrong), 0);
    for (const auto& p : rec->played())
        EXPECT_EQ(p.volume, 1.f);
}

TEST_F(Sound, TheSettingsSoundSwitchSilencesEverythingAndBringsItBack) {
    openLevel7();
    ASSERT_TRUE(g.settings.audio->IsOn());
    g.graph->activate("Setting2", false);
    h.run(0.5);
    tapObject(g.settings.audio->gameObject());
    h.run(0.5);
    ASSERT_FALSE(g.settings.audio->IsOn());
    EXPECT_EQ(h->masterVolume(), 0.f);
    g.graph->back();
    h.run(0.5);
    rec->clear();
    tapCell(top(), 0);
    tapCell(0, 1);
    tapButton(*g.menuButton);
    h.run(1);
    EXPECT_TRUE(rec->played().empty()) << "heard with the sound off";

    g.graph->activate("Setting1", false);
    h.run(0.5);
    tapObject(g.settings.audio->gameObject());
    h.run(0.5);
    EXPECT_TRUE(g.settings.audio->IsOn());
    g.graph->back();
    h.run(0.5);
    openFromMenu(6);
    h.run(1.5);
    rec->clear();
    tapCell(top(), 2); // the marks made in silence were kept: a new one
    EXPECT_EQ(rec->count(SE::Fill), 1) << "the sound did not come back";
}

TEST_F(Sound, GameOverOpensWithItsSound) {
    openLevel7();
    for (int c : {1, 2, 3}) {
        tapCell(0, c);
        h.run(0.6);
    }
    h.run(1.5);
    ASSERT_EQ(openCount("GameOver"), 1);
    EXPECT_EQ(rec->count(SE::Wrong), 3);
    EXPECT_EQ(rec->count(SE::PopupOpen), 1);
}

TEST_F(Sound, AHintPaidWithCoinsIsAPurchase) {
    openLevel7([](TavoroSaveData& d) { d.coin = 500; });
    tapObject(*g.gameView->gameObject().findDeep("HintButton"));
    EXPECT_EQ(rec->count(SE::Purchase), 1);
    EXPECT_EQ(TavoroSaveManager::SaveData().coin, 300);
}

} // namespace
} // namespace flowtest
