// Tweens on the headless world: timing on game time, exact end values, kills,
// sequences, counters and shakes.
#include "platform/engine/Harness.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldTransform.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// GoogleTest builds a new fixture object for every test, so each one has its own world and tween
// system, and an active count of zero refers to that test's tweens alone.
class TweenTest : public ::testing::Test {
  protected:
    World& w() { return h.world(); }
    TweenSystem& tweens() { return TweenSystem::of(h.world()); }
    // Frames of exactly `dt` until `seconds` have passed.
    void step(double seconds, double dt = 0.1) {
        // The small slack absorbs rounding in the sum. Ten additions of 0.1 give slightly less
        // than 1, so without it step(1) would run an eleventh frame.
        for (double t = 0; t < seconds - 1e-9; t += dt)
            w().advance(dt);
    }
    HeadlessWorld h;
};

TEST_F(TweenTest, RunsOnGameTimeAndLandsExactlyOnItsEndValue) {
    GameObject& o = w().createObject("panel");
    o.rect().anchoredPosition = {0, 0.1f};
    bool done = false;
    Tweens::anchorPosYTo(o, 675.3f, 0.5).setEase(Ease::Linear).onComplete([&] { done = true; });
    step(0.2);
    // At 0.2 of 0.5 seconds a linear tween has covered 0.4 of the way from 0.1 to 675.3, a
    // distance of 675.2.
    EXPECT_NEAR(o.rect().anchoredPosition.y, 0.1f + 0.4f * 675.2f, 1e-3);
    EXPECT_FALSE(done);
    step(0.3);
    EXPECT_EQ(o.rect().anchoredPosition.y, 675.3f); // exactly, not within rounding
    EXPECT_TRUE(done);
    // A finished tween also leaves the system; it is not just marked as done.
    EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenTest, EveryKindOfValueEndsExactly) {
    GameObject& o = w().createObject("o");
    o.rect().sizeDelta = {100, 100};
    Image& img = o.addComponent<Image>(Color(0.3f, 0.3f, 0.3f, 0.7f));
    auto& wt = o.addComponent<WorldTransform>(Vec3{1, 2, 3});
    const Ease eases[] = {Ease::OutBack, Ease::OutBounce, Ease::InOutSine, Ease::InQuart};
    for (Ease e : eases) {
        SCOPED_TRACE(std::string(easeName(e)));
        Tweens::scaleTo(o, Vec3{1.1f, 0.3f, 1}, 0.37).setEase(e);
        Tweens::moveTo(o, {101.7f, 33.3f}, 0.41).setEase(e);
        Tweens::fade(img, 0.13f, 0.29).setEase(e);
        // The fade and this tween overlap on the same image. Both aim at alpha 0.13, so the final
        // colour does not depend on which of them writes alpha last.
        Tweens::colorTo(img, Color(0.1f, 0.2f, 0.9f, 0.13f), 0.3).setEase(e).setDelay(0.1);
        Tweens::worldMoveTo(wt, {7.7f, -3.1f, -2}, 0.5).setEase(e);
        Tweens::rotateTo(o, 33.3f, 0.2).setEase(e);
        // This is 42 frames of a sixtieth of a second, enough for the longest tween here, 0.5
        // seconds, to end between round values of time.
        step(0.7, 1.0 / 60);
        EXPECT_EQ(o.rect().scale, (Vec3{1.1f, 0.3f, 1}));
        EXPECT_NEAR(o.position().x, 101.7f, 1e-3);
        EXPECT_EQ(img.color(), Color(0.1f, 0.2f, 0.9f, 0.13f));
        EXPECT_EQ(wt.position(), (Vec3{7.7f, -3.1f, -2}));
        EXPECT_EQ(o.rect().rotation, 33.3f);
        // Back to the start for the next curve.
        o.rect().scale = {1, 1, 1};
        img.setColor(Color(0.3f, 0.3f, 0.3f, 0.7f));
    }
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    GameObject& o = w().createObject("o");
    Tweens::scaleXTo(o, 0, 0.2).setDelay(0.3).setEase(Ease::Linear);
    step(0.2);
    EXPECT_EQ(o.rect().scale.x, 1.f);
    o.rect().scale.x = 2; // changed during the delay: the tween starts from here
    // At 0.4 seconds the delay of 0.3 is over and half of the 0.2 second tween has run, so the
    // scale is halfway from 2 to 0. A start value read at creation would give 0.5.
    step(0.2);
    EXPECT_NEAR(o.rect().scale.x, 1.f, 1e-4);
    step(0.1);
    EXPECT_EQ(o.rect().scale.x, 0.f);
}

