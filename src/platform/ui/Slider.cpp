#include "platform/ui/Slider.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

namespace platform {

float Slider::clampValue(float v) const {
    v = std::clamp(v, min_, max_);
    if (whole_) v = std::round(v);
    return v;
}

void Slider::setValue(float v) {
    float old = value_;
    setValueWithoutNotify(v);
    if (value_ != old) onValueChanged_.invoke(value_);
}

void Slider::setValueWithoutNotify(float v) {
    value_ = clampValue(v);
    updateVisuals();
}

void Slider::setRange(float minValue, float maxValue) {
    if (maxValue < minValue) std::swap(minValue, maxValue);
    min_ = minValue, max_ = maxValue;
    setValue(value_);
}

void Slider::setWholeNumbers(bool on) {
    whole_ = on;
    setValue(value_);
}

float Slider::normalizedValue() const {
    return max_ == min_ ? 0.f : (value_ - min_) / (max_ - min_);
}

void Slider::setNormalizedValue(float t) {
    setValue(min_ + (max_ - min_) * std::clamp(t, 0.f, 1.f));
}

void Slider::updateVisuals() {
    float t = normalizedValue();
    if (GameObject* f = fill_.get()) f->rect().anchorMax.x = t;
    if (GameObject* h = handle_.get()) h->rect().anchorMin.x = h->rect().anchorMax.x = t;
}

bool Slider::usable() const {
    return interactable_ && CanvasGroup::interactableAt(gameObject());
}

void Slider::setFromPointer(Vec2 p) {
    Vec2 local = gameObject().localToCanvas().inverse().apply(p);
    Rect r = gameObject().localRect();
    if (r.width <= 0) return;
    setNormalizedValue((local.x - r.x) / r.width);
}

void Slider::onPointerPress(PointerEvent& e) {
    if (usable() && e.button == PointerButton::Primary) setFromPointer(e.position);
}

void Slider::onDrag(PointerEvent& e) {
    if (usable()) setFromPointer(e.position);
}

void Slider::onEndDrag(PointerEvent&) {
    if (usable()) onEndDrag_.invoke(value_);
}

} // namespace platform
