// The level-select view, as the game's data builds it: a title, a vertical scroll
// view of menu entries three to a row (one per catalogue level and the random entry
// last, made by the controller from the entry template), and buttons to the settings
// and to the newest level. Each entry shows the solved picture with its shadow, the
// playable marker (it bounces on the level to play next) or a lock; a tap on a
// playable or solved entry opens its level and takes the player to the board.
#pragma once

#include "platform/engine/World.h"

namespace platform {
class Button;
class ScrollView;
class Text;
class View;
class ViewButton;
} // namespace platform

namespace scene {

inline constexpr float kMenuEntrySize = 200; // design units, square
inline constexpr float kMenuEntryGap = 24;

struct MenuView {
    platform::GameObject* root = nullptr; // "LevelSelect"
    platform::View* view = nullptr;
    platform::ScrollView* scroll = nullptr;
    platform::GameObject* content = nullptr; // the entries' parent
    const platform::Template* entryTemplate = nullptr;
    platform::ViewButton* settingsButton = nullptr; // to "Setting1"
    platform::Button* playButton = nullptr;         // the newest level
    platform::Text* countdown = nullptr;            // days until new levels, once all are solved
};

// Builds the view under the canvas (shown; the start-up decides what is visible).
MenuView buildMenuView(platform::World& world);

} // namespace scene
