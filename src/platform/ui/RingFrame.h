// A ring drawn as four bars along the sides of a rectangle, so what it frames shows
// through: the keyboard's focus ring and the board's cell cursor.
#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Weak.h"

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
// A cursor's ring on `target` (built the first time, moved after), or hidden when there
// is no target: the board's and the practice board's cell cursors.
void placeRingFrame(World& world, Weak<GameObject>& ring, GameObject* target, const std::string& name, Color color,
                    float side, float margin);

} // namespace platform
