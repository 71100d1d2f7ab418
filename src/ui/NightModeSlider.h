// The darkness slider of the settings: shows the saved night_mode before its first
// frame and saves the slider's value when a drag on it ends. (The live darkening
// while dragging is wired in the game's data to NightMode::SetNightMode.)
#pragma once

#include "platform/engine/Component.h"

namespace platform {
class Slider;
}

class NightModeSlider : public platform::Component {
  public:
    platform::Slider* slider = nullptr; // its own slider, taken before the first frame

    void start() override;
    void endDrag(); // night_mode <- the slider's value; save
};
