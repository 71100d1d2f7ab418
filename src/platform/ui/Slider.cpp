/*
 * Keeps one value and lays out the fill and handle from it. Presses, drags and arrow keys change
 * it through setValue, which stores it, refreshes the visuals and then notifies. Drawing and
 * pointer mapping share the travel that inset defines, so the handle stays under the pointer.
 */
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
    // Compared after clamping, so pushing past an end notifies nobody.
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

float Slider::inset() const {
    const GameObject* h = handle_.get();
    const float w = gameObject().localRect().width;
    if (!h || w <= 0) return 0;
    // The cap leaves at least 2 units of travel: on a 200-wide slider a 40-wide handle gives 20, a
    // 300-wide one 99.
    return std::clamp(h->rect().sizeDelta.x / 2, 0.f, w / 2 - 1);
}

float Slider::handleCenterX(float t) const {
    const Rect r = gameObject().localRect();
    const float in = inset();
    return r.x + in + std::clamp(t, 0.f, 1.f) * (r.width - 2 * in);
}

void Slider::updateVisuals() {
    const float t = normalizedValue();
    const Rect r = gameObject().localRect();
    const float in = inset();
    const float along = r.width > 0 ? (handleCenterX(t) - r.x) / r.width : t;
    if (GameObject* f = fill_.get()) f->rect().anchorMax.x = along;
    if (GameObject* h = handle_.get()) {
        h->rect().anchorMin.x = h->rect().anchorMax.x = t;
        // The anchor alone would put the centre at t of the full width. With width 200, inset 20
        // and t 0.25 that is 50; adding 20 * 0.5 gives 60, which is 20 + 0.25 * 160.
        h->rect().anchoredPosition.x = in * (1 - 2 * t); // its centre on the travel
    }
}

bool Slider::usable() const {
    return interactable_ && CanvasGroup::interactableAt(gameObject());
}

float Slider::localX(Vec2 p) const {
    return gameObject().localToCanvas().inverse().apply(p).x;
}

void Slider::setFromPointer(Vec2 p) {
    const Rect r = gameObject().localRect();
    const float in = inset();
    if (r.width - 2 * in <= 0) return;
    setNormalizedValue((localX(p) - grab_ - r.x - in) / (r.width - 2 * in));
}

void Slider::onPointerPress(PointerEvent& e) {
    if (!usable() || e.button != PointerButton::Primary) return;
    // Cleared first, since setFromPointer subtracts it and a press on the track must centre the
    // handle there.
    grab_ = 0;
    const float centre = handleCenterX(normalizedValue());
    if (std::fabs(localX(e.position) - centre) <= inset()) grab_ = localX(e.position) - centre; // on the handle
    else setFromPointer(e.position);
}

void Slider::onDrag(PointerEvent& e) {
    if (usable()) setFromPointer(e.position);
}

void Slider::onEndDrag(PointerEvent&) {
    if (usable()) onEndDrag_.invoke(value_);
}

bool Slider::onFocusedKey(const KeyEvent& e) {
    if (e.key == Key::Enter || e.key == Key::Space) return true;
    if (e.key != Key::Left && e.key != Key::Right) return false;
    // The arrows still count as handled while the slider cannot be used.
    if (!usable()) return true;
    float step = (max_ - min_) / 10;
    // A range of 0 to 3 gives 0.3, which rounds to 0 and would never move; the floor makes it 1.
    if (whole_) step = std::max(1.f, std::round(step));
    setValue(value_ + (e.key == Key::Right ? step : -step));
    onEndDrag_.invoke(value_); // each key is a whole move, as a drag that ends
    return true;
}

} // namespace platform
