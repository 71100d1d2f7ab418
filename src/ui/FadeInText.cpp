#include "ui/FadeInText.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace {
constexpr float kGreyAlpha = 0.15f;
}

void FadeInText::awake() {
    img = gameObject().getComponent<platform::Text>();
}

void FadeInText::start() {
    sp = 0;
    st_time = float(world().time());
}

void FadeInText::blinkOut() {
    if (hiding) return;
    hiding = true;
    st_time = float(world().time());
    if (auto* t = img.get()) t->setColor({0.1f, 0.65f, 1.f, 1.f});
}

void FadeInText::fixedUpdate() {
    auto* t = img.get();
    if (!t || !hiding || !(world().time() > double(st_time) + double(delay))) return;
    const platform::Color c = t->color();
    if (c.r == 0 && c.a == kGreyAlpha) return;
    const float r = std::max(c.r - 3 * speed, 0.f);
    const float a = std::max(c.a - speed, kGreyAlpha);
    t->setColor({r, r, r, a});
}
