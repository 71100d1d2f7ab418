// The ray cast and the dispatch of pointer events.
#include "UiTestKit.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PictureMask.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

using namespace platform;
using uitest::box;
using uitest::Recorder;

namespace {

// Canvas point on which a parentless box with offset {0, 0} is centred. The tests add offsets to
// it, so kCentre + Vec2{150, 150} is canvas point {525, 817}.
constexpr Vec2 kCentre{375, 667};

// GoogleTest builds a new fixture for each test, so the world and the log start empty every time
// and nothing carries over between tests.
class InputTest : public ::testing::Test {
  protected:
    World& w() { return h.world(); }
    EventSystem& input() { return EventSystem::of(h.world()); }
    // Casts a ray and gives back a name, with "-" for no hit, so that a miss can stand in a table
    // of expected strings beside the hits.
    std::string hitName(Vec2 p) {
        GameObject* o = input().raycast(p).gameObject();
        return o ? o->name() : "-";
    }
    HeadlessWorld h;
    // Shared by the recorders of a test. Entries read "object:event", where the object is the one
    // whose handler ran, so the order of events across several objects can be compared in one go.
    std::vector<std::string> log;
};

TEST_F(InputTest, RaycastPicksTheTopmostTargetAndSkipsWhatCannotBeHit) {
    GameObject& back = box(w(), "back", nullptr, {0, 0}, {400, 400});
    GameObject& front = box(w(), "front", nullptr, {0, 0}, {200, 200});
    // Spans 125 to 175 from the centre on both axes: within the 200 that back reaches, beyond the
    // 100 that front reaches.
    GameObject& child = box(w(), "child", &back, {150, 150}, {50, 50}); // inside back only
    struct Case {
        const char* name;
        // Runs after the scene has been restored. The lambdas capture front and back by reference,
        // so each acts on the one scene that all cases share.
        std::function<void()> change;
        Vec2 point;
        const char* hit;
    };
    const Case cases[] = {
        {"later sibling on top", [] {}, kCentre, "front"},
        {"child of the lower sibling", [] {}, kCentre + Vec2{150, 150}, "child"},
        {"outside everything", [] {}, {10, 10}, "-"},
        {"inactive object skipped", [&] { front.setActive(false); }, kCentre, "back"},
        {"not a raycast target", [&] { front.getComponent<Image>()->setRaycastTarget(false); }, kCentre,
         "back"},
        {"disabled image", [&] { front.getComponent<Image>()->setEnabled(false); }, kCentre, "back"},
        {"text labels are not targets by default",
         [&] {
             // The image has to stop taking hits first; otherwise it would answer for front and
             // the case would say nothing about the label.
             front.getComponent<Image>()->setRaycastTarget(false);
             front.addComponent<Text>("x");
         },
         kCentre, "back"},
        {"group that lets rays through", [&] { back.addComponent<CanvasGroup>().setBlocksRaycasts(false); },
         kCentre + Vec2{150, 150}, "-"},
        {"object moved to the top", [&] { back.setAsLastSibling(); }, kCentre, "back"},
        {"scaled-down object",
         [&] {
             // A 200-wide box at a tenth of its size reaches only 10 units from its centre, so a
             // point 50 to the right falls through to back.
             front.rect().scale = {0.1f, 0.1f, 1};
         },
         kCentre + Vec2{50, 0}, "back"},
        // A collapsed transform must not be read as no transform at all (which put the
        // object's rectangle about the canvas corner).
        {"object scaled to nothing", [&] { front.rect().scale = {0, 0, 1}; }, {10, 10}, "-"},
        {"object squashed flat", [&] { front.rect().scale = {1, 0, 1}; }, {10, 10}, "-"},
        {"child of an object scaled to nothing", [&] { back.rect().scale = {0, 0, 1}; }, {10, 10}, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restore the scene, then apply the case's change.
        front.setActive(true);
        // Undoes the case that moves back to the top. Sibling order decides which of two
        // overlapping boxes is hit, so a leftover order would change the cases that follow.
        front.setAsLastSibling();
        front.rect().scale = back.rect().scale = {1, 1, 1};
        for (auto* i : front.getComponents<Image>())
            i->setEnabled(true), i->setRaycastTarget(true);
        // A case may have added a label to front or a group to back. Both are removed here, so
        // that the next case starts with the components the boxes were made with.
        for (auto* t : front.getComponents<Text>())
            w().destroy(*t);
        for (auto* g : back.getComponents<CanvasGroup>())
            w().destroy(*g);
        // Lets the removals above take effect before the change is made. No frame runs between the
        // change and the ray cast, so the cast must answer from the current state of the objects.
        h.frame();
        c.change();
        EXPECT_EQ(hitName(c.point), c.hit);
    }
    (void)child;
}

TEST_F(InputTest, MasksClipTheRayCast) {
    GameObject& view = box(w(), "view", nullptr, {-200, 0}, {200, 200});
    view.addComponent<RectMask>();
    box(w(), "inside", &view, {0, 0}, {600, 600});
    // The view spans -300 to -100 from the centre and its child -500 to 100. The point at -150
    // lies in both; the one at 50 lies in the child alone, where the mask cuts it off.
    EXPECT_EQ(hitName(kCentre + Vec2{-150, 0}), "inside");
    EXPECT_EQ(hitName(kCentre + Vec2{50, 0}), "-");
    GameObject& cell = box(w(), "cell", nullptr, {200, 0}, {100, 100});
    cell.addComponent<PictureMask>();
    box(w(), "ans", &cell, {0, 0}, {300, 300});
    EXPECT_EQ(hitName(kCentre + Vec2{200, 0}), "ans");
    // The picture reaches 150 units from the cell's centre but the cell only 50, so a point 120
    // above is on the picture and still outside the mask.
    EXPECT_EQ(hitName(kCentre + Vec2{200, 120}), "-");
}

TEST_F(InputTest, HitIsInvalidOnceTheObjectIsDestroyed) {
    GameObject& cell = box(w(), "cell", nullptr, {0, 0}, {100, 100});
    RaycastResult hit = input().raycast(kCentre);
    ASSERT_TRUE(hit.isValid());
    w().destroy(cell);
    // The hit was taken before the destruction and is kept across this frame. It has to notice by
    // itself that its object is gone and give null instead of an old pointer.
    h.frame();
    EXPECT_FALSE(hit.isValid());
    EXPECT_EQ(hit.gameObject(), nullptr);
}

TEST_F(InputTest, EventsGoToTheNearestAncestorWithAHandler) {
    GameObject& board = box(w(), "board", nullptr, {0, 0}, {600, 600});
    board.addComponent<Recorder>(log);
    GameObject& cell = box(w(), "cell", &board, {0, 0}, {100, 100});
    // The cell has no handler of its own, so each event climbs to the board, and the log carries
    // the board's name although the finger was on the cell.
    input().queueTapOn(cell);
    h.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"board:enter", "board:press", "board:release", "board:click",
                                             "board:exit"}));
    auto& rec = *board.getComponent<Recorder>();
    ASSERT_FALSE(rec.events.empty());
    // Index 1 is the press: the recorder's events follow the order of the log, in which the enter
    // comes first.
    EXPECT_EQ(rec.events[1].pointerCurrentRaycast.gameObject(), &cell); // the handler sees what was hit
    EXPECT_EQ(rec.events[1].button, PointerButton::Primary);
}

