// A developer aid bound to a control in the game's data: overwrites the coin balance
// with `target` and saves. The balance label is not told.
#pragma once

#include "platform/engine/Component.h"

class AddMoney : public platform::Component {
  public:
    int target = 0; // the balance to set

    AddMoney() = default;
    void SetMoney();
};
