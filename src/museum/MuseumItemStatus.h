// The three states of an artwork in the museum: its level not solved yet (locked),
// solved but not owned (can be bought or unlocked by a video), and owned (can be hung).
// The views work the state out each time from the solved flag and the ownership map.
#pragma once

enum class MuseumItemStatus : int { Lock = 0, Inactive = 1, Active = 2 };
