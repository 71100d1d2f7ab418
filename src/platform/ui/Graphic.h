// The base of everything the renderer draws on the canvas (Image, Text): a colour with
// alpha and whether the pointer's ray cast can hit it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace platform {

class Graphic : public Component {
  public:
    const Color& color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void setAlpha(float a) { color_.a = a; }          // the colour is kept
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; } // can the pointer hit this object?

  protected:
    Graphic() = default;

  private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
};

} // namespace platform
