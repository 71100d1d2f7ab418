// What a component on an object means to the pointer's ray cast. Graphic, CanvasGroup
// and RectMask answer it, so the ray cast asks each component one question instead
// of testing it against every kind.
#pragma once

namespace platform {

enum class RaycastRole {
    None,    // nothing (e.g. a graphic that is not a raycast target)
    Target,  // the object can be hit
    PassAll, // the whole subtree lets rays through
    Clip,    // the subtree can only be hit inside this object's rectangle
};

class RaycastFilter {
  public:
    virtual ~RaycastFilter() = default;
    virtual RaycastRole raycastRole() const = 0;
};

} // namespace platform
