// A horizontal slider: a value within a range, set by pressing or dragging along its
// rectangle (left = minimum). The handle's centre travels between the two ends inset
// by half the handle's width, so it stays on the track at both ends, and the pointer
// maps along that same travel. A press on the handle grabs it where it was touched
// (the value does not jump); a press elsewhere on the track moves the handle there.
// The fill object's right anchor follows the handle's centre. onValueChanged fires on
// every change, onEndDrag when a drag on the slider ends.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Weak.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Slider : public Component,
               public PointerPressHandler,
               public DragHandler,
               public EndDragHandler,
               public KeyFocusable {
  public:
    Slider() = default;

    // --- Value ---
    float value() const { return value_; }
    void setValue(float v);              // clamped to the range; fires onValueChanged when it changes
    void setValueWithoutNotify(float v); // clamped, no event
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setRange(float minValue, float maxValue); // swapped when reversed; the value is clamped into it
    bool wholeNumbers() const { return whole_; }
    void setWholeNumbers(bool on); // values are rounded to integers
    float normalizedValue() const; // 0 at the minimum, 1 at the maximum
    void setNormalizedValue(float t); // clamped to 0..1
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; } // off: the pointer does not move it

    // --- Parts ---
    void setFill(GameObject* fill) { fill_ = fill, updateVisuals(); } // its anchorMax.x = normalised value
    void setHandle(GameObject* handle) {
        handle_ = handle, updateVisuals();
    } // placed by its anchors' x along the travel
    // The handle centre's x at a normalised value, in the slider's local space.
    float handleCenterX(float normalized) const;

    // --- Events ---
    UiEvent<float>& onValueChanged() { return onValueChanged_; }
    UiEvent<float>& onEndDrag() { return onEndDrag_; } // with the value at the end of the drag

    void onPointerPress(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    void onEndDrag(PointerEvent& e) override;
    // With the focus: Left and Right move it by a tenth of its range (a whole number at
    // least when it takes whole numbers) and end as a drag ends; Enter and Space do nothing.
    bool focusable() const override { return interactable_; }
    bool onFocusedKey(const KeyEvent& e) override;

  private:
    float clampValue(float v) const;
    float inset() const; // half the handle's width, less than half the slider's
    float localX(Vec2 canvasPoint) const;
    void setFromPointer(Vec2 canvasPoint);
    void updateVisuals();
    bool usable() const;
    float value_ = 0, min_ = 0, max_ = 1;
    bool whole_ = false;
    bool interactable_ = true;
    float grab_ = 0; // pointer minus handle centre, from the press that started a drag
    Weak<GameObject> fill_, handle_;
    UiEvent<float> onValueChanged_;
    UiEvent<float> onEndDrag_;
};

} // namespace platform
