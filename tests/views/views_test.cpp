// Named views, pop-ups from templates with their queue, and the navigation graph.
#include "platform/engine/Harness.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/views/BackButton.h"
#include "platform/views/BackHandler.h"
#include "platform/views/Graph.h"
#include "platform/views/Popup.h"
#include "platform/views/PopupManager.h"
#include "platform/views/View.h"
#include "platform/views/ViewButton.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A pop-up template with `buttons` buttons ("Button0", ...); the last one does not close
// the pop-up when `lastStays`.
Template popupTemplate(const std::string& name, int buttons, bool lastStays = false) {
    return {name, [buttons, lastStays](GameObject& root) {
                root.rect().sizeDelta = {600, 400};
                root.addComponent<Image>();
                auto& popup = root.addComponent<Popup>();
                for (int i = 0; i < buttons; ++i) {
                    GameObject& b = root.world().createObject("Button" + std::to_string(i), &root);
                    b.rect().anchoredPosition = {float(-200 + 150 * i), -100};
                    b.rect().sizeDelta = {120, 80};
                    b.addComponent<Image>();
                    popup.addButton(b.addComponent<Button>(), !(lastStays && i == buttons - 1));
                }
            }};
}

class PopupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pm().registerTemplate(popupTemplate("GameOver", 2));
        pm().registerTemplate(popupTemplate("NoVideo", 1));
        pm().registerTemplate(popupTemplate("DailyReward", 2, true));
        pm().registerTemplate(popupTemplate("Toast", 0), false);
    }
    PopupManager& pm() { return PopupManager::of(h.world()); }
    std::vector<std::string> openNames() {
        std::vector<std::string> out;
        for (Popup* p : pm().open())
            out.push_back(p->name());
        return out;
    }
    HeadlessWorld h;
};

TEST_F(PopupTest, QueuedPopupsOpenOneAfterAnotherInTheOrderShown) {
    Popup* a = pm().get("GameOver");
    Popup* b = pm().get("NoVideo");
    Popup* c = pm().get("DailyReward");
    ASSERT_TRUE(a && b && c);
    EXPECT_FALSE(a->gameObject().activeSelf()); // made hidden
    a->show();
    b->show();
    c->show();
    b->show(); // showing a waiting pop-up again does not queue it twice
    EXPECT_EQ(openNames(), (std::vector<std::string>{"GameOver"}));
    EXPECT_EQ(pm().waiting().size(), 2u);
    EXPECT_TRUE(b->isWaiting());
    EXPECT_FALSE(b->gameObject().activeSelf());
    a->hide();
    EXPECT_EQ(openNames(), (std::vector<std::string>{"NoVideo"}));
    EXPECT_TRUE(b->gameObject().activeInHierarchy());
    h.frame();
    EXPECT_EQ(h->findDeep("GameOver"), nullptr); // a closed pop-up is gone
    b->hide();
    EXPECT_EQ(openNames(), (std::vector<std::string>{"DailyReward"}));
    c->hide();
    EXPECT_EQ(pm().current(), nullptr);
}

TEST_F(PopupTest, PopupNotSetToQueueOpensAtOnceOnTop) {
    Popup* a = pm().get("GameOver");
    a->show();
    Popup* t = pm().get("Toast");
    t->show();
    EXPECT_EQ(openNames(), (std::vector<std::string>{"GameOver", "Toast"}));
    EXPECT_EQ(pm().current(), t);
    EXPECT_GT(t->gameObject().siblingIndex(), a->gameObject().siblingIndex());
    // A queued one waits for both.
    Popup* b = pm().get("NoVideo");
    b->show();
    a->hide();
    EXPECT_TRUE(b->isWaiting());
    t->hide();
    EXPECT_TRUE(b->isShowing());
}