TEST_F(TweenTest, DestroyedTargetStopsItsTween) {
    GameObject& o = w().createObject("coin");
    Image& img = o.addComponent<Image>();
    GameObject& other = w().createObject("other");
    Image& otherImg = other.addComponent<Image>();
    bool completed = false;
    Tweens::scaleTo(o, 3.f, 1).onComplete([&] { completed = true; });
    Tweens::fade(img, 0, 1);
    // Two tweens now drive the alpha of one image for the same time, towards 0 and towards 0.5.
    // Neither cancels the other's creation, and the one created later decides the end value.
    Tween kept = Tweens::fade(otherImg, 0, 1);
    Tween byComponent = Tweens::fade(otherImg, 0.5f, 1);
    step(0.3);
    w().destroy(o);
    step(1);
    // Destroying the target is not a completion, so the callback must stay silent even after the
    // tween's full second has passed.
    EXPECT_FALSE(completed);
    EXPECT_TRUE(!kept.isActive() && otherImg.alpha() == 0.5f); // the later tween of the same value wins
    // A destroyed component stops its tweens though its object lives on.
    Tween late = Tweens::fade(otherImg, 1, 1);
    step(0.2);
    w().destroy(otherImg);
    step(0.1);
    EXPECT_FALSE(late.isActive());
    EXPECT_EQ(tweens().activeCount(), 0u);
    (void)byComponent;
}

TEST_F(TweenTest, KillOnRequestStopsWhereItIsOrJumpsToTheEnd) {
    GameObject& o = w().createObject("o");
    int completions = 0;
    Tween a = Tweens::anchorPosXTo(o, 100, 1).setEase(Ease::Linear).onComplete([&] { ++completions; });
    step(0.5);
    // A plain kill leaves the value where the last frame put it and does not call the completion
    // callback.
    a.kill();
    float at = o.rect().anchoredPosition.x;
    step(1);
    EXPECT_EQ(o.rect().anchoredPosition.x, at);
    EXPECT_EQ(completions, 0);
    Tween b = Tweens::anchorPosXTo(o, 200, 1).onComplete([&] { ++completions; });
    // With true the end value and the completion callback come at once, inside the call, with no
    // frame in between. The second that follows proves that the callback does not fire again.
    b.kill(true);
    EXPECT_EQ(o.rect().anchoredPosition.x, 200.f);
    EXPECT_EQ(completions, 1);
    step(1);
    EXPECT_EQ(completions, 1);
    Tween c = Tweens::scaleTo(o, 2.f, 1);
    Tween d = Tweens::rotateTo(o, 90, 1);
    // The returned count covers only live tweens: c and d are counted, while a and b on the same
    // object are already over.
    EXPECT_EQ(tweens().killTweensOf(o), 2);
    EXPECT_FALSE(c.isActive() || d.isActive());
    Tween().kill(); // an empty handle does nothing
}

TEST_F(TweenTest, PauseHoldsTheTweenUntilPlay) {
    GameObject& o = w().createObject("o");
    Tween t = Tweens::anchorPosXTo(o, 100, 1).setEase(Ease::Linear);
    step(0.3);
    t.pause();
    // Paused time does not count towards the tween: 0.3 seconds before the pause and 0.7 after it
    // make up the full second.
    step(1);
    EXPECT_NEAR(o.rect().anchoredPosition.x, 30, 1e-3);
    t.play();
    step(0.7);
    EXPECT_EQ(o.rect().anchoredPosition.x, 100.f);
}

TEST_F(TweenTest, SequenceAppendsAfterAndJoinsWith) {
    GameObject& home = w().createObject("home");
    GameObject& close = w().createObject("close");
    close.rect().scale.x = 0;
    std::vector<std::string> order;
    Sequence s(w());
    s.append(
         Tweens::scaleXTo(home, 0, 0.2).setEase(Ease::Linear).onComplete([&] { order.push_back("home"); }))
        .append(Tweens::scaleXTo(close, 1, 0.2).setEase(Ease::Linear).onComplete([&] {
            order.push_back("close");
        }))
        .join(Tweens::rotateTo(close, 90, 0.1).onComplete([&] { order.push_back("spin"); }))
        .appendInterval(0.1)
        .appendCallback([&] { order.push_back("callback"); })
        .onComplete([&] { order.push_back("done"); });
    // The two appended tweens take 0.2 each and the interval 0.1. The joined rotation starts
    // together with the second tween and ends before it, so it adds nothing.
    EXPECT_DOUBLE_EQ(s.duration(), 0.5);
    step(0.1);
    EXPECT_NEAR(home.rect().scale.x, 0.5f, 1e-4);
    EXPECT_EQ(close.rect().scale.x, 0.f); // not begun
    // At 0.3 seconds the second tween is halfway through, from 0.2 to 0.4, while the 0.1 second
    // rotation beside it has just finished.
    step(0.2);
    EXPECT_EQ(home.rect().scale.x, 0.f);
    EXPECT_NEAR(close.rect().scale.x, 0.5f, 1e-4);
    EXPECT_EQ(close.rect().rotation, 90.f);
    step(0.3);
    EXPECT_EQ(close.rect().scale.x, 1.f);
    // The rotation ends before the tween it was joined to, so "spin" precedes "close". The
    // callback waits for the interval, and the sequence's own completion comes last.
    EXPECT_EQ(order, (std::vector<std::string>{"home", "spin", "close", "callback", "done"}));
    EXPECT_FALSE(s.isActive());
}

