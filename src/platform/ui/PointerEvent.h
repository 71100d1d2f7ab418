// One pointer event as the handlers see it, and the handler interfaces a component
// implements to receive pointer input. A component takes part by deriving from the
// interfaces it needs next to platform::Component:
//
//     class TavoroField : public platform::Component,
//                         public platform::PointerPressHandler, public platform::DragHandler { ... };
//
// The event system sends an event to the hit object, or to its nearest ancestor that
// has an active and enabled component with that interface; every such component on
// that one object receives it. Drag, release and end-of-drag go to the receivers found
// from the object that was under the press, wherever the pointer is now.
#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Weak.h"

namespace platform {

class GameObject;

enum class PointerButton { Primary, Secondary, Middle };

// What a ray cast found: the topmost raycast-target object under a canvas point.
struct RaycastResult {
    Weak<GameObject> object;
    Vec2 point{};                                            // the canvas point that was cast
    bool isValid() const { return object.get() != nullptr; } // something was hit and still exists
    GameObject* gameObject() const { return object.get(); }  // nullptr when nothing or destroyed
};

struct PointerEvent {
    int pointerId = 0;
    PointerButton button = PointerButton::Primary;
    Vec2 position{};                     // canvas point of this event
    Vec2 delta{};                        // movement since the previous event
    Vec2 pressPosition{};                // where the press went down
    bool pressed = false;                // the button is held
    bool dragging = false;               // a drag has started
    RaycastResult pointerCurrentRaycast; // the hit under `position`
    RaycastResult pointerPressRaycast;   // the hit under the press
    Weak<GameObject> pointerPress;       // the object that received the press
    Weak<GameObject> pointerDrag;        // the object that receives drags
    Vec2 scrollDelta{};                  // a wheel turn in canvas units (y > 0: away from the user)
    bool used = false;                   // a handler may mark it; nothing reads it
};

// --- Handler interfaces ---
class PointerPressHandler {
  public:
    virtual ~PointerPressHandler() = default;
    virtual void onPointerPress(PointerEvent& e) = 0; // the button went down over this object
};
class PointerReleaseHandler {
  public:
    virtual ~PointerReleaseHandler() = default;
    virtual void onPointerRelease(PointerEvent& e) = 0; // the press that went down here was let go
};
class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(PointerEvent& e) = 0; // pressed and released over the same receiver
};
class DragStartHandler {
  public:
    virtual ~DragStartHandler() = default;
    virtual void onDragStart(PointerEvent& e) = 0; // the held pointer moved past the drag threshold
};
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void onDrag(PointerEvent& e) = 0; // every move while dragging
};
class EndDragHandler {
  public:
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(PointerEvent& e) = 0; // the release that ends a drag
};
class PointerEnterHandler {
  public:
    virtual ~PointerEnterHandler() = default;
    virtual void onPointerEnter(PointerEvent& e) = 0; // the pointer came over this object
};
class ScrollHandler {
  public:
    virtual ~ScrollHandler() = default;
    virtual void onScroll(PointerEvent& e) = 0; // a mouse wheel turned over this object
};
class PointerExitHandler {
  public:
    virtual ~PointerExitHandler() = default;
    virtual void onPointerExit(PointerEvent& e) = 0; // the pointer left this object
};

} // namespace platform
