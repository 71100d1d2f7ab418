// Greys out a clue number once its line confirms it: a light blue flash, then the
// text darkens to black and fades to a faint alpha of 0.15, by speed per fixed step.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

namespace platform {
class Text;
}

class FadeInText : public platform::Component {
  public:
    float speed = 0.1f; // per fixed step (the red channel moves three times as fast)
    float sp = 0;
    float delay = 0; // seconds after blinkOut before the fade moves
    double st_time = 0; // game time of blinkOut (kept exact: the delay ends on a fixed step)
    bool hiding = false; // blinkOut has run

    void awake() override;
    void start() override;
    void fixedUpdate() override;

    // Flashes light blue and starts greying; a second call does nothing.
    void blinkOut();
    platform::Text* text() const { return img.get(); }

  private:
    platform::Weak<platform::Text> img;
};
