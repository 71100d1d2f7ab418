#include "ui/ModifySafeArea.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

ModifySafeArea::Anchors ModifySafeArea::AnchorsFor(platform::Rect safe, float width, float height) {
    if (width <= 0 || height <= 0) return {{0, 0}, {1, 0.97f}};
    // The top edge stays at 97 % of the screen whatever the safe area's top.
    return {{safe.x / width, safe.y / height}, {(safe.x + safe.width) / width, 0.97f}};
}

void ModifySafeArea::awake() {
    target = &gameObject().rect();
    const auto& screen = world().screen();
    const Anchors a = AnchorsFor(screen.safeArea, screen.width, screen.height);
    target->anchorMin = a.min;
    target->anchorMax = a.max;
}
