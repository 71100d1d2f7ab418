// The night overlay: a full-screen picture whose alpha is the darkness chosen in the
// settings (0 = no darkening). It takes the saved night_mode before its first frame.
#pragma once

#include "platform/engine/Component.h"

namespace platform {
class Graphic;
}

class NightMode : public platform::Component {
  public:
    platform::Graphic* img = nullptr; // the overlay's picture, its own, taken before the first frame

    void start() override;
    void SetNightMode(float value); // alpha <- value, colour kept
};