TEST_F(PopupTest, ButtonsGetTheirCallbacksInOrderAndClosingButtonsCloseAfterTheChoice) {
    std::vector<std::string> calls;
    Popup* p = pm().get("GameOver");
    Weak<Popup> closed(p);
    p->bindButtons({[&] { calls.push_back("restart:" + std::to_string(p->isShowing())); },
                    [&] { calls.push_back("recover"); }});
    p->show();
    EventSystem::of(h.world()).queueTapOn(*p->gameObject().findChild("Button0"));
    h.frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"restart:1"})); // still open while its choice runs
    EXPECT_TRUE(closed.expired());                             // closed and freed at the end of that frame

    calls.clear();
    Popup* q = pm().get("GameOver");
    q->bindButtons({[&] { calls.push_back("first"); }, [&] { calls.push_back("second"); }});
    q->bindButtons(
        {[&] { calls.push_back("restart"); }, [&] { calls.push_back("recover"); }}); // rebinding replaces
    q->show();
    q->button(1)->click();
    EXPECT_EQ(calls, (std::vector<std::string>{"recover"}));
    EXPECT_FALSE(q->isShowing());
}

TEST_F(PopupTest, ButtonThatDoesNotCloseLeavesThePopupOpen) {
    int videos = 0;
    Popup* p = pm().get("DailyReward");
    p->bindButtons({[&] {}, [&] { ++videos; }});
    p->show();
    p->button(1)->click();
    EXPECT_EQ(videos, 1);
    EXPECT_TRUE(p->isShowing());
    p->button(0)->click();
    EXPECT_FALSE(p->isShowing());
}

TEST_F(PopupTest, MissingCallbacksAndUnknownNamesAreSafe) {
    EXPECT_EQ(pm().get("NoSuchPopup"), nullptr);
    EXPECT_TRUE(h.logContains("NoSuchPopup"));
    Popup* p = pm().get("GameOver");
    p->bindButtons({[] {}});               // the second button has no callback; it only closes
    p->bindButtons({[] {}, [] {}, [] {}}); // extra ones are ignored
    p->show();
    EXPECT_TRUE(p->button(1)->click());
    EXPECT_FALSE(p->isShowing());
    EXPECT_EQ(p->button(5), nullptr);
}

TEST_F(PopupTest, PopupDestroyedElsewhereLetsTheNextOneOpen) {
    Popup* a = pm().get("GameOver");
    Popup* b = pm().get("NoVideo");
    a->show();
    b->show();
    h->destroy(a->gameObject());
    h.frame();
    EXPECT_FALSE(b->isShowing());
    h.frame();
    EXPECT_TRUE(b->isShowing());
}

class ViewTest : public ::testing::Test {
  protected:
    View& makeView(const std::string& name, bool shown = true) {
        GameObject& o = h->createObject(name);
        o.rect().anchoredPosition = {10, 20};
        auto& v = o.addComponent<View>();
        if (!shown) o.setActive(false);
        return v;
    }
    HeadlessWorld h;
};

TEST_F(ViewTest, InstantShowAndHide) {
    View& museum = makeView("museumView");
    EXPECT_EQ(View::find(h.world(), "museumView"), &museum);
    museum.hide(false);
    EXPECT_FALSE(museum.gameObject().activeSelf());
    EXPECT_EQ(View::find(h.world(), "museumView"), &museum); // found while hidden
    museum.show(false);
    EXPECT_TRUE(museum.isVisible());
    EXPECT_EQ(museum.gameObject().rect().anchoredPosition, (Vec2{10, 20}));
}

