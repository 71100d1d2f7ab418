// Hides its object a while after it is shown: brief feedback such as the "+" over a
// visitor whose bubble was just collected.
#pragma once

#include "platform/engine/Component.h"

namespace scene {

class HideAfter : public platform::Component {
  public:
    double seconds = 1; // how long the object stays shown

    void onEnable() override; // each showing starts the wait again
    void hide();
};

} // namespace scene
