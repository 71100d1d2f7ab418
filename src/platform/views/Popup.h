// A pop-up dialog made by the PopupManager from its template: its buttons in order,
// whether it waits behind an open pop-up (queue), and which buttons close it.
// bindButtons gives the buttons their callbacks in order; show() and hide() go
// through the manager. The back operation (Escape, BackHandler.h) takes the pop-up's
// back choice: its back button (the decline), else its close button, else it closes.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"
#include "platform/views/BackHandler.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

class Button;
class PopupManager;

class Popup : public Component, public BackHandler {
  public:
    Popup() = default;

    const std::string& name() const { return name_; } // its template's name
    void setName(std::string n) { name_ = std::move(n); }

    // --- Buttons (set in the template) ---
    // Adds the next button; a closing one hides the pop-up after its callback.
    void addButton(Button& button, bool closesPopup = true);
    size_t buttonCount() const { return buttons_.size(); }
    Button* button(size_t index) const; // nullptr past the last or once destroyed
    void setCloseButton(Button& button); // closes without a choice (the x)
    // The choice a back (Escape) makes: the decline ("no thanks", "take the coins").
    void setBackButton(Button& button);

    // --- Back ---
    // Presses the back button, else the close button, else closes. While that button
    // is not offered (hidden or not interactable, as during a count-up) nothing
    // happens; the pop-up takes the back in any case.
    bool onBack() override;

    // Replaces the run-time listeners of button i with callbacks[i] (data-wired ones stay).
    // Extra callbacks are ignored, missing ones leave the button with none; an empty
    // callback binds nothing.
    void bindButtons(std::vector<std::function<void()>> callbacks);

    // --- Queueing ---
    bool queued() const { return queue_; }
    void setQueued(bool on) { queue_ = on; } // wait behind a pop-up that is open

    // --- Showing ---
    void show();            // opens it now, or queues it (see PopupManager::show)
    void hide();            // closes it (it is destroyed) and opens the next queued one
    bool isShowing() const; // open on screen
    bool isWaiting() const; // in the queue

  private:
    friend class PopupManager;
    struct Entry {
        Weak<Button> button;
        bool closes;
        std::uint64_t closeListener = 0;
    };
    std::string name_;
    std::vector<Entry> buttons_;
    Weak<Button> back_;
    Weak<Button> close_;
    bool queue_ = true;
    PopupManager* manager_ = nullptr;
};

} // namespace platform
