#include "ui/NightMode.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "save/TavoroSaveManager.h"

#include <algorithm>

void NightMode::start() {
    img = gameObject().getComponent<platform::Graphic>();
    SetNightMode(TavoroSaveManager::SaveData().option.night_mode);
}

void NightMode::SetNightMode(float value) {
    if (!img) img = gameObject().getComponent<platform::Graphic>();
    // 0 to 1 (NaN reads as 0): past 1 the screen would go black.
    if (img) img->setAlpha(value >= 0.f ? std::min(value, 1.f) : 0.f);
}
