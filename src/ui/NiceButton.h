// A button that acts when it is pressed, not when the finger lifts: the press raises
// the button's tap event and then clicks the user-interface package's button, if
// any. Both stay idle on their own so that one touch is one action.
#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/PointerEvent.h"

namespace platform {
class Button;
class ViewButton;
} // namespace platform

class NiceButton : public platform::Component, public platform::PointerPressHandler, public platform::KeyFocusable {
  public:
    platform::Button* button = nullptr;       // its own, taken when created
    platform::ViewButton* uiButton = nullptr; // its own, optional

    void awake() override;
    void onPointerPress(platform::PointerEvent& e) override;
};