TEST_F(InputTest, DisabledHandlerIsSkippedForTheNextAncestor) {
    GameObject& outer = box(w(), "outer", nullptr, {0, 0}, {600, 600});
    outer.addComponent<Recorder>(log);
    GameObject& inner = box(w(), "inner", &outer, {0, 0}, {100, 100});
    // The inner recorder stays on its object but is switched off. The search for a handler must
    // pass over it and go on to the parent, not stop there and lose the press.
    inner.addComponent<Recorder>(log).setEnabled(false);
    input().queuePressOn(inner);
    h.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"outer:enter", "outer:press"}));
}

TEST_F(InputTest, DragStaysWithTheObjectThatReceivedThePress) {
    GameObject& a = box(w(), "a", nullptr, {-100, 0}, {100, 100});
    GameObject& b = box(w(), "b", nullptr, {100, 0}, {100, 100});
    a.addComponent<Recorder>(log);
    b.addComponent<Recorder>(log);
    input().queuePressOn(a);
    input().queueMove(a.canvasCenter() + Vec2{2, 0}); // under the drag threshold
    // Box a spans -150 to -50 from the canvas centre, so this move ends at -60, still on a. It
    // starts the drag; the earlier move of 2 units leaves no entry in the log.
    input().queueMove(a.canvasCenter() + Vec2{40, 0});
    input().queueMoveOn(b);
    input().queueReleaseOn(b);
    h.frame();
    // Enter and exit follow what lies under the finger, while drag, release and enddrag go to a,
    // which took the press. That is why b is entered and left without receiving any of the drag.
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:press", "a:dragstart", "a:drag", "a:exit",
                                             "b:enter", "a:drag", "a:release", "a:enddrag", "b:exit"}));
    // Released over another object: no click.
    auto& ra = *a.getComponent<Recorder>();
    EXPECT_EQ(ra.events.back().pointerCurrentRaycast.gameObject(), &b);
    // The press position stays where the finger went down, however far the drag has gone since.
    EXPECT_EQ(ra.events.back().pressPosition, a.canvasCenter());
}

