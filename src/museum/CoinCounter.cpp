/*
 * Animates the balance label: setCoin moves the target, and update steps the shown number towards
 * it frame by frame. The saved balance is read when the label jumps and is not written here.
 */
#include "museum/CoinCounter.h"
#include "platform/audio/Audio.h"

#include "board/Tavoro.h"
#include "museum/CoinRules.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"
#include "save/TavoroSaveManager.h"

#include <algorithm>
#include <string>

platform::GameObject& CoinCounter::label() const {
    return coinText ? coinText->gameObject() : gameObject();
}

void CoinCounter::onEnable() {
    jumpToBalance();
}

void CoinCounter::start() {
    baseScale = label().rect().scale;
    jumpToBalance();
}

// Setting both values together ends a count in progress. Until start has read the real scale,
// baseScale holds its default, hence the hasStarted test below.
void CoinCounter::jumpToBalance() {
    current = target = CoinRules::labelValue(TavoroSaveManager::SaveData().coin);
    show();
    // A label left mid-count still carries its pulse; at rest it is back at its own scale.
    if (hasStarted()) label().rect().scale = baseScale;
}

// Leaves current alone, so a call during a count redirects it from the number now shown.
void CoinCounter::setCoin(int value) {
    target = std::min(value, maxCoin);
    Tavoro::DoFeelVibration();
}

void CoinCounter::update() {
    if (current == target) return;
    const double now = world().time();
    // Limits the haptic alone; the number still steps every frame.
    if (now - pastTime > kTickInterval) {
        pastTime = now;
        Tavoro::DoFeelVibration();
    }
    platform::Audio::play(world(), platform::SoundEffect::CoinTick); // the gateway keeps ticks apart
    current = CoinRules::labelStep(current, target);
    show();
    if (current != target) {
        const float pulse = CoinRules::labelPulse(now);
        label().rect().scale = baseScale + platform::Vec3{1, 1, 1} * pulse;
    } else {
        // The last step must restore the scale, because update returns early once the values
        // match.
        label().rect().scale = baseScale;
    }
}

void CoinCounter::show() {
    if (coinText) coinText->setText(std::to_string(current));
}
