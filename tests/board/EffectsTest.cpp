// Fades, flashes, the bounce, the life icons and the throttled vibration, at their
// sample points on the world's clock.
#include "BoardFixture.h"

#include "board/BoardLayout.h"
#include "platform/ui/Image.h"
#include "platform/views/PopupManager.h"
#include "ui/BoinBoin.h"
#include "ui/FadeInText.h"

#include <cmath>

namespace boardtest {
namespace {

// A world stepped one fixed step (0.02 s) per frame, with one image object.
class Effects : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Services::reset();
        auto v = std::make_unique<platform::RecordingVibration>();
        // Taken before ownership moves to Services; the pointer is good until TearDown resets
        // them.
        vibration = v.get();
        platform::Services::install(std::move(v));
    }
    void TearDown() override { platform::Services::reset(); }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i)
            h->advance(0.02);
    }
    // Hands the fade back only after one step, so that it has been started before a test calls it.
    FadeIn& fadeOn(float alpha) {
        auto& o = h->createObject("Fade");
        o.addComponent<platform::Image>(platform::Color(1, 1, 1, alpha));
        auto& f = o.addComponent<FadeIn>();
        step(); // started
        return f;
    }
    platform::HeadlessWorld h;
    platform::RecordingVibration* vibration = nullptr;
};

// One step adds 0.1, so 1 + 8 + 1 steps take the alpha from 0 to 1, where it is held. The return
// value says whether a fade began: a fully shown image refuses, except during a build.
TEST_F(Effects, FadeInRisesByItsSpeedPerFixedStep) {
    FadeIn& f = fadeOn(0);
    EXPECT_TRUE(f.fadeIn());
    step();
    EXPECT_NEAR(f.alpha(), 0.1f, 1e-5);
    step(8);
    EXPECT_NEAR(f.alpha(), 0.9f, 1e-5);
    step();
    EXPECT_EQ(f.alpha(), 1);
    step(3);
    EXPECT_EQ(f.alpha(), 1);
    EXPECT_FALSE(f.fadeIn()) << "already fully shown";
    // This flag is static and outlives the test, so it is put back right after the check; an
    // EXPECT that fails does not skip that.
    TavoroField::isInitializing = true;
    EXPECT_TRUE(f.fadeIn()) << "a build always restarts it";
    TavoroField::isInitializing = false;
}

// The fade starts at 1 whatever the alpha was, here 0.5, and falls by 0.1 a step. Eleven steps
// would pass below 0; fadeoutAlpha stops it at 0.3.
TEST_F(Effects, FadeOutStartsFromFullyVisible) {
    FadeIn& f = fadeOn(0.5f);
    f.fadeoutAlpha = 0.3f;
    EXPECT_TRUE(f.fadeOut());
    EXPECT_EQ(f.alpha(), 1);
    step();
    EXPECT_NEAR(f.alpha(), 0.9f, 1e-5);
    step(10);
    EXPECT_FLOAT_EQ(f.alpha(), 0.3f);
    f.setAlpha(0);
    EXPECT_FALSE(f.fadeOut()) << "already fully transparent";
    // While a board is built a fade-out hides at once.
    f.setAlpha(0.7f);
    TavoroField::isInitializing = true;
    EXPECT_TRUE(f.fadeOut());
    EXPECT_EQ(f.alpha(), 0);
    TavoroField::isInitializing = false;
}

// The given alpha is set at once and falls by 0.1 a step: 0.5 is 0.3 after two steps and rests at
// 0 after seven. During a build the call clears the image instead.
TEST_F(Effects, BlinkShowsThenFadesAndStaysQuietDuringABuild) {
    FadeIn& f = fadeOn(0);
    f.blink(0.5f);
    EXPECT_EQ(f.alpha(), 0.5f);
    step(2);
    EXPECT_NEAR(f.alpha(), 0.3f, 1e-5);
    step(5);
    EXPECT_EQ(f.alpha(), 0);
    TavoroField::isInitializing = true;
    f.setAlpha(0.4f);
    f.blink(1);
    EXPECT_EQ(f.alpha(), 0);
    TavoroField::isInitializing = false;
}

TEST_F(Effects, FadeInWaitsForItsDelay) {
    FadeIn& f = fadeOn(0);
    f.delay = 1;
    f.fadeIn();
    // 49 and 51 steps lie on either side of the 1 s delay, so rounding at the exact moment cannot
    // decide the result.
    step(49); // 0.98 s
    EXPECT_EQ(f.alpha(), 0);
    step(2); // 1.02 s
    EXPECT_GT(f.alpha(), 0);
}