TEST_F(InputTest, TheFingerEntersOnlyWhileDownAndCarriesItsButton) {
    GameObject& a = box(w(), "a", nullptr, {-100, 0}, {100, 100});
    GameObject& b = box(w(), "b", nullptr, {100, 0}, {100, 100});
    auto& ra = a.addComponent<Recorder>(log);
    b.addComponent<Recorder>(log);
    input().queueMoveOn(a); // hovering without a press: nothing
    input().queueMoveOn(b);
    h.frame();
    EXPECT_TRUE(log.empty());
    input().queuePressOn(a, PointerButton::Secondary);
    input().queueReleaseOn(a);
    h.frame();
    ASSERT_FALSE(ra.events.empty());
    EXPECT_EQ(log.front(), "a:enter");
    // The enter comes before the press in the log, yet it already carries the button and the
    // pressed state of the press that caused it.
    EXPECT_EQ(ra.events.front().button, PointerButton::Secondary);
    EXPECT_TRUE(ra.events.front().pressed);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:click"),
              1); // the widget decides what a secondary click means
}

TEST_F(InputTest, PressDestroyedMidDragEndsQuietly) {
    GameObject& a = box(w(), "a", nullptr, {0, 0}, {100, 100});
    a.addComponent<Recorder>(log);
    // Copied while the object exists, because the moves queued after its destruction still need
    // the position.
    Vec2 c = a.canvasCenter();
    input().queuePressOn(a);
    input().queueMove(c + Vec2{20, 0});
    h.frame();
    w().destroy(a);
    h.frame();
    input().queueMove(c + Vec2{40, 0});
    input().queueRelease(c + Vec2{40, 0});
    // Drops what the press and the first move recorded, so that the check below sees only what is
    // delivered after the object has gone.
    log.clear();
    h.frame();
    EXPECT_TRUE(log.empty());
    // The release has to end the held state even though the object that took the press no longer
    // exists to receive it.
    EXPECT_FALSE(input().pointerHeld());
}

