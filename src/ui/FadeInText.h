// Greys out a clue number once its line confirms it: a light blue flash, then the
// text darkens to black and fades to an alpha of 0.5, by speed per fixed step. That
// grey still reads at better than 3:1 on the strip, and the strike (a slash over the
// number, shown from the flash on in the text's colour) marks it for a player who
// cannot tell the two greys apart. The colours are the state palette's (StatePalette):
// with the colour-blind-safe one the number flashes sky blue and stays a full blue.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

namespace platform {
class GameObject;
class Text;
} // namespace platform

class FadeInText : public platform::Component {
  public:
    float speed = 0.1f; // per fixed step (the red channel moves three times as fast)
    float sp = 0;
    float delay = 0; // seconds after blinkOut before the fade moves
    double st_time = 0; // game time of blinkOut (kept exact: the delay ends on a fixed step)
    bool hiding = false; // blinkOut has run
    platform::GameObject* strike = nullptr; // an Image over the number, hidden until blinkOut

    static constexpr float kConfirmedAlpha = 0.5f; // the usual palette's grey

    void awake() override;
    void start() override;
    void fixedUpdate() override;

    // Flashes light blue and starts greying; a second call does nothing.
    void blinkOut();
    platform::Text* text() const { return img.get(); }

  private:
    void showStrike(); // the strike in the text's colour
    platform::Weak<platform::Text> img;
};
