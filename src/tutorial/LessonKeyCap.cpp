/*
 * On enabling and in each frame, works out which key matches the hand's target and redraws the cap
 * only when that key or the language has changed.
 */
#include "tutorial/LessonKeyCap.h"

#include "board/CellCursor.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/LanguageDictionary.h"

LessonKey LessonKeyCap::key() const {
    // A missing cursor falls back to the switch's key, so the line below can dereference it.
    if (target.x < 0 || !cursor) return LessonKey::Tab;
    return LessonKeyRules::keyForCell(target, cursor->cursorCell(), cursor->cellMarked(target));
}

void LessonKeyCap::onEnable() {
    refresh();
}

void LessonKeyCap::update() {
    refresh();
}

void LessonKeyCap::refresh() {
    // Returns before shown_ is stored, so a label wired later still gets its text.
    if (!label) return; // not wired yet
    const LessonKey k = key();
    const bool ja = LanguageDictionary::IsJapanese();
    // shown_ starts empty, so the first refresh with a label always draws.
    if (shown_ == k && shownJapanese_ == ja) return;
    shown_ = k;
    shownJapanese_ = ja;
    label->setText(LessonKeyRules::label(k, ja));
    gameObject().rect().sizeDelta.x = LessonKeyRules::capWidth(k, ja);
}
