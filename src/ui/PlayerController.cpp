/*
 * Overwrites horizontal velocity every frame, so changes made elsewhere do not build up.
 */
#include "ui/PlayerController.h"

#include "platform/engine/GameObject.h"
#include "ui/Body2D.h"

void PlayerController::awake() {
    body = gameObject().getComponent<Body2D>();
}

void PlayerController::update() {
    if (body) body->velocity.x = moveSpeed;
}