TEST_F(ViewTest, AnimatedShowFadesAndSlidesInThenHideFadesOutAndDeactivates) {
    View& v = makeView("gameView", false);
    int shown = 0, hidden = 0;
    v.onShown().addListener([&] { ++shown; });
    v.onHidden().addListener([&] { ++hidden; });
    v.show();
    EXPECT_TRUE(v.gameObject().activeSelf());
    auto* group = v.gameObject().getComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    h.frame();
    EXPECT_LT(group->alpha(), 0.2f);
    EXPECT_NE(v.gameObject().rect().anchoredPosition, (Vec2{10, 20}));
    h.run(0.3);
    EXPECT_EQ(group->alpha(), 1.f);
    EXPECT_EQ(v.gameObject().rect().anchoredPosition, (Vec2{10, 20}));
    EXPECT_EQ(shown, 1);
    v.hide();
    EXPECT_FALSE(v.isVisible());
    EXPECT_TRUE(v.gameObject().activeSelf()); // still fading
    h.run(0.3);
    EXPECT_FALSE(v.gameObject().activeSelf());
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(v.gameObject().rect().anchoredPosition, (Vec2{10, 20})); // waits at its place
    // Shown again mid-hide: it comes back and stays.
    v.show();
    h.run(0.3);
    v.hide();
    h.run(0.1);
    v.show();
    h.run(0.5);
    EXPECT_TRUE(v.gameObject().activeSelf());
    EXPECT_EQ(group->alpha(), 1.f);
}

TEST_F(ViewTest, ViewKeepsWhereTheGameMovedItAndAnInterruptedHideSettles) {
    View& v = makeView("gameView");
    v.gameObject().rect().anchoredPosition = {0, -150}; // the game moved it
    v.hide(false);
    v.show(false);
    EXPECT_EQ(v.gameObject().rect().anchoredPosition, (Vec2{0, -150}));
    v.hide();
    h.run(0.1);
    EXPECT_NE(v.gameObject().rect().anchoredPosition, (Vec2{0, -150}));
    v.show(false); // cut short: back at its place, opaque, and it stays shown
    EXPECT_EQ(v.gameObject().rect().anchoredPosition, (Vec2{0, -150}));
    EXPECT_EQ(v.gameObject().getComponent<CanvasGroup>()->alpha(), 1.f);
    h.run(0.5);
    EXPECT_TRUE(v.gameObject().activeSelf());
    EXPECT_EQ(v.gameObject().rect().anchoredPosition, (Vec2{0, -150}));
}

TEST_F(ViewTest, GraphActivatesNodesAndSwitchesTheirViews) {
    View& game = makeView("gameView");
    View& museum = makeView("museumView", false);
    View& setting = makeView("settingView", false);
    Graph& g = h->createObject("Graph").addComponent<Graph>();
    g.addNode("Game", {&game});
    g.addNode("Museum", {&museum});
    g.addNode("Setting1", {&setting});
    g.addNode("Setting2", {&setting});
    g.connect("Game", "Setting2");
    std::vector<std::string> entered;
    g.onEnter("Museum").addListener([&] { entered.push_back("Museum"); });
    EXPECT_EQ(Graph::find(h.world()), &g);
    EXPECT_EQ(g.activeNode(), "");

    EXPECT_TRUE(g.activate("Game", false));
    EXPECT_TRUE(g.activate("Museum", false)); // no connection needed
    EXPECT_EQ(g.activeNode(), "Museum");
    EXPECT_FALSE(game.gameObject().activeSelf());
    EXPECT_TRUE(museum.gameObject().activeSelf());
    EXPECT_EQ(entered, (std::vector<std::string>{"Museum"}));

    EXPECT_FALSE(g.navigate("Setting2", false)); // no connection from Museum
    EXPECT_TRUE(g.activate("Game", false));
    EXPECT_TRUE(g.navigate("Setting2", false));
    EXPECT_TRUE(setting.gameObject().activeSelf());
    EXPECT_TRUE(g.activate("Setting1", false)); // the shared view stays up
    EXPECT_TRUE(setting.isVisible());
    EXPECT_TRUE(g.back(false));
    EXPECT_EQ(g.activeNode(), "Setting2");

    EXPECT_FALSE(g.activate("Nowhere"));
    EXPECT_EQ(g.activeNode(), "Setting2");
    EXPECT_TRUE(h.logContains("Nowhere"));
}

