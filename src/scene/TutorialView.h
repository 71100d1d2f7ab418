// The guided first puzzle's pieces on the board view: the thirteen highlight bars and
// the pointer views on the board, two pointers on the pen/cross switch (0 at the pen,
// 1 at the cross) and the skip button in the lesson's group. Each pointer's hand has a
// key cap beside it naming the key that does what it shows. The skip ends the lesson
// as the clear screen's next button would.
//
//     scene::TutorialView t = scene::attachTutorial(world, field, *g.nextButton);
#pragma once

#include "board/TavoroField.h" // CellXY
#include "platform/engine/World.h"

#include <vector>

class CellCursor;
class LessonKeyCap;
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
    std::vector<LessonKeyCap*> keyCaps;          // one a pointer, in the same order
};

// A key cap to the right of a pointing hand (a child of it, upright whichever way the
// hand points), naming the key for `target` (a cell; (-1, -1): the pen/cross switch).
LessonKeyCap& addKeyCap(platform::World& world, platform::GameObject& hand, const CellCursor* cursor, CellXY target,
                        bool handPointsDown);

// Builds the pieces once, hidden, and hands them to the board (with `next` as its
// ClearButtonNext).
TutorialView attachTutorial(platform::World& world, TavoroField& field, platform::Button& next);

} // namespace scene
