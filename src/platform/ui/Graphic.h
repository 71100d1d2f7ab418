// The base of everything the renderer draws on the canvas (Image, Text): a colour with
// alpha, a tint that a Button sets for its state, and whether the pointer's ray cast
// can hit it. The renderer draws shownColor() times the CanvasGroup alphas above.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/RaycastFilter.h"

namespace platform {

class Graphic : public Component, public RaycastFilter {
  public:
    RaycastRole raycastRole() const override {
        return raycastTarget_ ? RaycastRole::Target : RaycastRole::None;
    }
    const Color& color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void setAlpha(float a) { color_.a = a; } // the colour is kept
    const Color& tint() const { return tint_; }
    void setTint(Color c) { tint_ = c; } // multiplies the colour; white = none
    Color shownColor() const {
        return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
    }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; } // can the pointer hit this object?

  protected:
    Graphic() = default;

  private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
};

} // namespace platform
