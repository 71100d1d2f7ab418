// Shows one of two pictures by the vibration option: `main` while it is on, `sub`
// while it is off, switched the frame the option changes.
#pragma once

#include "platform/engine/Component.h"

namespace platform {
class PictureRenderer;
}

class GokouSwitcer : public platform::Component {
  public:
    platform::PictureRenderer* normal = nullptr; // game data; not used
    platform::PictureRenderer* main = nullptr;   // shown with vibration on
    platform::PictureRenderer* sub = nullptr;    // shown with vibration off

    void update() override;
};