// With useColorFade each colour channel gains 0.1 a step while the alpha loses 0.1; blue goes from
// 0.95 to 1 and is capped there. Init() brings back the colour the image had before the fade.
TEST_F(Effects, ColourFadeBrightensBothWays) {
    auto& o = h->createObject("Fade");
    o.addComponent<platform::Image>(platform::Color(0.5f, 0.2f, 0.95f, 1));
    auto& f = o.addComponent<FadeIn>();
    f.useColorFade = true;
    step();
    f.fadeOut();
    step();
    const platform::Color c = o.getComponent<platform::Image>()->color();
    EXPECT_NEAR(c.r, 0.6f, 1e-5);
    EXPECT_NEAR(c.g, 0.3f, 1e-5);
    EXPECT_EQ(c.b, 1);
    EXPECT_NEAR(c.a, 0.9f, 1e-5);
    f.Init();
    EXPECT_EQ(o.getComponent<platform::Image>()->color(), platform::Color(0.5f, 0.2f, 0.95f, 1));
}

// The flash colour holds until the next step, which drops red and green to 0 and starts a fall of
// 0.1 a step in alpha. After 1 + 3 + 1 steps it reaches 0.5 and stays.
TEST_F(Effects, ConfirmedTextFlashesBlueThenGreysUnderItsStrike) {
    auto& o = h->createObject("Number");
    auto& text = o.addComponent<platform::Text>("3", 32);
    auto& f = o.addComponent<FadeInText>();
    auto& strikeObj = h->createObject("Strike", &o);
    auto& strike = strikeObj.addComponent<platform::Image>();
    strikeObj.setActive(false);
    f.strike = &strikeObj;
    step();
    EXPECT_FALSE(strikeObj.activeSelf());
    f.blinkOut();
    EXPECT_EQ(text.color(), platform::Color(0.1f, 0.65f, 1, 1));
    EXPECT_TRUE(strikeObj.activeSelf()) << "the strike marks the number from the flash on";
    step();
    EXPECT_EQ(text.color().r, 0);
    EXPECT_EQ(text.color().g, 0);
    EXPECT_NEAR(text.color().a, 0.9f, 1e-5);
    step(3);
    EXPECT_GT(text.color().a, 0.5f);
    step();
    EXPECT_EQ(text.color().a, 0.5f);
    step(5);
    EXPECT_EQ(text.color().a, 0.5f);
    EXPECT_EQ(strike.color(), text.color()) << "the strike greys with its number";
    // A colour unlike both flash and grey: a second run would overwrite it, so finding it
    // unchanged shows the call was ignored.
    text.setColor({0.3f, 0.3f, 0.3f, 1});
    f.blinkOut(); // a second call does nothing
    EXPECT_EQ(text.color(), platform::Color(0.3f, 0.3f, 0.3f, 1));
}

// The scale is 0.9 + 0.1 * sin(t), so it lies between 0.8 and 1. 400 steps are 8 s, longer than
// one period of about 6.28 s, so both extremes are met. lo and hi start outside the range, and the
// first sample replaces them.
TEST_F(Effects, BoinBoinSwingsBetweenPointEightAndOne) {
    auto& o = h->createObject("Entry");
    o.addComponent<BoinBoin>();
    step(); // started
    float lo = 2, hi = 0;
    for (int i = 0; i < 400; ++i) {
        step();
        const float s = o.rect().scale.x;
        EXPECT_FLOAT_EQ(s, 1 + 0.1f * std::sin(float(h->fixedTime())) - 0.1f);
        EXPECT_EQ(o.rect().scale.y, s);
        lo = std::min(lo, s);
        hi = std::max(hi, s);
    }
    EXPECT_NEAR(lo, 0.8f, 1e-3);
    EXPECT_NEAR(hi, 1.0f, 1e-3);
    o.getComponent<BoinBoin>()->setEnabled(false);
    const float frozen = o.rect().scale.x;
    step(10);
    EXPECT_EQ(o.rect().scale.x, frozen);
}

