// The ready-made tweens of the game: moves, anchored moves, scales, rotations, fades,
// colours, scroll positions, world-space moves, number counters and scale shakes.
// Each is bound to the object or component it changes (killed when that is destroyed)
// and runs on its world's TweenSystem. Defaults: ease OutQuad, no delay, one pass.
#pragma once

#include "platform/tween/Tween.h"

#include <cstdint>

namespace platform {

class CanvasGroup;
class Graphic;
class PictureRenderer;
class ScrollView;
class Text;
class WorldTransform;

namespace Tweens {

// --- Layout ---
Tween moveTo(GameObject& o, Vec2 canvasPoint, double duration); // the pivot on the canvas
Tween anchorPosTo(GameObject& o, Vec2 anchoredPosition, double duration);
Tween anchorPosXTo(GameObject& o, float x, double duration);
Tween anchorPosYTo(GameObject& o, float y, double duration);
Tween scaleTo(GameObject& o, Vec3 scale, double duration);
Tween scaleTo(GameObject& o, float uniform, double duration); // (s, s, s)
Tween scaleXTo(GameObject& o, float x, double duration);
Tween scaleYTo(GameObject& o, float y, double duration);
Tween rotateTo(GameObject& o, float degrees, double duration);

// --- Colour ---
Tween fade(Graphic& g, float alpha, double duration); // alpha only, colour kept
Tween fade(PictureRenderer& r, float alpha, double duration);
Tween fade(CanvasGroup& g, float alpha, double duration);
Tween colorTo(Graphic& g, Color c, double duration);

// --- Scroll views ---
Tween scrollHorizontalTo(ScrollView& s, float normalized, double duration);
Tween scrollVerticalTo(ScrollView& s, float normalized, double duration);

// --- World space ---
Tween worldMoveTo(WorldTransform& t, Vec3 position, double duration);
Tween worldScaleTo(WorldTransform& t, Vec3 scale, double duration);

// A counter on a label: whole numbers from `from` to `to` (rounded to nearest), with
// thousands separators when `thousands`. Ease Linear unless set otherwise.
Tween counter(Text& label, std::int64_t from, std::int64_t to, double duration, bool thousands = true);

// A scale shake about the object's current scale: `vibrato` swings a second (at least
// 2 in all), alternating in sign, fading linearly from `strength` to 0, ending on the
// scale it started from. Only randomness 0 is built: the shake is the same every time.
Tween shakeScale(GameObject& o, double duration, float strength, int vibrato = 10, float randomness = 0);
// The points a shake passes through, as offsets from the start scale (the last is 0).
std::vector<float> shakeOffsets(double duration, float strength, int vibrato);

} // namespace Tweens
} // namespace platform
