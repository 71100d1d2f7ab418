#include "platform/ui/Camera.h"

#include "platform/engine/World.h"
#include "platform/ui/WorldTransform.h"

namespace platform {

Camera::Camera() {
    if (!gameObject().getComponent<WorldTransform>())
        gameObject().addComponent<WorldTransform>(Vec3{0, 0, -10});
}

Vec3 Camera::position() const {
    WorldTransform* t = gameObject().getComponent<WorldTransform>();
    return t ? t->position() : Vec3{};
}

void Camera::setPosition(Vec3 p) {
    if (WorldTransform* t = gameObject().getComponent<WorldTransform>()) t->setPosition(p);
}

Vec2 Camera::worldToCanvas(Vec3 w, float* scale) const {
    Vec3 c = position();
    float s = 1;
    if (!orthographic_) {
        float depth = w.z - c.z;
        s = depth > 0 ? distance_ / depth : 0.f;
    }
    if (scale) *scale = s;
    // The camera looks at the canvas centre.
    return Vec2{375, 667} + Vec2{w.x - c.x, w.y - c.y} * s;
}

Camera* Camera::main(World& world) {
    auto cams = world.root().getComponentsInChildren<Camera>();
    for (Camera* c : cams)
        if (c->isMain()) return c;
    return cams.empty() ? nullptr : cams.front();
}

} // namespace platform
