// One wall slot's picture in the museum: the picture itself, the selection frame
// around it, and the flash played when the hung artworks complete a bonus rule.
#pragma once

#include "platform/engine/Component.h"

#include <memory>

namespace platform {
class GameObject;
class Image;
class Picture;
} // namespace platform
class TweenPlayer;

class WallImage : public platform::Component {
  public:
    // --- Set in the game's data ---
    platform::GameObject* waku = nullptr; // the selection frame
    platform::Image* image = nullptr;     // the hung picture
    TweenPlayer* effect = nullptr;        // the flash

    WallImage() = default;
    // Shows `sprite`; with effect it pops from 1.1 back to 1 over 0.5 s.
    void SetSprite(std::shared_ptr<const platform::Picture> sprite, bool withEffect);
    std::shared_ptr<const platform::Picture> GetSprite() const;
    void SetSelect(bool value); // the frame, popping in with an out-bounce
    void Flush(double delay);   // Flush() after `delay` seconds
    void Flush();               // plays the flash
};
