/*
 * Makes the choices behind the museum's visitors as free functions that keep no state: positions,
 * times and flags come in as arguments and the outcome goes back to the caller. Chance comes only
 * from the caller's Random, so the number and order of draws are part of the behaviour. Integer
 * ranges leave out their upper bound.
 */
#include "museum/VisitorRules.h"

#include <algorithm>
#include <cmath>

namespace VisitorRules {

int visitorCount(const BonusData& bonus) {
    // Integer division drops a part step: a score of 149 brings 2 visitors, and 400 or more brings
    // 8.
    const int fromScore = std::min(bonus.visitorScore / kScorePerVisitor, kMaxScoreVisitors);
    return std::max(1, fromScore + int(bonus.combinations.size()));
}

Bubble startBubble(int d, bool movieShowing) {
    if (d == 5 && !movieShowing) return Bubble::Video;
    // A 5 drawn while a video shows also ends up here and gives no bubble, since it is no multiple
    // of 3.
    if (d % 3 == 0) return Bubble::Coin;
    return Bubble::None;
}

Bubble drawStartBubble(platform::Random& random, bool movieShowing) {
    return startBubble(random.range(0, 13), movieShowing);
}

Pose arrivalPose(int l) {
    if (l <= 2) return Pose::Jump;
    if (l == 3) return Pose::Stand;
    return Pose::Stand2;
}

Bubble arrivalBubble(const ArrivalState& s, platform::Random& random) {
    if (!s.buttonShown || s.bubbleShown) return Bubble::None;
    // The draw stands last so that it is spent only when a video is allowed; losing it still
    // leaves the coin check below.
    if (!s.movieShowing && s.now > s.pastMovieTime + kVideoBubbleGap && random.range(0, 10) == 0)
        return Bubble::Video;
    if (s.now > s.pastCoinTime + kCoinBubbleGap) return Bubble::Coin;
    return Bubble::None;
}

platform::Vec2 randomPosition(platform::Random& random, float halfWidth) {
    const float x = random.range(-halfWidth, halfWidth);
    const float y = random.range(-50.f, 100.f);
    return {x, y};
}

platform::Vec2 randomPositionX(platform::Random& random, float y, float halfWidth) {
    return {random.range(-halfWidth, halfWidth), y};
}

float walkHalfWidth(float floorWidth, float widestPiece) {
    return std::max(0.f, (floorWidth - widestPiece) * 0.5f);
}

int firstTurnDelay(platform::Random& random) {
    return random.range(0, 5);
}
int nextTurnDelay(platform::Random& random) {
    return random.range(5, 15);
}

bool hasArrived(platform::Vec2 position, platform::Vec2 target) {
    const platform::Vec2 d = target - position;
    return d.x * d.x + d.y * d.y <= 5.f;
}

platform::Vec2 walkStep(platform::Vec2 position, platform::Vec2 target, float speed) {
    if (hasArrived(position, target)) return position;
    const platform::Vec2 d = target - position;
    // The step is not shortened near the target. Arrival begins about 2.24 units away, so a step
    // of 2 cannot pass it, while one above 4.47 could jump right across.
    return position + d / d.length() * speed;
}

Tap tapOutcome(bool coinShown, bool videoShown, bool canMovie) {
    if (!coinShown && !videoShown) return Tap::Reaction;
    if (!videoShown) return Tap::Coin;
    return canMovie ? Tap::Video : Tap::Ignored;
}

} // namespace VisitorRules
