/*
 * Carries the camera along by the player's x change, with the position saved in start as the first
 * reference.
 */
#include "ui/CameraController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/WorldTransform.h"
#include "ui/PlayerController.h"

namespace {
platform::WorldTransform* transformOf(const platform::Component* c) {
    return c ? c->gameObject().getComponent<platform::WorldTransform>() : nullptr;
}
} // namespace

void CameraController::start() {
    player = world().root().getComponentInChildren<PlayerController>();
    if (auto* t = transformOf(player)) lastPlayerPosition = t->position();
}

void CameraController::update() {
    auto* p = transformOf(player);
    auto* self = transformOf(this);
    if (!p || !self) return;
    const platform::Vec3 now = p->position();
    platform::Vec3 mine = self->position();
    // Adding the change keeps the starting distance: with the camera at 5, a player going from 2
    // to 3 moves it to 6.
    mine.x += now.x - lastPlayerPosition.x;
    self->setPosition(mine);
    lastPlayerPosition = now;
}
