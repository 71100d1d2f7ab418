// An endless horizontal background made of its child layers (world-space pieces):
// with `paralax` it drifts against the camera's movement, and with `scrolling` the
// layer at the far end jumps to the near end whenever the camera comes within
// viewZone of the outermost layer.
#pragma once

#include "platform/engine/Component.h"

#include <vector>

namespace platform {
class GameObject;
class WorldTransform;
} // namespace platform

class ScrollingBackground : public platform::Component {
  public:
    // --- Game data ---
    bool scrolling = false;
    bool paralax = false;
    float backgroundSize = 0; // width of one layer
    float paralaxSpeed = 0;
    float viewZone = 10;

    // --- State ---
    std::vector<platform::GameObject*> layers; // its children, in order
    int leftIndex = 0, rightIndex = 0;
    float lastCameraX = 0;
    platform::WorldTransform* cameraTransform = nullptr; // the main camera's

    void start() override;
    void update() override;
    void ScrollLeft();
    void ScrollRight();

  private:
    float layerX(int index) const;
    void setLayerX(int index, float x);
};
