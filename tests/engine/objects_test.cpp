// The object tree: finding, ordering, templates and layout rectangles.
#include "platform/engine/Harness.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(Objects, FindByNameAndPathAndKeepChildOrder) {
    HeadlessWorld h;
    auto& board = h->createObject("Board");
    auto& area = h->createObject("PlayArea", &board);
    h->createObject("Cell_0", &area);
    auto& c1 = h->createObject("Cell_1", &area);
    h->createObject("Cell_2", &area);
    EXPECT_EQ(h->find("Board/PlayArea/Cell_1"), &c1);
    EXPECT_EQ(h->findDeep("Cell_1"), &c1);
    EXPECT_EQ(board.find("PlayArea/Nope"), nullptr);
    EXPECT_EQ(c1.path(), "Board/PlayArea/Cell_1");
    c1.setAsLastSibling();
    EXPECT_EQ(area.child(2).name(), "Cell_1");
    c1.setSiblingIndex(0);
    EXPECT_EQ(area.child(0).name(), "Cell_1");
    EXPECT_EQ(c1.siblingIndex(), 0);
}

TEST(Objects, ReparentingUpdatesActivityAndRefusesCycles) {
    HeadlessWorld h;
    auto& off = h->createObject("off");
    off.setActive(false);
    auto& a = h->createObject("a");
    auto& b = h->createObject("b", &a);
    b.setParent(off);
    EXPECT_FALSE(b.activeInHierarchy());
    a.setParent(b);
    b.setParent(a); // would make a loop: refused
    EXPECT_EQ(b.parent(), &off);
    EXPECT_TRUE(h.logContains("cannot become a child of its own descendant"));
}

TEST(Objects, TemplatesBuildIndependentCopies) {
    struct Counter : Component {
        int n = 0;
    };
    Template cell{"Cell", [](GameObject& o) {
                      o.rect().sizeDelta = {60, 60};
                      o.addComponent<Counter>();
                      o.world().createObject("Mark", &o);
                  }};
    HeadlessWorld h;
    auto& parent = h->createObject("Area");
    auto& a = h->instantiate(cell, &parent);
    auto& b = h->instantiate(cell, &parent);
    a.getComponent<Counter>()->n = 5;
    EXPECT_EQ(b.getComponent<Counter>()->n, 0);
    EXPECT_NE(a.findChild("Mark"), b.findChild("Mark"));
    EXPECT_EQ(parent.childCount(), 2u);
    EXPECT_EQ(parent.getComponentsInChildren<Counter>().size(), 2u);
    EXPECT_EQ(a.findChild("Mark")->getComponentInParent<Counter>(), a.getComponent<Counter>());
}

TEST(Layout, AnchorsPivotScaleAndRotationPlaceOnTheCanvas) {
    HeadlessWorld h;
    auto& panel = h->createObject("Panel"); // centred on the canvas, 200 x 100
    panel.rect().sizeDelta = {200, 100};
    EXPECT_EQ(panel.position(), Vec2(375, 667));

    auto& corner = h->createObject("Corner", &panel); // top-right anchor, pivot top-right
    corner.rect().setAnchors({1, 1});
    corner.rect().pivot = {1, 1};
    corner.rect().sizeDelta = {20, 10};
    EXPECT_EQ(corner.position(), Vec2(475, 717));
    EXPECT_EQ(corner.canvasCenter(), Vec2(465, 712));

    auto& fill = h->createObject("Fill", &panel);
    fill.rect().stretch();
    fill.rect().sizeDelta = {-20, -20};
    EXPECT_EQ(fill.size(), Vec2(180, 80));

    panel.rect().scale = {2, 2, 1};
    EXPECT_EQ(corner.position(), Vec2(575, 767));
    panel.rect().scale = {1, 1, 1};
    panel.rect().rotation = 90;
    Vec2 p = corner.position(); // (100, 50) from the centre turns to (-50, 100)
    EXPECT_NEAR(p.x, 325, 1e-3);
    EXPECT_NEAR(p.y, 767, 1e-3);
    EXPECT_TRUE(panel.containsCanvasPoint({375 - 45, 667 + 95}));
    EXPECT_FALSE(panel.containsCanvasPoint({375 + 95, 667}));
}

