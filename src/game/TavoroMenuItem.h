// One entry of the level menu: the level it opens and what it shows for it (its
// number, the solved picture with its shadow, the playable marker, or the lock). A tap
// on a playable or solved entry opens its level; the package button beside it takes
// the player to the board. A tap on a locked entry shakes it.
#pragma once

#include "board/Tavoro.h"
#include "board/TavoroLevel.h"
#include "platform/engine/Component.h"
#include "platform/tween/Tween.h"

#include <string>

namespace platform {
class Button;
class GameObject;
class Image;
class Text;
class ViewButton;
} // namespace platform
class BoinBoin;

class TavoroMenuItem : public platform::Component {
  public:
    // --- Game data ---
    platform::GameObject* solvedTarget = nullptr;  // the solved picture frame
    platform::GameObject* shadow = nullptr;        // shown when Solved
    platform::GameObject* solvingTarget = nullptr; // the playable marker
    platform::GameObject* keyTarget = nullptr;     // the lock
    BoinBoin* bb = nullptr;                        // the entry's bounce
    platform::ViewButton* ub = nullptr;            // switched with the content by SetShowMode
    platform::Button* b = nullptr;
    platform::Text* numberText = nullptr;          // the level's number (the random entry's caption)
    std::string randomCaption;                     // what the random entry shows for a number

    // --- Taken at creation ---
    platform::Image* solvedImage = nullptr; // the picture inside solvedTarget
    platform::Button* button = nullptr;
    platform::ViewButton* uiButton = nullptr; // enabled only when Solving or Solved

    // --- State ---
    Tavoro::LevelStatus status = Tavoro::LevelStatus::NotOpen;
    bool isRandom = false;
    bool currentShowMode = true;

    void awake() override; // takes its image and buttons and adds the tap handler

    const TavoroLevel& Level() const { return _level; }
    void SetStatus(Tavoro::LevelStatus s);
    void SetLevel(const TavoroLevel& level); // the solved picture shows level.spriteBG
    void SetShowMode(bool f);                // hides or shows the entry's content
    void onTap();                            // opens the level when it is playable or solved

    static constexpr double kLockedShakeSeconds = 0.4; // a locked entry's shake
    static constexpr float kLockedShakeStrength = 0.12f;

  private:
    TavoroLevel _level;
    platform::Tween lockedShake_;
};
