// A runner: every frame its body's horizontal speed is moveSpeed, the vertical kept.
#pragma once

#include "platform/engine/Component.h"

class Body2D;

class PlayerController : public platform::Component {
  public:
    float moveSpeed = 0;    // game data
    Body2D* body = nullptr; // its own, taken when created

    void awake() override;
    void update() override;
};
