// A button that only gives a light vibration from code: before its first frame it
// drops the tap listeners added at run time (the game's data keeps its own) and adds
// one that vibrates.
#pragma once

#include "platform/engine/Component.h"

class ButtonForStatic : public platform::Component {
  public:
    void start() override;
};
