// One of two pictures for an image: `white` while IsWhiteMode is on, its own picture
// otherwise. Applied when it becomes active and before its first frame.
#pragma once

#include "platform/engine/Component.h"
#include "platform/resources/Picture.h"

#include <memory>

namespace platform {
class Image;
}

class ABWhiteSprite : public platform::Component {
  public:
    static bool IsWhiteMode; // off unless something turns it on

    std::shared_ptr<const platform::Picture> white;         // game data
    std::shared_ptr<const platform::Picture> defaultSprite; // the image's, taken when created
    platform::Image* image = nullptr;                       // its own

    void awake() override;
    void onEnable() override { apply(); }
    void start() override { apply(); }
    void apply();
};
