// Scroll views, sliders, drop-downs, text labels, animation states, particles and the camera.
#include "UiTestKit.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldTransform.h"

#include <gtest/gtest.h>

using namespace platform;
using uitest::box;

namespace {

class WidgetTest : public ::testing::Test {
  protected:
    World& w() { return h.world(); }
    EventSystem& input() { return EventSystem::of(h.world()); }
    HeadlessWorld h;
};

// A 400 x 400 viewport over 400 x 1600 content (or 1600 x 400 horizontally).
struct ScrollFixture {
    // Builds the chain scroll, viewport, content. The content is 1600 long in a view of 400, which
    // leaves 1200 units of travel, the number by which the tests divide to get normalised
    // positions.
    ScrollFixture(World& w, bool horizontal) {
        GameObject& o = box(w, "scroll", nullptr, {0, 0}, {400, 400});
        view = &o.addComponent<ScrollView>();
        GameObject& vp = w.createObject("viewport", &o);
        // Makes the viewport fill the 400 x 400 box, so its size needs no setting of its own.
        vp.rect().stretch();
        GameObject& c = w.createObject("content", &vp);
        c.rect().sizeDelta = horizontal ? Vec2{1600, 400} : Vec2{400, 1600};
        view->setViewport(&vp);
        view->setContent(&c);
        content = &c;
    }
    // Both pointers refer to objects that live in the world, so they are good only as long as the
    // world keeps those objects.
    ScrollView* view;
    GameObject* content;
};

TEST_F(WidgetTest, ScrollViewNormalisedPositions) {
    ScrollFixture v(w(), false);
    // The fixture adds no mask to the viewport itself, so its presence shows that the scroll view
    // has provided one.
    EXPECT_NE(v.view->viewport()->getComponent<RectMask>(), nullptr);
    struct Case {
        float set, contentTopY;
    };
    // Content top edge in the viewport's space: 200 at the top (1), 1400 at the bottom (0).
    for (Case c : {Case{1, 200}, Case{0, 1400}, Case{0.5f, 800}, Case{2, 200}, Case{-1, 1400}}) {
        SCOPED_TRACE(c.set);
        v.view->setVerticalNormalizedPosition(c.set);
        Rect b = v.view->contentBounds();
        // The top edge lies at 200 + 1200 * (1 - position): 0.5 gives 800. Values outside 0 to 1
        // are clamped, so 2 acts as 1 and -1 as 0.
        EXPECT_NEAR(b.y + b.height, c.contentTopY, 1e-3);
        EXPECT_NEAR(v.view->verticalNormalizedPosition(), std::clamp(c.set, 0.f, 1.f), 1e-5);
    }
    ScrollFixture hz(w(), true);
    hz.view->setHorizontalNormalizedPosition(0);
    // Horizontally 0 means the start: the content's left edge meets the viewport's left edge at
    // -200. At 1 its right edge meets the one at 200.
    EXPECT_NEAR(hz.view->contentBounds().x, -200, 1e-3);
    hz.view->setHorizontalNormalizedPosition(1);
    EXPECT_NEAR(hz.view->contentBounds().x + 1600, 200, 1e-3);
    EXPECT_NEAR(hz.view->horizontalNormalizedPosition(), 1, 1e-5);
}

TEST_F(WidgetTest, ScrollViewWhoseContentFitsDoesNotMove) {
    ScrollFixture v(w(), false);
    // Shorter than the viewport's 400, so there is no travel to divide by, and setting a position
    // has to leave the content where it is.
    v.content->rect().sizeDelta = {400, 300};
    Vec2 before = v.content->rect().anchoredPosition;
    v.view->setVerticalNormalizedPosition(0.3f);
    EXPECT_EQ(v.content->rect().anchoredPosition, before);
}

TEST_F(WidgetTest, DraggingScrollsTheContentWithinItsBounds) {
    ScrollFixture v(w(), false);
    v.view->setVerticalNormalizedPosition(1);
    GameObject& scroll = *w().find("scroll");
    Vec2 c = scroll.canvasCenter();
    input().queueDrag(c, c + Vec2{0, 120}); // finger up: shows what lies below
    h.frame();
    // 120 of the 1200 units of travel is a tenth, so the position goes from 1 to 0.9.
    EXPECT_NEAR(v.view->verticalNormalizedPosition(), 1 - 120.f / 1200, 1e-4);
    // Much further than the content can go. The result is compared exactly, because the content
    // must stop at its top edge and not come to rest near it.
    input().queueDrag(c, c + Vec2{0, -5000});
    h.frame();
    EXPECT_EQ(v.view->verticalNormalizedPosition(), 1.f);
}

TEST_F(WidgetTest, FlungContentGlidesOnAndStopsAtItsEnd) {
    ScrollFixture v(w(), false);
    v.view->setVerticalNormalizedPosition(1);
    Vec2 c = w().find("scroll")->canvasCenter();
    input().queuePress(c);
    h.frame();
    // One move for each frame, as a real finger would do, so that the view sees steady motion over
    // several frames and has a velocity when the finger lifts.
    for (int i = 1; i <= 5; ++i) { // 20 units a frame upwards
        input().queueMove(c + Vec2{0, 20.f * float(i)});
        h.frame();
    }
    input().queueRelease(c + Vec2{0, 100});
    h.frame();
    float atRelease = v.view->verticalNormalizedPosition();
    EXPECT_GT(v.view->velocity().y, 100.f);
    h.run(0.5);
    float later = v.view->verticalNormalizedPosition();
    EXPECT_LT(later, atRelease); // it kept going down the list
    // Long enough for the glide to come to rest. The velocity must then be exactly zero, and the
    // position must not have passed the bottom.
    h.run(10);
    EXPECT_EQ(v.view->velocity(), (Vec2{0, 0}));
    EXPECT_GE(v.view->verticalNormalizedPosition(), 0.f);
    // Without inertia it stops where the finger let go.
    v.view->setInertia(false);
    // Back to the top, so that the drag of 100 has room to move and any glide after it would show
    // up as a changed position.
    v.view->setVerticalNormalizedPosition(1);
    input().queueDrag(c, c + Vec2{0, 100}, 5);
    h.frame();
    float stopped = v.view->verticalNormalizedPosition();
    h.run(0.5);
    EXPECT_EQ(v.view->verticalNormalizedPosition(), stopped);
}

TEST_F(WidgetTest, MouseWheelScrollsTheViewUnderThePointer) {
    ScrollFixture v(w(), false);
    v.view->setVerticalNormalizedPosition(0.5f);
    Vec2 c = w().find("scroll")->canvasCenter();
    input().queueScroll(c, {0, 120}); // away from the user: towards the top
    h.frame();
    // The wheel amount counts as canvas units here: 120 of 1200 is a tenth, so 0.5 becomes 0.6.
    EXPECT_NEAR(v.view->verticalNormalizedPosition(), 0.5f + 120.f / 1200, 1e-4);
    // The view covers 175 to 575 across and 467 to 867 up the canvas, so this point is well
    // outside and the position stays at 0.6.
    input().queueScroll({20, 20}, {0, 120}); // not over it
    h.frame();
    EXPECT_NEAR(v.view->verticalNormalizedPosition(), 0.6f, 1e-4);
}

TEST_F(WidgetTest, SliderFollowsThePointerAndReportsTheEndOfADrag) {
    GameObject& o = box(w(), "night", nullptr, {0, 0}, {500, 40});
    Slider& s = o.addComponent<Slider>();
    GameObject& fill = w().createObject("fill", &o);
    s.setFill(&fill);
    std::vector<float> changed, ended;
    s.onValueChanged().addListener([&](float v) { changed.push_back(v); });
    s.onEndDrag().addListener([&](float v) { ended.push_back(v); });
    Vec2 left = o.canvasCenter() - Vec2{250, 0};
    // 125 units along a track of 500 is a quarter, so the tap alone sets the value to 0.25.
    input().queueTap(left + Vec2{125, 0});
    h.frame();
    EXPECT_NEAR(s.value(), 0.25f, 1e-5);
    EXPECT_TRUE(ended.empty()); // a tap is not a drag
    // Starts where the value already is and ends at 175 of 500, which is 0.35. The end of the drag
    // is reported once, with the final value, and the fill's right anchor follows it.
    input().queueDrag(left + Vec2{125, 0}, left + Vec2{175, 0});
    h.frame();
    EXPECT_NEAR(s.value(), 0.35f, 1e-5);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_NEAR(ended[0], 0.35f, 1e-5);
    EXPECT_NEAR(fill.rect().anchorMax.x, 0.35f, 1e-5);
    input().queueDrag(left, left - Vec2{300, 0});
    h.frame();
    EXPECT_EQ(s.value(), 0.f); // clamped
    s.setRange(0, 10);
    s.setWholeNumbers(true);
    // With whole numbers switched on, 3.6 is rounded to the nearest one, 4.
    s.setValue(3.6f);
    EXPECT_EQ(s.value(), 4.f);
    size_t n = changed.size();
    // The count was taken just before, so an equal size afterwards shows that this setter stays
    // silent.
    s.setValueWithoutNotify(7);
    EXPECT_EQ(changed.size(), n);
}

TEST_F(WidgetTest, SliderHandleStaysOnItsTrackAndIsGrabbedWhereTouched) {
    // A 300-wide slider with a 60-wide handle: its centre travels from 30 to 270.
    GameObject& o = box(w(), "night", nullptr, {0, 0}, {300, 40});
    Slider& s = o.addComponent<Slider>();
    GameObject& handle = w().createObject("handle", &o);
    handle.rect().sizeDelta = {60, 60};
    GameObject& fill = w().createObject("fill", &o);
    fill.rect().anchorMin = {0, 0};
    fill.rect().anchorMax = {0, 1};
    s.setFill(&fill);
    s.setHandle(&handle);
    const Rect track = o.localRect();
    // Takes the handle's left and right edges to the canvas and back into the slider's own space.
    // They can then be compared with the track without regard to how the handle is anchored.
    auto handleEdges = [&] {
        Rect r = handle.localRect();
        Vec2 lo = o.localToCanvas().inverse().apply(handle.localToCanvas().apply({r.x, 0}));
        Vec2 hi = o.localToCanvas().inverse().apply(handle.localToCanvas().apply({r.x + r.width, 0}));
        return std::pair{lo.x, hi.x};
    };
    struct End {
        float value, left, right;
    };
    for (End e : {End{0, track.x, track.x + 60}, End{1, track.x + 240, track.x + 300}}) {
        SCOPED_TRACE(e.value);
        s.setValue(e.value);
        auto [lo, hi] = handleEdges();
        EXPECT_NEAR(lo, e.left, 1e-3);
        EXPECT_NEAR(hi, e.right, 1e-3);
        // The fill ends at the handle's centre, not at the bare value: (0 + 30) / 300 is 0.1 at
        // value 0, and (240 + 30) / 300 is 0.9 at value 1.
        EXPECT_NEAR(fill.rect().anchorMax.x, (e.left + 30 - track.x) / 300, 1e-4) << "the fill ends under the handle";
    }
    Vec2 left = o.canvasCenter() - Vec2{150, 0};
    // At 0, a press 20 units right of the handle's centre grabs it; a drag of 120 more
    // moves it by 120 of its 240 of travel.
    s.setValue(0);
    // The handle's centre is at 30 and the press at 50, so the grab is 20 off centre. Keeping that
    // offset gives 120 / 240 = 0.5; jumping to the pointer would give (170 - 30) / 240, about
    // 0.58.
    input().queueDrag(left + Vec2{50, 0}, left + Vec2{170, 0});
    h.frame();
    EXPECT_NEAR(s.value(), 0.5f, 1e-4);
    // A press on the track away from the handle moves the handle's centre there.
    input().queueTap(left + Vec2{270, 0});
    // At 0.5 the handle covers 120 to 180, so a tap at 270 misses it. The centre moves there: (270
    // - 30) / 240 is 1.
    h.frame();
    EXPECT_NEAR(s.value(), 1.f, 1e-4);
}

TEST_F(WidgetTest, DropdownOptionsSelectionAndItsList) {
    GameObject& o = box(w(), "clear", nullptr, {0, 300}, {300, 60});
    Dropdown& dd = o.addComponent<Dropdown>();
    GameObject& cap = w().createObject("caption", &o);
    Text& caption = cap.addComponent<Text>();
    dd.setCaption(&caption);
    std::vector<int> picked;
    dd.onValueChanged().addListener([&](int v) { picked.push_back(v); });
    dd.addOptions({"1", "2", "3"});
    dd.addOption("4");
    EXPECT_EQ(dd.options().size(), 4u);
    // Nothing has been selected yet, so the caption shows the first option.
    EXPECT_EQ(caption.text(), "1");
    // Beyond the four options, so the value is clamped to the last index, 3.
    dd.setValue(9);
    EXPECT_EQ(dd.value(), 3);
    EXPECT_EQ(dd.selectedText(), "4");
    // With no options left the value returns to 0, and the selected text is empty instead of being
    // read from a missing entry.
    dd.clearOptions();
    EXPECT_EQ(dd.value(), 0);
    EXPECT_EQ(dd.selectedText(), "");
    dd.addOptions({"1", "2", "3"});
    // Forgets whatever the changes above reported, so that the list holds only what the taps
    // cause.
    picked.clear();
    // Tap it, then tap the third entry of the list it opens.
    input().queueTapOn(o);
    h.frame();
    ASSERT_TRUE(dd.isExpanded());
    // Item names count from zero, so "Item 2" is the third entry, the one with text "3".
    GameObject* item = dd.list()->findChild("Item 2");
    ASSERT_NE(item, nullptr);
    input().queueTapOn(*item);
    h.frame();
    EXPECT_EQ(dd.value(), 2);
    EXPECT_EQ(picked, (std::vector<int>{2}));
    EXPECT_FALSE(dd.isExpanded());
    EXPECT_EQ(caption.text(), "3");
    // A tap beside the open list closes it and changes nothing.
    input().queueTapOn(o);
    h.frame();
    ASSERT_TRUE(dd.isExpanded());
    // Outside both the drop-down and its list. The tap closes the list and the value stays 2.
    input().queueTap({20, 20});
    h.frame();
    EXPECT_FALSE(dd.isExpanded());
    EXPECT_EQ(dd.value(), 2);
    // Gives the closed list's blocker a frame to go before it is looked up by name.
    h.frame();
    EXPECT_EQ(w().findDeep("clear Blocker"), nullptr);
    // Destroying the drop-down with its list open takes the list along.
    dd.show();
    w().destroy(o);
    // The list and the blocker are looked up in the whole world, since they must go along with the
    // drop-down that opened them.
    h.frames(2);
    EXPECT_EQ(w().findDeep("clear List"), nullptr);
    EXPECT_EQ(w().findDeep("clear Blocker"), nullptr);
}

TEST_F(WidgetTest, TextRunsFollowTheTextAndItsSize) {
    Text& t =
        w().createObject("label").addComponent<Text>("<size=60><color='#F86809'>3</color></size> days", 40);
    // The digit inside the tags has size 60 and the rest the label's own 40, which makes two runs.
    ASSERT_EQ(t.runs().size(), 2u);
    EXPECT_EQ(t.runs()[0].size, 60.f);
    EXPECT_EQ(t.runs()[1].size, 40.f);
    // Changes the run that has no size tag, so the runs have to be made again when the base size
    // changes and not only when the text does.
    t.setFontSize(50);
    EXPECT_EQ(t.runs()[1].size, 50.f);
    t.setText("plain");
    ASSERT_EQ(t.runs().size(), 1u);
    EXPECT_EQ(t.plainText(), "plain");
    t.setRichText(false);
    // With rich text off the tag stays in the text, but a line break still starts a new run.
    t.setText("<b>a\nb");
    ASSERT_EQ(t.runs().size(), 2u);
    EXPECT_EQ(t.runs()[0].text, "<b>a");
    EXPECT_TRUE(t.runs()[1].newLine);
}

TEST_F(WidgetTest, AnimationStatesPlayRewindAndCountPasses) {
    GameObject& o = w().createObject("visitor");
    Animation& a = o.addComponent<Animation>();
    float lastApplied = -1;
    // The first state added becomes the current one without a call to play(). This one repeats
    // every 0.5 s, and its callback notes the time it is given.
    a.addState({"walk_r", 0.5f, true, [&](GameObject&, float t) { lastApplied = t; }});
    a.addState({"jump", 1.0f, false, [&](GameObject&, float t) { lastApplied = t; }});
    EXPECT_EQ(a.currentState(), "walk_r");
    for (int i = 0; i < 45; ++i)
        w().advance(1.0 / 60); // 0.75 s: one and a half passes
    // 45 frames of 1/60 s are 0.75 s, so the count of passes is 0.75 / 0.5 = 1.5. The callback is
    // given only the part within the current pass, 0.5.
    EXPECT_NEAR(a.normalizedTime(), 1.5f, 1e-3);
    EXPECT_NEAR(lastApplied, 0.5f, 1e-3);
    a.play("jump");
    EXPECT_EQ(a.normalizedTime(), 0.f);
    for (int i = 0; i < 90; ++i)
        w().advance(1.0 / 60);
    EXPECT_NEAR(a.normalizedTime(), 1.5f, 1e-3); // keeps counting past the end
    EXPECT_EQ(lastApplied, 1.f);                 // but holds its last frame
    a.setEnabled(false);
    // While the animation is disabled, time passes in the world but not in the animation.
    w().advance(0.5);
    EXPECT_NEAR(a.normalizedTime(), 1.5f, 1e-3);
    a.rewind();
    EXPECT_EQ(a.normalizedTime(), 0.f);
    // No state has this name. The request leaves "jump" current, and the name turns up in the log.
    a.play("fly");
    EXPECT_EQ(a.currentState(), "jump");
    EXPECT_TRUE(h.logContains("fly"));
}

TEST_F(WidgetTest, ParticlesPlayStopAndClear) {
    GameObject& o = w().createObject("ps");
    ParticleSettings s;
    s.burst = 10;
    s.rate = 20;
    s.duration = 0.5f;
    s.lifetime = 0.4f;
    ParticleEffect& ps = o.addComponent<ParticleEffect>(s);
    EXPECT_FALSE(ps.isAlive());
    ps.play();
    w().advance(0.1);
    EXPECT_TRUE(ps.isPlaying());
    // The burst of 10 plus 20 a second for 0.1 s makes 12.
    EXPECT_EQ(ps.particles().size(), 12u); // the burst and 0.1 s of the stream
    EXPECT_NEAR(ps.time(), 0.1f, 1e-6);
    // Brings the time to 0.6 s, past the duration of 0.5. The effect stops playing, but particles
    // born near the end may still live.
    for (int i = 0; i < 5; ++i)
        w().advance(0.1);
    EXPECT_FALSE(ps.isPlaying());
    // Longer than the lifetime of 0.4 s, so even the youngest particle is gone and the effect is
    // no longer alive.
    w().advance(0.5);
    EXPECT_FALSE(ps.isAlive()); // every particle has lived out its time
    ps.play();
    w().advance(0.1);
    EXPECT_FALSE(ps.particles().empty());
    // Stopping ends the stream and clearing removes the particles that are left. After both, the
    // effect is not alive at once, without waiting for lifetimes to run out.
    ps.stop();
    ps.clear();
    EXPECT_FALSE(ps.isAlive());
}

TEST_F(WidgetTest, CameraProjectsWorldPiecesOntoTheCanvas) {
    GameObject& cam = w().createObject("Main Camera");
    Camera& c = cam.addComponent<Camera>();
    // No camera has been marked as main, so the only one there is serves.
    EXPECT_EQ(Camera::main(w()), &c);
    float scale = 0;
    EXPECT_EQ(c.worldToCanvas({0, 0, 0}, &scale), (Vec2{375, 667}));
    EXPECT_EQ(scale, 1.f);
    // At half size the offset halves too: 375 + 10 / 2 is 380 and 667 + 20 / 2 is 677.
    Vec2 p = c.worldToCanvas({10, 20, 10}, &scale); // twice as far: half size
    EXPECT_EQ(scale, 0.5f);
    EXPECT_EQ(p, (Vec2{380, 677}));
    c.worldToCanvas({0, 0, -20}, &scale);
    EXPECT_EQ(scale, 0.f); // behind the camera
    Camera& other = w().createObject("ui camera").addComponent<Camera>();
    // An explicit mark wins over the camera that has served as main until now.
    other.setMain(true);
    EXPECT_EQ(Camera::main(w()), &other);
}

} // namespace

