// A gentle bounce: every fixed step the object's scale follows
// 1 + width * sin(speed * t) - width, between 1 - 2 * width and 1. Disabling the
// component freezes the scale where it is.
#pragma once

#include "platform/engine/Component.h"

class BoinBoin : public platform::Component {
  public:
    float speed = 1;    // radians per second of game time
    float width = 0.1f; // half the swing

    void fixedUpdate() override;
};
