#include "ui/PopupSizer.h"

#include "board/Tavoro.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

float PopupSizer::ScaleFor(float width, float height, int designWidth, int designHeight, bool tablet) {
    if (width == float(designWidth) && height == float(designHeight)) return 0;
    if (designWidth <= 0) return 0;
    // Only the width decides the factor.
    return (tablet ? width / 1.5f : width) / float(designWidth);
}

void PopupSizer::start() {
    rectTransform = &gameObject().rect();
    // The canvas the pop-up is laid out on, not the window it is letterboxed into.
    const platform::Vec2 canvas = platform::ScreenInfo::canvas;
    const float f = ScaleFor(canvas.x, canvas.y, screenSize.x, screenSize.y, Tavoro::IsIPad());
    if (f > 0) rectTransform->scale = {f, f, 1};
}
