// Lines up the active children of its object one after another, packed against one
// end: a row's clue numbers end next to the grid on the right, a column's at the
// bottom. Each child keeps its own size; the stack sets only their positions, every
// frame, so labels added at any time fall into place.
#pragma once

#include "platform/engine/Component.h"

namespace platform {
class GameObject;
}

namespace scene {

class LabelStack : public platform::Component {
  public:
    enum class Axis { Horizontal, Vertical };
    Axis axis = Axis::Horizontal;
    float spacing = 4; // design units between neighbours
    float padding = 6; // from the packed end
    // A mark that may show at the far end (a row's check mark): while it is shown the
    // labels keep `markRoom` clear of that end, shrinking if they must.
    platform::GameObject* farEndMark = nullptr;
    float markRoom = 0;

    void update() override { arrange(); }
    void arrange(); // places the children now
};

} // namespace scene
