/*
 * Throws a burst of coin pieces: Emit gives the haptic, then creates the pieces under this object,
 * places and turns them, and hands the flight to their Coin. Coin destroys its own piece when it
 * lands, so no list is kept here and liveCoins counts children instead.
 */
#include "museum/CoinEffect.h"

#include "board/Tavoro.h"
#include "museum/Coin.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/WorldTransform.h"

void CoinEffect::update() {
    if (!emit) return;
    // Cleared before emitting, so setting the flag once gives one burst.
    emit = false;
    Emit(emitTestCount, true);
}

void CoinEffect::Emit(int count, bool isBasic) {
    if (isBasic)
        Tavoro::DoFeelVibration();
    else
        Tavoro::DoSuccessVibration();
    // Tested after the haptic, so a 1-coin reward, which yields 1 / 2 = 0 pieces, is still felt.
    if (count <= 0) return;
    if (!coinTemplate) {
        world().log().warning("CoinEffect: no coin template; the burst shows nothing");
        return;
    }
    auto& random = world().random();
    for (int i = 0; i < count; ++i) {
        platform::GameObject& piece = world().instantiate(*coinTemplate, &gameObject());
        auto* t = piece.getComponent<platform::WorldTransform>();
        if (!t) t = &piece.addComponent<platform::WorldTransform>();
        // Must precede Move, which takes the current position as the centre of the burst.
        t->setPosition(pos);
        const float ax = float(random.range(-90, 90));
        const float ay = float(random.range(-90, 90));
        const float az = float(random.range(-90, 90));
        t->setEulerAngles({ax, ay, az});
        if (auto* coin = piece.getComponent<Coin>()) coin->Move(isBasic);
    }
}

int CoinEffect::liveCoins() const {
    int n = 0;
    for (size_t i = 0; i < gameObject().childCount(); ++i) {
        const platform::GameObject& c = gameObject().child(i);
        // A landed piece can still be listed as a child while its destruction is pending, so it is
        // left out.
        if (!c.isDestroying() && c.getComponent<Coin>()) ++n;
    }
    return n;
}
