#include "ui/FadeInText.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/StatePalette.h"

#include <algorithm>

namespace {
// The frame clock and the fixed-step clock can differ in the last bits for one instant.
constexpr double kSameInstant = 1e-6;
}

void FadeInText::awake() {
    img = gameObject().getComponent<platform::Text>();
}

void FadeInText::start() {
    sp = 0;
    st_time = world().time();
}

void FadeInText::blinkOut() {
    if (hiding) return;
    hiding = true;
    st_time = world().time();
    if (auto* t = img.get()) t->setColor(StatePalette::current().confirmFlash.withAlpha(1));
    showStrike();
}

void FadeInText::showStrike() {
    if (!strike) return;
    strike->setActive(true);
    if (auto* i = strike->getComponent<platform::Image>())
        if (auto* t = img.get()) i->setColor(t->color());
}

void FadeInText::fixedUpdate() {
    auto* t = img.get();
    if (!t || !hiding) return;
    if (!(world().time() > st_time + double(delay) + kSameInstant)) {
        world().wakeAt(st_time + double(delay) + kSameInstant); // nothing moves until then
        return;
    }
    // The palette's confirmed colour at once, its alpha by speed per step (the usual
    // grey: black fading to half). Read every step, so a change of palette shows too.
    const platform::Color target = StatePalette::current().confirmed;
    const platform::Color c = t->color();
    if (c == target) return;
    const float a = c.a > target.a ? std::max(c.a - speed, target.a) : std::min(c.a + speed, target.a);
    t->setColor(target.withAlpha(a));
    showStrike();
}
