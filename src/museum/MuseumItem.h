// One entry of the museum's artwork picker: the artwork's picture, its price, and
// the marks for its state (locked, free for a video, not enough coins, can be bought),
// the frame when it hangs in the selected wall slot, and mark k when it hangs in
// another slot k under a dimming cover.
#pragma once

#include "museum/MuseumItemData.h"
#include "platform/engine/Component.h"

#include <optional>
#include <vector>

namespace platform {
class GameObject;
class Image;
class Text;
} // namespace platform

class MuseumItem : public platform::Component {
  public:
    // --- Set in the game's data ---
    platform::Image* image = nullptr;
    std::vector<platform::Text*> price;
    platform::GameObject* lockObj = nullptr;
    platform::GameObject* movieObj = nullptr;
    platform::GameObject* noMoneyObj = nullptr;
    platform::GameObject* unActiveObj = nullptr;
    platform::GameObject* wakuObj = nullptr;
    std::vector<platform::GameObject*> slector; // mark k: hangs in slot k, not the selected one
    platform::GameObject* lockPanel = nullptr;

    std::optional<MuseumItemData> item; // the offer shown

    MuseumItem() = default;
    void onEnable() override; // SetWaku when it has an offer
    void Setup(const MuseumItemData& data);
    void refresh();
    void SetWaku();
};
