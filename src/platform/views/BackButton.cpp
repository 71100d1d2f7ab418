#include "platform/views/BackButton.h"

#include "platform/ui/Button.h"
#include "platform/views/ViewButton.h"

namespace platform {

void BackButton::setButton(Button& b) {
    button_ = &b;
}

void BackButton::setViewButton(ViewButton& b) {
    viewButton_ = &b;
}

bool BackButton::onBack() {
    // As a tap: every button on the control hears it (a plain and a package button
    // on one object both do).
    if (Button* b = button_.get()) b->click();
    if (ViewButton* vb = viewButton_.get()) vb->click();
    return true;
}

} // namespace platform