// A change sets wave to 1 and each step takes 0.05 off, so it is gone after 1 + 19 steps and the
// tilt, which is scaled by wave, ends at 0. The picture and its fade sit on the child, the
// rotation on the parent.
TEST_F(Effects, HeartWobblesForTwentyStepsAfterAChange) {
    auto& o = h->createObject("Heart");
    auto& icon = h->createObject("Icon", &o);
    icon.addComponent<platform::Image>();
    icon.addComponent<FadeIn>();
    auto& heart = o.addComponent<Heart>();
    step();
    EXPECT_EQ(heart.wave, 0) << "an icon that is already shown does not wobble";
    heart.ToInactive();
    EXPECT_EQ(heart.wave, 1);
    step();
    EXPECT_NEAR(heart.wave, 0.95f, 1e-5);
    EXPECT_NEAR(o.rect().rotation, 0.95f * std::sin(40 * float(h->fixedTime())) * 20, 1e-3);
    step(19);
    EXPECT_EQ(heart.wave, 0);
    EXPECT_EQ(o.rect().rotation, 0);
    heart.ToInactive();
    EXPECT_EQ(heart.wave, 0) << "an icon that is already gone does not wobble";
    heart.clear();
    EXPECT_EQ(heart.fade()->alpha(), 0);
}

TEST_F(Effects, VibrationIsThrottledAndFollowsTheOption) {
    TavoroSaveManager::Init();
    Tavoro::DoFeelVibration();  // the first is never suppressed
    Tavoro::DoErrorVibration(); // same game time
    EXPECT_EQ(vibration->requests().size(), 1u);
    h->advance(0.01);
    Tavoro::DoSuccessVibration();
    EXPECT_EQ(vibration->requests().size(), 2u);
    TavoroSaveManager::SaveData().option.enable_vibration = false;
    // Time moves on first, so that only the switched-off option, not the throttle, can hold this
    // request back.
    h->advance(0.01);
    Tavoro::Vibrate(1);
    EXPECT_EQ(vibration->requests().size(), 2u);
}

// Requests closer than 1 ms of game time make one pulse; anything further apart is felt.
TEST_F(Effects, TheVibrationThrottleIsOneMillisecondWide) {
    TavoroSaveManager::Init();
    struct Case {
        double gap;
        size_t pulses;
    };
    for (const Case& c : {Case{0.0, 1}, Case{0.0005, 1}, Case{0.002, 2}, Case{0.005, 2}, Case{0.008, 2}}) {
        SCOPED_TRACE(c.gap);
        h->advance(1.0); // well apart from the case before
        const size_t before = vibration->requests().size();
        Tavoro::DoFeelVibration();
        if (c.gap > 0) h->advance(c.gap);
        Tavoro::DoSuccessVibration();
        EXPECT_EQ(vibration->requests().size() - before, c.pulses);
    }
}

// The layout's own wide-screen rule (> 0.725) answers for the size it is given; the
// game's test (> 0.74) reads the canvas, so no window shape makes the game "wide".
TEST_F(Effects, WideScreenTests) {
    struct Case {
        float w, h;
        bool board; // the board's own test: > 0.725
    };
    // The ratios are about 0.56, 0.75, 0.73 and 1.78. The third lies between the limits 0.725 and
    // 0.74.
    for (auto c : {Case{750, 1334, false}, Case{1536, 2048, true}, Case{1000, 1370, true}, Case{1920, 1080, true}}) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        h->screen().width = c.w;
        h->screen().height = c.h;
        EXPECT_FALSE(Tavoro::IsIPad()) << "the canvas is portrait whatever the window";
        EXPECT_EQ(computeBoardLayout({10, 10, {600, 600}, {720, 770}, c.w, c.h}).isIPad, c.board);
    }
}

class LifeCount : public BoardFixture {};

TEST_F(LifeCount, AddingNeverGoesPastThree) {
    open(7);
    // Written straight into the field to set the start; 1 + 5 would be 6 and has to end as 3.
    game->heartCount = 1;
    game->addHeart(5);
    EXPECT_EQ(game->getHeartCount(), 3);
    game->heartCount = 1;
    game->setHeart(5);
    EXPECT_EQ(game->getHeartCount(), 3);
    EXPECT_EQ(stored(7)->n_heart, 3) << "the count is recorded with the progress";
}

