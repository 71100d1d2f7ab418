// Fades the image on its object in or out by a fixed amount per fixed step, or
// flashes it (jump to an alpha, then fade out). Cells, clue strips and life icons
// drive it. While a board is being built (TavoroField::isInitializing) a fade-out or
// a flash hides the image at once and a fade-in always restarts.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Weak.h"

namespace platform {
class Image;
}

class FadeIn : public platform::Component {
  public:
    // --- Tuning (game data) ---
    float speed = 0.1f;        // alpha change per fixed step
    float delay = 0;           // seconds after a start before the fade moves
    float fadeoutAlpha = 0;    // a fade-out stops here
    bool useColorFade = false; // also brighten the colour by speed per step

    // --- State ---
    float sp = 0;              // +speed fading in, -speed fading out, 0 idle
    double st_time = 0;        // game time of the last start (kept exact: the delay ends on a fixed step)
    platform::Color baseColor; // the image's colour when created

    void awake() override;
    void fixedUpdate() override;

    void Init();            // stops, restores baseColor
    void setAlpha(float a); // sets the alpha and stops any fade
    bool fadeIn();          // false when already fully shown (and not building)
    bool fadeOut();         // false when already fully transparent
    void blink(float a);    // shows at alpha a, then fades out

    float alpha() const; // the image's alpha (0 without an image)
    platform::Image* image() const { return img.get(); }

  private:
    void findImage();
    platform::Weak<platform::Image> img;
};
