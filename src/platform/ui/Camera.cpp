#include "platform/ui/Camera.h"

#include "platform/engine/World.h"
#include "platform/ui/WorldTransform.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace platform {

namespace {
// Every camera there is, in any world: the draw list asks for the main camera every
// frame, and walking the whole tree for it cost as much as the world's own frame.
std::mutex cameraLock;
std::vector<Camera*>& cameras() {
    static std::vector<Camera*> all;
    return all;
}
} // namespace

Camera::Camera() {
    if (!gameObject().getComponent<WorldTransform>())
        gameObject().addComponent<WorldTransform>(Vec3{0, 0, -10});
    std::lock_guard lock(cameraLock);
    cameras().push_back(this);
}

Camera::~Camera() {
    std::lock_guard lock(cameraLock);
    std::erase(cameras(), this);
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
    // The one camera shown in this world, when there is only one; with more, the
    // hierarchy's order decides.
    Camera* only = nullptr;
    int shown = 0;
    {
        std::lock_guard lock(cameraLock);
        for (Camera* c : cameras()) {
            const GameObject& o = c->gameObject();
            if (&o.world() != &world || !o.activeInHierarchy() || c->isDestroying()) continue;
            const GameObject* top = &o;
            while (top->parent()) top = top->parent();
            if (top != &world.root()) continue;
            only = c;
            if (++shown > 1) break;
        }
    }
    if (shown <= 1) return only;
    auto cams = world.root().getComponentsInChildren<Camera>();
    for (Camera* c : cams)
        if (c->isMain()) return c;
    return cams.empty() ? nullptr : cams.front();
}

} // namespace platform
