/*
 * Treats the layers as a ring: leftIndex and rightIndex name the outermost two, and each jump
 * moves one layer and steps both indices round. start() has to run first, as it collects the
 * children and the camera's starting x. update() then applies the drift before testing the edges,
 * so the test sees the layers where they now stand.
 */
#include "ui/ScrollingBackground.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Camera.h"
#include "platform/ui/WorldTransform.h"

namespace {
platform::WorldTransform& transformOf(platform::GameObject& o) {
    auto* t = o.getComponent<platform::WorldTransform>();
    return t ? *t : o.addComponent<platform::WorldTransform>();
}
} // namespace

void ScrollingBackground::start() {
    if (auto* cam = platform::Camera::main(world())) cameraTransform = &transformOf(cam->gameObject());
    if (cameraTransform) lastCameraX = cameraTransform->position().x;
    layers.clear();
    for (size_t i = 0; i < gameObject().childCount(); ++i)
        layers.push_back(&gameObject().child(i));
    // The children must be ordered from left to right. With none, rightIndex is -1, hence the
    // empty checks before any layer is used.
    leftIndex = 0;
    rightIndex = int(layers.size()) - 1;
}

float ScrollingBackground::layerX(int index) const {
    return transformOf(*layers[size_t(index)]).position().x;
}

void ScrollingBackground::setLayerX(int index, float x) {
    transformOf(*layers[size_t(index)]).setPosition({x, 0, 0});
}

void ScrollingBackground::update() {
    if (!cameraTransform || layers.empty()) return;
    const float cameraX = cameraTransform->position().x;
    if (paralax) {
        // The layers are world-space pieces of their own: they move with the object.
        const float dx = -(cameraX - lastCameraX) * paralaxSpeed;
        auto& self = transformOf(gameObject());
        self.setPosition(self.position() + platform::Vec3{dx, 0, 0});
        for (auto* layer : layers) {
            auto& t = transformOf(*layer);
            t.setPosition(t.position() + platform::Vec3{dx, 0, 0});
        }
    }
    // Kept current even with paralax off, so that switching it on does not apply the whole
    // distance travelled meanwhile in one frame.
    lastCameraX = cameraX;
    if (scrolling) {
        if (cameraX < layerX(leftIndex) + viewZone) ScrollLeft();
        if (cameraX > layerX(rightIndex) - viewZone) ScrollRight();
    }
}

void ScrollingBackground::ScrollLeft() {
    if (layers.empty()) return;
    const int last = int(layers.size()) - 1;
    // With layers at 0, 10 and 20 and backgroundSize 10, layer 2 goes to -10; leftIndex becomes 2
    // and rightIndex 1.
    setLayerX(rightIndex, layerX(leftIndex) - backgroundSize);
    leftIndex = rightIndex;
    rightIndex = rightIndex == 0 ? last : rightIndex - 1;
}

void ScrollingBackground::ScrollRight() {
    if (layers.empty()) return;
    const int last = int(layers.size()) - 1;
    setLayerX(leftIndex, layerX(rightIndex) + backgroundSize);
    rightIndex = leftIndex;
    leftIndex = leftIndex == last ? 0 : leftIndex + 1;
}
