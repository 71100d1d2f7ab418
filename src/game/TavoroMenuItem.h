// One entry of the level menu: the level it opens and what it shows for it (the
// solved picture with its shadow, the playable marker, or the lock). A tap on a
// playable or solved entry opens its level; the package button beside it takes the
// player to the board.
#pragma once

#include "board/Tavoro.h"
#include "board/TavoroLevel.h"
#include "platform/engine/Component.h"

namespace platform {
class Button;
class GameObject;
class Image;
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

  private:
    TavoroLevel _level;
};
