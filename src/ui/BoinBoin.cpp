/*
 * Computes the scale afresh from game time at each fixed step, so no rounding error builds up.
 */
#include "ui/BoinBoin.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

#include <cmath>

void BoinBoin::fixedUpdate() {
    const float t = float(world().time());
    const float s = 1 + width * std::sin(speed * t) - width;
    gameObject().rect().scale = {s, s, 1};
}
