/*
 * Moves its object by velocity times the step's length: 3 units per second over 0.02 s adds 0.06.
 */
#include "ui/Body2D.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/WorldTransform.h"

void Body2D::fixedUpdate() {
    auto* t = gameObject().getComponent<platform::WorldTransform>();
    if (!t) return;
    const float dt = world().fixedDeltaTime();
    platform::Vec3 p = t->position();
    t->setPosition({p.x + velocity.x * dt, p.y + velocity.y * dt, p.z});
}
