/*
 * Shows an image's own picture or the white one by a static flag shared by the class; setting the
 * flag changes no picture until apply runs again.
 */
#include "ui/ABWhiteSprite.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"

bool ABWhiteSprite::IsWhiteMode = false;

namespace {
const bool kResetHooked = [] {
    platform::World::addResetHook("ABWhiteSprite", [] { ABWhiteSprite::IsWhiteMode = false; });
    return true;
}();
} // namespace

void ABWhiteSprite::awake() {
    image = gameObject().getComponent<platform::Image>();
    if (image) defaultSprite = image->picture();
}

void ABWhiteSprite::apply() {
    if (image) image->setPicture(IsWhiteMode ? white : defaultSprite);
}
