// The burst of flying coin pieces that goes with every credit: pieces appear at `pos`,
// spring outwards, then fly to the balance label and vanish. A basic burst (an ordinary
// credit) ticks lightly; a fever burst (a multiplied credit) gives the success haptic
// and throws its pieces wider and larger.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace platform {
struct Template;
}

class CoinEffect : public platform::Component {
  public:
    // --- Set in the game's data ---
    const platform::Template* coinTemplate = nullptr; // one piece; carries a Coin
    platform::Vec3 pos{5, 3, -1};                     // world position where pieces appear
    bool emit = false;                                // test trigger: the next frame emits emitTestCount
    int emitTestCount = 20;

    CoinEffect() = default;
    void update() override;

    // One burst of `count` pieces (none when count <= 0; the haptic is given anyway).
    void Emit(int count, bool isBasic);
    int liveCoins() const; // pieces still flying
};
