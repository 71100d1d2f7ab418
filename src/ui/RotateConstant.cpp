/*
 * Looks for the world transform at every step, so one added later takes over the spin.
 */
#include "ui/RotateConstant.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/WorldTransform.h"

void RotateConstant::fixedUpdate() {
    if (auto* t = gameObject().getComponent<platform::WorldTransform>())
        t->rotate({0, 0, speed});
    else
        gameObject().rect().rotation += speed;
}
