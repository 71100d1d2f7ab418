// The smallest 2D physics body the runner needs: a velocity that moves its object's
// world position every fixed step. No gravity, no collisions.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Body2D : public platform::Component {
  public:
    platform::Vec2 velocity{}; // world units per second

    void fixedUpdate() override;
};
