// Keeps a camera's render target the size of the screen: before its first frame the
// render texture and the camera's target get the screen's pixels, and the camera's
// aspect becomes the screen's.
#pragma once

#include "platform/engine/Component.h"

class RenderTexture;
namespace platform {
class Camera;
}

class ModifyRT : public platform::Component {
  public:
    RenderTexture* renderTexture = nullptr; // game data
    platform::Camera* camera3D = nullptr;   // its own camera, taken before the first frame

    void start() override;
};
