// A pop-up's text whose button must wait: with the remote value "delay_enabled" = 1
// the text and its button appear `delay` seconds after the pop-up opens, the text
// fading in by 0.1 a fixed step; otherwise both are there at once.
#pragma once

#include "platform/engine/Component.h"

namespace platform {
class Button;
class Text;
} // namespace platform

class FadeInTextPopup : public platform::Component {
  public:
    float delay = 2;                    // seconds before the text starts to appear
    platform::Button* button = nullptr; // game data
    platform::Text* target = nullptr;   // its own text, taken when created
    float startTime = 0;                // game time it last became active

    void awake() override;
    void onEnable() override;
    void fixedUpdate() override;
};
