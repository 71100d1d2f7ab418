// One flying coin piece of a CoinEffect burst: springs out from where it appears,
// waits, flies to the balance label shrinking, and is destroyed. It spins about its
// own x axis by 8 degrees a frame. Needs a WorldTransform on its object.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/tween/Ease.h"

namespace platform {
class WorldTransform;
}

class Coin : public platform::Component {
  public:
    static constexpr float kSpinPerFrame = 8; // degrees about x, per frame

    // --- Set in the game's data ---
    float rangeBasic = 6;                            // burst radius of a basic burst
    float rangeFever = 10;                           // burst radius of a fever burst
    platform::Vec3 goalScale{0.5f, 0.1f, 0.5f};      // scale at the end of the flight
    platform::Vec3 goalPos{9, 12, -1};               // where the piece flies to (the balance label)
    platform::Ease ease = platform::Ease::OutBounce; // easing of the spring outwards

    Coin() = default;
    void update() override; // the spin

    void Move(bool isBasic); // starts the flight: 0.5 s outwards, Then after 0.7 s
    void Then();             // 0.4 s to goalPos and goalScale, Dis after 0.4 s
    void Dis();              // destroys the piece

  private:
    platform::WorldTransform* transform();
};
