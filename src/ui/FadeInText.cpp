#include "ui/FadeInText.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace {
constexpr float kGreyAlpha = FadeInText::kConfirmedAlpha;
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
    if (auto* t = img.get()) t->setColor({0.1f, 0.65f, 1.f, 1.f});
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
    const platform::Color c = t->color();
    if (c.r == 0 && c.a == kGreyAlpha) return;
    const float r = std::max(c.r - 3 * speed, 0.f);
    const float a = std::max(c.a - speed, kGreyAlpha);
    t->setColor({r, r, r, a});
    showStrike();
}
