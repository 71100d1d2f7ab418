// The museum's visitors: how many walk (more with a better daily bonus), which bubble
// a visitor raises when it appears or stops walking, when it counts as arrived, and
// what a tap on it gives (1 coin for a coin bubble, 200 coins for a watched video).
#pragma once

#include "museum/BonusData.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"

namespace VisitorRules {

constexpr int kMaxScoreVisitors = 8; // visitors the score alone can bring
constexpr int kScorePerVisitor = 50;
constexpr double kCoinBubbleGap = 5;   // seconds between coin bubbles of walking visitors
constexpr double kVideoBubbleGap = 15; // seconds between video bubbles (or since the last video reward)
constexpr int kCoinBubbleCoins = 1;
constexpr int kVideoCoins = 200;
constexpr double kTapPause = 3; // seconds a tapped visitor ignores taps
constexpr float kStartPastMovieTime = -20;

// max(1, min(visitorScore / 50, 8) + the number of rules that apply today).
int visitorCount(const BonusData& bonus);

enum class Bubble { None, Coin, Video };
// The bubble a new visitor starts with for a draw d from 0 to 12: a video for 5 when no
// other visitor shows one, a coin for multiples of 3.
Bubble startBubble(int d, bool movieShowing);
// Draws d and gives the new visitor's bubble.
Bubble drawStartBubble(platform::Random& random, bool movieShowing);

// What an arrived visitor plays, for a draw l from 0 to 5.
enum class Pose { Jump, Stand, Stand2 };
Pose arrivalPose(int l);
// The bubble a visitor raises on jumping (times in seconds of game time). Only a visitor
// that accepts taps and shows no bubble raises one; the 1-in-10 video draw is made only
// when a video bubble is otherwise allowed.
struct ArrivalState {
    bool buttonShown = true;
    bool bubbleShown = false;
    bool movieShowing = false; // some visitor shows a video bubble
    double now = 0;
    double pastMovieTime = kStartPastMovieTime;
    double pastCoinTime = 0;
};
Bubble arrivalBubble(const ArrivalState& state, platform::Random& random);

// --- Walking ---
// A place in the museum: x from -halfWidth to halfWidth, y from -50 to 100 (anchored
// units). The 500 presumes a 1000-wide floor; a visitor passes the half-width its floor
// leaves it, so it never walks off the screen with its bubble.
constexpr float kWalkHalfWidth = 500;
platform::Vec2 randomPosition(platform::Random& random, float halfWidth = kWalkHalfWidth);
// A new destination on the visitor's own height: x from -halfWidth to halfWidth.
platform::Vec2 randomPositionX(platform::Random& random, float y, float halfWidth = kWalkHalfWidth);
// The half-width a visitor may walk in: half its floor's width less half of the widest
// of its own pieces (figure, bubbles), never below 0.
float walkHalfWidth(float floorWidth, float widestPiece);
// Whole seconds until a new visitor first picks a destination: 0 to 4.
int firstTurnDelay(platform::Random& random);
// Whole seconds until it picks the next one: 5 to 14.
int nextTurnDelay(platform::Random& random);
// Arrived when the squared distance to the target is at most 5.
bool hasArrived(platform::Vec2 position, platform::Vec2 target);
// One frame's walk: `speed` units towards the target, or no move once arrived.
platform::Vec2 walkStep(platform::Vec2 position, platform::Vec2 target, float speed);

// What a tap does.
enum class Tap { Reaction, Coin, Video, Ignored };
// Reaction without a bubble, a coin for a coin bubble, a video request for a video bubble
// unless this visitor's request is already running (then Ignored).
Tap tapOutcome(bool coinShown, bool videoShown, bool canMovie);

} // namespace VisitorRules
