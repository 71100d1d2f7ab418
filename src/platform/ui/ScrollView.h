// A scrolled area: a content object moved inside a viewport (which clips it). The
// normalised positions read and set where the content stands: vertical 1 = top,
// 0 = bottom; horizontal 0 = left, 1 = right. Dragging inside moves the content,
// kept within its bounds, and a tap on a button inside still reaches the button when
// the pointer did not drag. A flung content glides on and slows down (inertia); a
// mouse wheel scrolls it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class ScrollView : public Component,
                   public DragStartHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
  public:
    ScrollView() = default;

    // --- Parts ---
    GameObject* content() const { return content_.get(); }
    void setContent(GameObject* content); // the object moved inside the viewport
    GameObject* viewport() const { return viewport_.get(); } // its own object when not set
    void setViewport(GameObject* viewport);                  // gives the viewport a RectMask if it has none
    bool vertical() const { return vertical_; }
    void setVertical(bool on) { vertical_ = on; } // may the player drag it up and down?
    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool on) { horizontal_ = on; } // may the player drag it sideways?

    // --- Position ---
    float verticalNormalizedPosition() const;    // 1 = top; 0 or 1 when the content fits
    void setVerticalNormalizedPosition(float v); // clamped to 0..1; nothing when the content fits
    float horizontalNormalizedPosition() const;  // 0 = left
    void setHorizontalNormalizedPosition(float v); // clamped to 0..1; nothing when the content fits
    Rect contentBounds() const; // the content's rectangle in the viewport's space
    Rect viewBounds() const;    // the viewport's rectangle in its own space
    UiEvent<Vec2>& onValueChanged() { return onValueChanged_; } // (horizontal, vertical) after a move
    // Moves the content the least that shows `child` (a part of it) whole, with `margin`
    // canvas units round it, along the axes the player may scroll; kept within bounds.
    void scrollIntoView(const GameObject& child, float margin = 0);

    // --- Motion ---
    bool inertia() const { return inertia_; }
    void setInertia(bool on) { inertia_ = on; }              // default on
    void setDecelerationRate(float r) { deceleration_ = r; } // share of the speed left after a second; 0.135
    void setScrollSensitivity(float s) { sensitivity_ = s; } // canvas units per unit of wheel delta; 1
    Vec2 velocity() const { return velocity_; }              // canvas units a second, in the viewport's space
    void stopMovement() { velocity_ = {}; } // ends a glide

    void onDragStart(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    void onEndDrag(PointerEvent& e) override;
    void onScroll(PointerEvent& e) override;
    void update() override;
    void onDisable() override { stopMovement(), dragging_ = false; }

  private:
    GameObject* view() const;
    void moveContentBy(Vec2 delta);
    Weak<GameObject> content_;
    Weak<GameObject> viewport_;
    bool vertical_ = true;
    bool horizontal_ = true;
    Vec2 dragStartPoint_{};
    Vec2 contentStart_{};
    Vec2 lastDragPoint_{};
    Vec2 frameMove_{};
    Vec2 velocity_{};
    float deceleration_ = 0.135f;
    float sensitivity_ = 1;
    bool inertia_ = true;
    bool dragging_ = false;
    UiEvent<Vec2> onValueChanged_;
};

} // namespace platform