// A view's listener that navigates on while a node is being entered (a loading screen
// that moves straight to the home screen) wins: the node it left does not finish
// showing its views or run its entry callbacks afterwards.
TEST_F(ViewTest, GraphNavigationFromAViewListenerWins) {
    View& splash = makeView("splashView", false);
    View& tips = makeView("tipsView", false);
    View& home = makeView("homeView", false);
    Graph& g = h->createObject("Graph").addComponent<Graph>();
    g.addNode("Loading", {&splash, &tips});
    g.addNode("Home", {&home});
    std::vector<std::string> entered;
    g.onEnter("Loading").addListener([&] { entered.push_back("Loading"); });
    g.onEnter("Home").addListener([&] { entered.push_back("Home"); });
    splash.onShown().addListener([&] {
        g.addNode("Extra1"), g.addNode("Extra2"), g.addNode("Extra3"); // the node list grows meanwhile
        g.activate("Home", false);
    });
    EXPECT_TRUE(g.activate("Loading", false));
    EXPECT_EQ(g.activeNode(), "Home");
    EXPECT_TRUE(home.isVisible());
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(tips.isVisible()) << "a view of the node left was shown after it was left";
    EXPECT_EQ(entered, (std::vector<std::string>{"Home"}));
    EXPECT_EQ(g.history(), (std::vector<std::string>{"Loading"}));
    EXPECT_TRUE(g.back(false));
    EXPECT_EQ(g.activeNode(), "Home"); // Loading moved straight on again
    EXPECT_EQ(g.history(), (std::vector<std::string>{"Loading"}));
}

TEST_F(ViewTest, PackageButtonNavigatesOnTapAndOnClick) {
    View& top = makeView("topView");
    View& game = makeView("gameView", false);
    Graph& g = h->createObject("Graph").addComponent<Graph>();
    g.addNode("Top", {&top});
    g.addNode("Game", {&game});
    g.activate("Top", false);
    GameObject& b = h->createObject("entry", &top.gameObject());
    b.addComponent<Image>();
    auto& vb = b.addComponent<ViewButton>();
    vb.setNode("Game");
    vb.setAnimated(false);
    int taps = 0;
    vb.onClick().addListener([&] { ++taps; });
    EventSystem::of(h.world()).queueTapOn(b);
    h.frame();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(g.activeNode(), "Game");
    EXPECT_FALSE(top.gameObject().activeSelf());
    // Disabled, it does nothing.
    top.show(false);
    vb.setEnabled(false);
    EXPECT_FALSE(vb.click());
    vb.setEnabled(true);
    g.activate("Top", false);
    EXPECT_TRUE(vb.click());
    EXPECT_EQ(g.activeNode(), "Game");
}

} // namespace

