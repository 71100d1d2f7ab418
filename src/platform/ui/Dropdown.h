// A drop-down list: text options and the selected position. A tap opens a list of the
// options under it (one child per option, built on demand, drawn on top); tapping an
// option selects it and closes the list, as does a tap beside it. The caption label,
// when set, shows the selected option.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiEvent.h"

#include <string>
#include <vector>

namespace platform {

class Text;

class Dropdown : public Component, public PointerClickHandler, public KeyFocusable {
  public:
    Dropdown() = default;

    // --- Options ---
    const std::vector<std::string>& options() const { return options_; }
    void clearOptions();                                      // no options, position 0
    void addOptions(const std::vector<std::string>& options); // appended in order
    void addOption(std::string option);                       // appended last

    // --- Selection ---
    int value() const { return value_; } // the selected position (0 with no options)
    void setValue(int index);            // clamped; fires onValueChanged when it changes
    void setValueWithoutNotify(int index); // clamped, no event
    const std::string& selectedText() const; // empty with no options
    UiEvent<int>& onValueChanged() { return onValueChanged_; } // with the new position
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; } // off: taps do not open the list

    // --- The open list ---
    void setCaption(Text* caption); // the label that shows the selected option
    void show(); // opens the list
    void hide(); // closes it
    bool isExpanded() const { return list_.get() != nullptr; } // the list is open
    GameObject* list() const { return list_.get(); } // children "Item 0", "Item 1", ... with Button and Text
    void setItemHeight(float h) { itemHeight_ = h; } // canvas units per option; 60

    void onPointerClick(PointerEvent& e) override;
    bool focusable() const override { return interactable_; }
    void onDisable() override { hide(); }

  private:
    void refreshCaption();
    std::vector<std::string> options_;
    int value_ = 0;
    bool interactable_ = true;
    float itemHeight_ = 60;
    Weak<Text> caption_;
    Weak<GameObject> list_;
    Weak<GameObject> blocker_;
    UiEvent<int> onValueChanged_;
};

} // namespace platform
