// A position, rotation and scale in world space, for pieces seen through a Camera
// rather than laid out on the canvas (flying coins, museum figures). World units are
// canvas units at the camera's distance; z grows away from the viewer.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace platform {

class WorldTransform : public Component {
  public:
    WorldTransform() = default;
    explicit WorldTransform(Vec3 position) : position_(position) {}

    const Vec3& position() const { return position_; }
    void setPosition(Vec3 p) { position_ = p; }
    const Vec3& eulerAngles() const { return euler_; } // degrees about x, y, z
    void setEulerAngles(Vec3 e) { euler_ = e; }
    void rotate(Vec3 degrees) { euler_ = euler_ + degrees; }
    const Vec3& scale() const { return scale_; }
    void setScale(Vec3 s) { scale_ = s; }

  private:
    Vec3 position_{};
    Vec3 euler_{};
    Vec3 scale_{1, 1, 1};
};

} // namespace platform