TEST(Layout, SetPositionMovesThePivotUnderAScaledParent) {
    HeadlessWorld h;
    auto& parent = h->createObject("P");
    parent.rect().scale = {0.5f, 0.5f, 1};
    auto& child = h->createObject("C", &parent);
    child.setPosition({400, 700});
    Vec2 p = child.position();
    EXPECT_NEAR(p.x, 400, 1e-3);
    EXPECT_NEAR(p.y, 700, 1e-3);
    EXPECT_NEAR(child.rect().anchoredPosition.x, 50, 1e-3); // 25 canvas units = 50 local
}

// A child hung off the top-right corner of a parent that is doubled and turned a
// quarter: where its pivot lands, which canvas points it covers, and setPosition.
TEST(Layout, NestedScaleAndRotationPlaceAndHitTheChild) {
    HeadlessWorld h;
    auto& parent = h->createObject("P"); // centred, 200 x 100
    parent.rect().sizeDelta = {200, 100};
    parent.rect().scale = {2, 2, 1};
    parent.rect().rotation = 90;
    auto& child = h->createObject("C", &parent);
    child.rect().setAnchors({1, 1});
    child.rect().pivot = {0, 0};
    child.rect().anchoredPosition = {10, 0};
    child.rect().sizeDelta = {20, 10};
    // (110, 50) in the parent, doubled (220, 100), turned (-100, 220), from the centre
    Vec2 p = child.position();
    EXPECT_NEAR(p.x, 275, 1e-3);
    EXPECT_NEAR(p.y, 887, 1e-3);
    Vec2 c = child.canvasCenter();
    EXPECT_NEAR(c.x, 265, 1e-3);
    EXPECT_NEAR(c.y, 907, 1e-3);
    // on the canvas the child covers x 255..275 and y 887..927
    struct Probe {
        Vec2 point;
        bool inside;
    };
    for (const Probe& q : {Probe{{270, 920}, true}, Probe{{256, 888}, true}, Probe{{280, 900}, false},
                           Probe{{265, 880}, false}, Probe{{250, 920}, false}, Probe{{265, 930}, false}}) {
        SCOPED_TRACE(testing::Message() << q.point.x << "," << q.point.y);
        EXPECT_EQ(child.containsCanvasPoint(q.point), q.inside);
    }
    child.setPosition({300, 900});
    p = child.position();
    EXPECT_NEAR(p.x, 300, 1e-3);
    EXPECT_NEAR(p.y, 900, 1e-3);
    // 25 canvas units right is 12.5 parent units down (the parent is turned and doubled)
    EXPECT_NEAR(child.rect().anchoredPosition.x, 16.5f, 1e-3);
    EXPECT_NEAR(child.rect().anchoredPosition.y, -12.5f, 1e-3);

    // Scaled to nothing, here or above, an object covers no point (not even about the
    // canvas corner, where its rectangle would sit without any transform).
    child.rect().anchoredPosition = {10, 0};
    for (Vec3 s : {Vec3{0, 0, 1}, Vec3{0, 2, 1}, Vec3{2, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << "parent scale " << s.x << "," << s.y);
        parent.rect().scale = s;
        EXPECT_FALSE(child.containsCanvasPoint({5, 5}));
        EXPECT_FALSE(parent.containsCanvasPoint({5, 5}));
        EXPECT_FALSE(child.containsCanvasPoint(child.position()));
        child.setPosition({100, 100}); // no place would do: the layout value stays
        EXPECT_EQ(child.rect().anchoredPosition, Vec2(10, 0));
    }
}

TEST(WeakRefs, ExpireWithTheirTarget) {
    struct C : Component {};
    HeadlessWorld h;
    auto& obj = h->createObject("o");
    auto& comp = obj.addComponent<C>();
    Weak<GameObject> wo(&obj);
    Weak<C> wc(&comp);
    h->destroy(comp);
    h.frame();
    EXPECT_TRUE(wo);
    EXPECT_FALSE(wc);
    EXPECT_EQ(obj.getComponent<C>(), nullptr);
    h->destroy(obj);
    h.frame();
    EXPECT_FALSE(wo);
}

} // namespace
