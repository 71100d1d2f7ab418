// Clips its subtree to its own rectangle: the renderer draws nothing of the subtree
// outside it and the ray cast finds nothing there. Scroll views put one on their viewport.
#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/RaycastFilter.h"

namespace platform {

class RectMask : public Component, public RaycastFilter {
  public:
    RaycastRole raycastRole() const override { return RaycastRole::Clip; }
};

} // namespace platform
