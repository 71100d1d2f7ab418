// Spins its object about its own z axis by `speed` degrees every fixed step (its
// world-space rotation when it has one, else its layout rotation).
#pragma once

#include "platform/engine/Component.h"

class RotateConstant : public platform::Component {
  public:
    float speed = 1; // degrees per fixed step

    void fixedUpdate() override;
};
