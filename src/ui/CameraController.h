// A camera that follows the runner along x: every frame it moves by the player's x
// movement since the last frame (y and z kept).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class PlayerController;

class CameraController : public platform::Component {
  public:
    PlayerController* player = nullptr; // found before the first frame
    platform::Vec3 lastPlayerPosition{};

    void start() override;
    void update() override;
};
