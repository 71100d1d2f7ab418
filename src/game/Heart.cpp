/*
 * Fades a life icon in or out through a FadeIn found among its children, and wobbles it after a
 * change. Either request first cancels a fade-in still waiting; a fade that reports it started
 * sets wave to 1, which fixedUpdate then wears down.
 */
#include "game/Heart.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "ui/FadeIn.h"

#include <algorithm>
#include <cmath>

void Heart::findFade() {
    if (!fadeIn) fadeIn = gameObject().getComponentInChildren<FadeIn>(true);
}

void Heart::awake() {
    findFade();
    ToActive(0);
}

void Heart::SetActiveObj(bool isActive, float delay) {
    if (isActive)
        ToActive(delay);
    else
        ToInactive();
}

void Heart::ToActive(float delay) {
    // The newest request decides: a fade-in still waiting from an earlier build is dropped.
    cancelInvoke(&Heart::_fadeIn);
    _isActive = true;
    findFade();
    if (delay != 0)
        invoke(&Heart::_fadeIn, delay);
    else
        _fadeIn();
}

void Heart::_fadeIn() {
    if (!_isActive) return;
    if (FadeIn* f = fadeIn.get(); f && f->fadeIn()) wave = 1;
}

void Heart::ToInactive() {
    cancelInvoke(&Heart::_fadeIn);
    _isActive = false;
    findFade();
    if (FadeIn* f = fadeIn.get(); f && f->fadeOut()) wave = 1;
}

void Heart::clear() {
    if (FadeIn* f = fadeIn.get()) f->setAlpha(0);
}

void Heart::fixedUpdate() {
    if (wave <= 0) return;
    // The step that brings wave to 0 still writes the rotation, which is then 0, so the icon comes
    // to rest upright.
    wave = std::max(wave - 0.05f, 0.f);
    const float t = float(world().time());
    gameObject().rect().rotation = wave * std::sin(40 * t) * 20;
}
