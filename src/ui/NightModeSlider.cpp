#include "ui/NightModeSlider.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Slider.h"
#include "save/TavoroSaveManager.h"

void NightModeSlider::start() {
    slider = gameObject().getComponent<platform::Slider>();
    if (!slider) return;
    slider->setValue(TavoroSaveManager::SaveData().option.night_mode);
    // The slider has settled its value from the release point when it raises this.
    slider->onEndDrag().addListener([this](float) { endDrag(); });
}

void NightModeSlider::endDrag() {
    if (!slider) return;
    TavoroSaveManager::SaveData().option.night_mode = slider->value();
    TavoroSaveManager::Save();
}
