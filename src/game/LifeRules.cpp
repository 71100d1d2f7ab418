/*
 * Works out lives, icon timing and wobble as plain calculations on the values passed in; the
 * caller keeps the count and schedules the pop-up.
 */
#include "game/LifeRules.h"

#include <algorithm>
#include <cmath>

namespace LifeRules {

int addLives(int count, int more) {
    // Added in 64 bits, so a damaged count near the int limit cannot overflow before it is
    // clamped.
    const long long sum = (long long)count + more;
    return int(std::clamp<long long>(sum, 0, kLives));
}

LifeLoss loseLife(int count, bool showingDialog, bool boardSolved) {
    LifeLoss loss;
    loss.count = addLives(count, -1);
    loss.livesLeft = loss.count > 0;
    // Past this line no life is left. The incoming count picks the delay: 1 waits 1.5 s, 0 waits 0
    // s.
    if (loss.livesLeft || showingDialog || boardSolved) return loss;
    // The mark that took the last life flashes first; with none left the question comes at once.
    loss.popupDelay = count > 0 ? kPopupAfterLastLife : kPopupWithoutLives;
    return loss;
}

std::array<IconShow, kLives> heartIcons(int count, bool boardBuilding) {
    std::array<IconShow, kLives> icons{};
    float d = boardBuilding ? 0.7f : 0.f;
    for (int i = 0; i < kLives; ++i) {
        icons[std::size_t(i)].shown = i < count;
        icons[std::size_t(i)].delay = d;
        if (icons[std::size_t(i)].shown) d += 0.2f;
    }
    return icons;
}

float wobbleDecay(float wave) {
    return std::max(wave - 0.05f, 0.f);
}

float wobbleAngle(float wave, double t) {
    return wave * float(std::sin(40.0 * t)) * 20.f;
}

} // namespace LifeRules
