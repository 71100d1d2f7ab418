// The board screen's coin pieces, as the game's data builds them: the balance label
// (a CoinCounter on the view's "CoinCounter" label), the hint button with its coin
// marker and bulb, the clear screen's reward texts and x4 button, the coin burst with
// its piece template, and the CoinSystem on the board's own object, wired to all of
// them. The museum builds its own label and burst from the same templates.
//
//     auto& field = fieldObj.addComponent<TavoroField>();
//     CoinSystem& coins = scene::attachCoins(world, view, field); // before fieldObj wakes
#pragma once

#include "platform/engine/World.h"

class CoinCounter;
class CoinEffect;
class CoinSystem;
class TavoroField;

namespace scene {

// --- Resource names ---
inline constexpr const char* kCoinPicture = "ui/coin";
inline constexpr const char* kHintPicture = "ui/button_round"; // the hint button
inline constexpr const char* kBulbPicture = "ui/hint";         // its light bulb
inline constexpr const char* kMoreCoinPicture = "ui/button";   // the x4 button
inline constexpr const char* kBadgePicture = "ui/panel";       // the hint price badge

// A flying coin piece: a world-space picture with a Coin component.
const platform::Template& coinPieceTemplate();

// A CoinCounter on `label` (its Text), showing the saved balance.
CoinCounter& attachCoinCounter(platform::GameObject& label);

// A burst object under `parent` throwing coinPieceTemplate() pieces from `from` to `to`
// (world positions); adds a camera for world-space pieces when the world has none.
CoinEffect& makeCoinEffect(platform::World& world, platform::GameObject& parent, platform::Vec3 from,
                           platform::Vec3 to);

// Builds the coin pieces of the board view `view` and puts the CoinSystem on the
// board's object. Call it after the TavoroField is added and before its object is
// activated, so the board finds its coin controller when it wakes. The x4 button and
// the reward texts are put in the board's showWhenClear list, the hint button in its
// hideWhenClear list. The hint button calls the board's wantHelp; the board's
// coinSystem and moreCoinButton are set. A board that has its coin controller
// already gets it back.
CoinSystem& attachCoins(platform::World& world, platform::GameObject& view, TavoroField& field);

} // namespace scene