// Three pen marks on empty cells cost all lives, and the icon that goes is the last one still
// shown: index 2, then 1, then 0, while those before it stay at full alpha. The pop-up template is
// registered first so that the manager has something to open.
TEST_F(LifeCount, ThreeWrongMarksFadeTheIconsOutInOrderAndOpenOnePopup) {
    platform::PopupManager::of(h.world()).registerTemplate({"GameOver", [](platform::GameObject&) {}});
    open(7);
    h.run(1.5); // the build's fade-ins are done
    auto alpha = [&](int i) { return game->heartList[size_t(i)]->fade()->alpha(); };
    const int wrong[3][2] = {{1, 0}, {1, 1}, {1, 2}}; // row 1 is empty
    for (int i = 0; i < 3; ++i) {
        tap(wrong[i][0], wrong[i][1]);
        EXPECT_EQ(game->getHeartCount(), 2 - i);
        EXPECT_GT(game->heartList[size_t(2 - i)]->wave, 0) << "icon " << 2 - i << " wobbles";
        // Long enough for the icon to fade out and for the half-second painting block after a
        // wrong mark to end before the next tap.
        h.run(0.6);
        EXPECT_EQ(alpha(2 - i), 0);
        for (int j = 0; j < 2 - i; ++j)
            EXPECT_EQ(alpha(j), 1);
    }
    // A wrong mark while the pop-up is scheduled does not schedule another.
    EXPECT_FALSE(game->deleteOneHeart());
    h.run(1.0);
    EXPECT_EQ(platform::PopupManager::of(h.world()).open().size(), 1u);
}

// Lives from a save are brought into the range 0 to 3: -4 opens with 0 and 40 with 3.
TEST_F(LifeCount, ADamagedSaveCannotGiveNegativeLives) {
    TavoroProgressData saved;
    saved.level_no = 7;
    saved.n_heart = -4;
    saved.field = Grid<CS>(5, 5, CS::None);
    open(7, &saved);
    EXPECT_EQ(game->getHeartCount(), 0);
    saved.n_heart = 40;
    open(7, &saved);
    EXPECT_EQ(game->getHeartCount(), 3);
}

// Losing the last life only schedules the pop-up. The restart comes 0.5 s later, before it opens,
// and gives back three lives, so the count has to be looked at again when the pop-up is due.
TEST_F(LifeCount, NoPopupWhenARestartGaveTheLivesBack) {
    platform::PopupManager::of(h.world()).registerTemplate({"GameOver", [](platform::GameObject&) {}});
    open(7);
    game->heartCount = 1;
    EXPECT_FALSE(game->deleteOneHeart());
    h.run(0.5);
    game->heartCount = 0;
    field->LoadLevel(*game->currentLevel, false, true); // restarted: three lives
    h.run(1.5);
    EXPECT_TRUE(platform::PopupManager::of(h.world()).open().empty());
}

TEST_F(LifeCount, NoPopupOnceTheBoardIsSolved) {
    platform::PopupManager::of(h.world()).registerTemplate({"GameOver", [](platform::GameObject&) {}});
    open(7);
    game->heartCount = 1;
    EXPECT_FALSE(game->deleteOneHeart());
    // Set after the pop-up was scheduled, so this too has to be checked when it falls due;
    // showingDialog must be clear afterwards although no dialog was there to close.
    field->isSolved = true;
    h.run(2);
    EXPECT_TRUE(platform::PopupManager::of(h.world()).open().empty());
    EXPECT_FALSE(game->showingDialog);
}

TEST_F(LifeCount, TheCellErrorFlash) {
    open(7);
    Cell& c = cell(1, 1);
    c.showError();
    const double start = h->time();
    // Advances the clock to t seconds after the start and reads the alpha there. Time cannot go
    // back, so the calls have to come in rising order.
    auto at = [&](double t) {
        while (h->time() - start < t)
            h->advance(0.005);
        return c.errorSprite->alpha();
    };
    EXPECT_EQ(c.errorSprite->color(), platform::Color(0.8f, 0, 0, 0.2f));
    EXPECT_NEAR(at(0.25), 0.35f, 0.02f);
    EXPECT_NEAR(at(0.49), 0.49f, 0.02f);
    EXPECT_NEAR(at(0.75), 0.5f, 0.02f);
    EXPECT_NEAR(at(1.0), 0.5f, 0.02f);
    EXPECT_NEAR(at(1.2), 0.25f, 0.03f);
    EXPECT_TRUE(c.objError->activeSelf());
    at(1.45);
    EXPECT_FALSE(c.objError->activeSelf());
    EXPECT_EQ(c.errorSprite->color().r, 0.8f) << "the colour is kept";
}

