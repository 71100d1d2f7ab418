/*
 * Keeps one strip's labels and clue values in step and plays its effects. AddNumber fills both
 * lists, and doKakutei then finds a label by its position in them. The line-complete flash is
 * handed to fadeIn, while the red flash is timed here: showError stores the start and fixedUpdate
 * works out the alpha from the elapsed time.
 */
#include "board/RowNumberCounter.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/FadeIn.h"
#include "ui/FadeInText.h"

#include <algorithm>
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
    // Front insertion turns top-to-bottom adding into bottom-to-top order: adding 3 and then 1
    // leaves 1, 3.
    if (insertLast) {
        objs.insert(objs.begin(), text);
        if (val != 0) theValue.insert(theValue.begin(), val);
    } else {
        objs.push_back(text);
        if (val != 0) theValue.push_back(val);
    }
    // The 0 is expected to be the strip's only label, since index 0 is what gets greyed.
    if (val == 0) doKakutei(0);
}

void RowNumberCounter::setFontSize(int fontSize) {
    for (platform::Text* text : objs)
        if (text) text->setFontSize(float(fontSize));
}

void RowNumberCounter::doKakutei(int i) {
    // An index outside the labels is ignored, so callers need no check of their own.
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

void RowNumberCounter::showError() {
    if (!errorImage) return;
    errorImage->gameObject().setActive(true);
    errorImage->setAlpha(0.2f);
    errorStartTime_ = float(world().time());
}

bool RowNumberCounter::errorShowing() const {
    return errorImage && errorImage->gameObject().activeSelf();
}

void RowNumberCounter::fixedUpdate() {
    if (!errorShowing()) return;
    // the cell's own flash, step for step (Cell::fixedUpdate)
    const float d = float(world().time()) - errorStartTime_;
    if (d > 1.4f) return errorImage->gameObject().setActive(false);
    float a = 0.5f;
    // The alpha climbs from 0.2 to 0.5 (0.35 at 0.25 s), holds until 1 s, then falls to 0, passing
    // 0.25 at 1.2 s.
    if (d < 0.5f) a = 0.2f + (0.5f - 0.2f) * 2 * d;
    else if (d > 1.f) a = std::max(0.5f * (1 - (d - 1) / 0.4f), 0.f);
    errorImage->setAlpha(a);
}
