#include "ui/NightMode.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "save/TavoroSaveManager.h"

void NightMode::start() {
    img = gameObject().getComponent<platform::Graphic>();
    SetNightMode(TavoroSaveManager::SaveData().option.night_mode);
}

void NightMode::SetNightMode(float value) {
    if (!img) img = gameObject().getComponent<platform::Graphic>();
    if (img) img->setAlpha(value);
}
