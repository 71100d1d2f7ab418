// Puts its object in one place on the guided first puzzle and in another on every
// other board: the lesson lowers its board, so a control that sits beside the
// regular board's bottom row would lie over the lesson's (the restart button).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class TavoroField;

namespace scene {

class LessonPlace : public platform::Component {
  public:
    TavoroField* field = nullptr;
    platform::Vec2 regular{}; // anchored position on other boards
    platform::Vec2 lesson{};  // anchored position on the lesson's board

    void update() override; // follows the board's level every frame
};

} // namespace scene
