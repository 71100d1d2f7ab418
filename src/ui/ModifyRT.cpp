/*
 * Sizes the render texture and the camera's target once, in start; this component does not follow
 * a later change of screen size.
 */
#include "ui/ModifyRT.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Camera.h"
#include "ui/RenderTexture.h"

void ModifyRT::start() {
    const auto& screen = world().screen();
    const int w = int(screen.width), h = int(screen.height);
    // Done before the camera check, so the texture is sized even without a camera.
    if (renderTexture) renderTexture->width = w, renderTexture->height = h;
    camera3D = gameObject().getComponent<platform::Camera>();
    if (!camera3D) return;
    camera3D->setTargetSize(w, h);
    // the camera draws onto the canvas, whatever the window's shape
    camera3D->setAspect(platform::ScreenInfo::canvas.x / platform::ScreenInfo::canvas.y);
}
