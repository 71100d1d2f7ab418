// Pointer input for one world: a queue of pointer events (fed by the desktop app from
// the mouse and touch, or by tests) that the world's input phase dispatches, and the
// ray cast that names the object under a canvas point. Main thread only.
//
// --- Ray cast ---
// The hierarchy is drawn in order (later siblings on top), so the topmost hit is the
// last one in a depth-first walk. An object can be hit when it is active in the
// hierarchy, carries an enabled Graphic (Image, Text) with raycastTarget set, and its
// rectangle contains the point. A CanvasGroup with blocksRaycasts off hides its whole
// subtree; a RectMask hides the parts of its subtree outside its own rectangle.
//
// --- Dispatch (one pointer, which acts as a finger: it is over things only while held) ---
//   press:   onPointerEnter to the hit object and its ancestors, then onPointerPress to the nearest
//            press handler from the hit object upwards (that object is the press receiver);
//   move:    while held, past dragThreshold from the press: onDragStart once, then onDrag
//            on every move, both to the nearest drag handler from the object under the press;
//            enter/exit as the finger crosses objects; while not held: nothing;
//   release: onPointerRelease to the nearest release handler from the object under the
//            press; onPointerClick when the click receiver under the release is the one
//            under the press (and no other object took the drag); onEndDrag if dragging;
//            then onPointerExit to everything the finger was over.
// An object that destroy() was called on is no longer hit. Events queued by a handler
// are dispatched in the next frame.
#pragma once

#include "platform/engine/World.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/PointerEvent.h"

#include <deque>
#include <vector>

namespace platform {

class EventSystem : public WorldSystem {
  public:
    explicit EventSystem(World& world) : world_(world) {}
    static EventSystem& of(World& world) { return world.system<EventSystem>(); } // made on first use

    // --- Queueing (dispatched in the next frame's input phase, in order) ---
    void queuePress(Vec2 canvasPoint, PointerButton button = PointerButton::Primary);
    void queueMove(Vec2 canvasPoint); // a drag while held, a hover otherwise
    void queueRelease(Vec2 canvasPoint); // lets go of the held pointer there
    void queueTap(Vec2 canvasPoint);                   // press and release at one point
    void queueScroll(Vec2 canvasPoint, Vec2 delta);    // a wheel turn, to the nearest scroll handler there
    // A mouse wheel turned by `notches` (y > 0: away from the user; x > 0: to the right),
    // as kWheelNotch canvas units of scroll each.
    void queueWheel(Vec2 canvasPoint, Vec2 notches) { queueScroll(canvasPoint, notches * kWheelNotch); }
    static constexpr float kWheelNotch = 90; // a third of a screenful of menu rows
    void queueDrag(Vec2 from, Vec2 to, int steps = 4); // press at from, moves to `to`, release there
    // The same at the centre of an object's rectangle, read when queued.
    void queuePressOn(const GameObject& object, PointerButton button = PointerButton::Primary) {
        queuePress(object.canvasCenter(), button);
    }
    void queueMoveOn(const GameObject& object) { queueMove(object.canvasCenter()); }
    void queueReleaseOn(const GameObject& object) { queueRelease(object.canvasCenter()); }
    void queueTapOn(const GameObject& object) { queueTap(object.canvasCenter()); }
    // A key press, handed to KeyFocus (KeyFocus.h) in its turn among the pointer events,
    // so whatever stops pointer input (setEnabled(false)) stops keys too.
    void queueKey(KeyEvent key);
    // A tap at once, in the middle of the input phase: how the keyboard presses the
    // focused control. Nothing while the pointer is held; false then.
    bool tapNow(Vec2 canvasPoint);
    size_t queuedCount() const { return queue_.size(); } // events not yet dispatched
    bool wantsFrames() const override { return !queue_.empty(); }

    // --- Ray cast ---
    RaycastResult raycast(Vec2 canvasPoint) const;               // the topmost hit, or an invalid result
    std::vector<GameObject*> raycastAll(Vec2 canvasPoint) const; // every hit, topmost first

    // --- State ---
    bool pointerHeld() const { return held_; }
    Vec2 pointerPosition() const { return current_.position; }
    GameObject* pressReceiver() const { return current_.pointerPress.get(); }
    GameObject* dragReceiver() const { return current_.pointerDrag.get(); }
    bool dragging() const { return held_ && current_.dragging; }
    float dragThreshold() const { return dragThreshold_; }
    void setDragThreshold(float canvasUnits) { dragThreshold_ = canvasUnits; } // default 5
    void setEnabled(bool enabled) { enabled_ = enabled; } // off: queued events are dropped

    // --- Frame hooks ---
    void onInput() override;
    void onObjectDestroyed(GameObject& object) override;

  private:
    enum class Kind { Press, Move, Release, Scroll, Key };
    struct Queued {
        Kind kind;
        Vec2 point;
        PointerButton button;
        Vec2 delta{};
        KeyEvent key{};
    };
    void handlePress(const Queued& q);
    void handleMove(const Queued& q);
    void handleRelease(const Queued& q);
    void handleScroll(const Queued& q);
    void updateHover(const RaycastResult& hit);
    void castInto(GameObject& object, const Affine2& parentToCanvas, Vec2 p,
                  std::vector<GameObject*>& hits) const;

    World& world_;
    std::deque<Queued> queue_;
    PointerEvent current_;
    std::vector<Weak<GameObject>> hovered_; // the entered chain, hit object first
    Weak<GameObject> clickReceiver_;
    bool held_ = false;
    bool eligibleForClick_ = false;
    bool enabled_ = true;
    float dragThreshold_ = 5;
};

// Finds the nearest object from `from` upwards that has an active and enabled
// component implementing H; nullptr when none.
template <class H> GameObject* findHandlerObject(GameObject* from);
// Calls fn(H&) on every active and enabled component of `object` implementing H.
template <class H, class F> void forEachHandler(GameObject& object, F&& fn);

} // namespace platform

#include "platform/engine/Component.h"

namespace platform {

template <class H, class F> void forEachHandler(GameObject& object, F&& fn) {
    std::vector<H*> found;
    for (auto& c : object.components())
        if (auto* h = dynamic_cast<H*>(c.get()); h && !c->isDestroying() && c->isActiveAndEnabled())
            found.push_back(h);
    for (H* h : found)
        fn(*h);
}

template <class H> GameObject* findHandlerObject(GameObject* from) {
    for (GameObject* o = from; o; o = o->parent())
        for (auto& c : o->components())
            if (dynamic_cast<H*>(c.get()) && !c->isDestroying() && c->isActiveAndEnabled()) return o;
    return nullptr;
}

} // namespace platform
