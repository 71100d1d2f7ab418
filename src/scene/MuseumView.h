// The museum screen as the game's data builds it: the wall with three artwork slots
// and their numbers, the visitors' floor, the coin label and burst, the buy badge,
// the artwork picker sliding up from the bottom (home and close buttons, the close
// area), the picker entry and visitor templates, and the "DailyReward" pop-up.
//
//     scene::MuseumScene m = scene::buildMuseumView(world);
//     graph.addNode("Museum", {m.view});   // showing the view sets the museum up
//
// The view starts hidden; the museum sets itself up each time it is shown.
#pragma once

#include "platform/engine/World.h"

#include <vector>

class CoinSystemMuseum;
class TavoroMuseum;
namespace platform {
class Button;
class View;
} // namespace platform

namespace scene {

struct MuseumScene {
    platform::View* view = nullptr;          // "Museum"
    TavoroMuseum* museum = nullptr;
    CoinSystemMuseum* coins = nullptr;
    std::vector<platform::Button*> walls;    // tap: select that slot
    std::vector<platform::Button*> numbers;  // tap: select that slot
    platform::Button* homeButton = nullptr;  // opens the picker
    platform::Button* closeButton = nullptr; // closes it
    platform::Button* closeArea = nullptr;   // the dimmed area behind the open picker: closes it
    platform::Button* playButton = nullptr;  // back to the puzzles; the lead wires where it leads
};

// Builds the museum view once per world (hidden) and registers the "DailyReward" pop-up.
MuseumScene buildMuseumView(platform::World& world);

} // namespace scene
