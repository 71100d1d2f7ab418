// Where keys go: handlers a tap could reach, then the focus order over the buttons a
// tap could press, with its ring.
#include "UiTestKit.h"

#include "platform/ui/Button.h"
#include "platform/ui/KeyFocus.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

using namespace platform;
using uitest::box;

namespace {

// Uses EXPECT because the ASSERT macros need a function that returns void. An unknown name is
// reported as a failure and a default event is returned, so the optional is not read while empty.
KeyEvent keyOf(const char* name) {
    auto k = keyFromName(name);
    EXPECT_TRUE(k) << name;
    return k.value_or(KeyEvent{});
}

// Notes every key it is offered and then answers with the fixed value from its constructor. A test
// can thus tell a key that was never offered from one that was offered and declined.
class Taker : public Component, public KeyHandler {
  public:
    explicit Taker(bool takes) : takes_(takes) {}
    bool onKey(const KeyEvent& e) override {
        seen.push_back(keyName(e));
        return takes_;
    }
    std::vector<std::string> seen;

  private:
    bool takes_;
};

class KeyFocusTest : public ::testing::Test {
  protected:
    World& w() { return h.world(); }
    // The listener keeps the name as a bare pointer, so the text must outlive the button; the
    // callers pass string literals. Clicks from all buttons land in one list, in the order they
    // happen.
    Button& button(const char* name, Vec2 offset, GameObject* parent = nullptr) {
        GameObject& o = box(w(), name, parent, offset, {100, 60});
        auto& b = o.addComponent<Button>();
        b.onClick().addListener([this, name] { clicks.push_back(name); });
        return b;
    }
    // Runs a frame for each key, so the effect of one key on the focus is complete before the next
    // one is queued.
    void press(const char* name) {
        EventSystem::of(w()).queueKey(keyOf(name));
        h.frame();
    }
    std::string focusedName() {
        GameObject* b = KeyFocus::of(w()).focused();
        return b ? b->name() : "-";
    }
    HeadlessWorld h;
    std::vector<std::string> clicks;
};

TEST(KeyNames, ReadBackAsWritten) {
    for (const char* n : {"left", "right", "up", "down", "tab", "enter", "space", "backspace", "x", "shift+tab",
                          "shift+left", "shift-released"}) {
        // Parsing and writing must be exact inverses, so each name comes back letter for letter,
        // modifiers included.
        auto k = keyFromName(n);
        ASSERT_TRUE(k) << n;
        EXPECT_EQ(keyName(*k), n);
    }
    // Names that must be refused: no key at all, a modifier without a key, an unknown modifier, an
    // upper-case letter, and keys outside the known set.
    for (const char* n : {"", "shift+", "ctrl+x", "X", "f13", "1"})
        EXPECT_FALSE(keyFromName(n)) << n;
}

TEST_F(KeyFocusTest, FocusMovesInReadingOrderAndEnterPresses) {
    // laid out as:   a   b
    //                  c
    button("c", {0, -100});
    // The buttons are made in the reverse of the expected order, so an order taken from creation
    // could not pass.
    button("b", {120, 100});
    button("a", {-120, 108}); // a little higher than b: still the same row
    struct Step {
        const char* key;
        const char* focused;
    };
    // Without a row in the wanted direction the arrows follow the reading order: down from c wraps
    // to a, up from b steps back to a, and up from a wraps to c.
    const Step steps[] = {{"tab", "a"},    {"tab", "b"},  {"right", "c"}, {"down", "a"},       {"shift+tab", "c"},
                          {"left", "b"},   {"up", "a"},   {"up", "c"}};
    for (const Step& s : steps) {
        press(s.key);
        EXPECT_EQ(focusedName(), s.focused) << s.key;
    }
    EXPECT_TRUE(clicks.empty());
    press("enter");
    press("space");
    EXPECT_EQ(clicks, (std::vector<std::string>{"c", "c"}));
    // the ring sits around the focused button, drawn over it
    GameObject* ring = KeyFocus::of(w()).ring();
    // The ring is a child of the focused button, which is why its parent's name tells which button
    // it marks. It shares the button's centre and is wider than it.
    ASSERT_TRUE(ring);
    EXPECT_TRUE(ring->activeInHierarchy());
    EXPECT_EQ(ring->parent()->name(), "c");
    EXPECT_EQ(ring->canvasCenter(), ring->parent()->canvasCenter());
    EXPECT_GT(ring->size().x, ring->parent()->size().x);
}

TEST_F(KeyFocusTest, EnterWithNothingFocusedFocusesTheFirstWithoutPressing) {
    button("only", {0, 0});
    // The first enter only gives the focus to a button, so a player sees what will be pressed
    // before anything is. The second one clicks.
    press("enter");
    EXPECT_EQ(focusedName(), "only");
    EXPECT_TRUE(clicks.empty());
    press("enter");
    EXPECT_EQ(clicks, (std::vector<std::string>{"only"}));
}

TEST_F(KeyFocusTest, OnlyWhatATapWouldReachTakesKeys) {
    Button& under = button("under", {0, 0});
    button("other", {0, 300});
    Button& off = button("off", {0, -300});
    off.setInteractable(false);
    GameObject& boardObj = box(w(), "board", nullptr, {0, 0}, {100, 60});
    // Sits exactly over "under" and was made after it. Even without the cover this box keeps a tap
    // from reaching that button until it is made inactive.
    auto& board = boardObj.addComponent<Taker>(true);
    // a pop-up's backdrop over the middle of the canvas covers the board and one button
    GameObject& cover = box(w(), "cover", nullptr, {0, 0}, {300, 200});
    // The cover reaches 100 units above the centre, while "other" begins at 270, so "other" is the
    // one enabled button a tap could still press.
    press("tab");
    EXPECT_TRUE(board.seen.empty()) << "a covered handler gets no key";
    EXPECT_EQ(focusedName(), "other") << "neither the covered nor the disabled button";
    press("tab");
    EXPECT_EQ(focusedName(), "other") << "the order wraps";
    cover.setActive(false);
    // The focus is on "other", the last in the order, since the board still covers "under". Moving
    // on therefore leaves no button focused, and the next key can go to the board.
    press("tab");
    EXPECT_TRUE(board.seen.empty()) << "while a button has the focus, the focus order takes the keys";
    EXPECT_EQ(focusedName(), "-") << "past the end the focus goes back to the handler it can reach";
    press("tab");
    EXPECT_EQ(board.seen, (std::vector<std::string>{"tab"})) << "the handler takes it first";
    boardObj.setActive(false);
    // The order begins again from the top: "other" lies 300 above the centre and comes before
    // "under", which can now be reached.
    press("tab");
    EXPECT_EQ(focusedName(), "other");
    press("tab");
    EXPECT_EQ(focusedName(), "under") << "with the board gone, the uncovered button joins the order";
    press("tab");
    EXPECT_EQ(focusedName(), "other") << "and the order wraps again";
    (void)under;
}

TEST_F(KeyFocusTest, AHandlerThatDeclinesLetsFocusNavigationHaveTheKey) {
    button("b", {0, 200});
    GameObject& o = box(w(), "panel", nullptr, {0, -200}, {100, 60});
    auto& t = o.addComponent<Taker>(false);
    press("tab");
    // The handler was offered the key exactly once before the focus moved, so declining passes the
    // key on without a second offer.
    EXPECT_EQ(t.seen.size(), 1u);
    EXPECT_EQ(focusedName(), "b");
}

TEST_F(KeyFocusTest, DisabledInputDropsKeysToo) {
    button("b", {0, 0});
    // The key is still queued and a frame still runs; it must be dropped there and move no focus.
    EventSystem::of(w()).setEnabled(false);
    press("tab");
    EXPECT_EQ(focusedName(), "-");
}

// A control that only knows the pointer: the keyboard reaches it as a tap does.
class TapOnly : public uitest::Recorder, public KeyFocusable {
  public:
    using uitest::Recorder::Recorder;
};

TEST_F(KeyFocusTest, EnterPressesTheControlAsATapAtItsCentreDoes) {
    std::vector<std::string> log;
    Button& b = button("both", {0, 0});
    // Both components sit on one object, so a single enter has to reach both: one click from the
    // button and one full tap sequence in the log.
    b.gameObject().addComponent<TapOnly>(log); // a second handler on the same object, as a ViewButton beside a Button
    press("tab");
    press("enter");
    EXPECT_EQ(clicks, (std::vector<std::string>{"both"}));
    EXPECT_EQ(log, (std::vector<std::string>{"both:enter", "both:press", "both:release", "both:click", "both:exit"}));
    // with the pointer held elsewhere, a key does not press: the held press stays the player's
    EventSystem::of(w()).queuePress({-300, -500});
    // The press queued above is given no release, so the pointer is still held when enter arrives
    // and the click count has to stay at 1.
    h.frame();
    press("enter");
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(KeyFocusTest, AFocusedSliderTakesLeftAndRightAsSteps) {
    GameObject& o = box(w(), "slider", nullptr, {0, 0}, {400, 60});
    Slider& s = o.addComponent<Slider>();
    s.setRange(0, 10);
    s.setValue(5);
    std::vector<float> ends;
    s.onEndDrag().addListener([&](float v) { ends.push_back(v); });
    button("after", {0, -200});
    press("tab");
    ASSERT_EQ(focusedName(), "slider");
    // Starting from 5, the arrows lead to 6, 5 and 4. Enter and space change nothing and add no
    // entry to the finished steps.
    for (const char* k : {"right", "left", "left", "enter", "space"})
        press(k);
    EXPECT_FLOAT_EQ(s.value(), 4);
    EXPECT_EQ(ends, (std::vector<float>{6, 5, 4})) << "each step is kept as a finished drag is";
    press("down");
    EXPECT_EQ(focusedName(), "after") << "up and down still move the focus";
}

TEST_F(KeyFocusTest, TheFocusWalksAScrolledListAndScrollsItsControlIntoView) {
    // a list showing three of its eight rows, with a button above and one below
    button("above", {0, 400});
    GameObject& view = box(w(), "list", nullptr, {0, 0}, {300, 210});
    GameObject& content = w().createObject("content", &view);
    // Anchor and pivot lie on the top edge, so the content hangs from the top of the view and the
    // rows' negative offsets count downwards from there.
    content.rect().setAnchors({0.5f, 1});
    content.rect().pivot = {0.5f, 1};
    // Eight rows of 70 make 560 units in a view of 210, so three rows fit and 350 units are left
    // to scroll.
    content.rect().sizeDelta = {300, 8 * 70};
    auto& scroll = view.addComponent<ScrollView>();
    scroll.setContent(&content);
    scroll.setViewport(&view);
    scroll.setHorizontal(false);
    for (int i = 0; i < 8; ++i) {
        GameObject& row = box(w(), "row" + std::to_string(i), &content, {0, 0}, {280, 60});
        row.rect().setAnchors({0.5f, 1});
        // Row centres lie 70 apart, starting 35 below the top: row 0 at -35, row 6 at -455, well
        // outside the view until the list is scrolled.
        row.rect().anchoredPosition = {0, -35 - 70.f * float(i)};
        row.addComponent<Button>();
    }
    button("below", {0, -400});
    h.frame();
    std::vector<std::string> names;
    for (GameObject* o : KeyFocus::of(w()).focusOrder())
        names.push_back(o->name());
    EXPECT_EQ(names, (std::vector<std::string>{"above", "row0", "row1", "row2", "row3", "row4", "row5", "row6", "row7", "below"}))
        << "the rows out of sight count, in the list's place";
    // The first tab focuses "above" and the second row0, so the eighth arrives at row6.
    for (int i = 0; i < 8; ++i)
        press("tab");
    EXPECT_EQ(focusedName(), "row6");
    GameObject& row6 = *content.findChild("row6");
    // Rows are 60 high, so 30 up and 30 down from the centre are the row's edges. Testing both
    // shows that no part of it is cut off.
    EXPECT_TRUE(view.containsCanvasPoint(row6.canvasCenter() + Vec2{0, 30})) << "scrolled into view, whole";
    EXPECT_TRUE(view.containsCanvasPoint(row6.canvasCenter() - Vec2{0, 30}));
    EXPECT_TRUE(KeyFocus::of(w()).pressable(row6));
    press("shift+tab");
    press("shift+tab");
    press("shift+tab");
    press("shift+tab");
    press("shift+tab");
    press("shift+tab");
    EXPECT_EQ(focusedName(), "row0");
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1) << "back at the top, and no further";
}

TEST_F(KeyFocusTest, AFocusThatCanNoLongerBeReachedIsLetGo) {
    button("b", {0, 0});
    button("c", {0, -200});
    press("tab");
    ASSERT_EQ(focusedName(), "b");
    GameObject& cover = box(w(), "cover", nullptr, {0, 0}, {300, 200}); // a pop-up over it
    // No key is pressed here: a frame alone must notice that the focused button is covered and let
    // the focus go.
    h.frame();
    EXPECT_EQ(focusedName(), "-");
    ASSERT_TRUE(KeyFocus::of(w()).ring());
    // The ring object is kept after the focus is lost and only made inactive, so its pointer stays
    // usable.
    EXPECT_FALSE(KeyFocus::of(w()).ring()->activeSelf()) << "no ring left over the pop-up's backdrop";
    cover.setActive(false);
    h.frame();
    EXPECT_EQ(focusedName(), "-") << "a closed pop-up does not hand the focus back to the screen under it unasked";
}

TEST_F(KeyFocusTest, UpAndDownGoByRowsToTheNearestControlInLine) {
    // a grid of two rows of three, and one wide button under it on the right
    const char* names[2][3] = {{"a", "b", "c"}, {"d", "e", "f"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            button(names[r][c], {float(c - 1) * 150, 200 - float(r) * 150});
    button("under", {140, -250});
    struct Step {
        const char* key;
        const char* focused;
    };
    // From e the single button in the next row is taken although it is not in line. From "under"
    // at x 140 the way up leads to f at 150, not to e at 0. Past the last row it wraps to a, and
    // back.
    const Step steps[] = {{"tab", "a"},  {"down", "d"},  {"right", "e"}, {"up", "b"},         {"down", "e"},
                          {"down", "under"}, {"up", "f"}, {"down", "under"}, {"down", "a"}, {"up", "under"}};
    for (const Step& st : steps) {
        press(st.key);
        EXPECT_EQ(focusedName(), st.focused) << st.key;
    }
}

} // namespace