// A callback inside a sequence that kills the sequence stops it there: no later
// callback, no part moving on, no completion.
TEST_F(TweenTest, SequenceKilledByItsOwnPartStopsAtOnce) {
    struct Case {
        const char* name;
        bool killInPart; // else in an appended callback
    };
    for (const Case& c : {Case{"killed by a part's completion", true}, Case{"killed by a callback", false}}) {
        SCOPED_TRACE(c.name);
        GameObject& a = w().createObject("a");
        GameObject& b = w().createObject("b");
        std::vector<std::string> order;
        float bAtKill = -1;
        Sequence s(w());
        s.append(Tweens::scaleXTo(a, 0, 0.2).setEase(Ease::Linear).onComplete([&] {
             order.push_back("a");
             // The comma keeps both actions under the one condition: the kill comes first, then
             // the scale of b is noted as it stands at that moment.
             if (c.killInPart) s.kill(), bAtKill = b.rect().scale.x;
         }))
            .appendCallback([&] {
                order.push_back("first callback");
                if (!c.killInPart) s.kill(), bAtKill = b.rect().scale.x;
            })
            .appendCallback([&] { order.push_back("second callback"); })
            .join(Tweens::scaleXTo(b, 0, 0.4).setEase(Ease::Linear)) // runs beside a
            .onComplete([&] { order.push_back("done"); });
        s.handle().onUpdate([&] { order.push_back("update"); });
        step(0.1);
        // The first frame has logged an update, which is dropped here. The kill falls in the next
        // frame, so an update sent after it would show up in the order.
        order.clear();
        step(0.5);
        std::vector<std::string> want = {"a"};
        if (!c.killInPart) want.push_back("first callback");
        EXPECT_EQ(order, want);
        EXPECT_FALSE(s.isActive());
        EXPECT_EQ(b.rect().scale.x, bAtKill); // the part beside it stopped where it was
    }
}

TEST_F(TweenTest, SequenceOutlivesADestroyedPart) {
    GameObject& a = w().createObject("a");
    GameObject& b = w().createObject("b");
    bool done = false;
    Sequence s(w());
    s.append(Tweens::scaleXTo(a, 0, 0.2)).append(Tweens::scaleXTo(b, 0, 0.2)).onComplete([&] {
        done = true;
    });
    step(0.1);
    // The first part is cut off halfway. The sequence must still reach its second part and
    // complete, well within the 0.5 seconds run in total.
    w().destroy(a);
    step(0.4);
    EXPECT_TRUE(done);
    EXPECT_EQ(b.rect().scale.x, 0.f);
}

TEST_F(TweenTest, CounterShowsWholeNumbersWithThousandsSeparators) {
    GameObject& o = w().createObject("sum");
    Text& label = o.addComponent<Text>("0");
    // The count runs evenly and shows whole numbers: a tenth of 1234 is 123.4, shown as 123, and
    // half of it is 617.
    Tweens::counter(label, 0, 1234, 1);
    step(0.1);
    EXPECT_EQ(label.text(), "123");
    step(0.4);
    EXPECT_EQ(label.text(), "617");
    step(0.5);
    EXPECT_EQ(label.text(), "1,234");
    // The last argument turns the separators off. The target is too large for 32 bits and a float
    // cannot hold it exactly, so the counter needs a wider type to end on the right digits.
    Tweens::counter(label, 1234, 99999999999, 1, false);
    step(1);
    EXPECT_EQ(label.text(), "99999999999");
}

