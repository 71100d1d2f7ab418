// Scales a pop-up designed for one screen to the screen it runs on, by the ratio of
// the widths (a tablet counts two thirds of its width). On the design screen itself
// it does nothing.
#pragma once

#include "platform/engine/Component.h"

namespace platform {
struct RectTransform;
}

class PopupSizer : public platform::Component {
  public:
    struct IntPair {
        int x, y;
    };
    IntPair screenSize{750, 1334};                    // the screen it was designed for
    platform::RectTransform* rectTransform = nullptr; // its own

    void start() override;

    // The scale for a screen of width x height; 0 (leave the scale alone) on the design screen.
    static float ScaleFor(float width, float height, int designWidth, int designHeight, bool tablet);
};
