// A screen's way back: a back (Escape, BackHandler.h) on the screen presses the
// screen's own back control, so it does exactly what a tap on that control does. It
// sits on the screen's root; while the control is not offered (hidden, disabled,
// during a fade) the back is taken and nothing happens.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"
#include "platform/views/BackHandler.h"

namespace platform {

class Button;
class ViewButton;

class BackButton : public Component, public BackHandler {
  public:
    BackButton() = default;

    void setButton(Button& b);         // a plain button
    void setViewButton(ViewButton& b); // a package button (it navigates)

    bool onBack() override;

  private:
    Weak<Button> button_;
    Weak<ViewButton> viewButton_;
};

} // namespace platform
