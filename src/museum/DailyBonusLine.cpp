/*
 * Keeps a bonus line at scale zero until its delay has passed, then shows it at full size with its
 * title, a one-second count from 0 to its coins and a shake.
 */
#include "museum/DailyBonusLine.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "ui/LanguageDictionary.h"

void DailyBonusLine::setup(int c, std::string nameEn, std::string nameJp, double delay) {
    c_ = c;
    nameEn_ = std::move(nameEn);
    nameJp_ = std::move(nameJp);
    invoke(&DailyBonusLine::Do, delay);
    gameObject().rect().scale = {0, 0, 0};
}

void DailyBonusLine::Do() {
    gameObject().rect().scale = {1, 1, 1};
    if (title) title->setText(LanguageDictionary::IsEnglish() ? nameEn_ : nameJp_);
    if (coin) platform::Tweens::counter(*coin, 0, c_, 1.0);
    platform::Tweens::shakeScale(gameObject(), 0.7, 0.3f, 5, 0);
}
