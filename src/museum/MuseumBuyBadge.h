// Marks the museum's buy badge (an affordable artwork waits in the picker); no behaviour.
#pragma once

#include "platform/engine/Component.h"

class MuseumBuyBadge : public platform::Component {
  public:
    MuseumBuyBadge() = default;
};
