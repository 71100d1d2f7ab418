/*
 * Binds one menu entry to its level: awake looks up the entry's components and routes taps to
 * onTap, SetLevel fills in picture and number, and SetStatus switches the markers. The status is
 * kept in a field that onTap reads, so a tap follows the latest SetStatus. SetLevel writes to the
 * image that awake looks up, so awake has to come first for the picture to appear.
 */
#include "game/TavoroMenuItem.h"

#include "game/TavoroGame.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/views/View.h"
#include "platform/views/ViewButton.h"

using LS = Tavoro::LevelStatus;

void TavoroMenuItem::awake() {
    if (solvedTarget) solvedImage = solvedTarget->getComponentInChildren<platform::Image>(true);
    button = gameObject().getComponent<platform::Button>();
    uiButton = gameObject().getComponent<platform::ViewButton>();
    if (button) {
        // Clearing first keeps a repeated awake from adding a second handler, which would run
        // onTap twice for one tap.
        button->onClick().removeAllListeners();
        button->onClick().addListener([this] { onTap(); });
    }
}

void TavoroMenuItem::SetStatus(LS s) {
    status = s;
    if (solvedTarget) solvedTarget->setActive(s == LS::Solved);
    if (shadow) shadow->setActive(s == LS::Solved);
    if (solvingTarget) solvingTarget->setActive(s == LS::Solving);
    if (keyTarget) keyTarget->setActive(s == LS::NotOpen);
    if (uiButton) uiButton->setEnabled(s == LS::Solving || s == LS::Solved);
}

void TavoroMenuItem::SetLevel(const TavoroLevel& level) {
    _level = level;
    if (solvedImage) solvedImage->setPicture(level.spriteBG);
    if (numberText) numberText->setText(isRandom ? randomCaption : std::to_string(level.stageNo));
}

void TavoroMenuItem::SetShowMode(bool f) {
    // currentShowMode starts true, so a first call with true changes nothing.
    if (f == currentShowMode) return;
    currentShowMode = f;
    for (size_t i = 0; i < gameObject().childCount(); ++i)
        gameObject().child(i).setActive(f);
    // The loop switches on every direct child whatever the status; applying the status again turns
    // off the markers that do not fit it.
    if (f) SetStatus(status);
    if (b) b->setEnabled(f);
    if (ub) ub->setEnabled(f);
}

void TavoroMenuItem::onTap() {
    if (status == LS::NotOpen) {
        // Locked: a small shake says so. A shake still running ends first, so taps in a
        // row never leave the entry at another size.
        if (lockedShake_.isActive()) lockedShake_.complete();
        gameObject().rect().scale = {1, 1, 1};
        lockedShake_ = platform::Tweens::shakeScale(gameObject(), kLockedShakeSeconds, kLockedShakeStrength, 8, 0);
        Tavoro::DoFeelVibration();
        return;
    }
    if (status != LS::Solving && status != LS::Solved) return;
    TavoroGame* game = TavoroGame::instance;
    if (!game) return;
    Tavoro::DoSuccessVibration();
    // Set before the load, so the mode is already in place when LoadLevel runs.
    game->isRandomMode = isRandom;
    game->LoadLevel(_level, true, false);
}
