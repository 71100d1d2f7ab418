/*
 * Flies a coin piece through a timed chain: Move springs it out, Then sends it to the goal, and
 * Dis plays the landing sound and destroys it. Move and Then schedule their successor with invoke,
 * so a tween's length and the delay beside it must be changed together.
 */
#include "museum/Coin.h"
#include "platform/audio/Audio.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/WorldTransform.h"

#include <cmath>
#include <numbers>

// Adds the component when it is missing, so callers can use the result without a null test.
platform::WorldTransform* Coin::transform() {
    auto* t = gameObject().getComponent<platform::WorldTransform>();
    return t ? t : &gameObject().addComponent<platform::WorldTransform>();
}

void Coin::update() {
    transform()->rotate({kSpinPerFrame, 0, 0});
}

void Coin::Move(bool isBasic) {
    platform::WorldTransform* t = transform();
    const float r = isBasic ? rangeBasic : rangeFever;
    if (!isBasic) t->setScale(t->scale() * 1.2f);
    auto& random = world().random();
    const float a = random.range(0.f, 2 * std::numbers::pi_v<float>);
    // Drawing the distance evenly, not by area, gathers pieces towards the middle of the burst.
    const float d = random.range(0.f, r);
    const int dz = random.range(-3, -1);
    const platform::Vec3 p = t->position();
    platform::Tweens::worldMoveTo(*t, {p.x + d * std::cos(a), p.y + d * std::sin(a), p.z + float(dz)}, 0.5)
        .setEase(ease);
    // The spring takes 0.5 s, so the piece rests 0.2 s before the next move takes over its
    // position.
    invoke(&Coin::Then, 0.7);
}

void Coin::Then() {
    platform::WorldTransform* t = transform();
    platform::Tweens::worldMoveTo(*t, goalPos, 0.4).setEase(platform::Ease::InOutSine);
    platform::Tweens::worldScaleTo(*t, goalScale, 0.4).setEase(platform::Ease::InOutSine);
    invoke(&Coin::Dis, 0.4);
}

void Coin::Dis() {
    platform::Audio::play(world(), platform::SoundEffect::CoinLand); // it reaches the balance
    world().destroy(gameObject());
}
