// The game flow's pop-ups, registered with the pop-up manager by name:
//   "GameOver"   — out of lives: restart (first button), a life for a video (second),
//                  and a close button that leaves the board without lives;
//   "NoVideo"    — no rewarded video is available: OK;
//   "NewArtWork" — the solved level's picture as an artwork: lose it (first), get it
//                  for a video (second).
// All of them queue behind an open pop-up.
#pragma once

#include "platform/engine/World.h"

namespace scene {

void registerFlowPopups(platform::World& world);

} // namespace scene