TEST_F(TweenTest, ShakeSwingsAboutTheScaleAndEndsOnIt) {
    // 0.7 s at 5 a second: three points, strength 0.3 fading out.
    EXPECT_EQ(Tweens::shakeOffsets(0.7, 0.3f, 5), (std::vector<float>{0.3f, -0.15f, 0.f}));
    EXPECT_EQ(Tweens::shakeOffsets(0.1, 1, 5).size(), 2u); // at least two
    GameObject& o = w().createObject("line");
    o.rect().scale = {1.2f, 1.2f, 1};
    Tweens::shakeScale(o, 0.6, 0.3f, 5, 0);
    float most = 0, least = 10;
    // 36 frames of a sixtieth make the full 0.6 seconds. Around the scale of 1.2 the offsets 0.3
    // and -0.15 give a peak near 1.5 and a low near 1.05.
    for (int i = 0; i < 36; ++i) {
        w().advance(1.0 / 60);
        most = std::max(most, o.rect().scale.x);
        least = std::min(least, o.rect().scale.x);
    }
    EXPECT_NEAR(most, 1.5f, 0.02f);
    EXPECT_NEAR(least, 1.05f, 0.02f);
    EXPECT_EQ(o.rect().scale, (Vec3{1.2f, 1.2f, 1}));
}

TEST_F(TweenTest, ScrollPositionTween) {
    GameObject& sv = w().createObject("picker");
    sv.rect().sizeDelta = {600, 200};
    auto& scroll = sv.addComponent<ScrollView>();
    GameObject& content = w().createObject("content", &sv);
    // The content is wider than its view, 3000 against 600, so there is a distance for the
    // normalized position to cover.
    content.rect().sizeDelta = {3000, 200};
    scroll.setContent(&content);
    scroll.setHorizontalNormalizedPosition(0);
    Tweens::scrollHorizontalTo(scroll, 0.75f, 0.3);
    step(0.3);
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 0.75f, 1e-5);
}

TEST_F(TweenTest, TweenAnimationRestartsFromItsFirstState) {
    GameObject& o = w().createObject("dot");
    auto& anim = o.addComponent<TweenAnimation>(
        [](GameObject& g) { return Tweens::scaleTo(g, 2.f, 0.4).setEase(Ease::Linear); });
    // Adding the component does not start anything; the tween plays only after restart.
    EXPECT_FALSE(anim.isPlaying());
    anim.restart();
    step(0.2);
    EXPECT_NEAR(o.rect().scale.x, 1.5f, 1e-4);
    // The restart comes while the scale is 1.5 and must put it back to 1 at once, before a frame
    // runs. Otherwise the next run would start from 1.5.
    anim.restart();
    EXPECT_EQ(o.rect().scale.x, 1.f);
    step(0.4);
    EXPECT_EQ(o.rect().scale.x, 2.f);
    anim.restart();
    // Disabling stops the run that has just been restarted, so the scale stays at its first value
    // through the whole 0.4 seconds.
    anim.setEnabled(false);
    step(0.4);
    EXPECT_EQ(o.rect().scale.x, 1.f);
}

TEST_F(TweenTest, LoopsRepeatFromTheStartValue) {
    GameObject& o = w().createObject("o");
    bool done = false;
    Tweens::anchorPosXTo(o, 10, 0.2).setEase(Ease::Linear).setLoops(3).onComplete([&] { done = true; });
    step(0.3);
    // Three runs of 0.2 seconds take 0.6 in all. At 0.3 the second run is halfway, and the value
    // is 5, not 15, since each run starts from 0 again.
    EXPECT_NEAR(o.rect().anchoredPosition.x, 5, 1e-3);
    step(0.3);
    EXPECT_EQ(o.rect().anchoredPosition.x, 10.f);
    EXPECT_TRUE(done);
}

} // namespace

// A tween handle kept beyond its world (a test's local, a static) answers as finished
// and every call on it is harmless.
TEST(TweenHandle, OutlivesItsWorld) {
    // The handle is declared outside the inner block so that it is still there after the world at
    // its end is destroyed.
    Tween kept;
    {
        HeadlessWorld h;
        GameObject& o = h->createObject("o");
        kept = Tweens::scaleTo(o, 2.f, 1.0);
        h.frame();
        kept.pause();
        // A paused tween still counts as active, so the change to inactive below comes from the
        // end of the world and not from the pause.
        ASSERT_TRUE(kept.isActive());
    }
    EXPECT_FALSE(kept.isActive());
    EXPECT_FALSE(kept.isPlaying());
    kept.play();
    kept.pause();
    EXPECT_EQ(kept.elapsed(), 0);
    // Asking for a jump to the end would normally write to the target. The target is gone with its
    // world, so the call must do nothing.
    kept.kill(true);
}

