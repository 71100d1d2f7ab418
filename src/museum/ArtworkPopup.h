// The new-artwork pop-up's content: shows the picture of the level on the board.
#pragma once

#include "platform/engine/Component.h"

namespace platform {
class Image;
}

class ArtworkPopup : public platform::Component {
  public:
    platform::Image* stageImage = nullptr; // set in the game's data

    ArtworkPopup() = default;
    void start() override;
};