namespace {

TEST_F(WidgetTest, GridLayoutPlacesEntriesAndSizesTheScrolledContent) {
    ScrollFixture v(w(), false);
    auto& grid = v.content->addComponent<GridLayout>(Vec2{120, 100}, 3);
    grid.setSpacing({10, 20});
    grid.setFitContent(true);
    // With the pivot on the top edge, a change of height moves the bottom edge and leaves the
    // first row in place.
    v.content->rect().pivot = {0.5f, 1};
    for (int i = 0; i < 31; ++i)
        box(w(), "entry" + std::to_string(i), v.content, {0, 0}, {10, 10});
    // 31 entries, three to a row: 11 rows; measured at once, before any frame.
    v.view->setVerticalNormalizedPosition(1);
    // 11 rows of 100 and the 10 gaps of 20 between them come to 1300.
    EXPECT_NEAR(v.view->contentBounds().height, 11 * 100 + 10 * 20, 1e-3);
    GameObject& e4 = *v.content->findChild("entry4"); // row 1, column 1
    Vec2 topLeft =
        v.content->localToCanvas().apply({v.content->localRect().x, v.content->localRect().max().y});
    // Columns start 120 + 10 apart and half a cell is 60, so the centre of column 1 is at 190.
    // Downwards, row 1 starts at 100 + 20, and half a cell makes it 170.
    EXPECT_NEAR(e4.canvasCenter().x - topLeft.x, 130 + 60, 1e-3);
    EXPECT_NEAR(topLeft.y - e4.canvasCenter().y, 120 + 50, 1e-3);
    // A hidden entry leaves no gap.
    v.content->findChild("entry0")->setActive(false);
    grid.apply();
    EXPECT_NEAR(v.content->findChild("entry1")->canvasCenter().x - topLeft.x, 60, 1e-3);
    // 30 shown entries fill 10 rows, so the content shrinks to 1180.
    EXPECT_NEAR(v.view->contentBounds().height, 10 * 100 + 9 * 20, 1e-3);
    // Nor does one removed this frame (it is freed only at the end of the frame, after
    // the layout that is drawn has been made).
    w().destroy(*v.content->findChild("entry1"));
    // No frame has run since the destruction, so the entry still exists and the layout must pass
    // over it by itself.
    grid.apply();
    EXPECT_NEAR(v.content->findChild("entry2")->canvasCenter().x - topLeft.x, 60, 1e-3);
}

// The main camera is this world's camera that is shown: a hidden one, one being
// destroyed and another world's camera do not count.
TEST_F(WidgetTest, TheMainCameraIsTheOneThisWorldShows) {
    EXPECT_EQ(Camera::main(w()), nullptr);
    World elsewhere;
    Camera& foreign = elsewhere.createObject("Camera").addComponent<Camera>();
    // The other world's camera is shown there, but it must not fill the gap in a world that has
    // none.
    EXPECT_EQ(Camera::main(w()), nullptr);
    EXPECT_EQ(Camera::main(elsewhere), &foreign);

    GameObject& hidden = w().createObject("Hidden camera");
    hidden.addComponent<Camera>();
    hidden.setActive(false);
    EXPECT_EQ(Camera::main(w()), nullptr);

    GameObject& shown = w().createObject("Camera");
    Camera& c = shown.addComponent<Camera>();
    EXPECT_EQ(Camera::main(w()), &c);
    hidden.setActive(true);
    Camera& first = *hidden.getComponent<Camera>();
    // The camera made first comes first in the hierarchy, although it was shown again only after
    // the other had been in use.
    EXPECT_EQ(Camera::main(w()), &first) << "two shown: the first in the hierarchy";
    c.setMain(true);
    // Being marked as main counts for more than the place in the hierarchy.
    EXPECT_EQ(Camera::main(w()), &c);
    w().destroy(shown);
    w().advance(0.1);
    // The mark goes with the destroyed camera, and the choice falls back to the first one that is
    // shown.
    EXPECT_EQ(Camera::main(w()), &first);
}

} // namespace
