// The guided first puzzle's pieces on the board view: the thirteen highlight bars and
// the pointer views on the board, two pointers on the pen/cross switch (0 at the pen,
// 1 at the cross) and the skip button in the lesson's group. The skip ends the lesson
// as the clear screen's next button would.
//
//     scene::TutorialView t = scene::attachTutorial(world, field, *g.nextButton);
#pragma once

#include "platform/engine/World.h"

#include <vector>

class TavoroField;
namespace platform {
class Button;
class GameObject;
} // namespace platform

namespace scene {

struct TutorialView {
    platform::Button* skipButton = nullptr;
    std::vector<platform::GameObject*> bars;     // the board's tutorialRects
    std::vector<platform::GameObject*> pointers; // the board's tutorialObjects
};

// Builds the pieces once, hidden, and hands them to the board (with `next` as its
// ClearButtonNext).
TutorialView attachTutorial(platform::World& world, TavoroField& field, platform::Button& next);

} // namespace scene
