// The screen shown when no level was asked for: the game's name in both languages,
// a small sample board drawn with the art kit, and how to open a level.
#pragma once

namespace platform {
class World;
}

void buildStartScreen(platform::World& world, bool japanese);
