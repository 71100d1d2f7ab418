// One life icon. It fades in when it stands for a life that is left and out when
// that life goes; each change that starts a fade wobbles the icon through +-20
// degrees, dying away over 20 fixed steps.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

class FadeIn;

class Heart : public platform::Component {
  public:
    float wave = 0;        // wobble strength: 1 right after a change, down to 0
    bool _isActive = true; // stands for a life that is left

    void awake() override; // finds its FadeIn among its children; ToActive(0)
    void fixedUpdate() override;

    void SetActiveObj(bool isActive, float delay); // ToActive(delay) or ToInactive()
    void ToActive(float delay);                    // fades in now, or after delay seconds
    void ToInactive();                             // fades out now
    void clear();                                  // fully transparent at once
    void _fadeIn();                                // the (scheduled) fade-in
    FadeIn* fade() const { return fadeIn.get(); }

  private:
    void findFade();
    platform::Weak<FadeIn> fadeIn;
};
