// The layers over every screen, in drawing order: the banner (shown where a screen
// keeps room for it), the pop-up layer (pop-ups are made in it), the input blocker the
// ad manager raises while it waits for a video, and the simulated ad network's videos
// and interstitials on top of them all.
#pragma once

#include "platform/engine/World.h"

#include <initializer_list>

namespace platform {
class SimulatedAdLayer;
}

namespace scene {

struct AdLayers {
    platform::GameObject* popupLayer = nullptr;
    platform::GameObject* mouseHider = nullptr; // AdManager::mouseHider
    platform::SimulatedAdLayer* ads = nullptr;
};

// Builds them under the canvas root; call it after every screen is built. The banner
// shows only while one of `bannerSlots` (the screens' banner areas) is on screen.
AdLayers buildAdLayers(platform::World& world, std::initializer_list<platform::GameObject*> bannerSlots);

} // namespace scene
