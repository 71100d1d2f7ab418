// The animated balance label, on the board and in the museum. It jumps to the saved
// balance whenever its screen opens, and counts towards a new balance one step a
// frame (by 6 across large gaps, then by 1) with a pulse and light haptic ticks.
// It never shows more than 99999; the balance itself has no bound.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace platform {
class Text;
}

class CoinCounter : public platform::Component {
  public:
    static constexpr double kTickInterval = 0.1; // smallest gap between two haptic ticks

    // --- Set in the game's data ---
    platform::Text* coinText = nullptr; // shows `current`; its object pulses while counting

    // --- State ---
    int current = 0;                   // value shown now
    int target = 0;                    // value the label counts towards
    platform::Vec3 baseScale{1, 1, 1}; // the label's resting scale, taken before its first frame

    CoinCounter() = default;
    void onEnable() override; // jumps to the saved balance
    void start() override;    // remembers the scale, then jumps to the saved balance
    void update() override;   // one counting step while current != target

    // Counts towards `value` (at most 99999) from where the label stands; one light tick.
    void setCoin(int value);
    // Shows the saved balance at once (at most 99999), as when the screen opens.
    void jumpToBalance();

  private:
    platform::GameObject& label() const; // the object that pulses: coinText's, else this one
    void show();
    int maxCoin = 99999;
    double pastTime = 0;
};
