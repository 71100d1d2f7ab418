// Square cells for a three-column grid: before its first frame the grid layout on
// its object gets cells a third of its rectangle's width on each side.
#pragma once

#include "platform/engine/Component.h"

class SetContentSize : public platform::Component {
  public:
    void start() override;
};
