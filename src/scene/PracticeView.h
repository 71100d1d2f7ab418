// The how-to-play screen with the three practice boards, as the game's data builds it:
// the screen "Tutorial" (a TavoroTutorial marker, one button per practice board and a
// back button) and one view per practice board ("Practice1" .. "Practice3"), each with
// its board, its pointers, a banner area and the solve effect. A solved board hides its
// view and activates the node "Tutorial" again. The boards take the main board's cell
// and clue-strip templates, so the board view is built first.
//
//     scene::PracticeScene p = scene::buildPracticeView(world, graph, *field, settings.root);
//
// Graph nodes added: "Tutorial", "Practice1", "Practice2", "Practice3". The back button
// returns to the node the screen was opened from.
#pragma once

#include "platform/engine/World.h"

#include <array>

class TavoroField;
class TavoroFieldTutorial;
class TavoroTutorial;
namespace platform {
class Button;
class GameObject;
class Graph;
class View;
} // namespace platform

namespace scene {

struct PracticeScene {
    platform::View* view = nullptr; // the how-to-play screen, node "Tutorial"
    TavoroTutorial* marker = nullptr;
    std::array<platform::View*, 3> boardViews{};        // nodes "Practice1" .. "Practice3"
    std::array<TavoroFieldTutorial*, 3> boards{};       // tutorialNo 0, 1, 2
    std::array<platform::Button*, 3> openButtons{};     // on the how-to-play screen
    std::array<platform::Button*, 3> boardBackButtons{}; // on each board, back to "Tutorial"
    platform::Button* backButton = nullptr;             // leaves the how-to-play screen
    platform::Button* entryButton = nullptr;            // on `entryParent`, opens "Tutorial"
};

// Builds the screens hidden and adds their nodes to `graph`. `field` lends its
// templates; the entry button fills `entryParent` when given (the settings' practice slot).
PracticeScene buildPracticeView(platform::World& world, platform::Graph& graph, const TavoroField& field,
                                platform::GameObject* entryParent);

} // namespace scene
