// A picture whose tween animations play on request (the museum's wall pictures):
// hidden with its animations off until Play shows it and restarts each of them.
#pragma once

#include "platform/engine/Component.h"

#include <vector>

namespace platform {
class Image;
class TweenAnimation;
} // namespace platform

class TweenPlayer : public platform::Component {
  public:
    std::vector<platform::TweenAnimation*> animations; // the object's own, taken when created
    platform::Image* img = nullptr;                    // its own image

    void awake() override; // takes them and turns them off
    void Play();           // shows the image; enables and restarts every animation in order
};
