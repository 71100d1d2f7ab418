#include "ui/GokouSwitcer.h"

#include "platform/ui/PictureRenderer.h"
#include "save/TavoroSaveManager.h"

void GokouSwitcer::update() {
    if (!main || !sub) return;
    // Both pictures shown at once (as the data may start) counts as not yet switched.
    const bool on = TavoroSaveManager::SaveData().option.enable_vibration;
    platform::PictureRenderer* shown = on ? main : sub;
    platform::PictureRenderer* hidden = on ? sub : main;
    if (!shown->enabled() || hidden->enabled()) {
        shown->setEnabled(true);
        hidden->setEnabled(false);
    }
}
