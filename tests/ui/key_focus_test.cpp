// Where keys go: handlers a tap could reach, then the focus order over the buttons a
// tap could press, with its ring.
#include "UiTestKit.h"

#include "platform/ui/Button.h"
#include "platform/ui/KeyFocus.h"

#include <gtest/gtest.h>

using namespace platform;
using uitest::box;

namespace {

KeyEvent keyOf(const char* name) {
    auto k = keyFromName(name);
    EXPECT_TRUE(k) << name;
    return k.value_or(KeyEvent{});
}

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
    Button& button(const char* name, Vec2 offset, GameObject* parent = nullptr) {
        GameObject& o = box(w(), name, parent, offset, {100, 60});
        auto& b = o.addComponent<Button>();
        b.onClick().addListener([this, name] { clicks.push_back(name); });
        return b;
    }
    void press(const char* name) {
        EventSystem::of(w()).queueKey(keyOf(name));
        h.frame();
    }
    std::string focusedName() {
        Button* b = KeyFocus::of(w()).focused();
        return b ? b->gameObject().name() : "-";
    }
    HeadlessWorld h;
    std::vector<std::string> clicks;
};

TEST(KeyNames, ReadBackAsWritten) {
    for (const char* n : {"left", "right", "up", "down", "tab", "enter", "space", "backspace", "x", "shift+tab",
                          "shift+left", "shift-released"}) {
        auto k = keyFromName(n);
        ASSERT_TRUE(k) << n;
        EXPECT_EQ(keyName(*k), n);
    }
    for (const char* n : {"", "shift+", "ctrl+x", "X", "f13", "1"})
        EXPECT_FALSE(keyFromName(n)) << n;
}

TEST_F(KeyFocusTest, FocusMovesInReadingOrderAndEnterPresses) {
    // laid out as:   a   b
    //                  c
    button("c", {0, -100});
    button("b", {120, 100});
    button("a", {-120, 108}); // a little higher than b: still the same row
    struct Step {
        const char* key;
        const char* focused;
    };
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
    ASSERT_TRUE(ring);
    EXPECT_TRUE(ring->activeInHierarchy());
    EXPECT_EQ(ring->parent()->name(), "c");
    EXPECT_EQ(ring->canvasCenter(), ring->parent()->canvasCenter());
    EXPECT_GT(ring->size().x, ring->parent()->size().x);
}

TEST_F(KeyFocusTest, EnterWithNothingFocusedFocusesTheFirstWithoutPressing) {
    button("only", {0, 0});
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
    auto& board = boardObj.addComponent<Taker>(true);
    // a pop-up's backdrop over the middle of the canvas covers the board and one button
    GameObject& cover = box(w(), "cover", nullptr, {0, 0}, {300, 200});
    press("tab");
    EXPECT_TRUE(board.seen.empty()) << "a covered handler gets no key";
    EXPECT_EQ(focusedName(), "other") << "neither the covered nor the disabled button";
    press("tab");
    EXPECT_EQ(focusedName(), "other");
    cover.setActive(false);
    press("tab");
    EXPECT_EQ(board.seen, (std::vector<std::string>{"tab"})) << "the handler takes it first";
    EXPECT_EQ(focusedName(), "other");
    boardObj.setActive(false);
    press("tab");
    EXPECT_EQ(focusedName(), "under");
    (void)under;
}

TEST_F(KeyFocusTest, AHandlerThatDeclinesLetsFocusNavigationHaveTheKey) {
    button("b", {0, 200});
    GameObject& o = box(w(), "panel", nullptr, {0, -200}, {100, 60});
    auto& t = o.addComponent<Taker>(false);
    press("tab");
    EXPECT_EQ(t.seen.size(), 1u);
    EXPECT_EQ(focusedName(), "b");
}

TEST_F(KeyFocusTest, DisabledInputDropsKeysToo) {
    button("b", {0, 0});
    EventSystem::of(w()).setEnabled(false);
    press("tab");
    EXPECT_EQ(focusedName(), "-");
}

} // namespace