TEST_F(InputTest, ButtonTapRaisesOnClickOnlyWhenInteractableAndReleasedOverIt) {
    GameObject& o = box(w(), "ok", nullptr, {0, 0}, {200, 100});
    Button& b = o.addComponent<Button>();
    int clicks = 0;
    b.onClick().addListener([&] { ++clicks; });
    input().queueTapOn(o);
    h.frame();
    EXPECT_EQ(clicks, 1);
    input().queuePressOn(o);
    // Far outside the 200 x 100 button about the canvas centre, so the press began on the button
    // but does not count as a click.
    input().queueRelease({5, 5});
    h.frame();
    EXPECT_EQ(clicks, 1);
    b.setInteractable(false);
    input().queueTapOn(o);
    h.frame();
    // The direct call is refused as well and reports it by returning false, so the interactable
    // state governs code that presses the button and not just the pointer.
    EXPECT_FALSE(b.click());
    EXPECT_EQ(clicks, 1);
    b.setInteractable(true);
    // The button itself is interactable again here; the group on the same object is enough to hold
    // the click back.
    o.addComponent<CanvasGroup>().setInteractable(false);
    input().queueTapOn(o);
    h.frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, DraggingAScrollViewCancelsTheTapOnAButtonInside) {
    GameObject& sv = box(w(), "scroll", nullptr, {0, 0}, {400, 400});
    auto& scroll = sv.addComponent<ScrollView>();
    GameObject& content = w().createObject("content", &sv);
    content.rect().sizeDelta = {400, 1200};
    scroll.setContent(&content);
    GameObject& entry = box(w(), "entry", &content, {0, 0}, {200, 100});
    int clicks = 0;
    entry.addComponent<Button>().onClick().addListener([&] { ++clicks; });
    // Shows first that the button answers a plain tap inside the scroll view. The unchanged count
    // after the drag is then due to the drag and not to a button that cannot be reached.
    input().queueTapOn(entry);
    h.frame();
    EXPECT_EQ(clicks, 1);
    float before = scroll.verticalNormalizedPosition();
    input().queueDrag(entry.canvasCenter(), entry.canvasCenter() + Vec2{0, 80});
    h.frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(scroll.verticalNormalizedPosition(), before);
}

TEST_F(InputTest, ButtonRuntimeListenersAreRemovableWhileDataWiredOnesStay) {
    GameObject& o = box(w(), "entry", nullptr, {0, 0}, {200, 100});
    Button& b = o.addComponent<Button>();
    std::vector<std::string> calls;
    b.onClick().addPersistentListener([&] { calls.push_back("data"); });
    // The returned handle identifies this one listener. Removing it succeeds once; a second try
    // with the same handle finds nothing and returns false.
    auto first = b.onClick().addListener([&] { calls.push_back("first"); });
    b.onClick().addListener([&] { calls.push_back("second"); });
    EXPECT_TRUE(b.click());
    EXPECT_EQ(calls, (std::vector<std::string>{"data", "first", "second"}));
    calls.clear();
    EXPECT_TRUE(b.onClick().removeListener(first));
    EXPECT_FALSE(b.onClick().removeListener(first));
    b.click();
    EXPECT_EQ(calls, (std::vector<std::string>{"data", "second"}));
    calls.clear();
    // Takes away "second", the one runtime listener left. The persistent listener survives, so
    // "data" is still reported together with the newly added "tap".
    b.onClick().removeAllListeners();
    b.onClick().addListener([&] { calls.push_back("tap"); });
    b.click();
    EXPECT_EQ(calls, (std::vector<std::string>{"data", "tap"}));
}

TEST_F(InputTest, ButtonColourTintsItsGraphicAndKeepsTheGraphicsOwnColour) {
    GameObject& o = box(w(), "pen", nullptr, {0, 0}, {100, 100});
    Image& img = *o.getComponent<Image>();
    img.setColor(Color(1, 0, 0, 1));
    Button& b = o.addComponent<Button>();
    // The tint's alpha of 0 hides the image, while the image's own colour stays red with alpha 1.
    // A white, opaque tint then shows that red unchanged.
    b.setNormalColor(Color(1, 1, 1, 0));
    EXPECT_EQ(img.color(), Color(1, 0, 0, 1));
    EXPECT_EQ(img.shownColor().a, 0.f);
    b.setNormalColor(Color(1, 1, 1, 1));
    EXPECT_EQ(img.shownColor(), Color(1, 0, 0, 1));
}

