// Where a key goes. Keys reach only what the player can reach with a tap: an object
// covered by a pop-up's backdrop, a full-screen ad or anything else drawn over it
// takes no key, just as it takes no tap.
//   1. while no control has the focus: every active and enabled KeyHandler that a tap
//      would reach (a tap at the centre of its object, or of the object it names, lands
//      within either: a board names the cell under its cursor), topmost drawn first,
//      until one takes the key;
//   2. otherwise the focus order: every KeyFocusable control (Button, ViewButton,
//      Slider, Dropdown, the game's switches) that a tap at its centre would press, in
//      reading order (top row first, left to right). The controls inside a scroll view
//      count when the scroll view itself can be reached, even while scrolled out of
//      sight; they read as one block at the scroll view's place, and the focus scrolls
//      the one it lands on into view.
//      A focused control may take a key first (a slider takes Left and Right). Then Tab
//      and Right move the focus to the next control, Shift+Tab and Left to the previous
//      one; Up and Down to the nearest control on a row above or below (a list's grid
//      goes by rows), or, with none that way, on to the previous or next one in the
//      order. Past either end the focus wraps, or, when a KeyHandler that wants
//      keys can be reached (the board), it is let go and the keys go back to that
//      handler. Enter or Space presses the focused control as a tap at its centre does,
//      or focuses the first when none is. The focused control wears a focus ring.
//   A focus that can no longer be reached (its screen closed, a pop-up over it) is let
//   go at the end of the frame.
// Escape is the back operation (BackHandler.h), not a key event.
#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Weak.h"
#include "platform/engine/World.h"
#include "platform/ui/KeyEvent.h"

#include <vector>

namespace platform {

class Component;
class GameObject;
class ScrollView;

class KeyFocus : public WorldSystem {
  public:
    explicit KeyFocus(World& world) : world_(world) {}
    static KeyFocus& of(World& world) { return world.system<KeyFocus>(); } // made on first use

    void dispatch(const KeyEvent& e);            // the rules above; EventSystem calls it in its input phase
    std::vector<GameObject*> focusOrder() const; // the controls focus moves over now, in order
    GameObject* focused() const;                 // nullptr when none, or when it can no longer be reached
    void focus(GameObject* control);             // moves the ring there, scrolled into view (nullptr: no focus)
    GameObject* ring() const { return ring_.get(); } // the focus ring, a child of the focused control

    static constexpr float kRingWidth = 6;  // canvas units of each side of the ring
    static constexpr float kRingMargin = 5; // how far outside the control it runs
    static constexpr Color kRingColor{0.0f, 0.45f, 0.95f, 1.0f}; // a blue every eye tells from red and green

    // Would a tap at the object's centre land on it (or a child of it)?
    bool reachable(const GameObject& object) const;
    // Would a tap at the control's centre press it (it is the one the tap's press or
    // click goes to)?
    bool pressable(const GameObject& control) const;

    // Does a KeyHandler a tap would reach want keys now (a board with a level to play)?
    bool homeWantsKeys() const;

    void onEndOfFrame() override; // lets go of a focus that can no longer be reached

  private:
    struct Candidate {
        GameObject* object;
        const GameObject* group; // the scroll view it sits in, or nullptr
        Vec2 at;                 // where it reads: its centre, or its scroll view's
        Vec2 inner;              // its centre, for the order within the scroll view
    };
    std::vector<Candidate> candidates() const;
    bool inOrder(const GameObject* control) const;
    bool handlerReachable(const Component& handler) const;
    void moveFocus(int step);
    void moveFocusVertically(int up); // +1 up, -1 down
    void press(GameObject& control);
    World& world_;
    Weak<GameObject> focused_;
    Weak<GameObject> ring_;
};

} // namespace platform
