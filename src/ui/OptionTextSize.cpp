#include "ui/OptionTextSize.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "save/TavoroSaveManager.h"

bool OptionTextSize::LargeOn() {
    return TavoroSaveManager::SaveData().option.largeText();
}

void OptionTextSize::awake() {
    text_ = gameObject().getComponent<platform::Text>();
    if (normalBox == platform::Vec2{}) normalBox = gameObject().rect().sizeDelta;
}

void OptionTextSize::onEnable() {
    if (hasStarted()) apply();
}

// Also when something else has set the label's size (a board sets its instruction's
// size as it starts): the component has the last word.
void OptionTextSize::update() {
    const platform::Text* t = text_.get();
    const bool drifted = t && (t->fontSize() != size() || (t->bestFit() && t->bestFitMaxSize() != size()));
    if (!applied_ || large_ != LargeOn() || drifted) apply();
}

void OptionTextSize::apply() {
    large_ = LargeOn();
    applied_ = true;
    platform::Text* t = text_.get();
    if (!t) return;
    const float size = large_ ? largeSize : normalSize;
    t->setFontSize(size);
    if (t->bestFit()) t->setBestFitRange(large_ ? largeMinSize : normalMinSize, size);
    const platform::Vec2 box = large_ && largeBox != platform::Vec2{} ? largeBox : normalBox;
    if (box != platform::Vec2{}) gameObject().rect().sizeDelta = box;
}
