#include "ui/FadeIn.h"

#include "board/TavoroField.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"

#include <algorithm>

namespace {
// The world's frame clock and its fixed-step clock can differ in the last bits for the
// same instant; a fade waits until a step that is really later than its start + delay.
constexpr double kSameInstant = 1e-6;
} // namespace

void FadeIn::findImage() {
    if (!img) img = gameObject().getComponent<platform::Image>();
}

void FadeIn::awake() {
    findImage();
    if (auto* i = img.get()) baseColor = i->color();
}

float FadeIn::alpha() const {
    auto* i = img.get();
    return i ? i->alpha() : 0.f;
}

void FadeIn::Init() {
    sp = 0;
    st_time = world().time();
    if (auto* i = img.get()) i->setColor(baseColor);
}

void FadeIn::setAlpha(float a) {
    if (auto* i = img.get()) i->setAlpha(a);
    sp = 0;
}

bool FadeIn::fadeIn() {
    findImage();
    st_time = world().time();
    sp = speed;
    return !(alpha() == 1.f && !TavoroField::isInitializing);
}

bool FadeIn::fadeOut() {
    st_time = world().time();
    if (alpha() == 0.f) return false;
    sp = -speed;
    // A fade-out always starts from fully visible; while building it hides at once.
    if (auto* i = img.get()) i->setAlpha(TavoroField::isInitializing ? 0.f : 1.f);
    return true;
}

void FadeIn::blink(float a) {
    auto* i = img.get();
    if (TavoroField::isInitializing) {
        if (i) i->setAlpha(0);
        return;
    }
    st_time = world().time();
    if (i) i->setAlpha(a);
    sp = -speed;
}

void FadeIn::fixedUpdate() {
    auto* i = img.get();
    if (!i) return;
    if (!(world().time() > st_time + double(delay) + kSameInstant)) {
        if (sp != 0) world().wakeAt(st_time + double(delay) + kSameInstant); // nothing moves until then
        return;
    }
    platform::Color c = i->color();
    if ((c.a == 1.f && sp > 0) || (sp < 0 && c.a == fadeoutAlpha)) return;
    float a = c.a + sp;
    if (sp > 0 && a >= 1) a = 1;
    if (sp < 0 && a <= fadeoutAlpha) a = fadeoutAlpha;
    if (useColorFade) {
        c.r = std::clamp(speed + c.r, 0.f, 1.f);
        c.g = std::clamp(speed + c.g, 0.f, 1.f);
        c.b = std::clamp(speed + c.b, 0.f, 1.f);
    }
    c.a = a;
    i->setColor(c);
}
