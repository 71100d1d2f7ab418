// Sits on a view and, each time the view becomes active, reports its screen name
// and asks the ad manager to show the banner (only once the game controller exists
// and has finished starting).
#pragma once

#include "platform/engine/Component.h"

#include <string>

class SetScreenName : public platform::Component {
  public:
    std::string name;   // set in the game's data, one per view

    void onEnable() override;
};
