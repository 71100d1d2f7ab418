// A badge that tells the player the museum has something new: shown each time it
// becomes active exactly while today's daily bonus waits (or a player who never opened
// the museum has solved ten levels).
#pragma once

#include "platform/engine/Component.h"

namespace platform {
class Image;
}

class MuseumBadge : public platform::Component {
  public:
    platform::Image* img = nullptr; // its own image, taken when created

    MuseumBadge() = default;
    void awake() override;
    void onEnable() override;
};