TEST_F(InputTest, ListenerThatDestroysItsButtonIsSafe) {
    GameObject& o = box(w(), "close", nullptr, {0, 0}, {100, 100});
    Button& b = o.addComponent<Button>();
    int after = 0;
    // Destroys the button while its listeners are still being called. The second listener must run
    // all the same, and the second tap must not reach the button, so the counter ends at exactly
    // 1.
    b.onClick().addListener([&] { w().destroy(o); });
    b.onClick().addListener([&] { ++after; });
    input().queueTapOn(o);
    input().queueTapOn(o); // an object on its way out is no longer hit
    h.frame();
    h.frame();
    EXPECT_EQ(after, 1);
    EXPECT_EQ(w().find("close"), nullptr);
}

} // namespace

namespace {

// The board's way of painting: one handler object, cells under it found from the hit.
struct CellMark : Component {
    // Column and row of the cell; the test sets both, and paint() joins them into a name such as
    // "3,1".
    int x = 0, y = 0;
};

// Press, drag and release all lead to paint(), so the first and last cell of a stroke are handled
// the same way as those between. The board receives the events because the cells have no handlers.
struct Board : Component, PointerPressHandler, DragHandler, PointerReleaseHandler {
    // Two neighbouring entries are never equal, since paint() skips a cell that matches the last
    // one. A cell returned to after another would be listed again.
    std::vector<std::string> painted;
    void paint(PointerEvent& e) {
        GameObject* hit = e.pointerCurrentRaycast.isValid() ? e.pointerCurrentRaycast.gameObject() : nullptr;
        // A valid hit need not be a cell: the 96-unit cells stand 100 apart, so in the gaps the
        // board itself is hit, which carries no mark and paints nothing.
        if (CellMark* c = hit ? hit->getComponent<CellMark>() : nullptr) {
            std::string name = std::to_string(c->x) + "," + std::to_string(c->y);
            if (painted.empty() || painted.back() != name) painted.push_back(name);
        }
    }
    void onPointerPress(PointerEvent& e) override { paint(e); }
    void onDrag(PointerEvent& e) override { paint(e); }
    void onPointerRelease(PointerEvent& e) override { paint(e); }
};

TEST_F(InputTest, DragAcrossABoardNamesEachCellUnderTheFinger) {
    GameObject& boardObj = box(w(), "board", nullptr, {0, 0}, {500, 500});
    Board& board = boardObj.addComponent<Board>();
    std::vector<GameObject*> cells;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            GameObject& c = box(w(), "cell", &boardObj, {-200.f + 100 * x, -200.f + 100 * y}, {96, 96});
            auto& m = c.addComponent<CellMark>();
            m.x = x, m.y = y;
            // A number drawn over the cell does not take the hit.
            w().createObject("label", &c).addComponent<Text>("1");
            // Stored row by row, so the index is 5 * y + x: cell 5 is "0,1" and cell 9 is "4,1",
            // the two ends of row 1.
            cells.push_back(&c);
        }
    input().queueDrag(cells[5]->canvasCenter(), cells[9]->canvasCenter(), 8); // along row 1
    h.frame();
    EXPECT_EQ(board.painted, (std::vector<std::string>{"0,1", "1,1", "2,1", "3,1", "4,1"}));
    // Off the board the drag still goes to the board, which finds no cell.
    board.painted.clear();
    // Cell 0 is the corner cell with the lowest x and y, and the target is lower still on both
    // axes. The path leaves the board without crossing another cell, so "0,0" is the only entry.
    input().queueDrag(cells[0]->canvasCenter(), {5, 5}, 3);
    h.frame();
    EXPECT_EQ(board.painted, (std::vector<std::string>{"0,0"}));
}

} // namespace
