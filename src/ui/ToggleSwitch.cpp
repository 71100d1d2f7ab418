/*
 * Flips a two-state value and slides its knob. Taps and doToggle go through IsOn, which ignores an
 * unchanged value and raises the event after apply has stored the state and the start time; Init
 * calls apply directly. Each fixed step then recomputes the knob's x from the time since that
 * change, so nothing accumulates.
 */
#include "ui/ToggleSwitch.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"

#include <algorithm>

float ToggleSwitch::KnobX(float left, float right, bool on, float elapsed, float duration) {
    // A duration of zero or less counts as arrived and avoids the division. From -80 to 90 at 0.25
    // of 0.5 s, t is 0.5 and x is 5.
    const float t = duration > 0 ? std::clamp(elapsed / duration, 0.f, 1.f) : 1.f;
    const float from = on ? left : right, to = on ? right : left;
    return from + (to - from) * t;
}

void ToggleSwitch::start() {
    if (circleObj) circlePos = &circleObj->rect();
    // The knob stands at its end position from the first fixed step.
    startTime = -100;
}

void ToggleSwitch::apply(bool value) {
    moving = true;
    _isOn = value;
    startTime = float(world().time());
    if (backImage) backImage->setColor(value ? RightColor : LeftColor);
}

void ToggleSwitch::IsOn(bool value) {
    if (value == _isOn) return;
    apply(value);
    onChangeValue.invoke(value);
}

void ToggleSwitch::Init(bool value) {
    apply(value);
}

void ToggleSwitch::doToggle() {
    IsOn(!_isOn);
}

void ToggleSwitch::onPointerPress(platform::PointerEvent&) {
    doToggle();
}

void ToggleSwitch::fixedUpdate() {
    if (!moving) return;
    if (!circlePos && circleObj) circlePos = &circleObj->rect();
    if (!circlePos) return;
    circlePos->anchoredPosition.x = KnobX(Left, Right, _isOn, float(world().time()) - startTime, duration);
}