namespace {

// The history is the path the player took: entering a node already on it goes back to
// it, so a list opened, a page, the list again, another page never leaves the pages
// behind the list.
TEST_F(ViewTest, GraphEnteringANodeOnThePathCutsThePathBackToIt) {
    Graph& g = h->createObject("Graph").addComponent<Graph>();
    for (const char* n : {"Menu", "Settings", "List", "Page1", "Page2"})
        g.addNode(n);
    struct Step {
        const char* go;
        std::vector<std::string> path; // the history after it
    };
    const Step steps[] = {
        {"Menu", {}},
        {"Settings", {"Menu"}},
        {"List", {"Menu", "Settings"}},
        {"Page1", {"Menu", "Settings", "List"}},
        {"List", {"Menu", "Settings"}},
        {"Page2", {"Menu", "Settings", "List"}},
        {"List", {"Menu", "Settings"}},
        {"Menu", {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.go);
        ASSERT_TRUE(g.activate(s.go, false));
        EXPECT_EQ(g.history(), s.path);
    }
    ASSERT_TRUE(g.activate("Settings", false));
    ASSERT_TRUE(g.activate("List", false));
    EXPECT_TRUE(g.back(false));
    EXPECT_EQ(g.activeNode(), "Settings");
    EXPECT_TRUE(g.back(false));
    EXPECT_EQ(g.activeNode(), "Menu");
    EXPECT_FALSE(g.back(false)) << "nothing behind the first screen";
}

} // namespace

namespace {

// A screen part that takes the back when it is set to, and counts the backs it got.
class Taker : public Component, public BackHandler {
  public:
    bool takes = true;
    int got = 0;
    bool onBack() override {
        ++got;
        return takes;
    }
};

// The back goes to the topmost thing that answers: the open pop-up first, then the
// handlers drawn on top, then the graph; a view on its way out is passed over.
TEST_F(ViewTest, BackGoesToTheTopmostThingThatTakesIt) {
    View& below = makeView("below");
    View& above = makeView("above");
    Taker& under = below.gameObject().addComponent<Taker>();
    Taker& over = above.gameObject().addComponent<Taker>();
    GameObject& inner = h->createObject("inner", &below.gameObject()); // drawn over its parent
    Taker& child = inner.addComponent<Taker>();

    EXPECT_TRUE(sendBack(h.world()));
    EXPECT_EQ((std::vector<int>{under.got, child.got, over.got}), (std::vector<int>{0, 0, 1})) << "the later sibling";

    over.takes = false; // it lets the next one below answer
    EXPECT_TRUE(sendBack(h.world()));
    EXPECT_EQ((std::vector<int>{under.got, child.got, over.got}), (std::vector<int>{0, 1, 2}));

    above.hide(true); // fading out: passed over
    child.takes = false;
    EXPECT_TRUE(sendBack(h.world()));
    EXPECT_EQ((std::vector<int>{under.got, child.got, over.got}), (std::vector<int>{1, 2, 2}));

    // An open pop-up takes it before anything on the screens: its back button.
    auto& popups = PopupManager::of(h.world());
    int declined = 0, accepted = 0;
    popups.registerTemplate({"Ask", [](GameObject& root) {
                                 auto& p = root.addComponent<Popup>();
                                 GameObject& no = root.world().createObject("No", &root);
                                 no.addComponent<Image>();
                                 GameObject& yes = root.world().createObject("Yes", &root);
                                 yes.addComponent<Image>();
                                 p.addButton(no.addComponent<Button>());
                                 p.addButton(yes.addComponent<Button>());
                                 p.setBackButton(*no.getComponent<Button>());
                             }});
    Popup* ask = popups.get("Ask");
    ask->bindButtons({[&] { ++declined; }, [&] { ++accepted; }});
    ask->show();
    h.frame();
    EXPECT_TRUE(sendBack(h.world()));
    h.frame();
    EXPECT_EQ(declined, 1);
    EXPECT_EQ(accepted, 0);
    EXPECT_EQ(popups.current(), nullptr) << "closed as its decline button closes it";
    EXPECT_EQ(under.got, 1) << "the screens heard nothing";

    // With nothing taking it, the graph goes back a node; with no path behind, nothing does.
    under.takes = false;
    Graph& g = h->createObject("Graph").addComponent<Graph>();
    g.addNode("A"), g.addNode("B");
    g.activate("A", false), g.activate("B", false);
    EXPECT_TRUE(sendBack(h.world()));
    EXPECT_EQ(g.activeNode(), "A");
    EXPECT_FALSE(sendBack(h.world()));
}

// A screen's back button is pressed as by a tap; while it is not offered nothing happens.
TEST_F(ViewTest, AScreensBackPressesItsOwnBackButton) {
    View& screen = makeView("screen");
    GameObject& b = h->createObject("Back", &screen.gameObject());
    b.addComponent<Image>();
    auto& button = b.addComponent<Button>();
    int taps = 0;
    button.onClick().addListener([&] { ++taps; });
    screen.gameObject().addComponent<BackButton>().setButton(button);
    EXPECT_TRUE(sendBack(h.world()));
    EXPECT_EQ(taps, 1);
    button.setInteractable(false);
    EXPECT_TRUE(sendBack(h.world())) << "the screen still takes it";
    EXPECT_EQ(taps, 1);
}

} // namespace
