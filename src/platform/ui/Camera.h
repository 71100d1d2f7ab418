// A camera that shows world-space pieces (WorldTransform) over the canvas. Its own
// WorldTransform (added at (0, 0, -10) if missing) is its position, and its x, y land
// on the canvas centre (375, 667). A perspective camera scales a piece by
// distance / (piece z - camera z), `distance` being how far in front of it one world
// unit is one canvas unit; an orthographic one ignores z. The main camera is the one
// marked main, or else the first one in the hierarchy.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace platform {

class World;

class Camera : public Component {
  public:
    Camera();
    ~Camera() override;

    // --- Projection ---
    bool orthographic() const { return orthographic_; }
    void setOrthographic(bool on) { orthographic_ = on; }
    float distance() const { return distance_; }
    void setDistance(float d) { distance_ = d; } // default 10
    float aspect() const { return aspect_; }
    void setAspect(float a) { aspect_ = a; } // width / height of what it draws into
    int targetWidth() const { return targetW_; }
    int targetHeight() const { return targetH_; }
    void setTargetSize(int w, int h) {
        targetW_ = w, targetH_ = h;
    } // pixels of its target texture (0: the screen)
    Vec3 position() const;
    void setPosition(Vec3 p);

    // Where a world point lands on the canvas, and the scale it is drawn at there
    // (0 when it is behind the camera).
    Vec2 worldToCanvas(Vec3 worldPoint, float* scale = nullptr) const;

    // --- The main camera ---
    bool isMain() const { return main_; }
    void setMain(bool on) { main_ = on; }
    static Camera* main(World& world);

  private:
    bool orthographic_ = false;
    bool main_ = false;
    float distance_ = 10;
    float aspect_ = 750.f / 1334.f;
    int targetW_ = 0, targetH_ = 0;
};

} // namespace platform
