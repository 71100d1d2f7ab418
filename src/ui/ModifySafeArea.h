// Keeps a panel inside the screen's safe area: when created, its anchors span the
// safe area's left, bottom and right edges, and 97 % of the screen's height at the top.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace platform {
struct RectTransform;
}

class ModifySafeArea : public platform::Component {
  public:
    platform::RectTransform* target = nullptr; // its own layout rectangle

    void awake() override;

    struct Anchors {
        platform::Vec2 min, max;
    };
    // The anchors for a safe area (pixels, y up) on a screen of width x height pixels.
    static Anchors AnchorsFor(platform::Rect safeArea, float width, float height);
};
