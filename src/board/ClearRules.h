// The numbers of the clear: which levels offer their picture as an artwork, when each
// cell's picture fades in, where the next button stands during its slide, and how far
// the board has glided to its clear place.
#pragma once

#include "platform/engine/Math.h"

namespace ClearRules {

constexpr double kNextButtonSlide = 0.3;    // seconds the next button takes to slide in
constexpr float kNextButtonSlideFrom = 300; // it comes in from this far left of its place
constexpr float kClearScale = 0.8f;         // the board's scale once it has glided
constexpr double kGlideEnd = 0.95;          // the glide stops at this share of the way

// Levels 5, 11, 17, ... (up to 99999) offer their picture for a video when it is not owned.
bool offersNewArtwork(int stageNo, bool owned);

// Seconds before cell (row, col) fades its picture in: 0.07 x 5 / width per step of
// distance from the last painted cell (x = column, y = row).
float pictureWaveDelay(int row, int col, int lastX, int lastY, int width);

// The next button's x `elapsed` seconds into its slide towards `targetX`: smoothstep
// from targetX - 300, then at the target.
float nextButtonX(double elapsed, float targetX);

// The glide's raw progress T = 3 t^2 after t seconds; the board moves min(T, 1) of the way.
double glideProgress(double elapsed);

// Where the board ends: (100, 100) on a wide screen, (0, 100) on a phone.
platform::Vec2 clearPosition(bool isIPad);

} // namespace ClearRules
