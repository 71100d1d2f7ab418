// A tappable button: raises onClick when tapped (pressed and released over it) while
// interactable. Its normal-state colour tints its target graphic (the graphic on its
// own object unless set); the disabled colour does while not interactable.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Graphic;

class Button : public Component, public PointerClickHandler, public KeyFocusable {
  public:
    Button();

    UiEvent<>& onClick() { return onClick_; } // the tap event
    bool interactable() const { return interactable_; }
    void setInteractable(bool on); // off: taps do nothing and the disabled colour shows
    // Taps like the player would: raises onClick when active, enabled and interactable.
    // Returns whether it was raised.
    bool click();

    // --- Colours ---
    const Color& normalColor() const { return normal_; }
    void setNormalColor(Color c); // shown while interactable
    const Color& disabledColor() const { return disabled_; }
    void setDisabledColor(Color c); // shown while not interactable
    Graphic* targetGraphic() const { return target_.get(); }
    void setTargetGraphic(Graphic* g); // nullptr: none

    void onPointerClick(PointerEvent& e) override;
    bool focusable() const override { return interactable_; }

  private:
    void applyColor();
    UiEvent<> onClick_;
    Weak<Graphic> target_;
    Color normal_ = Color::white();
    Color disabled_{0.78f, 0.78f, 0.78f, 0.5f};
    bool interactable_ = true;
};

} // namespace platform