TEST_F(LifeCount, MarksFadeInAtTheirOwnRates) {
    open(7);
    tap(0, 0);
    Cell& yes = cell(0, 0);
    tap(1, 0);
    Cell& cross = cell(1, 0);
    ASSERT_EQ(cross.state(), CS::Cross); // wrong pen on an empty cell: corrected
    h.run(0.2);
    EXPECT_EQ(yes.maruSprite->alpha(), 1);
    EXPECT_EQ(cross.batsuSprite->alpha(), 1);
    EXPECT_TRUE(yes.isPainted->activeSelf());
    EXPECT_FALSE(yes.isBatsu->activeSelf());
    EXPECT_TRUE(cross.isBatsu->activeSelf());
}

// A pen mark fades in by a fifth a fixed step; a cross is there on its first step.
TEST_F(LifeCount, APenMarkFadesInOverFiveStepsAndACrossAtOnce) {
    open(7);
    press(0, 0); // filled: a pen mark, placed in this frame
    Cell& yes = cell(0, 0);
    // The press has already run a frame, so later steps are measured against this alpha rather
    // than against 0.
    const float first = yes.maruSprite->alpha();
    EXPECT_LT(first, 0.5f) << "not shown at once";
    h->advance(0.02);
    EXPECT_NEAR(yes.maruSprite->alpha() - first, 0.2f, 0.01f) << "a fifth a fixed step";
    h->advance(0.02 * 4);
    EXPECT_EQ(yes.maruSprite->alpha(), 1);
    release(0, 0);
    field->currentPen = CS::Cross;
    press(1, 1); // empty: a cross
    Cell& cross = cell(1, 1);
    ASSERT_EQ(cross.state(), CS::Cross);
    h->advance(0.02);
    EXPECT_EQ(cross.batsuSprite->alpha(), 1);
    release(1, 1);
}

} // namespace
} // namespace boardtest

namespace boardtest {
namespace {

class CellView : public BoardFixture {};

// The argument delays the fade: at 0.05 s the inner cell has begun, while the corner, delayed by
// 0.1 s, does not have its mask yet. By 0.15 s the corner carries maskSpriteTR.
TEST_F(CellView, TheAnswerFadeShowsCornerShapesOnlyOnTheCorners) {
    open(7);
    Cell& corner = cell(4, 4);
    Cell& inner = cell(2, 2);
    corner.AnsFadeIn(0.1f);
    inner.AnsFadeIn(0);
    h.run(0.05);
    EXPECT_EQ(inner.maskImage->picture(), nullptr) << "a plain square of its colour";
    EXPECT_NE(corner.maskImage->picture(), corner.maskSpriteTR);
    h.run(0.1);
    EXPECT_EQ(corner.maskImage->picture(), corner.maskSpriteTR);
    h.run(0.5);
    EXPECT_EQ(inner.ans->alpha(), 1);
    EXPECT_EQ(corner.ans->alpha(), 1);
}

// drawCell takes the column first and mark() the row first, so drawCell(1, 2) and mark(2, 1) mean
// the same cell. The waiting flag and the empty life count are set by hand to show that a hint
// gets past both.
TEST_F(CellView, AHintMarksTheRightCellWhateverTheToolAndTheBlock) {
    open(7);
    field->drawWaiting = true;
    game->heartCount = 0;
    ASSERT_EQ(field->currentPen, CS::Yes);
    EXPECT_TRUE(field->drawCell(1, 2, true)); // column 1, row 2: filled
    EXPECT_TRUE(field->drawCell(2, 1, true)); // column 2, row 1: empty
    EXPECT_EQ(mark(2, 1), CS::Yes);
    EXPECT_EQ(mark(1, 2), CS::Cross);
    EXPECT_EQ(field->currentPen, CS::Yes) << "the tool comes back";
    EXPECT_EQ(game->getHeartCount(), 0) << "a hint costs no life";
    EXPECT_FALSE(cell(1, 2).objError->activeSelf());
    h.frame();
    EXPECT_EQ(cell(1, 2).blink_hint->alpha(), 1);
    EXPECT_FALSE(field->drawCell(2, 1, true)) << "a marked cell takes nothing";
    EXPECT_FALSE(field->drawCell(-1, 0, true));
    EXPECT_FALSE(field->drawCell(0, 5, true));
}

} // namespace
} // namespace boardtest
