// Where a key goes. Keys reach only what the player can reach with a tap: an object
// covered by a pop-up's backdrop, a full-screen ad or anything else drawn over it
// takes no key, just as it takes no tap.
//   1. every active and enabled KeyHandler whose object's centre a tap would reach
//      (the tap lands on the object or one of its children; the handler may name
//      another object for this), topmost drawn first, until one takes the key;
//   2. otherwise the focus order: every active, interactable Button a tap at its
//      centre would press, in reading order (top row first, left to right).
//      Tab, Right and Down move the focus to the next button; Shift+Tab, Left and Up
//      to the previous one (both wrap); Enter or Space presses the focused button,
//      or focuses the first when none is. The focused button wears a focus ring.
// Escape is the back operation (BackHandler.h), not a key event.
#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Weak.h"
#include "platform/engine/World.h"
#include "platform/ui/KeyEvent.h"

#include <vector>

namespace platform {

class Button;
class GameObject;

class KeyFocus : public WorldSystem {
  public:
    explicit KeyFocus(World& world) : world_(world) {}
    static KeyFocus& of(World& world) { return world.system<KeyFocus>(); } // made on first use

    void dispatch(const KeyEvent& e);       // the rules above; EventSystem calls it in its input phase
    std::vector<Button*> focusOrder() const; // the buttons focus moves over now, in order
    Button* focused() const;                 // nullptr when none, or when it can no longer be reached
    void focus(Button* button);              // moves the ring there (nullptr: no focus)
    GameObject* ring() const { return ring_.get(); } // the focus ring, a child of the focused button

    static constexpr float kRingWidth = 6;  // canvas units of each side of the ring
    static constexpr float kRingMargin = 5; // how far outside the button it runs
    static constexpr Color kRingColor{0.0f, 0.45f, 0.95f, 1.0f}; // a blue every eye tells from red and green

    // Would a tap at the object's centre land on it (or a child of it)?
    bool reachable(const GameObject& object) const;

  private:
    void moveFocus(int step);
    World& world_;
    Weak<GameObject> focused_;
    Weak<GameObject> ring_;
};

} // namespace platform
