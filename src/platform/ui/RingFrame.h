// A ring drawn as four bars along the sides of a rectangle, so what it frames shows
// through: the keyboard's focus ring and the board's cell cursor.
#pragma once

#include "platform/engine/Math.h"

#include <string>

namespace platform {

class GameObject;
class World;

// A child of `parent` named `name`, stretched over it and `margin` canvas units beyond
// each side (negative: inside), with bars `side` units wide in `color` that take no taps.
GameObject& buildRingFrame(World& world, GameObject& parent, const std::string& name, Color color, float side,
                           float margin);
// Moves a ring built above onto `parent`, stretched the same way, and draws it last.
void fitRingFrame(GameObject& ring, GameObject& parent, float margin);

} // namespace platform
