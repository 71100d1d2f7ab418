/*
 * Switches the restart control off and, through a timed call, on again, and keeps a pointer to the
 * newest instance.
 */
#include "game/RestartButton.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/views/View.h"
#include "platform/views/ViewButton.h"

RestartButton* RestartButton::instance = nullptr;

namespace {
// Initialised with the program's static objects, which registers the hook that clears the pointer
// on a world reset.
const bool kResetHooked = [] {
    platform::World::addResetHook("RestartButton", [] { RestartButton::instance = nullptr; });
    return true;
}();
} // namespace

RestartButton::RestartButton() {
    instance = this;
}

RestartButton::~RestartButton() {
    // An older button destroyed after a newer one was created must not clear the newer one's
    // pointer.
    if (instance == this) instance = nullptr;
}

void RestartButton::setIinvible() {
    setActiveButton(false);
    invoke(&RestartButton::showRestartButton, 1.2);
}

void RestartButton::setActiveButton(bool value) {
    if (b1) b1->setEnabled(value);
    if (b2) b2->setEnabled(value);
    if (target) target->setActive(value);
}

void RestartButton::showRestartButton() {
    setActiveButton(true);
}
