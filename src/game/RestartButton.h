// The board's restart control. Wired in the game's data: setIinvible() hides it and
// brings it back 1.2 s later, so a restart cannot be tapped twice in a row.
#pragma once

#include "platform/engine/Component.h"

namespace platform {
class Button;
class GameObject;
class ViewButton;
} // namespace platform

class RestartButton : public platform::Component {
  public:
    static RestartButton* instance; // the last one created

    // --- Game data ---
    platform::GameObject* target = nullptr; // the visible object
    platform::Button* b1 = nullptr;         // the plain button
    platform::ViewButton* b2 = nullptr;     // the package button

    RestartButton();
    ~RestartButton() override;

    void setIinvible();               // hidden now, back after 1.2 s
    void setActiveButton(bool value); // buttons enabled and the target shown, or not
    void showRestartButton();         // setActiveButton(true)
};
