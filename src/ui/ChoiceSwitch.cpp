/*
 * Slides a thumb between two positions: apply records where and when a travel begins, and
 * fixedUpdate works out the x from the elapsed time.
 */
#include "ui/ChoiceSwitch.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"

#include <algorithm>

float ChoiceSwitch::ThumbX(float from, float to, float elapsed, float duration) {
    // With a duration of 0.25, 0.1 s gives t = 0.4; a duration of 0 goes straight to the end.
    const float t = duration > 0 ? std::clamp(elapsed / duration, 0.f, 1.f) : 1.f;
    return from + (to - from) * t;
}

void ChoiceSwitch::start() {
    // The thumb stands under the choice from the first step.
    startTime_ = -100;
    if (thumb) thumb->rect().anchoredPosition.x = thumbX[size_t(value_)];
}

void ChoiceSwitch::apply(int value) {
    value_ = std::clamp(value, 0, 1);
    // Starting from the present x avoids a jump when the choice changes in mid-travel.
    from_ = thumb ? thumb->rect().anchoredPosition.x : 0;
    startTime_ = float(world().time());
    for (size_t i = 0; i < captions.size(); ++i)
        if (captions[i]) captions[i]->setColor(int(i) == value_ ? chosenTextColor : otherTextColor);
}

void ChoiceSwitch::Value(int value) {
    // Choosing the current side again neither restarts the slide nor raises the event.
    if (std::clamp(value, 0, 1) == value_) return;
    apply(value);
    onChangeValue.invoke(value_);
}

void ChoiceSwitch::Init(int value) {
    apply(value);
    if (!hasStarted() && thumb) thumb->rect().anchoredPosition.x = thumbX[size_t(value_)];
}

void ChoiceSwitch::fixedUpdate() {
    if (!thumb) return;
    thumb->rect().anchoredPosition.x = ThumbX(from_, thumbX[size_t(value_)], float(world().time()) - startTime_, duration);
}
