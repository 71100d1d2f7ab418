// A picture drawn in world space (with a Camera and a WorldTransform), such as the
// museum's visitors: a picture, a colour with alpha, a drawing order and a flip.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/resources/Picture.h"

#include <memory>

namespace platform {

class PictureRenderer : public Component {
  public:
    const std::shared_ptr<const Picture>& picture() const { return picture_; }
    void setPicture(std::shared_ptr<const Picture> p) { picture_ = std::move(p); }
    const Color& color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void setAlpha(float a) { color_.a = a; }
    int sortingOrder() const { return order_; }
    void setSortingOrder(int order) { order_ = order; } // higher draws later (on top)
    bool flipX() const { return flipX_; }
    void setFlipX(bool on) { flipX_ = on; }

  private:
    std::shared_ptr<const Picture> picture_;
    Color color_ = Color::white();
    int order_ = 0;
    bool flipX_ = false;
};

} // namespace platform
