#include "board/RowNumberCounter.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"
#include "ui/FadeIn.h"
#include "ui/FadeInText.h"

#include <string>

void RowNumberCounter::awake() {
    // A strip built while its board is hidden wakes only when the board is shown:
    // a line completed at the build stays complete (and its check mark stays).
    if (checkObject && !hasDone) checkObject->setActive(false);
}

void RowNumberCounter::AddNumber(int val, bool insertLast, int fontSize) {
    platform::GameObject* parent = container ? container : &gameObject();
    platform::GameObject& label = numberTemplate ? world().instantiate(*numberTemplate, parent)
                                                 : world().createObject("Number", parent);
    label.rect().scale = {1, 1, 1};
    platform::Text* text = label.getComponent<platform::Text>();
    if (!text) text = &label.addComponent<platform::Text>();
    text->setFontSize(float(fontSize));
    text->setText(std::to_string(val));
    if (insertLast) {
        objs.insert(objs.begin(), text);
        if (val != 0) theValue.insert(theValue.begin(), val);
    } else {
        objs.push_back(text);
        if (val != 0) theValue.push_back(val);
    }
    if (val == 0) doKakutei(0);
}

void RowNumberCounter::setFontSize(int fontSize) {
    for (platform::Text* text : objs)
        if (text) text->setFontSize(float(fontSize));
}

void RowNumberCounter::doKakutei(int i) {
    if (i < 0 || size_t(i) >= objs.size() || !objs[size_t(i)]) return;
    if (auto* f = objs[size_t(i)]->gameObject().getComponent<FadeInText>()) f->blinkOut();
}

void RowNumberCounter::kakuteiAll() {
    if (fadeIn) fadeIn->blink(1);
}

void RowNumberCounter::setCheckActive(bool isActive) {
    if (checkObject) checkObject->setActive(isActive);
}

void RowNumberCounter::SetEnableBlink(bool f) {
    if (blinkObject) blinkObject->setActive(f);
}
