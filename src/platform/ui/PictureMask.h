// Clips its subtree to the shape of its own Image: the children are drawn only where
// that image's shown picture is opaque (with no picture, inside the rectangle), as the
// rounded corner cells of a solved board need. showMaskGraphic says whether the
// image itself is drawn too. The ray cast treats it as a RectMask.
#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/RaycastFilter.h"

namespace platform {

class PictureMask : public Component, public RaycastFilter {
  public:
    bool showMaskGraphic() const { return show_; }
    void setShowMaskGraphic(bool on) { show_ = on; }
    RaycastRole raycastRole() const override { return RaycastRole::Clip; }

  private:
    bool show_ = true;
};

} // namespace platform
