/*
 * Wires a dialog's buttons to its closing and passes show, hide and the state queries to the
 * PopupManager of its world, which keeps the open and waiting lists. The click listeners hold the
 * pop-up through a Weak, so a click that comes after its destruction does nothing. bindButtons
 * works on the buttons addButton has already stored, so it has to come after them.
 */
#include "platform/views/Popup.h"

#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/views/PopupManager.h"

namespace platform {

namespace {
PopupManager& managerOf(Popup& p) {
    return PopupManager::of(p.world());
}
} // namespace

void Popup::addButton(Button& button, bool closesPopup) {
    Entry e{&button, closesPopup, 0};
    if (closesPopup) {
        Weak<Popup> me(this);
        e.closeListener = button.onClick().addListener([me] {
            if (Popup* p = me.get()) p->hide();
        });
    }
    buttons_.push_back(e);
}

Button* Popup::button(size_t index) const {
    return index < buttons_.size() ? buttons_[index].button.get() : nullptr;
}

void Popup::setCloseButton(Button& button) {
    close_ = &button;
    Weak<Popup> me(this);
    button.onClick().addListener([me] {
        if (Popup* p = me.get()) p->hide();
    });
}

void Popup::bindButtons(std::vector<std::function<void()>> callbacks) {
    Weak<Popup> me(this);
    for (size_t i = 0; i < buttons_.size(); ++i) {
        Button* b = buttons_[i].button.get();
        if (!b) continue;
        // This also drops the close listener that addButton made, so a closing button needs a new
        // one below, even when it gets no callback.
        b->onClick().removeAllListeners();
        if (i < callbacks.size() && callbacks[i]) b->onClick().addListener(callbacks[i]);
        // The choice runs first, then the pop-up closes (when this button closes it).
        if (buttons_[i].closes)
            buttons_[i].closeListener = b->onClick().addListener([me] {
                if (Popup* p = me.get()) p->hide();
            });
    }
}

void Popup::setBackButton(Button& button) {
    back_ = &button;
}

bool Popup::onBack() {
    // A destroyed button reads as null here, so the choice falls from back to close, and with
    // neither left the pop-up hides itself.
    if (Button* b = back_.get() ? back_.get() : close_.get()) {
        b->click(); // refused while the button is not offered
        return true;
    }
    hide();
    return true;
}

void Popup::show() {
    managerOf(*this).show(*this);
}
void Popup::hide() {
    managerOf(*this).hide(*this);
}
bool Popup::isShowing() const {
    return PopupManager::of(world()).isShowing(*this);
}
bool Popup::isWaiting() const {
    return PopupManager::of(world()).isWaiting(*this);
}

} // namespace platform
