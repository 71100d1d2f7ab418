// SDL's mouse wheel event as the pointer input's notches (EventSystem::queueWheel):
// y > 0 away from the user, x > 0 to the right, whichever way the system turns the
// wheel ("natural" scrolling reports the other way round), in fractions of a notch
// for smooth wheels and touchpads.
#pragma once

#include "platform/engine/Math.h"

#include <SDL.h>

namespace platform {

Vec2 wheelNotches(const SDL_MouseWheelEvent& e);

} // namespace platform
